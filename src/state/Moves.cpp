// The changes the windows make to the game state.
#include "state/Moves.h"

#include <algorithm>
#include <utility>

#include "state/GameRules.h"

namespace vemora {

void startPlay(Module1& m)
{
    m.CurrentColor = 0;
}

void startClock(Module1& m, double now)
{
    m.StartTime = now;
}

void dropStartTime(Module1& m)
{
    m.StartTime = 0;
}

void reserveClueRoom(Module1& m)
{
    // Raises the maxima to at least 3 and 2 and never lowers them.
    m.MaxRowClues = std::max<uint8_t>(m.MaxRowClues, 3);
    m.MaxColClues = std::max<uint8_t>(m.MaxColClues, 2);
}

void setCell(Module1& m, CellAt at, uint8_t code)
{
    // Positions outside the board are ignored, so applyLine and takeBack may pass any coordinates.
    if (m.Board.contains(at.row, at.col))
        m.Board(at.row, at.col) = code;
}

void applyLine(Module1& m, CellAt from, CellAt to, uint8_t code)
{
    // Only a straight row or column is drawn, with its ends in either order. A drag on one cell
    // takes the row branch, and a diagonal drag changes nothing.
    if (from.row == to.row) {
        for (int c = std::min(from.col, to.col); c <= std::max(from.col, to.col); ++c)
            setCell(m, {from.row, c}, code);
    } else if (from.col == to.col) {
        for (int r = std::min(from.row, to.row); r <= std::max(from.row, to.row); ++r)
            setCell(m, {r, from.col}, code);
    }
}

void takeBack(Module1& m, const std::vector<CellCode>& before)
{
    // The saved codes are written back in the order given, so a cell listed twice ends with its
    // last code.
    for (const CellCode& c : before)
        setCell(m, c.at, c.code);
}

void revealPicture(Module1& m)
{
    for (int r = 1; r <= m.RowCount; ++r)
        for (int c = 1; c <= m.ColCount; ++c)
            if (m.Board.contains(r, c) && m.Solution.contains(r, c))
                m.Board(r, c) = m.Solution(r, c);
}

void recordSolveTime(Module1& m, int minutes, int seconds)
{
    m.SolveMinutes = int16_t(minutes);
    m.SolveSeconds = int16_t(seconds);
}

void chooseColor(Module1& m, int32_t color)
{
    m.CurrentColor = color;
}

void chooseLanguage(Module1& m, Language language)
{
    m.Language = language;
}

void setHelpFile(Module1& m, const std::string& path)
{
    m.HelpFile = path;
}

void setPuzzleCount(Module1& m, int count)
{
    m.PuzzleCount = int16_t(count);
}

void markReload(Module1& m)
{
    m.ReloadFlag = true;
}

bool loadRandomPicture(Module1& m, const CellGrid& picture, const MessageSink& report)
{
    if (picture.rows() < 1 || picture.cols() < 1)
        return false;
    // Work happens on a copy, so m stays as it was when derivation reports anything. Only the
    // first message is kept and passed on.
    Module1 next = m;
    next.PuzzleId = RandomPuzzleId;
    next.StartTime = 0;
    next.RowCount = static_cast<int16_t>(picture.rows());
    next.ColCount = static_cast<int16_t>(picture.cols());
    // DimData only raises the maxima, so they start at 1 to fit this picture alone.
    next.MaxRowClues = 1;
    next.MaxColClues = 1;
    next.Solution = picture;
    Message said;
    DimData(next, [&](const Message& message) {
        if (said.empty())
            said = message;
    });
    if (!said.empty()) {
        if (report)
            report(said);
        return false;
    }
    next.Board.reset(picture.rows(), picture.cols(), Cell::Untouched);
    m = std::move(next);
    return true;
}

void newPicture(Module1& m, int rows, int cols)
{
    // The identifier takes the number after the collection's count: a count of 41 gives "tolv42".
    m.PuzzleId = "tolv" + std::to_string(m.PuzzleCount + 1);
    m.ColCount = int16_t(cols);
    m.RowCount = int16_t(rows);
    // Picture and board both start all black, and the cleared clue tables hold no runs.
    m.Solution.reset(rows, cols, Cell::Black);
    m.Board.reset(rows, cols, Cell::Black);
    m.RowClues.reset(rows);
    m.ColClues.reset(cols);
    m.MaxRowClues = 1;
    m.MaxColClues = 1;
}

} // namespace vemora
