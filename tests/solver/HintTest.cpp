// Hints: what each kind of hint says from a small line, that a wrong mark comes first, and that
// following the hints alone solves every shipped puzzle.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/HintTexts.h"
#include "solver/Hint.h"
#include "tools/PuzzleSource.h"

#include "SolverFixture.h"

using namespace vemora;
using namespace vemora::solver;

namespace {

// One character per cell: '.' empty, '#' black, 'r' red, 'b' blue; on a board also '?' for
// untouched and 'x' for marked empty.
uint8_t codeOf(char c)
{
    // Both '.' and '?' fall through to the default, so a picture's empty cells and a board's
    // untouched cells get the same code. Only 'x' gives Cell::Blank.
    switch (c) {
    case '#':
        return Cell::Black;
    case 'r':
        return Cell::Red;
    case 'b':
        return Cell::Blue;
    case 'x':
        return Cell::Blank;
    default:
        return Cell::Untouched;
    }
}

// Builds a 1-based grid sized by the number of strings and the length of the first one. It reads
// rows[0], so it needs at least one row, and every row must be at least as long as the first.
CellGrid grid(const std::vector<std::string>& rows)
{
    // The fill value does not matter, because the loop below overwrites every cell.
    CellGrid g(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()), Cell::Untouched);
    // The grid is indexed from 1, so cell (r, c) reads character c-1 of string r-1.
    for (int r = 1; r <= g.rows(); ++r)
        for (int c = 1; c <= g.cols(); ++c)
            g(r, c) = codeOf(rows[size_t(r - 1)][size_t(c - 1)]);
    return g;
}

// One scenario: the picture supplies both the clues and the right answer, the board supplies the
// player's marks, and kind and english give the hint expected for them.
struct HintCase {
    const char* what;
    std::vector<std::string> picture;
    std::vector<std::string> board;
    HintKind kind;
    const char* english;
};

} // namespace

// Example for "several runs overlap": clue 3 5 needs 3+1+5 = 9 of 10 cells, leaving one spare. The
// run of 3 spans 1–3 when pushed left and 2–4 when pushed right, so cells 2–3 overlap. The run of
// 5 spans 5–9 or 6–10, so cells 6–9 overlap.
TEST(solverHint, EachKindExplainsItsLine)
{
    // A single row: its columns are one cell long, so the row's own reason is the one told
    // whenever it settles anything (rows are looked at first, and a tie keeps the first).
    const HintCase cases[] = {
        {"one run overlaps itself",
         {"########.."},
         {"??????????"},
         HintKind::Overlap,
         "Row 1, clue 8 in 10 cells: cells 3–8 are black whatever the position of the run."},
        {"several runs overlap",
         {"###.#####."},
         {"??????????"},
         HintKind::Overlap,
         "Row 1, clue 3 5 in 10 cells: pushed to one end and then to the other, the runs overlap, so cells "
         "2–3, 6–9 are black."},
        {"the runs fill the line",
         {"###.#.####"},
         {"??????????"},
         HintKind::ExactFit,
         "Row 1, clue 3 1 4 in 10 cells: the runs with their gaps fill the line exactly, so cells 1–3, 5, "
         "7–10 are black and cells 4, 6 are empty."},
        {"one run fills the line",
         {"#####"},
         {"?????"},
         HintKind::ExactFit,
         "Row 1, clue 5 in 5 cells: the run fills the whole line, so cells 1–5 are black."},
        {"touching colours fill the line",
         {"rrb"},
         {"???"},
         HintKind::ExactFit,
         "Row 1, clue 2 (red) 1 (blue) in 3 cells: the runs with their gaps fill the line exactly, so "
         "cells 1–2 are red and cell 3 is blue."},
        {"every run is marked",
         {"..##....#.", "#........."},
         {"??##????#?", "??????????"},
         HintKind::LineComplete,
         "Row 1, clue 2 1: every run is already marked, so cells 1–2, 5–8, 10 are empty."},
        {"the run cannot reach",
         {".##......."},
         {"??#???????"},
         HintKind::Unreachable,
         "Row 1, clue 2: no placement of the runs that fits the marked cells reaches there, so cells 1, "
         "5–10 are empty."},
        {"marks narrow the run",
         {"###......."},
         {"?#????????"},
         HintKind::Deduction,
         "Row 1, clue 3: with the cells already marked, every placement of the runs agrees: cell 3 is "
         "black and cells 5–10 are empty."},
        {"a mark in the wrong place",
         {"##.."},
         {"?#x#"},
         HintKind::WrongMark,
         "Row 1, column 4 should not be black."},
        {"a wrong mark comes before any deduction",
         {"########.."},
         {"x?????????"},
         HintKind::WrongMark,
         "Row 1, column 1 should not be empty."},
        {"row and column together",
         {".b", "r."},
         {"??", "??"},
         HintKind::Crossing,
         "Row 1 allows only blue or empty here, and column 1 only red or empty. One thing fits both: the "
         "cell must be empty."},
        {"line logic stalls",
         {"#.", ".#"},
         {"??", "??"},
         HintKind::Stalled,
         "No line alone settles another cell now: this step needs reasoning across lines. From the "
         "picture: row 1, column 1 is black."},
        {"nothing left to do",
         {"#.", ".#"},
         {"#?", "x#"},
         HintKind::Solved,
         "Every cell is right: the puzzle is solved."},
    };
    // In the "nothing left to do" case, cell (1,2) is still untouched, yet the hint is Solved. An
    // untouched cell therefore passes where the picture is empty.
    for (const HintCase& c : cases) {
        SCOPED_TRACE(c.what);
        const CellGrid picture = grid(c.picture);
        // The picture goes in beside its clues, and that is what lets a WrongMark hint compare a
        // mark against the intended cell.
        const Hint hint = findHint(cluesFromPicture(picture), picture, grid(c.board));
        EXPECT_EQ(hint.kind, c.kind);
        EXPECT_EQ(hintText(hint, Language::English), c.english);
        // Every language has words for it, and no placeholder is left unfilled.
        for (Language language : EveryLanguage) {
            const std::string text = hintText(hint, language);
            EXPECT_FALSE(text.empty());
            EXPECT_EQ(text.find('%'), std::string::npos) << text;
        }
    }
}

