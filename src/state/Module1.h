// The shared game state: the one puzzle being played, its clues and the player's marks.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "state/Language.h"
#include "state/Message.h"

namespace vemora {

// Cell codes of the picture (Solution) and of the player's marks (Board).
namespace Cell {
inline constexpr uint8_t Black = 0;
inline constexpr uint8_t Blank = 1; // picture: empty; board: marked empty by the player
inline constexpr uint8_t Red = 2;
inline constexpr uint8_t Yellow = 3;
inline constexpr uint8_t Green = 4;
inline constexpr uint8_t Blue = 5;
inline constexpr uint8_t Untouched = 9; // picture: empty; board: not yet marked
} // namespace Cell

// Codes 1 and 9 both mean an empty cell; every other code is ink of some colour.
constexpr bool isEmptyCode(uint8_t code)
{
    return code == Cell::Blank || code == Cell::Untouched;
}

// A picture or a board of cell codes, indexed 1..rows, 1..cols.
class CellGrid {
public:
    CellGrid() = default;
    CellGrid(int rows, int cols, uint8_t fill) { reset(rows, cols, fill); }

    void reset(int rows, int cols, uint8_t fill)
    {
        rows_ = rows > 0 ? rows : 0;
        cols_ = cols > 0 ? cols : 0;
        cells_.assign(static_cast<size_t>(rows_) * cols_, fill);
    }
    int rows() const { return rows_; }
    int cols() const { return cols_; }
    bool contains(int r, int c) const { return r >= 1 && r <= rows_ && c >= 1 && c <= cols_; }

    /* 1 <= r <= rows(); 1 <= c <= cols() */
    uint8_t& operator()(int r, int c) { return cells_[index(r, c)]; }
    uint8_t operator()(int r, int c) const { return cells_[index(r, c)]; }

    bool operator==(const CellGrid&) const = default;

private:
    size_t index(int r, int c) const { return static_cast<size_t>(r - 1) * cols_ + (c - 1); }
    int rows_ = 0;
    int cols_ = 0;
    std::vector<uint8_t> cells_;
};

// The main window's designed client area in board units; one unit is one logical pixel.
inline constexpr int DesignedBoardWidth = 237;
inline constexpr int DesignedBoardHeight = 261;

inline constexpr int MaxRuns = 15;

struct Run {
    uint8_t length = 0; // 0 ends the line's clues
    uint8_t code = 0;
    bool operator==(const Run&) const = default;
};

// The clues of every row (or every column): up to 15 runs per line in reading order.
class ClueTable {
public:
    void reset(int lines) { lines_.assign(lines > 0 ? static_cast<size_t>(lines) : 0, {}); }
    int lineCount() const { return static_cast<int>(lines_.size()); }

    /* 1 <= run <= 15; 1 <= line <= lineCount() */
    Run& at(int run, int line) { return lines_[line - 1][run - 1]; }
    const Run& at(int run, int line) const { return lines_[line - 1][run - 1]; }

    // Field 1 is the run's length, field 2 its colour code.
    uint8_t operator()(int field, int run, int line) const
    {
        const Run& r = at(run, line);
        return field == 1 ? r.length : r.code;
    }

    // Runs stored for a line: the slots before the first length of 0.
    int runCount(int line) const
    {
        int n = 0;
        while (n < MaxRuns && lines_[line - 1][n].length != 0)
            ++n;
        return n;
    }

    bool operator==(const ClueTable&) const = default;

private:
    std::vector<std::array<Run, MaxRuns>> lines_;
};

struct Module1 {
    int16_t RowCount = 0;
    int16_t ColCount = 0;
    CellGrid Solution;
    CellGrid Board;
    ClueTable RowClues;
    ClueTable ColClues;
    uint8_t MaxRowClues = 0;
    uint8_t MaxColClues = 0;
    uint8_t ColorFlag = 0; // 255 for a colour puzzle
    std::string PuzzleId;  // "tolv" and the puzzle number
    int16_t PuzzleCount = 0;
    double StartTime = 0; // seconds since midnight when the clock started; 0: none recorded
    vemora::Language Language = vemora::Language::None; // None until the settings are read
    int32_t CurrentColor = 0;
    int16_t SolveMinutes = 0;
    int16_t SolveSeconds = 0;
    int16_t TopCount = 0;
    bool ReloadFlag = false;
    std::string HelpFile;
};

// Receives the messages that clue derivation has for the player.
using MessageSink = std::function<void(const Message&)>;

// Derives RowClues and ColClues from Solution, sets ColorFlag and raises (never lowers) the
// two maxima. Stops at the first line without ink, reporting it through `report`.
void DimData(Module1& m, const MessageSink& report);

// The authoring step: the player's marks become the picture (untouched cells stay 9), then
// its clues are derived. The window redraw is the caller's.
void Command1_Click(Module1& m, const MessageSink& report);

} // namespace vemora
