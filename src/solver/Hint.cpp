// Hints from the line solver: every line is solved from its clue and the player's marks alone,
// and the line that settles the most unmarked cells is the one explained.
#include "solver/Hint.h"

#include "state/GameRules.h"

namespace vemora::solver {

// Solved points at nothing; WrongMark, Crossing and Stalled point at the single cell in `at`.
// Every other kind points at the cells in `cells`, mapped from their position along the line onto
// the board.
std::vector<CellAt> Hint::boardCells() const
{
    switch (kind) {
    case HintKind::Solved:
        return {};
    case HintKind::WrongMark:
    case HintKind::Crossing:
    case HintKind::Stalled:
        return {at};
    default:
        break;
    }
    std::vector<CellAt> out;
    // A row hint turns position p into (line, p), and a column hint turns it into (p, line).
    for (const LineCell& cell : cells)
        out.push_back(row ? CellAt{line, cell.position} : CellAt{cell.position, line});
    return out;
}

namespace {

// Holds only references to the clues, the picture and the board, so it must not outlive them.
// findHint builds it and uses it within one expression.
class HintFinder {
public:
    HintFinder(const Clues& clues, const CellGrid& picture, const CellGrid& board)
        : clues_(clues), picture_(picture), board_(board), universe_(codeUniverse(clues))
    {
    }

    // The order of steps matters. A wrong mark is reported before anything else. crossingCell
    // reads the per-line results that the line loop fills in, so it can only run after that loop.
    Hint find()
    {
        if (Hint wrong = wrongMark(); wrong.kind == HintKind::WrongMark)
            return wrong;
        if (isSolved(picture_, board_))
            return {};

        // Every line's own verdict, kept for the crossing step.
        rowResults_.assign(static_cast<size_t>(clues_.rows), {});
        // Every line gets an entry here, including lines whose solve fails (those keep their marks
        // as they were), so crossingCell can index any row or column.
        colResults_.assign(static_cast<size_t>(clues_.cols), {});
        Hint best;
        size_t bestCount = 0;
        // Rows are tried first, then columns, each from 1 upward. Because the test below is a
        // strict >, ties go to the earlier line: if row 3 and column 1 both settle 4 cells, the
        // hint is about row 3.
        for (const bool row : {true, false}) {
            const int lines = row ? clues_.rows : clues_.cols;
            for (int line = 1; line <= lines; ++line) {
                std::vector<Mask>& result = (row ? rowResults_ : colResults_)[static_cast<size_t>(line - 1)];
                // Gives one mask per cell: untouched cells take universe_, and marked cells take
                // exactly their code.
                const std::vector<Mask> before = lineMasks(row, line);
                result = before;
                // The solver narrows `result` in place. A false return means no arrangement of the
                // clue fits the marks.
                if (!lineSolver_.solve(clue(row, line), result)) {
                    result = before; // marks that agree with the picture always fit; be safe anyway
                    continue;
                }
                // Collects the cells that were open before solving and single after it, numbered
                // from 1 along the line. Example: an unmarked line of 5 with one run of 4 can
                // start at cell 1 or cell 2, so cells 2 to 4 are settled.
                std::vector<LineCell> settled;
                for (size_t j = 0; j < result.size(); ++j)
                    if (!isSingle(before[j]) && isSingle(result[j]))
                        settled.push_back({static_cast<int>(j) + 1, singleCode(result[j])});
                if (settled.size() > bestCount) {
                    bestCount = settled.size();
                    // Classification runs only when a line beats the current best. At that point
                    // `settled` always holds at least one cell.
                    best = explain(row, line, before, std::move(settled));
                }
            }
        }
        // A count of 0 means no line, taken alone, settles any unmarked cell.
        if (bestCount > 0)
            return best;
        if (Hint crossing = crossingCell(); crossing.kind == HintKind::Crossing)
            return crossing;
        return stalled();
    }

private:
    const LineClue& clue(bool row, int line) const
    {
        return (row ? clues_.rowClues : clues_.colClues)[static_cast<size_t>(line - 1)];
    }
    int lengthOf(bool row) const { return row ? clues_.cols : clues_.rows; }
    uint8_t boardAt(bool row, int line, int j) const { return row ? board_(line, j) : board_(j, line); }

    Mask markMask(uint8_t mark) const
    {
        if (mark == Cell::Untouched)
            return universe_;
        return isEmptyCode(mark) ? EmptyBit : bitOf(mark);
    }

    std::vector<Mask> lineMasks(bool row, int line) const
    {
        std::vector<Mask> cells(static_cast<size_t>(lengthOf(row)));
        for (int j = 1; j <= lengthOf(row); ++j)
            cells[static_cast<size_t>(j - 1)] = markMask(boardAt(row, line, j));
        return cells;
    }

