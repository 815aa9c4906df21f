// Writes a saved-puzzle file of one puzzle of a collection, its board untouched but for its first
// cell, the way the game saves one.
//   make_saved_puzzle COLLECTION NUMBER FILE
#include <cstdio>
#include <string>

#include "data/PuzzleFiles.h"

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_saved_puzzle COLLECTION NUMBER FILE\n");
        return 2;
    }
    vemora::Module1 m;
    const vemora::FixedClock clock(1000.0);
    vemora::LoadContext ctx;
    ctx.collection = argv[1];
    ctx.clock = &clock;
    // No screen is too small here: the game that opens the file checks its own.
    ctx.screen.measure = [] { return vemora::ScreenTwips{1e9, 1e9}; };
    ctx.screen.ask = [](const vemora::Message&) { return vemora::ScreenAnswer::Ignore; };
    ctx.report = [](const vemora::Message&) {};
    const vemora::LoadResult loaded = vemora::OpenData(m, argv[2], ctx);
    if (!loaded.ok()) {
        std::fprintf(stderr, "puzzle %s of %s cannot be loaded\n", argv[2], argv[1]);
        return 1;
    }
    m.Board(1, 1) = vemora::Cell::Black;
    if (!vemora::savePuzzleFile(m, argv[3], clock).ok) {
        std::fprintf(stderr, "%s cannot be written\n", argv[3]);
        return 1;
    }
    return 0;
}
