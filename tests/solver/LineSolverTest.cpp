// The line solver against hand-worked lines and against enumeration of every arrangement.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "solver/Solver.h"

using namespace vemora;
using namespace vemora::solver;

namespace {

// "01 01 0 1": per cell, the codes it may take.
std::vector<Mask> masks(const std::string& text)
{
    // Each space-separated token is one cell, and each digit in it is one code the cell may hold.
    // For example, "125" gives bitOf(1) | bitOf(2) | bitOf(5).
    std::vector<Mask> cells;
    std::istringstream in(text);
    for (std::string cell; in >> cell;) {
        Mask m = 0;
        for (char c : cell)
            m |= bitOf(static_cast<uint8_t>(c - '0'));
        cells.push_back(m);
    }
    return cells;
}

// Lists each cell's codes in ascending order, with cells separated by single spaces, so
// expectations must also be written with their digits ascending.
std::string text(const std::vector<Mask>& cells)
{
    std::string out;
    for (Mask m : cells) {
        if (!out.empty())
            out += ' ';
        for (int code = 0; code <= 8; ++code)
            if (m & (1u << code))
                out += static_cast<char>('0' + code);
    }
    return out;
}

struct LineCase {
    const char* what;
    LineClue clue;
    const char* given;
    const char* expected; // nullptr: no arrangement fits
};

} // namespace

// solve narrows each mask in place to the codes some fitting arrangement uses. Example: clue 1
// (code 2), 1 (code 5) on three cells fits 2-5-1, 2-1-5 and 1-2-5, which gives "12 125 15". Clue 3
// on five cells can start at cell 1, 2 or 3, and every placement covers cell 3.
TEST(solverLine, HandWorkedLines)
{
    const LineCase cases[] = {
        {"overlap of a long run", {{3, 0}}, "01 01 01 01 01", "01 01 0 01 01"},
        {"black runs need a gap", {{1, 0}, {1, 0}}, "01 01 01", "0 1 0"},
        {"different colours touch", {{1, 2}, {1, 5}}, "125 125", "2 5"},
        {"same colour needs a gap", {{2, 2}, {2, 2}}, "12 12 12 12 12", "2 2 1 2 2"},
        {"touching colours fill the line", {{2, 2}, {2, 5}}, "125 125 125 125", "2 2 5 5"},
        {"touching runs may also part", {{1, 2}, {1, 5}}, "125 125 125", "12 125 15"},
        {"a known cell places a single run", {{1, 0}}, "01 01 0 01 01", "1 1 0 1 1"},
        {"an empty clue empties the line", {}, "01 01 01", "1 1 1"},
        {"a colour the clue lacks is excluded", {{2, 3}}, "0123 0123 0123", "13 3 13"},
        {"no room around a known gap", {{3, 0}}, "01 01 1 01 01", nullptr},
        {"same colour cannot touch", {{1, 2}, {1, 2}}, "12 12", nullptr},
        {"ink where the clue has none", {}, "01 0 01", nullptr},
    };
    LineSolver solver;
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto cells = masks(c.given);
        const bool ok = solver.solve(c.clue, cells);
        // A false result must match a missing expectation, and then the cells are not compared.
        ASSERT_EQ(ok, c.expected != nullptr);
        if (ok) {
            EXPECT_EQ(text(cells), c.expected);
        }
    }
}

// Every colouring of a short line over empty, black, red and blue that matches the clue and the
// given sets; the union of their codes per cell is exactly what the solver must return.
TEST(solverLine, AgreesWithEnumerationOnRandomLines)
{
    const uint8_t alphabet[] = {Cell::Blank, Cell::Black, Cell::Red, Cell::Blue};
    // A fixed seed keeps every trial reproducible.
    std::mt19937 rng(20240611);
    LineSolver solver;
    for (int trial = 0; trial < 400; ++trial) {
        // Lines run from 1 to 7 cells, so at most 4^7 = 16384 colourings are enumerated per trial.
        const int n = 1 + static_cast<int>(rng() % 7);
        std::vector<uint8_t> picture(n);
        for (auto& cell : picture)
            cell = alphabet[rng() % 4 == 0 ? 0 : rng() % 4];
        const LineClue clue = lineClue(picture);

        // Random knowledge, not always consistent with the picture: some lines have no
        // arrangement at all.
        std::vector<Mask> given(n);
        // Each code is kept with chance 2/3. A mask left empty becomes blank alone, so every cell
        // allows at least one code.
        for (auto& m : given) {
            m = 0;
            for (uint8_t code : alphabet)
                if (rng() % 3 != 0)
                    m |= bitOf(code);
            if (m == 0)
                m = bitOf(Cell::Blank);
        }

        std::vector<Mask> expected(n, 0);
        bool any = false;
        std::vector<uint8_t> line(n);
        long total = 1;
        for (int i = 0; i < n; ++i)
            total *= 4;
        // Each number is read as n base-4 digits, lowest first, naming one colouring. For example,
        // with n = 2, the number 6 gives the digits 2 and 1, which is Red then Black.
        for (long code = 0; code < total; ++code) {
            long rest = code;
            bool fits = true;
            for (int i = 0; i < n; ++i) {
                line[i] = alphabet[rest % 4];
                rest /= 4;
                fits = fits && (given[i] & bitOf(line[i]));
            }
            if (!fits || !(lineClue(line) == clue))
                continue;
            any = true;
            // The expected mask of each cell is the union over every colouring that fits both the
            // given masks and the clue.
            for (int i = 0; i < n; ++i)
                expected[i] |= bitOf(line[i]);
        }

        // solve works on a copy, which keeps given intact for the trace message.
        std::vector<Mask> cells = given;
        SCOPED_TRACE("trial " + std::to_string(trial) + ", given " + text(given));
        ASSERT_EQ(solver.solve(clue, cells), any);
        if (any) {
            EXPECT_EQ(text(cells), text(expected));
        }
    }
}
