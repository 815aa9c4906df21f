// Speed of marking on the largest board, 99 x 99 with every cell painted: a plain press, a Ctrl
// press (the cell, the grid-area repaint and all marks again), a 99-cell line fill with its undo record,
// its undo, and the solved test after a press.
#include <benchmark/benchmark.h>

#include "PaintedBoard.h"

namespace {

using namespace vemora;
using namespace vemora::BoardGeometry;
using bench::middle;

using bench::PaintedBoard;

void BM_CtrlPress_Painted99x99(benchmark::State& state)
{
    PaintedBoard b;
    Form1& f = *b.form;
    const int r = 50, c = 50;
    for (auto _ : state) {
        peer(f).panel().Form_MouseDown(1, 2, middle(c), middle(r));
        state.PauseTiming();
        peer(f).panel().Form_MouseDown(1, 0, middle(c), middle(r)); // painted again for the next round
        state.ResumeTiming();
    }
    if (b.m.Board(r, c) != Cell::Black)
        state.SkipWithError("the cell was not painted again");
}
BENCHMARK(BM_CtrlPress_Painted99x99)->Unit(benchmark::kMicrosecond);

// A plain left press on a painted cell: the cell, the press record and the solved test.
void BM_Press_Painted99x99(benchmark::State& state)
{
    PaintedBoard b;
    Form1& f = *b.form;
    const int r = 50, c = 50;
    for (auto _ : state)
        peer(f).panel().Form_MouseDown(1, 0, middle(c), middle(r));
    if (b.m.Board(r, c) != Cell::Black)
        state.SkipWithError("the cell was not painted");
}
BENCHMARK(BM_Press_Painted99x99)->Unit(benchmark::kMicrosecond);

void BM_LineFill99WithUndoRecord(benchmark::State& state)
{
    PaintedBoard b;
    Form1& f = *b.form;
    const int r = 40;
    for (auto _ : state) {
        // The anchor: the row's first cell, pressed with the middle button (which marks nothing)
        // in the same palette colour.
        state.PauseTiming();
        peer(f).panel().Form_MouseDown(4, 0, middle(1), middle(r));
        state.ResumeTiming();
        peer(f).panel().Form_MouseDown(1, 1, middle(99), middle(r));
    }
    if (peer(f).marking().Undo1 != 99)
        state.SkipWithError("the line was not filled");
}
BENCHMARK(BM_LineFill99WithUndoRecord)->Unit(benchmark::kMicrosecond);

void BM_UndoLine99(benchmark::State& state)
{
    PaintedBoard b;
    Form1& f = *b.form;
    peer(f).panel().Form_MouseDown(4, 0, middle(1), middle(40));
    peer(f).panel().Form_MouseDown(1, 1, middle(99), middle(40));
    for (auto _ : state)
        peer(f).Undo();
    if (peer(f).marking().Undo1 != 99)
        state.SkipWithError("there was no line to undo");
}
BENCHMARK(BM_UndoLine99)->Unit(benchmark::kMicrosecond);

// The board matches the picture in every cell but the last one compared: the whole board is read.
void BM_SolvedTest99x99(benchmark::State& state)
{
    PaintedBoard b;
    Form1& f = *b.form;
    b.m.Board = b.m.Solution;
    b.m.Board(99, 99) = b.m.Solution(99, 99) == Cell::Black ? Cell::Red : Cell::Black;
    for (auto _ : state) {
        peer(f).panel().solvedTest();
        benchmark::DoNotOptimize(peer(f).panel().solved());
    }
    if (peer(f).panel().solved())
        state.SkipWithError("the board was found solved");
}
BENCHMARK(BM_SolvedTest99x99)->Unit(benchmark::kMicrosecond);

} // namespace

VEMORA_UI_BENCHMARK_MAIN()
