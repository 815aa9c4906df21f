// Clue derivation: the runs of every column and row of the picture.
#include "state/Module1.h"

#include <string>

namespace vemora {

namespace {

const char* const EmptyColumnsMessage = " Головоломка содержит пустые столбцы!";
const char* const EmptyRowsMessage = " Головолома содержит пустые строки!";

// Walks one line, storing its runs in `table`. `cell(i)` gives the i-th cell (1..length).
// Returns the number of runs found, which may exceed the 15 that fit; only 15 are stored.
template <typename CellAt>
int deriveLine(ClueTable& table, int line, int length, CellAt cell, bool& runTooLong)
{
    int runs = 0;
    int runLength = 0;
    auto store = [&](uint8_t code) {
        ++runs;
        if (runs <= MaxRuns) {
            // Lines hold at most 255 cells in any puzzle; a longer run is cut, never wrapped.
            if (runLength > 255)
                runTooLong = true;
            table.at(runs, line) = Run{static_cast<uint8_t>(runLength > 255 ? 255 : runLength), code};
        }
    };
    for (int i = 1; i <= length; ++i) {
        const uint8_t v = cell(i);
        if (runLength > 0) {
            if (v == cell(i - 1)) {
                ++runLength;
                continue;
            }
            // A change of colour closes the run; a new colour opens the next one at once.
            store(cell(i - 1));
            runLength = isEmptyCode(v) ? 0 : 1;
        } else if (!isEmptyCode(v)) {
            runLength = 1;
        }
    }
    if (runLength > 0)
        store(cell(length));
    return runs;
}

std::string tooManyRunsMessage(const char* kind, int line, int runs)
{
    return std::string(" В ") + kind + " " + std::to_string(line) + " головоломки " +
           std::to_string(runs) + " отрезков, а в подсказке помещается не больше 15!";
}

std::string runTooLongMessage(const char* kind, int line)
{
    return std::string(" В ") + kind + " " + std::to_string(line) +
           " головоломки отрезок длиннее 255 клеток!";
}

}  // namespace

void DimData(Module1& m, const MessageSink& report)
{
    auto say = [&](const std::string& text) {
        if (report)
            report(text);
    };

    m.ColorFlag = 0;
    m.ColClues.reset(m.ColCount);
    m.RowClues.reset(m.RowCount);

    bool toldTooMany = false;
    for (int c = 1; c <= m.ColCount; ++c) {
        bool runTooLong = false;
        const int runs = deriveLine(m.ColClues, c, m.RowCount, [&](int r) {
            const uint8_t v = m.Solution(r, c);
            if (!isEmptyCode(v) && v != Cell::Black)
                m.ColorFlag = 255;
            return v;
        }, runTooLong);
        if (runs == 0) {
            say(EmptyColumnsMessage);
            return;
        }
        if (runs > MaxRuns && !toldTooMany) {
            say(tooManyRunsMessage("столбце", c, runs));
            toldTooMany = true;
        }
        if (runTooLong)
            say(runTooLongMessage("столбце", c));
        const int stored = runs > MaxRuns ? MaxRuns : runs;
        if (stored > m.MaxColClues)
            m.MaxColClues = static_cast<uint8_t>(stored);
    }

    toldTooMany = false;
    for (int r = 1; r <= m.RowCount; ++r) {
        bool runTooLong = false;
        const int runs =
            deriveLine(m.RowClues, r, m.ColCount, [&](int c) { return m.Solution(r, c); }, runTooLong);
        if (runs == 0) {
            say(EmptyRowsMessage);
            return;
        }
        if (runs > MaxRuns && !toldTooMany) {
            say(tooManyRunsMessage("строке", r, runs));
            toldTooMany = true;
        }
        if (runTooLong)
            say(runTooLongMessage("строке", r));
        const int stored = runs > MaxRuns ? MaxRuns : runs;
        if (stored > m.MaxRowClues)
            m.MaxRowClues = static_cast<uint8_t>(stored);
    }
}

void Command1_Click(Module1& m, const MessageSink& report)
{
    m.Solution = m.Board;
    DimData(m, report);
}

}  // namespace vemora
