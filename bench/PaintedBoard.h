// The board the marking benchmarks play on: the largest puzzle, 99 x 99 of 15 runs per line, in
// a real main window, its board painted in all six mark colours and drawn.
#pragma once

#include <QTemporaryDir>

#include <memory>

#include "BenchUi.h"
#include "board/Board.h"
#include "ui/ScriptedPlatform.h"
#include "windows/App.h"
#include "windows/Form1.h"
#include "windows/Form1TestPeer.h"

namespace vemora::bench {

struct PaintedBoard {
    PaintedBoard()
    {
        platform.folder = dir.path();
        app = std::make_unique<App>(platform, m);
        const int n = 99, runs = 15;
        loadBanded(m, n, n, runs);
        app->showMainWindow();
        form = app->mainWindow();
        for (int r = 1; r <= n; ++r)
            for (int c = 1; c <= n; ++c)
                m.Board(r, c) = uint8_t((r + c) % 6);
        peer(*form).Rek();
        peer(*form).board().RedrawCells();
    }
    QTemporaryDir dir;
    MemorySettingsStore store;
    ScriptedPlatform platform{store};
    Module1 m;
    std::unique_ptr<App> app;
    Form1* form = nullptr;
};

// The middle of a cell along one axis, in board units: where a press on it lands.
inline double middle(int index)
{
    return BoardGeometry::left(index) + 7.0;
}

} // namespace vemora::bench
