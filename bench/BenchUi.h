// What the game's benchmarks share: a headless application and the largest kind of puzzle.
#pragma once

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "state/Module1.h"
#include "ui/Toolkit.h"

namespace vemora::bench {

// The application of a ui benchmark program, made by its main() (VEMORA_UI_BENCHMARK_MAIN).
inline QApplication& application(const char*)
{
    return *static_cast<QApplication*>(QCoreApplication::instance());
}

// Puts a rows x cols picture into `m` whose every line holds `runs` runs, with its clues and
// an untouched board.
inline void loadBanded(Module1& m, int rows, int cols, int runs)
{
    m.Language = Language::English;
    m.PuzzleId = "tolv7";
    m.RowCount = int16_t(rows);
    m.ColCount = int16_t(cols);
    m.Solution.reset(rows, cols, Cell::Blank);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c)
            if (((r - 1) * 2 * runs / rows + (c - 1) * 2 * runs / cols) % 2 == 1)
                m.Solution(r, c) = Cell::Black;
    m.MaxRowClues = 1;
    m.MaxColClues = 1;
    DimData(m, [](const Message&) {});
    m.Board.reset(rows, cols, Cell::Untouched);
}

} // namespace vemora::bench

// The main() of a ui benchmark program: the application on the offscreen platform with the game's
// font substitutes, alive while the benchmarks run and gone before the program's static objects
// are, as Qt wants it.
#define VEMORA_UI_BENCHMARK_MAIN()                                                                           \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                                  \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                         \
        /* The offscreen platform's notes on window features would bury the figures. */                      \
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {          \
            if (type != QtDebugMsg && type != QtInfoMsg && !text.startsWith("This plugin does not support")) \
                fprintf(stderr, "%s\n", qPrintable(text));                                                   \
        });                                                                                                  \
        QApplication app(argc, argv);                                                                        \
        vemora::installFontSubstitutes();                                                                    \
        benchmark::Initialize(&argc, argv);                                                                  \
        if (benchmark::ReportUnrecognizedArguments(argc, argv))                                              \
            return 1;                                                                                        \
        benchmark::RunSpecifiedBenchmarks();                                                                 \
        benchmark::Shutdown();                                                                               \
        return 0;                                                                                            \
    }
