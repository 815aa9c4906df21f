// Counting and opening puzzles of an arbitrary collection file: errors as values, never a fault.
#include <string>

#include "FuzzFiles.h"
#include "data/PuzzleFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first byte chooses the puzzle number and the rest becomes the collection, so an empty
    // input has nothing to split.
    if (size < 1)
        return 0;
    const auto path = fuzzDir() / "Vemora.dat";
    writeFuzzFile(path, data + 1, size - 1);

    vemora::FixedClock clock(1000);
    vemora::LoadContext ctx;
    ctx.collection = path;
    ctx.clock = &clock;
    // Fixed answers stand in for the screen: a 12000 x 9000 twips measure, and Ignore to every
    // question.
    ctx.screen.measure = [] { return vemora::ScreenTwips{12000, 9000}; };
    ctx.screen.ask = [](const vemora::Message&) { return vemora::ScreenAnswer::Ignore; };
    ctx.report = [](const vemora::Message&) {};

    vemora::countPuzzles(path);
    vemora::Module1 m;
    m.Language = vemora::Language::English;
    // Numbers run from 0 to 7: a first byte of 13 asks for puzzle "5".
    const std::string number = std::to_string(data[0] % 8);
    if (vemora::OpenData(m, number, ctx).ok()) {
        // A successful open must leave grids matching the counts it set; a mismatch traps, which
        // the fuzzer records as a crash.
        if (m.Solution.rows() != m.RowCount || m.Board.cols() != m.ColCount)
            __builtin_trap();
    }
    return 0;
}
