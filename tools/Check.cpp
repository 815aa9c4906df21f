// Checking a picture against the collection's rules.
#include "tools/Check.h"

#include <algorithm>
#include <iterator>
#include <set>

#include "tools/Collection.h"
#include "tools/PuzzleSource.h"

namespace vemora::tools {

namespace {

// Names a whole line in a message; `index` is 1-based, so callers add 1 to their 0-based position.
std::string lineName(bool row, int index)
{
    return std::string(row ? "row " : "column ") + std::to_string(index);
}

std::string cellName(int r, int c)
{
    return "row " + std::to_string(r) + ", column " + std::to_string(c);
}

// Empty cells as 1, the way the solver writes them.
CellGrid normalised(CellGrid picture)
{
    // Works on its own copy, so the caller's grid stays as drawn; checkPicture compares this form,
    // not the drawing, with the solver's solution, so an empty code other than Blank is not
    // counted as a difference.
    for (int r = 1; r <= picture.rows(); ++r)
        for (int c = 1; c <= picture.cols(); ++c)
            if (isEmptyCode(picture(r, c)))
                picture(r, c) = Cell::Blank;
    return picture;
}

} // namespace

void PuzzleReport::addProblem(std::string problem)
{
    // Lists the first MaxListedProblems (10) and only counts the rest in `unlisted`; problemCount
    // adds both, so a picture with 25 problems lists 10 and has unlisted 15.
    if (problems.size() < MaxListedProblems)
        problems.push_back(std::move(problem));
    else
        ++unlisted;
}

PuzzleReport checkPicture(const CellGrid& picture, int number, const std::string& title,
                          const solver::Limits& limits)
{
    PuzzleReport report;
    report.number = number;
    report.title = title;
    report.rows = picture.rows();
    report.cols = picture.cols();
    // An empty grid gets this one problem and nothing else runs, so `solved` stays false.
    if (report.rows < 1 || report.cols < 1) {
        report.addProblem("the picture has no cells");
        return report;
    }
    // A picture too large but within MaxReadRows x MaxReadCols (80 x 100) gets this problem and is
    // still checked, so a 45x50 picture also hears about its lines and its solvability; an 81-row
    // one returns just below with `solved` still false.
    if (report.rows > MaxRows || report.cols > MaxCols)
        report.addProblem("size " + std::to_string(report.rows) + "x" + std::to_string(report.cols) +
                          " exceeds " + std::to_string(MaxRows) + " rows by " + std::to_string(MaxCols) +
                          " columns");
    // Far beyond the limits, every other rule could break in every line and cell, and solving
    // it would only keep the author waiting.
    if (report.rows > MaxReadRows || report.cols > MaxReadCols)
        return report;
    // Only puzzles 1 and 2 have a least size: number 1 reads WatermarkSizes[0] (23x20) and number
    // 2 reads WatermarkSizes[1] (19x20); number 0 and every number above 2 skip this rule.
    if (number >= 1 && number <= static_cast<int>(std::size(WatermarkSizes))) {
        const LeastSize least = WatermarkSizes[number - 1];
        if (report.rows < least.rows || report.cols < least.cols)
            report.addProblem("puzzle " + std::to_string(number) +
                              " carries the game's watermark inside its grid: at least " +
                              std::to_string(least.rows) + " rows by " + std::to_string(least.cols) +
                              " columns");
    }
    // One problem however many sides pass GentleSide; a 16x10 picture numbered 5 gets it, the same
    // picture numbered 13 does not.
    if (number >= GentleFirst && number <= GentleLast &&
        (report.rows > GentleSide || report.cols > GentleSide))
        report.addProblem("puzzles " + std::to_string(GentleFirst) + " to " + std::to_string(GentleLast) +
                          " are the gentle start: at most " + std::to_string(GentleSide) + "x" +
                          std::to_string(GentleSide));

    // Distinct non-empty codes, gathered to fill `inks` and `colour`; each cell whose code lies
    // beyond Blue, Untouched excepted, gets its own problem.
    std::set<uint8_t> inks;
    for (int r = 1; r <= report.rows; ++r)
        for (int c = 1; c <= report.cols; ++c) {
            const uint8_t code = picture(r, c);
            if (isEmptyCode(code))
                continue;
            inks.insert(code);
            if (code > Cell::Blue && code != Cell::Untouched)
                report.addProblem(cellName(r, c) + ": ink '" + std::string(1, cellChar(code)) +
                                  "' cannot be painted by a player");
        }
    report.inks = static_cast<int>(inks.size());
    report.colour = std::any_of(inks.begin(), inks.end(), [](uint8_t i) { return i != Cell::Black; });

    const solver::Clues clues = solver::cluesFromPicture(picture);
    // Pass 0 walks the row clues and pass 1 the column clues, so maxRuns and totalRuns cover both
    // directions; the clues are derived from the picture, so a line's run count is its number of
    // separate inked runs.
    for (int pass = 0; pass < 2; ++pass) {
        const bool row = pass == 0;
        const auto& lines = row ? clues.rowClues : clues.colClues;
        for (size_t i = 0; i < lines.size(); ++i) {
            const int runs = static_cast<int>(lines[i].size());
            report.maxRuns = std::max(report.maxRuns, runs);
            report.totalRuns += runs;
            if (runs == 0)
                report.addProblem(lineName(row, static_cast<int>(i) + 1) + " holds no ink");
            else if (runs > MaxRuns)
                report.addProblem(lineName(row, static_cast<int>(i) + 1) + " has " + std::to_string(runs) +
                                  " runs (at most " + std::to_string(MaxRuns) + ")");
        }
    }

    // The same test packCollection applies, so a picture passing here can be written to the
    // collection without that refusal.
    for (int r = 1; r <= report.rows; ++r)
        if (!scrambledRow(picture, r))
            report.addProblem("row " + std::to_string(r) +
                              ": its scrambled form contains \"tolv\"; redraw the row");

    const solver::Result solved = solver::solve(clues, limits);
    // Set before the verdict is read: it records that the solver ran, not that it succeeded.
    report.solved = true;
    report.verdict = solved.verdict;
    report.stats = solved.stats;
    report.difficulty = solved.difficulty();
    if (solved.verdict != solver::Verdict::LineSolvable) {
        std::string why =
            std::string("not solvable by line logic alone: ") + solver::verdictName(solved.verdict);
        if (solved.verdict == solver::Verdict::GaveUp && !solved.problem.empty())
            why += " (" + solved.problem + ")";
        // Point the artist at the region to redraw.
        int open = 0;
        std::string first;
        // Counts the cells line logic left Untouched and names the first in row-major order, which
        // `open++ == 0` catches only on the first hit; the rows() test skips the count when line
        // logic returned an empty grid.
        for (int r = 1; r <= report.rows; ++r)
            for (int c = 1; c <= report.cols; ++c)
                if (solved.lineLogic.rows() && solved.lineLogic(r, c) == Cell::Untouched && open++ == 0)
                    first = cellName(r, c);
        if (open > 0)
            why += "; line logic leaves " + std::to_string(open) + " cells open, the first at " + first;
        // For Multiple, names the first cell, row by row, where the two solutions differ; `found`
        // ends both loops at that cell.
        if (solved.verdict == solver::Verdict::Multiple)
            for (int r = 1, found = 0; r <= report.rows && !found; ++r)
                for (int c = 1; c <= report.cols && !found; ++c)
                    if (solved.solution(r, c) != solved.second(r, c)) {
                        why += "; another solution differs at " + cellName(r, c);
                        found = 1;
                    }
        // Every failing verdict yields one problem that joins all its details.
        report.addProblem(why);
    } else if (!(solved.solution == normalised(picture))) {
        // Cannot happen while clue derivation and the solver agree; worth a loud message if not.
        report.addProblem("the solver found a picture different from the drawn one");
    }
    return report;
}

} // namespace vemora::tools
