// The rules of a press on the board.
#include "state/Play.h"

#include <algorithm>

#include "state/GameRules.h"

namespace vemora {

uint8_t keptCode(uint8_t shown, bool fillRule)
{
    if (shown == Cell::Black || shown == Cell::Blank)
        return shown;
    if (fillRule && shown <= Cell::Blue)
        return shown;
    return Cell::Untouched;
}

void Play::mark(std::vector<CellChange>& changes, CellAt at, uint8_t code)
{
    const uint8_t before = m_.Board.contains(at.row, at.col) ? m_.Board(at.row, at.col) : Cell::Untouched;
    setCell(m_, at, code);
    changes.push_back({at, before, code});
}

bool History::record(std::span<const CellChange> changes, bool join)
{
    const bool changed =
        std::any_of(changes.begin(), changes.end(), [](const CellChange& c) { return c.before != c.after; });
    if (!changed)
        return false;
    // What was taken back cannot be done again after a new move.
    steps_.resize(done_ < starts_.size() ? starts_[done_] : steps_.size());
    starts_.resize(done_);
    if (!join || starts_.empty())
        starts_.push_back(uint32_t(steps_.size()));
    for (const CellChange& c : changes)
        if (c.before != c.after)
            steps_.push_back({int16_t(c.at.row), int16_t(c.at.col), c.before, c.after});
    done_ = starts_.size();
    return true;
}

size_t History::endOf(size_t move) const
{
    return move + 1 < starts_.size() ? starts_[move + 1] : steps_.size();
}

std::vector<CellChange> History::undo()
{
    if (!canUndo())
        return {};
    --done_;
    const size_t end = endOf(done_);
    std::vector<CellChange> changes;
    changes.reserve(end - starts_[done_]);
    for (size_t i = end; i-- > starts_[done_];)
        changes.push_back({{steps_[i].row, steps_[i].col}, steps_[i].after, steps_[i].before});
    return changes;
}

std::vector<CellChange> History::redo()
{
    if (!canRedo())
        return {};
    const size_t end = endOf(done_);
    std::vector<CellChange> changes;
    changes.reserve(end - starts_[done_]);
    for (size_t i = starts_[done_]; i < end; ++i)
        changes.push_back({{steps_[i].row, steps_[i].col}, steps_[i].before, steps_[i].after});
    ++done_;
    return changes;
}

size_t History::bytes() const
{
    return steps_.capacity() * sizeof(Step) + starts_.capacity() * sizeof(uint32_t);
}

PressOutcome Play::press(const Press& p, const ShownCode& shown)
{
    PressOutcome out = apply(p, shown);
    pressMadeMove_ = history_.record(out.changes, false);
    return out;
}

PressOutcome Play::apply(const Press& p, const ShownCode& shown)
{
    PressOutcome out;
    if (solved_) {
        out.askLoadAnother = true;
        return out;
    }
    // Taken before anything is painted: a line fill records the pressed cell with it, a drag the
    // one that fits its own rule.
    const uint8_t pressedShown = shown(p.cell);
    pressed_ = {true, p, keptCode(pressedShown, true), keptCode(pressedShown, false)};

    const bool ctrl = p.mods == Modifiers::Ctrl;
    if (p.mods != Modifiers::ShiftCtrl) {
        if (p.button == Button::Left)
            mark(out.changes, p.cell, ctrl ? Cell::Untouched : p.colour);
        else if (p.button == Button::Right)
            mark(out.changes, p.cell, ctrl ? Cell::Untouched : Cell::Blank);
        if (ctrl)
            out.repaint = Repaint::WatermarkBack;
    }

    if (p.mods == Modifiers::Shift && last_.colour == p.colour) {
        out.line = true;
        line(out, p, true, shown);
    } else if (p.mods == Modifiers::ShiftCtrl && static_cast<int16_t>(last_.mods) > 1) {
        out.line = true;
        line(out, p, false, shown);
        out.repaint = Repaint::GridAgain; // whether or not a line was found
    }

    last_ = {p.cell, p.colour, p.mods};
    return out;
}

void Play::line(PressOutcome& out, const Press& p, bool fill, const ShownCode& shown)
{
    const uint8_t paint = !fill ? Cell::Untouched : p.button == Button::Left ? p.colour : Cell::Blank;
    // Within one press only the pressed cell is drawn before it is read again: the column line
    // and the row line meet there and nowhere else, and the single-cell mark drew it first.
    const auto shownNow = [&](CellAt at) {
        if (at == p.cell)
            for (auto c = out.changes.rbegin(); c != out.changes.rend(); ++c)
                if (c->at == at)
                    return c->after;
        return shown(at);
    };
    const auto recordAndMark = [&](CellAt from, CellAt to) {
        const int count = (to.row - from.row) + (to.col - from.col) + 1;
        const int dr = from.row == to.row ? 0 : 1;
        const int dc = from.col == to.col ? 0 : 1;
        undo_.clear();
        undo_.reserve(size_t(count));
        for (int i = 0; i < count; ++i) {
            const CellAt at{from.row + dr * i, from.col + dc * i};
            // An erase keeps only black and white: any colour comes back untouched on undo.
            undo_.push_back({at, keptCode(shownNow(at), fill)});
            mark(out.changes, at, paint);
        }
    };
    bool found = false;
    if (p.cell.col == last_.cell.col) {
        recordAndMark({std::min(p.cell.row, last_.cell.row), p.cell.col},
                      {std::max(p.cell.row, last_.cell.row), p.cell.col});
        found = true;
    }
    if (p.cell.row == last_.cell.row) {
        recordAndMark({p.cell.row, std::min(p.cell.col, last_.cell.col)},
                      {p.cell.row, std::max(p.cell.col, last_.cell.col)});
        found = true;
    }
    // A fill's pressed cell was already marked by the single-cell step; the record must give it
    // back its colour from before this press. Without a line the old record stays untouched.
    if (found && fill)
        for (CellCode& e : undo_)
            if (e.at == p.cell)
                e.code = pressed_.beforeErase;
}

bool Play::endPress(bool onClue)
{
    return !solved_ && !onClue && solvedTest();
}

PressOutcome Play::drag(CellAt from, CellAt to, const ShownCode& shown)
{
    if (!pressed_.valid || from != pressed_.press.cell || to == from)
        return {};
    const Press start = pressed_.press;
    // The whole gesture is undone at once, so the pressed cell goes back to its colour from
    // before the press, by the rule of the line the drag makes.
    const uint8_t before = holds(start.mods, Modifiers::Ctrl) ? pressed_.beforeErase : pressed_.beforeFill;
    const std::vector<CellCode> earlier = undo_;
    Press end = start;
    end.cell = to;
    end.mods = start.mods | Modifiers::Shift;
    PressOutcome out = apply(end, shown);
    history_.record(out.changes, pressMadeMove_);
    // A press that was itself a Shift line keeps its record as the line rules made it.
    if (!holds(start.mods, Modifiers::Shift) && undo_ != earlier)
        for (CellCode& e : undo_)
            if (e.at == from)
                e.code = before;
    // The line ends inside the grid, where no clue lies.
    out.solvedNow = endPress(false);
    return out;
}

std::vector<CellChange> Play::undo()
{
    std::vector<CellChange> changes;
    changes.reserve(undo_.size());
    for (const CellCode& e : undo_)
        mark(changes, e.at, e.code);
    history_.record(changes, false);
    pressMadeMove_ = false;
    return changes;
}

std::vector<CellChange> Play::replay(std::vector<CellChange> changes)
{
    for (const CellChange& c : changes)
        setCell(m_, c.at, c.after);
    return changes;
}

std::vector<CellChange> Play::stepBack()
{
    return replay(history_.undo());
}

std::vector<CellChange> Play::stepForward()
{
    return replay(history_.redo());
}

bool Play::solvedTest()
{
    if (authoring_)
        return false;
    solved_ = isSolved(m_);
    return solved_;
}

} // namespace vemora
