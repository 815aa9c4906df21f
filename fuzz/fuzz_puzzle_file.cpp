// Loading an arbitrary single-puzzle file against a small valid collection.
#include <string>

#include "FuzzFiles.h"
#include "data/Cipher.h"
#include "data/PuzzleFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The static initialiser runs on the first call only, so the collection is written once and
    // every input is loaded against the same file.
    static const auto collection = [] {
        const auto path = fuzzDir() / "Vemora.dat";
        std::string text = "tolv1\r\n" + vemora::Cod("0101") + "\r\n" + vemora::Cod("1010") + "\r\n" +
                           "tolv2\r\n" + vemora::Cod("023") + "\r\n" + "tolvend\r\n";
        writeFuzzFile(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
        return path;
    }();
    const auto file = fuzzDir() / "input.krs";
    // Each input truncates and overwrites the same file, so nothing from the previous input
    // remains.
    writeFuzzFile(file, data, size);

    vemora::FixedClock clock(500);
    vemora::LoadContext ctx;
    ctx.collection = collection;
    ctx.clock = &clock;
    ctx.report = [](const vemora::Message&) {};

    vemora::Module1 m;
    m.Language = vemora::Language::Russian;
    std::string number;
    // On success the board must match the row and column counts and `number` must have been
    // filled; otherwise the run traps and the fuzzer records a crash.
    if (vemora::LoadFileSub(m, file, ctx, &number).ok()) {
        if (m.Board.rows() != m.RowCount || m.Board.cols() != m.ColCount || number.empty())
            __builtin_trap();
    }
    return 0;
}
