// Clue derivation: the runs of every column and row of the picture.
#include "state/Module1.h"

#include <string>
#include <utility>
#include <vector>

namespace vemora {

namespace {

// What one direction of lines reports: a line without ink, too many runs, a run too long.
struct LineMessages {
    MessageId empty;
    MessageId tooManyRuns;
    MessageId runTooLong;
};

const LineMessages ColumnMessages{MessageId::EmptyColumns, MessageId::TooManyRunsInColumn,
                                  MessageId::RunTooLongInColumn};
const LineMessages RowMessages{MessageId::EmptyRows, MessageId::TooManyRunsInRow, MessageId::RunTooLongInRow};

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

// Derives the clues of every line of one direction (`cellAt(line, i)` gives cell i of a line)
// and raises `maximum`. Returns false at the first line without ink, after saying so.
template <typename CellAt>
bool derivePass(ClueTable& table, int lines, int length, CellAt cellAt, const LineMessages& messages,
                uint8_t& maximum, const MessageSink& report)
{
    auto say = [&](MessageId id, std::vector<std::string> args = {}) {
        if (report)
            report(Message{id, std::move(args)});
    };
    bool toldTooMany = false;
    for (int line = 1; line <= lines; ++line) {
        bool runTooLong = false;
        const int runs = deriveLine(
            table, line, length, [&](int i) { return cellAt(line, i); }, runTooLong);
        if (runs == 0) {
            say(messages.empty);
            return false;
        }
        // An author learns of the first overfull line; more messages would only repeat it.
        if (runs > MaxRuns && !toldTooMany) {
            say(messages.tooManyRuns, {std::to_string(line), std::to_string(runs)});
            toldTooMany = true;
        }
        if (runTooLong)
            say(messages.runTooLong, {std::to_string(line)});
        const int stored = runs > MaxRuns ? MaxRuns : runs;
        if (stored > maximum)
            maximum = static_cast<uint8_t>(stored);
    }
    return true;
}

} // namespace

void DimData(Module1& m, const MessageSink& report)
{
    m.ColorFlag = 0;
    m.ColClues.reset(m.ColCount);
    m.RowClues.reset(m.RowCount);

    const auto columnCell = [&](int c, int r) {
        const uint8_t v = m.Solution(r, c);
        if (!isEmptyCode(v) && v != Cell::Black)
            m.ColorFlag = 255; // only the column pass looks for colour
        return v;
    };
    if (!derivePass(m.ColClues, m.ColCount, m.RowCount, columnCell, ColumnMessages, m.MaxColClues, report))
        return;
    derivePass(
        m.RowClues, m.RowCount, m.ColCount, [&](int r, int c) { return m.Solution(r, c); }, RowMessages,
        m.MaxRowClues, report);
}

void Command1_Click(Module1& m, const MessageSink& report)
{
    m.Solution = m.Board;
    DimData(m, report);
}

} // namespace vemora
