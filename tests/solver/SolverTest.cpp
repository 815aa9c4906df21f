// Whole puzzles: each verdict on a small fixture, colour runs that touch, agreement with an
// exhaustive count on random pictures, and the adapter from the game's clue tables.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "solver/Solver.h"

#include "SolverFixture.h"

using namespace vemora;
using namespace vemora::solver;
using vemora::test::grid;

namespace {

// Counts the pictures over `alphabet` that have these clues (stops at `limit`).
int countPictures(const Clues& clues, const std::vector<uint8_t>& alphabet, int limit = 3)
{
    // The row patterns that fit each row's clue, then every combination checked by columns.
    std::vector<std::vector<std::vector<uint8_t>>> fitting(clues.rows);
    long total = 1;
    for (int c = 0; c < clues.cols; ++c)
        total *= static_cast<long>(alphabet.size());
    std::vector<uint8_t> line(clues.cols);
    for (long code = 0; code < total; ++code) {
        long rest = code;
        for (int c = 0; c < clues.cols; ++c) {
            line[c] = alphabet[rest % alphabet.size()];
            rest /= static_cast<long>(alphabet.size());
        }
        const LineClue clue = lineClue(line);
        for (int r = 0; r < clues.rows; ++r)
            if (clue == clues.rowClues[r])
                fitting[r].push_back(line);
    }
    int count = 0;
    std::vector<const std::vector<uint8_t>*> chosen(clues.rows);
    std::function<void(int)> pick = [&](int r) {
        if (count >= limit)
            return;
        if (r == clues.rows) {
            std::vector<uint8_t> column(clues.rows);
            for (int c = 0; c < clues.cols; ++c) {
                for (int i = 0; i < clues.rows; ++i)
                    column[i] = (*chosen[i])[c];
                if (!(lineClue(column) == clues.colClues[c]))
                    return;
            }
            ++count;
            return;
        }
        for (const auto& pattern : fitting[r]) {
            chosen[r] = &pattern;
            pick(r + 1);
        }
    };
    pick(0);
    return count;
}

} // namespace

