// A hint on a large puzzle part-way through: every row and column solved from the marks, the
// best line chosen and explained.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "data/HintTexts.h"
#include "solver/Hint.h"

namespace {

using namespace vemora;

// A 40 x 50 picture of overlapping discs, the same on every run: shapes, not noise, so line
// logic solves it the way a drawn puzzle solves.
CellGrid discs()
{
    CellGrid picture(40, 50, Cell::Untouched);
    uint32_t state = 12345;
    auto next = [&state](uint32_t below) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % below;
    };
    for (int disc = 0; disc < 14; ++disc) {
        const int cr = 1 + static_cast<int>(next(40)), cc = 1 + static_cast<int>(next(50));
        const int radius = 3 + static_cast<int>(next(6));
        for (int r = 1; r <= 40; ++r)
            for (int c = 1; c <= 50; ++c)
                if ((r - cr) * (r - cr) + (c - cc) * (c - cc) <= radius * radius)
                    picture(r, c) = picture(r, c) == Cell::Black ? Cell::Untouched : Cell::Black;
    }
    // Every line keeps some ink, as the game asks.
    for (int r = 1; r <= 40; ++r)
        picture(r, 1 + (r * 7) % 50) = Cell::Black;
    for (int c = 1; c <= 50; ++c)
        picture(1 + (c * 3) % 40, c) = Cell::Black;
    return picture;
}

void BM_Hint_40x50(benchmark::State& state)
{
    const CellGrid picture = discs();
    const solver::Clues clues = solver::cluesFromPicture(picture);
    // Half the way: the hints followed until half the cells are marked.
    CellGrid board(40, 50, Cell::Untouched);
    int marked = 0;
    while (marked < 1000) {
        const solver::Hint hint = solver::findHint(clues, picture, board);
        if (hint.kind == solver::HintKind::Solved || hint.kind == solver::HintKind::WrongMark)
            break;
        const std::vector<CellAt> cells = hint.boardCells();
        for (size_t i = 0; i < cells.size(); ++i) {
            board(cells[i].row, cells[i].col) = hint.cells.empty() ? hint.code : hint.cells[i].code;
            ++marked;
        }
    }
    for (auto _ : state) {
        const solver::Hint hint = solver::findHint(clues, picture, board);
        benchmark::DoNotOptimize(hintText(hint, Language::English));
    }
    state.SetLabel(std::to_string(marked) + " of 2000 cells marked");
}
BENCHMARK(BM_Hint_40x50)->Unit(benchmark::kMillisecond);

} // namespace
