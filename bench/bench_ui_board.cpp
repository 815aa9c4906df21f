// Speed of the game's windows: the first drawing of the largest board, the repaint after an
// erase or an undo, and the way from start to the selection dialog.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegion>
#include <QTemporaryDir>

#include <memory>
#include <string>

#include "board/Board.h"
#include "board/BoardPanel.h"
#include "board/BoardWidget.h"
#include "data/Cipher.h"
#include "dialogs/kros_run.h"
#include "ui/ScriptedPlatform.h"
#include "ui/Toolkit.h"
#include "windows/App.h"
#include "windows/Form1.h"
#include "windows/Form1TestPeer.h"

#include "BenchUi.h"

namespace {

using namespace vemora;

QApplication& application()
{
    return bench::application("bench_ui_board");
}

void loadBanded(Module1& m, int rows, int cols, int runs)
{
    m = Module1{};
    bench::loadBanded(m, rows, cols, runs);
}

struct Game {
    Game()
    {
        application();
        platform.folder = dir.path();
        app = std::make_unique<App>(platform, m);
    }
    QTemporaryDir dir;
    MemorySettingsStore store;
    ScriptedPlatform platform{store};
    Module1 m;
    std::unique_ptr<App> app;
};

void BM_DrawClues_99x99_15Runs(benchmark::State& state)
{
    Game g;
    loadBanded(g.m, 99, 99, 15);
    g.app->showMainWindow();
    Form1& f = *g.app->mainWindow();
    for (auto _ : state) {
        // Each puzzle gets a freshly loaded window, sized from its designed board.
        state.PauseTiming();
        peer(f).boardWidget()->setBoardSize(DesignedBoardWidth, DesignedBoardHeight);
        state.ResumeTiming();
        peer(f).DrawClues();
        benchmark::DoNotOptimize(peer(f).canvas().point(100, 100));
    }
}
BENCHMARK(BM_DrawClues_99x99_15Runs)->Unit(benchmark::kMillisecond);

// A 99 x 99 board of 15 runs per line in a window at `zoom` percent, every cell marked in one of
// the six mark colours.
struct PaintedBoard {
    explicit PaintedBoard(int zoom)
    {
        loadBanded(g.m, 99, 99, 15);
        g.app->showMainWindow();
        f = g.app->mainWindow();
        peer(*f).setZoom(zoom);
        for (int r = 1; r <= 99; ++r)
            for (int c = 1; c <= 99; ++c)
                g.m.Board(r, c) = uint8_t((r + c) % 6);
    }
    Game g;
    Form1* f = nullptr;
};

// Rek, RedrawCells and Setka one after another, at 100% and at 200% (four image pixels for every
// unit).
void BM_RekRedrawCellsSetka_Painted99x99(benchmark::State& state)
{
    PaintedBoard b(int(state.range(0)));
    Form1& f = *b.f;
    for (auto _ : state) {
        peer(f).Rek();
        peer(f).board().RedrawCells();
        peer(f).board().Setka();
        benchmark::DoNotOptimize(peer(f).canvas().point(100, 100));
    }
}
BENCHMARK(BM_RekRedrawCellsSetka_Painted99x99)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

// The repaint of the grid area as the language switch makes it (the same three steps, in one pass
// where the scale allows). Goal at 200%: under 4 ms.
void BM_RepaintGridArea_Painted99x99(benchmark::State& state)
{
    PaintedBoard b(int(state.range(0)));
    Form1& f = *b.f;
    for (auto _ : state) {
        peer(f).board().repaintGridArea(GridRepaint::GridOverAll);
        benchmark::DoNotOptimize(peer(f).canvas().point(100, 100));
    }
}
BENCHMARK(BM_RepaintGridArea_Painted99x99)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

// One step of a drag along a 99-cell row at 200%: the preview of the whole line and the
// widget's repaint of the board under it. Goal: under 4 ms.
void BM_DragPreviewStep_99CellLine_Zoom200(benchmark::State& state)
{
    Game g;
    loadBanded(g.m, 99, 99, 15);
    g.app->showMainWindow();
    Form1& f = *g.app->mainWindow();
    peer(f).setZoom(200);
    BoardPanel& panel = peer(f).panel();
    const double y = BoardGeometry::left(50) + 7.5;
    panel.Form_MouseDown(1, 0, BoardGeometry::left(1) + 7.5, y);
    bool far = false;
    const double z = peer(f).boardWidget()->zoom();
    const QRegion region(
        QRect(0, int((BoardGeometry::top(50) - 1) * z), peer(f).boardWidget()->width(), int(17 * z)));
    QImage strip(peer(f).boardWidget()->width(), int(17 * z), QImage::Format_RGB32);
    for (auto _ : state) {
        far = !far; // the pointer goes from one end of the row to the other and back
        panel.Form_MouseMove(1, 0, BoardGeometry::left(far ? 99 : 98) + 7.5, y);
        // The widget paints the row's strip: the canvas under it and the preview over it.
        peer(f).boardWidget()->render(&strip, QPoint(), region);
    }
    panel.Form_MouseUp(1, 0, BoardGeometry::left(1) + 7.5, y);
}
BENCHMARK(BM_DragPreviewStep_99CellLine_Zoom200)->Unit(benchmark::kMicrosecond);

// From the program's first window to the selection dialog on screen, with a collection of
// 200 puzzles of 25 x 25 to count.
void BM_StartToSelectionDialog(benchmark::State& state)
{
    Game g;
    std::string text;
    const std::string row = Cod(std::string(25, '0'));
    for (int n = 1; n <= 200; ++n) {
        text += "tolv" + std::to_string(n) + "\r\n";
        for (int r = 0; r < 25; ++r)
            text += row + "\r\n";
    }
    text += "tolvend\r\n";
    QFile f(g.dir.filePath("Vemora.dat"));
    f.open(QIODevice::WriteOnly);
    f.write(text.data(), qint64(text.size()));
    f.close();
    g.store.SaveSetting("LengDialog", "0");
    for (auto _ : state) {
        auto app = std::make_unique<App>(g.platform, g.m);
        app->start();
        QCoreApplication::processEvents();
        if (!app->selection() || !app->selection()->isVisible())
            state.SkipWithError("the selection dialog is not shown");
        // Closing the program is not part of its start.
        state.PauseTiming();
        app.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToSelectionDialog)->Unit(benchmark::kMillisecond);

} // namespace

VEMORA_UI_BENCHMARK_MAIN()