TEST(solverPuzzle, VerdictPerFixture)
{
    // Unique (counted below), but line logic stalls before the picture: the solver must probe.
    const CellGrid needsSearch = grid({"01011", "01111", "10001", "01110", "10100"});
    // Exactly two pictures share these clues (the corner block can swap its diagonal).
    const CellGrid twoWays = grid({"1101", "1000", "1101", "0001"});

    struct Case {
        const char* what;
        Clues clues;
        Limits limits;
        Verdict verdict;
    };
    Clues none;
    none.rows = 2;
    none.cols = 2;
    none.rowClues = {{{2, 0}}, {}};
    none.colClues = {{{2, 0}}, {}};
    Limits tiny;
    tiny.conflicts = 1;

    const Case cases[] = {
        {"heart: line logic",
         cluesFromPicture(grid({"01010", "00000", "00000", "10001", "11011"})),
         {},
         Verdict::LineSolvable},
        {"unique, needs search", cluesFromPicture(needsSearch), {}, Verdict::NeedsSearch},
        {"two solutions", cluesFromPicture(twoWays), {}, Verdict::Multiple},
        {"no solution", none, {}, Verdict::NoSolution},
        {"tiny budget", cluesFromPicture(needsSearch), tiny, Verdict::GaveUp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Result result = solve(c.clues, c.limits);
        EXPECT_EQ(result.verdict, c.verdict) << verdictName(result.verdict);
    }

    EXPECT_EQ(countPictures(cluesFromPicture(needsSearch), {Cell::Blank, Cell::Black}), 1);
    const Result unique = solve(cluesFromPicture(needsSearch));
    EXPECT_EQ(unique.solution, needsSearch);
    EXPECT_GT(unique.stats.decisions + unique.stats.conflicts, 0);
    EXPECT_GT(unique.difficulty(), unique.stats.linePasses);

    const Result two = solve(cluesFromPicture(twoWays));
    ASSERT_EQ(two.verdict, Verdict::Multiple);
    EXPECT_NE(two.solution, two.second);
    EXPECT_EQ(cluesFromPicture(two.solution), cluesFromPicture(twoWays));
    EXPECT_EQ(cluesFromPicture(two.second), cluesFromPicture(twoWays));
    EXPECT_EQ(countPictures(cluesFromPicture(twoWays), {Cell::Blank, Cell::Black}), 2);
}

TEST(solverPuzzle, ColourRunsTouch)
{
    // Red, blue and black touch all over; the red runs of row 1 are parted by blue alone.
    const CellGrid picture = grid({"2525", "5011", "2000", "0050"});
    const Clues clues = cluesFromPicture(picture);
    EXPECT_EQ(clues.rowClues[0], (LineClue{{1, 2}, {1, 5}, {1, 2}, {1, 5}}));
    EXPECT_EQ(clues.rowClues[1], (LineClue{{1, 5}, {1, 0}}));
    EXPECT_EQ(clues.colClues[0], (LineClue{{1, 2}, {1, 5}, {1, 2}, {1, 0}}));
    EXPECT_EQ(clues.colClues[1], (LineClue{{1, 5}, {3, 0}}));

    const Result result = solve(clues);
    EXPECT_EQ(result.verdict, Verdict::LineSolvable);
    EXPECT_EQ(result.solution, picture);
    EXPECT_EQ(countPictures(clues, {Cell::Blank, Cell::Black, Cell::Red, Cell::Blue}), 1);
}

// Random small pictures: the verdict must agree with counting every picture that fits.
TEST(solverPuzzle, RandomPicturesAgreeWithEnumeration)
{
    std::mt19937 rng(7);
    struct Kind {
        int rows, cols;
        std::vector<uint8_t> alphabet;
    };
    const Kind kinds[] = {{5, 5, {Cell::Blank, Cell::Black}},
                          {4, 4, {Cell::Blank, Cell::Black, Cell::Red, Cell::Green}}};
    for (const Kind& kind : kinds) {
        for (int trial = 0; trial < 60; ++trial) {
            CellGrid picture(kind.rows, kind.cols, Cell::Blank);
            for (int r = 1; r <= kind.rows; ++r)
                for (int c = 1; c <= kind.cols; ++c)
                    picture(r, c) = kind.alphabet[rng() % kind.alphabet.size()];
            const Clues clues = cluesFromPicture(picture);
            const int count = countPictures(clues, kind.alphabet);
            const Result result = solve(clues);
            SCOPED_TRACE("trial " + std::to_string(trial) + ", " + std::to_string(count) + " pictures");
            if (count == 1) {
                EXPECT_TRUE(result.verdict == Verdict::LineSolvable ||
                            result.verdict == Verdict::NeedsSearch);
                EXPECT_EQ(result.solution, picture);
            } else {
                ASSERT_EQ(result.verdict, Verdict::Multiple);
                EXPECT_EQ(cluesFromPicture(result.solution), clues);
                EXPECT_EQ(cluesFromPicture(result.second), clues);
                EXPECT_NE(result.solution, result.second);
            }
        }
    }
}

TEST(solverPuzzle, MalformedCluesAreNoPuzzle)
{
    Clues clues;
    clues.rows = 1;
    clues.cols = 2;
    clues.rowClues = {{{1, 0}, {1, 0}}};
    clues.colClues = {{{1, 0}}, {{1, 0}}};
    const Result result = solve(clues);
    EXPECT_EQ(result.verdict, Verdict::NoSolution);
    EXPECT_EQ(result.problem, "row 1 needs 3 cells but has 2");

    clues.rowClues = {{{1, 9}}};
    EXPECT_EQ(clueProblem(clues), "row 1 has a run of code 9, which is no ink");
    clues.rowClues = {{{2, 0}}};
    clues.colClues = {{{1, 0}}, {{1, 2}}};
    EXPECT_EQ(clueProblem(clues), "the rows and the columns do not hold the same ink");
    EXPECT_EQ(clueProblem(Clues{}), "the puzzle has no cells");
}

TEST(solverPuzzle, ReadsTheGameClueTables)
{
    Module1 m;
    m.Solution = grid({"0025", "9112", "5550"});
    m.RowCount = 3;
    m.ColCount = 4;
    m.MaxRowClues = m.MaxColClues = 1;
    DimData(m, [](const Message&) {});
    const Clues clues = cluesFromModule(m);
    EXPECT_EQ(clues, cluesFromPicture(m.Solution));
    CellGrid expected = m.Solution;
    expected(2, 1) = Cell::Blank;
    EXPECT_EQ(solve(clues).solution, expected);
}

// Lines pass on the colours they exclude, not only the cells they fix: here no line alone fixes
// more than one column, yet remembering "not red here" settles the picture without search.
TEST(solverPuzzle, LineLogicPassesOnExcludedColours)
{
    const CellGrid picture = grid({"12122", "54511", "11214"});
    const Clues clues = cluesFromPicture(picture);
    ASSERT_EQ(countPictures(clues, {Cell::Blank, Cell::Red, Cell::Green, Cell::Blue}), 1);

    const Result result = solve(clues);
    EXPECT_EQ(result.verdict, Verdict::LineSolvable);
    EXPECT_EQ(result.stats.decisions + result.stats.conflicts, 0);
    EXPECT_EQ(result.solution, picture);
}

// Small random puzzles of several shapes and inks, some with two row clues swapped so that often
// no picture fits: the verdict must match an exhaustive count, and every picture the search
// reports must have the clues.
TEST(solverPuzzle, SearchVerdictsAgreeWithEnumeration)
{
    std::mt19937 rng(11);
    struct Kind {
        int rows, cols;
        std::vector<uint8_t> alphabet;
        int inkPercent;
        bool swapRows;
    };
    const Kind kinds[] = {
        {4, 6, {Cell::Blank, Cell::Black}, 45, false},
        {5, 5, {Cell::Blank, Cell::Black}, 40, true},
        {4, 5, {Cell::Blank, Cell::Black, Cell::Red}, 60, false},
        {4, 4, {Cell::Blank, Cell::Red, Cell::Green, Cell::Blue}, 70, true},
        // Dense ink of three kinds: long rows of touching runs of different colours.
        {3, 6, {Cell::Blank, Cell::Black, Cell::Red, Cell::Blue}, 85, false},
    };
    int verdicts[5] = {};
    for (const Kind& kind : kinds) {
        for (int trial = 0; trial < 50; ++trial) {
            CellGrid picture(kind.rows, kind.cols, Cell::Blank);
            for (int r = 1; r <= kind.rows; ++r)
                for (int c = 1; c <= kind.cols; ++c)
                    if (static_cast<int>(rng() % 100) < kind.inkPercent)
                        picture(r, c) = kind.alphabet[1 + rng() % (kind.alphabet.size() - 1)];
            Clues clues = cluesFromPicture(picture);
            if (kind.swapRows)
                std::swap(clues.rowClues[rng() % kind.rows], clues.rowClues[rng() % kind.rows]);
            const int count = countPictures(clues, kind.alphabet);
            const Result result = solve(clues);
            SCOPED_TRACE(std::to_string(kind.rows) + "x" + std::to_string(kind.cols) + " trial " +
                         std::to_string(trial) + ", " + std::to_string(count) + " pictures");
            ++verdicts[static_cast<int>(result.verdict)];
            if (count == 0) {
                EXPECT_EQ(result.verdict, Verdict::NoSolution) << verdictName(result.verdict);
                continue;
            }
            ASSERT_EQ(cluesFromPicture(result.solution), clues);
            if (count == 1) {
                EXPECT_TRUE(result.verdict == Verdict::LineSolvable || result.verdict == Verdict::NeedsSearch)
                    << verdictName(result.verdict);
            } else {
                ASSERT_EQ(result.verdict, Verdict::Multiple);
                EXPECT_EQ(cluesFromPicture(result.second), clues);
                EXPECT_NE(result.solution, result.second);
            }
        }
    }
    // The table must reach the search's every verdict, not only line logic.
    for (const Verdict v : {Verdict::NeedsSearch, Verdict::Multiple, Verdict::NoSolution})
        EXPECT_GT(verdicts[static_cast<int>(v)], 0) << verdictName(v);
}
