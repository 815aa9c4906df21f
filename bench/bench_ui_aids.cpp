// Speed of play on the largest board, 99 x 99 with every cell painted, with every play aid on:
// each change is also checked for broken and finished lines and kept for undo. A press, a
// 99-cell Shift line, one step back and one forward; and the memory a history of 10,000 moves
// takes.
#include <benchmark/benchmark.h>

#include "board/BoardPanel.h"

#include "PaintedBoard.h"

namespace {

using namespace vemora;
using namespace vemora::BoardGeometry;
using bench::middle;

// The painted board with undo of every move, mistakes and finished lines on.
struct AidedBoard : bench::PaintedBoard {
    AidedBoard()
    {
        PlayAids all;
        all.undoAll = all.mistakes = all.finished = true;
        panel().setAids(all);
    }
    BoardPanel& panel() { return peer(*form).panel(); }
};

// Left and right presses by turns, so every press changes its cell and is a move.
void BM_AidedPress_Painted99x99(benchmark::State& state)
{
    AidedBoard b;
    int i = 0;
    for (auto _ : state)
        b.panel().Form_MouseDown(i++ % 2 ? 2 : 1, 0, middle(50), middle(50));
    if (!b.panel().canStepBack())
        state.SkipWithError("no move was kept");
}
BENCHMARK(BM_AidedPress_Painted99x99)->Unit(benchmark::kMicrosecond);

void BM_AidedShiftLine99(benchmark::State& state)
{
    AidedBoard b;
    const int r = 40;
    int i = 0;
    for (auto _ : state) {
        // The anchor: the row's first cell, pressed with the middle button (which marks nothing).
        state.PauseTiming();
        b.panel().Form_MouseDown(4, 0, middle(1), middle(r));
        state.ResumeTiming();
        // Black and blank by turns, so every line changes its 99 cells.
        b.panel().Form_MouseDown(i++ % 2 ? 2 : 1, 1, middle(99), middle(r));
    }
    if (peer(*b.form).marking().Undo1 != 99)
        state.SkipWithError("the line was not filled");
}
BENCHMARK(BM_AidedShiftLine99)->Unit(benchmark::kMicrosecond);

// One step back over a 99-cell line (cells that come back untouched repaint the grid area), and
// one step forward again.
void BM_AidedStepBackLine99(benchmark::State& state)
{
    AidedBoard b;
    b.panel().Form_MouseDown(4, 0, middle(1), middle(40));
    b.panel().Form_MouseDown(1, 1, middle(99), middle(40));
    for (auto _ : state) {
        b.panel().stepBack();
        state.PauseTiming();
        b.panel().stepForward();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AidedStepBackLine99)->Unit(benchmark::kMicrosecond);

void BM_AidedStepForwardLine99(benchmark::State& state)
{
    AidedBoard b;
    b.panel().Form_MouseDown(4, 0, middle(1), middle(40));
    b.panel().Form_MouseDown(1, 1, middle(99), middle(40));
    for (auto _ : state) {
        state.PauseTiming();
        b.panel().stepBack();
        state.ResumeTiming();
        b.panel().stepForward();
    }
}
BENCHMARK(BM_AidedStepForwardLine99)->Unit(benchmark::kMicrosecond);

// The memory of the moves: 10,000 single presses, each one move.
void BM_HistoryOf10000Moves(benchmark::State& state)
{
    size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        AidedBoard fresh;
        state.ResumeTiming();
        for (int i = 0; i < 10000; ++i) {
            // Blank on black, black on anything else: every press changes its cell.
            const int r = 1 + i / 99 % 99, c = 1 + i % 99;
            fresh.panel().Form_MouseDown(fresh.m.Board(r, c) == Cell::Black ? 2 : 1, 0, middle(c), middle(r));
        }
        bytes = fresh.panel().play().history().bytes();
        if (fresh.panel().play().history().moves() != 10000)
            state.SkipWithError("not every press was kept as a move");
    }
    state.counters["history_bytes"] = double(bytes);
}
BENCHMARK(BM_HistoryOf10000Moves)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

VEMORA_UI_BENCHMARK_MAIN()