    // Scans in row-major order and returns the first contradiction. A blank mark is wrong only
    // where the picture has ink. An ink mark is wrong wherever the picture's code differs, which
    // includes an empty picture cell.
    Hint wrongMark() const
    {
        for (int r = 1; r <= clues_.rows; ++r)
            for (int c = 1; c <= clues_.cols; ++c) {
                const uint8_t mark = board_(r, c);
                if (mark == Cell::Untouched)
                    continue;
                const uint8_t want = picture_(r, c);
                const bool wrong = isEmptyCode(mark) ? !isEmptyCode(want) : mark != want;
                if (wrong) {
                    Hint h;
                    h.kind = HintKind::WrongMark;
                    h.at = {r, c};
                    h.marked = mark;
                    // Both of the picture's empty codes are reported as Blank.
                    h.code = isEmptyCode(want) ? Cell::Blank : want;
                    return h;
                }
            }
        return {};
    }

    // The checks run in order, and the first match wins. LineComplete needs only empty cells
    // settled and the marked ink to equal the clue's total ink; the count is compared, not where
    // the ink sits. ExactFit and Overlap apply only to a line with no marks. Unreachable is
    // all-empty without the ink total.
    Hint explain(bool row, int line, const std::vector<Mask>& before, std::vector<LineCell> settled) const
    {
        Hint h;
        h.row = row;
        h.line = line;
        h.length = lengthOf(row);
        h.clue = clue(row, line);
        h.cells = std::move(settled);

        int markedInk = 0, marked = 0;
        for (Mask m : before) {
            if (isSingle(m)) {
                ++marked;
                if (m != EmptyBit)
                    ++markedInk;
            }
        }
        int ink = 0;
        for (const ClueRun& run : h.clue)
            ink += run.length;
        bool allEmpty = true, allInk = true;
        for (const LineCell& cell : h.cells) {
            allEmpty = allEmpty && cell.code == Cell::Blank;
            allInk = allInk && cell.code != Cell::Blank;
        }

        if (allEmpty && markedInk == ink)
            h.kind = HintKind::LineComplete;
        else if (marked == 0 && minimumLength(h.clue) == h.length)
            h.kind = HintKind::ExactFit;
        else if (marked == 0 && allInk)
            h.kind = HintKind::Overlap;
        else if (allEmpty)
            h.kind = HintKind::Unreachable;
        else
            h.kind = HintKind::Deduction;
        return h;
    }

    // A cell that its row and its column settle only together: each allows several codes there,
    // and they share just one.
    Hint crossingCell() const
    {
        // Reached only when no line settled anything alone. Example: the row allows {empty, red}
        // and the column allows {red, blue}; the intersection is {red}, so the cell must be red.
        for (int r = 1; r <= clues_.rows; ++r)
            for (int c = 1; c <= clues_.cols; ++c) {
                if (board_(r, c) != Cell::Untouched)
                    continue;
                const Mask byRow = rowResults_[static_cast<size_t>(r - 1)][static_cast<size_t>(c - 1)];
                const Mask byCol = colResults_[static_cast<size_t>(c - 1)][static_cast<size_t>(r - 1)];
                const Mask both = byRow & byCol;
                if (isSingle(both)) {
                    Hint h;
                    h.kind = HintKind::Crossing;
                    h.at = {r, c};
                    h.code = singleCode(both);
                    h.rowAllows = byRow;
                    h.colAllows = byCol;
                    return h;
                }
            }
        return {};
    }

    // Line logic has nothing more to give from these marks: the picture names a cell, ink first.
    Hint stalled() const
    {
        // Makes two row-major passes over untouched cells. The first names a cell whose picture
        // code is ink; only if none is found does the second name an empty one.
        Hint h;
        for (const bool wantInk : {true, false})
            for (int r = 1; r <= clues_.rows; ++r)
                for (int c = 1; c <= clues_.cols; ++c) {
                    if (board_(r, c) != Cell::Untouched || isEmptyCode(picture_(r, c)) == wantInk)
                        continue;
                    h.kind = HintKind::Stalled;
                    h.at = {r, c};
                    h.code = isEmptyCode(picture_(r, c)) ? Cell::Blank : picture_(r, c);
                    return h;
                }
        return h; // every cell is marked and none is wrong: solved
    }

    const Clues& clues_;
    const CellGrid& picture_;
    const CellGrid& board_;
    Mask universe_ = 0;
    LineSolver lineSolver_;
    std::vector<std::vector<Mask>> rowResults_, colResults_;
};

} // namespace

// Any size mismatch, or a grid with no rows or columns, returns the default Hint, whose kind is
// Solved.
Hint findHint(const Clues& clues, const CellGrid& picture, const CellGrid& board)
{
    if (clues.rows < 1 || clues.cols < 1 || picture.rows() != clues.rows || picture.cols() != clues.cols ||
        board.rows() != clues.rows || board.cols() != clues.cols ||
        static_cast<int>(clues.rowClues.size()) != clues.rows ||
        static_cast<int>(clues.colClues.size()) != clues.cols)
        return {};
    return HintFinder(clues, picture, board).find();
}

Hint findHint(const Module1& m)
{
    // The module's Solution serves as the picture, and its Board holds the player's marks.
    return findHint(cluesFromModule(m), m.Solution, m.Board);
}

} // namespace vemora::solver
