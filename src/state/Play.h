// The rules of a press on the board, in cells and codes: what a press marks, the line it fills or
// erases, the record that undo puts back, and the solved test after it. The board turns the
// pointer into a press and draws what the press changed; nothing here knows a pixel.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "state/Module1.h"
#include "state/Moves.h"

namespace vemora {

// A mouse button as the board's events number them.
enum class Button : int16_t { None = 0, Left = 1, Right = 2, Middle = 4 };

// The modifier keys held with a press, added together. The rules compare whole sets: Ctrl alone
// is not Ctrl+Alt.
enum class Modifiers : int16_t {
    None = 0,
    Shift = 1,
    Ctrl = 2,
    ShiftCtrl = 3,
    Alt = 4,
    ShiftAlt = 5,
    CtrlAlt = 6,
    ShiftCtrlAlt = 7,
};
constexpr Modifiers operator|(Modifiers a, Modifiers b)
{
    return static_cast<Modifiers>(static_cast<int16_t>(a) | static_cast<int16_t>(b));
}
// True when `held` includes the key (or every key) of `keys`.
constexpr bool holds(Modifiers held, Modifiers keys)
{
    return (static_cast<int16_t>(held) & static_cast<int16_t>(keys)) == static_cast<int16_t>(keys);
}

// A press on a cell of the grid.
struct Press {
    CellAt cell;
    Button button = Button::Left;
    Modifiers mods = Modifiers::None;
    uint8_t colour = Cell::Black; // the code of the palette colour
};

// What the last press inside the grid leaves for the next one. A fresh board has none: its cell
// lies left of and above the grid, so a first Shift press lines up with nothing.
struct LastPress {
    CellAt cell{-1, -1};
    uint8_t colour = Cell::Black;
    Modifiers mods = Modifiers::None;
};

// The code of the colour the board shows in a cell (read where the cell's colour is sampled):
// 0 to 5 for the six mark colours, 9 for anything else. It can differ from Board: the picture
// revealed without drawing, or the watermark under an untouched cell.
using ShownCode = std::function<uint8_t(CellAt)>;

// One cell a press or an undo changed, in the order the board is to draw them.
struct CellChange {
    CellAt at;
    uint8_t before = Cell::Untouched;
    uint8_t after = Cell::Untouched;
    bool operator==(const CellChange&) const = default;
};

// What the board repaints after drawing the changed cells.
enum class Repaint {
    None,
    WatermarkBack, // a cell was erased: the grid area again, the watermark under the marks
    GridAgain,     // a line erase: the grid area, the grid lines, then the marks
};

struct PressOutcome {
    bool askLoadAnother = false; // the board was solved already: nothing marked
    std::vector<CellChange> changes;
    bool line = false; // the press reached a line step: undo becomes available
    Repaint repaint = Repaint::None;
    bool solvedNow = false; // a drag completed the board (a press learns it from endPress)
};

// Every move of a puzzle, so that each can be taken back and done again in turn: a press, a line,
// a drag, an undo of the one-level record. A move that changed no cell is no move. A new move
// drops the moves that were taken back.
class History {
public:
    // A move made of `changes` in the order they were made; with `join`, part of the last move.
    // False when they changed no cell, and no move was made.
    bool record(std::span<const CellChange> changes, bool join);
    bool canUndo() const { return done_ > 0; }
    bool canRedo() const { return done_ < starts_.size(); }
    // The changes that take back the last move (or make the next one again), in the order to
    // apply them; empty when there is none.
    std::vector<CellChange> undo();
    std::vector<CellChange> redo();
    size_t moves() const { return starts_.size(); }
    // The memory the moves take.
    size_t bytes() const;

private:
    // One changed cell of a move, in 6 bytes: a long game keeps thousands of them.
    struct Step {
        int16_t row = 0;
        int16_t col = 0;
        uint8_t before = 0;
        uint8_t after = 0;
    };
    size_t endOf(size_t move) const; // one past a move's last step

    std::vector<Step> steps_;
    std::vector<uint32_t> starts_; // where each move's steps begin
    size_t done_ = 0;              // moves made and not taken back
};

class Play {
public:
    explicit Play(Module1& m) : m_(m) {}

    // Every press on the board asks this first: on a solved board a press marks nothing and asks
    // whether to load another puzzle.
    bool asksLoadAnother() const { return solved_; }
    // A press on a grid cell: the single-cell mark, the line fill or erase and the press record.
    // `shown` tells the colours the board shows before the press. The changed cells come out in
    // the order the rules mark them; a cell may come more than once, and the last change counts.
    PressOutcome press(const Press& p, const ShownCode& shown);
    // Every press on the board ends here, in the grid or not, once the board has drawn what it
    // changed: the solved test runs, unless the press switched a clue's look (a strip beside the
    // grid's right and bottom borders is grid and clue at once). True when the board is solved
    // now.
    bool endPress(bool onClue);
    // The last press, dragged along its row or column from its cell to `to`: the line from the
    // pressed cell as a Shift press there would make it, one undo record for the whole gesture,
    // then the solved test. Nothing happens when `from` is not the last press's cell or `to` is
    // that cell.
    PressOutcome drag(CellAt from, CellAt to, const ShownCode& shown);
    // Puts back the last line operation's cells. The record stays, so a second undo applies it
    // again; no solved test follows.
    std::vector<CellChange> undo();

    // Every move in turn, for the player who asks to undo each: back one move, forward one move.
    // No solved test follows either.
    std::vector<CellChange> stepBack();
    std::vector<CellChange> stepForward();
    const History& history() const { return history_; }

    const LastPress& last() const { return last_; }
    // The last line operation's cells in line order, with the codes they are put back to.
    const std::vector<CellCode>& undoRecord() const { return undo_; }

    bool solved() const { return solved_; }
    // The solved test: true (and from then on every press asks to load another puzzle) when
    // the board matches the picture. Never while authoring.
    bool solvedTest();
    // A picture being drawn is no puzzle to solve: the solved test stays off.
    void setAuthoring(bool on) { authoring_ = on; }
    bool authoring() const { return authoring_; }

private:
    // The cells of the last press, for a drag that ends it: the press itself and its cell's
    // codes before it, by either rule.
    struct Pressed {
        bool valid = false;
        Press press;
        uint8_t beforeFill = Cell::Untouched;
        uint8_t beforeErase = Cell::Untouched;
    };
    PressOutcome apply(const Press& p, const ShownCode& shown);
    // Gives a cell its code and notes the change.
    void mark(std::vector<CellChange>& changes, CellAt at, uint8_t code);
    std::vector<CellChange> replay(std::vector<CellChange> changes);
    void line(PressOutcome& out, const Press& p, bool fill, const ShownCode& shown);

    Module1& m_;
    LastPress last_;
    std::vector<CellCode> undo_;
    Pressed pressed_;
    History history_;
    bool pressMadeMove_ = false; // the last press changed cells: a drag from it joins its move
    bool solved_ = false;
    bool authoring_ = false;
};

// The colour a cell had before a press, as the undo record keeps it: black and white only by the
// rule of an erase, the six mark colours by the rule of a fill; any other colour as untouched.
uint8_t keptCode(uint8_t shown, bool fillRule);

} // namespace vemora