// Consecutive numbers join into "first–last" with an en dash, and lone numbers stand alone. Groups
// are separated by ", ". For example, 12 and 13 already make the range "12–13", and an empty list
// gives "".
TEST(solverHint, CellRangesShortenNeighbours)
{
    EXPECT_EQ(cellRanges({3, 4, 5, 6, 7, 8, 10, 12, 13}), "3–8, 10, 12–13");
    EXPECT_EQ(cellRanges({1}), "1");
    EXPECT_EQ(cellRanges({}), "");
}

// Marking exactly what each hint names, and nothing else, solves every shipped puzzle; no hint
// points at a marked cell, and every code it names is the picture's.
TEST(solverHint, FollowingHintsSolvesEveryShippedPuzzle)
{
    // Without this guard, finding no puzzle files would let the test pass with nothing checked.
    const std::vector<std::filesystem::path> files = test::shippedPuzzleFiles();
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        std::string error;
        const auto puzzle = tools::readSourceFile(file, error);
        ASSERT_TRUE(puzzle) << error;
        const CellGrid& picture = puzzle->picture;
        const Clues clues = cluesFromPicture(picture);
        // The board starts all untouched, and only cells named by a hint are ever written.
        CellGrid board(picture.rows(), picture.cols(), Cell::Untouched);
        // Each hint before Solved marks at least one untouched cell, as asserted below. After
        // rows×cols steps no untouched cell can remain, so going past that bound means the hints
        // are going round in circles.
        const int limit = picture.rows() * picture.cols();
        int steps = 0;
        for (;; ++steps) {
            ASSERT_LE(steps, limit);
            const Hint hint = findHint(clues, picture, board);
            if (hint.kind == HintKind::Solved)
                break;
            // Because only codes matching the picture are ever written, a WrongMark here would
            // mean an earlier hint was wrong. Stalled means line logic alone ran out.
            ASSERT_NE(hint.kind, HintKind::WrongMark);
            ASSERT_NE(hint.kind, HintKind::Stalled) << "line logic stalled at step " << steps;
            const std::vector<CellAt> cells = hint.boardCells();
            ASSERT_FALSE(cells.empty());
            for (size_t i = 0; i < cells.size(); ++i) {
                const CellAt at = cells[i];
                // A Crossing hint carries one code, in hint.code, for all its cells. Other kinds
                // carry one code per cell in hint.cells, in the same order as boardCells().
                const uint8_t code = hint.kind == HintKind::Crossing ? hint.code : hint.cells[i].code;
                ASSERT_EQ(board(at.row, at.col), Cell::Untouched) << at.row << "," << at.col;
                // Both sides fold every empty code into Cell::Blank, so a hint saying "empty"
                // matches any empty code in the picture, while ink must match exactly.
                ASSERT_EQ(isEmptyCode(code) ? Cell::Blank : code,
                          isEmptyCode(picture(at.row, at.col)) ? Cell::Blank : picture(at.row, at.col));
                board(at.row, at.col) = code;
            }
        }
        // Ink colours were already checked cell by cell as they were written, so the final pass
        // compares only empty against ink.
        for (int r = 1; r <= picture.rows(); ++r)
            for (int c = 1; c <= picture.cols(); ++c)
                EXPECT_EQ(isEmptyCode(board(r, c)), isEmptyCode(picture(r, c)));
    }
}
