// The puzzle tool's readers: source pictures, .non files and packed collections.
#include <string>

#include "tools/Collection.h"
#include "tools/NonFormat.h"
#include "tools/PuzzleSource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first byte picks one of three readers and the rest is that reader's text; an empty input
    // has no byte to pick with.
    if (size < 1)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string error;
    // A first byte of 4 gives 4 % 3 = 1, the .non branch.
    switch (data[0] % 3) {
    case 0:
        vemora::tools::parseSource(text, "fuzz.txt", error);
        break;
    case 1:
        // Results are discarded; only a fault counts. collectionInks runs whether or not
        // solvingInks succeeded.
        if (const auto puzzle = vemora::tools::parseNon(text, "fuzz.non", error)) {
            if (const auto inks = vemora::tools::solvingInks(*puzzle, error)) {
                vemora::tools::nonClues(*puzzle, *inks);
                vemora::tools::nonGoal(*puzzle, *inks, error);
            }
            vemora::tools::collectionInks(*puzzle, error);
        }
        break;
    default:
        vemora::tools::parseCollection(text, "fuzz.dat", error);
        break;
    }
    return 0;
}
