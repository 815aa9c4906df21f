// Whole-puzzle solving: line logic to a fixed point, then a satisfiability search for a picture
// and for a second one that differs.
#include "solver/Solver.h"
#include "solver/Sat.h"

#include <algorithm>
#include <array>
#include <bit>
#include <map>
#include <optional>

namespace vemora::solver {

LineClue lineClue(std::span<const uint8_t> cells)
{
    LineClue clue;
    for (size_t j = 0; j < cells.size(); ++j) {
        const uint8_t v = cells[j];
        if (isEmptyCode(v))
            continue;
        if (j > 0 && cells[j - 1] == v)
            ++clue.back().length;
        else
            clue.push_back({1, v});
    }
    return clue;
}

Clues cluesFromPicture(const CellGrid& picture)
{
    Clues clues;
    clues.rows = picture.rows();
    clues.cols = picture.cols();
    std::vector<uint8_t> line;
    for (int r = 1; r <= clues.rows; ++r) {
        line.clear();
        for (int c = 1; c <= clues.cols; ++c)
            line.push_back(picture(r, c));
        clues.rowClues.push_back(lineClue(line));
    }
    for (int c = 1; c <= clues.cols; ++c) {
        line.clear();
        for (int r = 1; r <= clues.rows; ++r)
            line.push_back(picture(r, c));
        clues.colClues.push_back(lineClue(line));
    }
    return clues;
}

Clues cluesFromModule(const Module1& m)
{
    Clues clues;
    clues.rows = m.RowCount;
    clues.cols = m.ColCount;
    auto take = [](const ClueTable& table, int lines, std::vector<LineClue>& out) {
        for (int line = 1; line <= lines && line <= table.lineCount(); ++line) {
            LineClue clue;
            for (int run = 1; run <= table.runCount(line); ++run)
                clue.push_back({table.at(run, line).length, table.at(run, line).code});
            out.push_back(std::move(clue));
        }
    };
    take(m.RowClues, clues.rows, clues.rowClues);
    take(m.ColClues, clues.cols, clues.colClues);
    return clues;
}

namespace {

bool isInk(uint8_t code)
{
    return code == Cell::Black || (code >= Cell::Red && code <= 8);
}

std::string lineName(bool row, int index)
{
    return std::string(row ? "row " : "column ") + std::to_string(index + 1);
}

} // namespace

std::string clueProblem(const Clues& clues)
{
    if (clues.rows < 1 || clues.cols < 1)
        return "the puzzle has no cells";
    if (static_cast<int>(clues.rowClues.size()) != clues.rows ||
        static_cast<int>(clues.colClues.size()) != clues.cols)
        return "the number of clues does not match the size";
    // Ink per colour counted along rows must equal the count along columns.
    std::map<int, long long> rowInk, colInk;
    for (int pass = 0; pass < 2; ++pass) {
        const bool row = pass == 0;
        const auto& lines = row ? clues.rowClues : clues.colClues;
        const int length = row ? clues.cols : clues.rows;
        for (size_t i = 0; i < lines.size(); ++i) {
            long long need = 0;
            for (size_t r = 0; r < lines[i].size(); ++r) {
                const ClueRun& run = lines[i][r];
                if (run.length < 1)
                    return lineName(row, static_cast<int>(i)) + " has a run of length " +
                           std::to_string(run.length);
                if (!isInk(run.code))
                    return lineName(row, static_cast<int>(i)) + " has a run of code " +
                           std::to_string(run.code) + ", which is no ink";
                need += run.length;
                if (r > 0 && lines[i][r - 1].code == run.code)
                    ++need;
                (row ? rowInk : colInk)[run.code] += run.length;
            }
            if (need > length)
                return lineName(row, static_cast<int>(i)) + " needs " + std::to_string(need) +
                       " cells but has " + std::to_string(length);
        }
    }
    if (rowInk != colInk)
        return "the rows and the columns do not hold the same ink";
    return {};
}

Mask codeUniverse(const Clues& clues)
{
    Mask u = EmptyBit;
    for (const auto* lines : {&clues.rowClues, &clues.colClues})
        for (const LineClue& clue : *lines)
            for (const ClueRun& run : clue)
                u |= bitOf(run.code);
    return u;
}

int minimumLength(const LineClue& clue)
{
    int need = 0;
    for (size_t i = 0; i < clue.size(); ++i) {
        need += clue[i].length;
        if (i > 0 && clue[i - 1].code == clue[i].code)
            ++need;
    }
    return need;
}

const char* verdictName(Verdict v)
{
    switch (v) {
    case Verdict::LineSolvable:
        return "unique, line logic";
    case Verdict::NeedsSearch:
        return "unique, needs search";
    case Verdict::Multiple:
        return "several solutions";
    case Verdict::NoSolution:
        return "no solution";
    case Verdict::GaveUp:
        return "gave up";
    }
    return "?";
}

namespace {

using Cells = std::vector<Mask>;

enum class Outcome { Stalled, Solved, Contradiction };

class Engine {
public:
    Engine(const Clues& clues, const Limits& limits, Stats& stats)
        : clues_(clues), stats_(stats), rows_(clues.rows), cols_(clues.cols)
    {
        if (limits.maxTime.count() > 0)
            deadline_ = std::chrono::steady_clock::now() + limits.maxTime;
    }

    // Solves changed lines until none changes. A line passes on every colour it excludes from a
    // cell ("no red here"), as a solver of colour puzzles keeps in mind; `passes` counts sweeps
    // over the changed rows and then columns.
    Outcome propagate(Cells& cells, std::vector<char>& dirtyRows, std::vector<char>& dirtyCols,
                      int* passes = nullptr)
    {
        for (;;) {
            const bool anyRow = std::find(dirtyRows.begin(), dirtyRows.end(), 1) != dirtyRows.end();
            const bool anyCol = std::find(dirtyCols.begin(), dirtyCols.end(), 1) != dirtyCols.end();
            if (!anyRow && !anyCol)
                break;
            if (passes)
                ++*passes;
            for (int r = 0; r < rows_; ++r) {
                if (!dirtyRows[r])
                    continue;
                dirtyRows[r] = 0;
                if (!solveLine(cells, true, r, dirtyCols))
                    return Outcome::Contradiction;
            }
            for (int c = 0; c < cols_; ++c) {
                if (!dirtyCols[c])
                    continue;
                dirtyCols[c] = 0;
                if (!solveLine(cells, false, c, dirtyRows))
                    return Outcome::Contradiction;
            }
        }
        return std::all_of(cells.begin(), cells.end(), isSingle) ? Outcome::Solved : Outcome::Stalled;
    }

    // The time limit counts from the start, line logic included.
    bool pastDeadline() const { return deadline_ && std::chrono::steady_clock::now() >= *deadline_; }

private:
    bool solveLine(Cells& cells, bool row, int index, std::vector<char>& crossDirty)
    {
        const int n = row ? cols_ : rows_;
        line_.resize(n);
        auto at = [&](int j) -> Mask& {
            return row ? cells[static_cast<size_t>(index) * cols_ + j]
                       : cells[static_cast<size_t>(j) * cols_ + index];
        };
        for (int j = 0; j < n; ++j)
            line_[j] = at(j);
        ++stats_.lineSolves;
        if (!lineSolver_.solve(row ? clues_.rowClues[index] : clues_.colClues[index], line_))
            return false;
        for (int j = 0; j < n; ++j) {
            Mask& cell = at(j);
            if (line_[j] == cell)
                continue;
            cell = line_[j];
            crossDirty[j] = 1;
        }
        return true;
    }

    const Clues& clues_;
    Stats& stats_;
    int rows_, cols_;
    std::optional<std::chrono::steady_clock::time_point> deadline_;
    LineSolver lineSolver_;
    Cells line_;
};

CellGrid toGrid(const Cells& cells, int rows, int cols)
{
    CellGrid grid(rows, cols, Cell::Untouched);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c) {
            const Mask m = cells[static_cast<size_t>(r - 1) * cols + (c - 1)];
            if (isSingle(m))
                grid(r, c) = singleCode(m);
        }
    return grid;
}

// The puzzle below a line-logic fixed point as a formula. Each open cell gets one variable per
// code it may still take, exactly one of them true; each line's clue becomes variables for where
// its runs start (see encodeLine).
class PuzzleCnf {
public:
    PuzzleCnf(const Clues& clues, const Cells& cells) : cells_(cells)
    {
        trueLit_ = posLit(sat.newVar(false));
        ok_ = sat.addClause({trueLit_});
        codeLits_.resize(cells.size());
        for (size_t i = 0; i < cells.size(); ++i) {
            codeLits_[i].fill(notLit(trueLit_));
            if (isSingle(cells[i])) {
                codeLits_[i][singleCode(cells[i])] = trueLit_;
                continue;
            }
            if (std::popcount(static_cast<unsigned>(cells[i])) == 2) {
                // Two codes left (an open cell of a black-and-white puzzle): one variable.
                const Lit v = posLit(sat.newVar());
                codeLits_[i][singleCode(cells[i])] = v;
                codeLits_[i][singleCode(cells[i] & static_cast<Mask>(cells[i] - 1))] = notLit(v);
                continue;
            }
            std::vector<Lit> some;
            forEachCode(cells[i], [&](uint8_t code) {
                codeLits_[i][code] = posLit(sat.newVar());
                for (const Lit other : some)
                    ok_ = sat.addClause({notLit(other), notLit(codeLits_[i][code])}) && ok_;
                some.push_back(codeLits_[i][code]);
            });
            ok_ = sat.addClause(some) && ok_;
        }
        std::vector<size_t> line;
        for (int r = 0; r < clues.rows; ++r) {
            line.clear();
            for (int c = 0; c < clues.cols; ++c)
                line.push_back(static_cast<size_t>(r) * clues.cols + c);
            encodeLine(clues.rowClues[r], line);
        }
        for (int c = 0; c < clues.cols; ++c) {
            line.clear();
            for (int r = 0; r < clues.rows; ++r)
                line.push_back(static_cast<size_t>(r) * clues.cols + c);
            encodeLine(clues.colClues[c], line);
        }
    }

    Sat sat;

    // False when the formula was found unsatisfiable while being built.
    bool ok() const { return ok_; }

    // The picture of the last model: every cell fixed.
    Cells picture() const
    {
        Cells out = cells_;
        for (size_t i = 0; i < out.size(); ++i)
            if (!isSingle(out[i]))
                forEachCode(out[i], [&](uint8_t code) {
                    if (sat.modelValue(varOf(codeLits_[i][code])) == ((codeLits_[i][code] & 1) == 0))
                        out[i] = static_cast<Mask>(1u << code);
                });
        return out;
    }

    // Forbids exactly this picture: some open cell must differ.
    bool exclude(const Cells& picture)
    {
        std::vector<Lit> differ;
        for (size_t i = 0; i < cells_.size(); ++i)
            if (!isSingle(cells_[i]))
                differ.push_back(notLit(codeLits_[i][singleCode(picture[i])]));
        return sat.addClause(differ);
    }

private:
    template <typename F> static void forEachCode(Mask m, F&& f)
    {
        for (unsigned rest = m; rest; rest &= rest - 1)
            f(static_cast<uint8_t>(std::countr_zero(rest)));
    }

    // Each run by the order encoding of its start: b(r, p) is "run r starts at p or before", over
    // the starts some arrangement of the line allows. A cell inside run r's span takes its code;
    // a cell in the gap between two runs is empty; a cell outside every gap is covered, so with
    // the cell's one code that is the whole clue. Far fewer variables and clauses than an
    // automaton over the cells, and the searched variables say where runs lie.
    void encodeLine(const LineClue& clue, const std::vector<size_t>& line)
    {
        const int k = static_cast<int>(clue.size());
        const int n = static_cast<int>(line.size());
        auto allows = [&](int j, uint8_t code) { return (cells_[line[j]] & bitOf(code)) != 0; };
        // notEmpty[j]: how many of the first j cells cannot be empty.
        std::vector<int> notEmpty(n + 1, 0);
        for (int j = 0; j < n; ++j)
            notEmpty[j + 1] = notEmpty[j] + (allows(j, Cell::Blank) ? 0 : 1);
        auto allEmpty = [&](int from, int to) { return from >= to || notEmpty[to] == notEmpty[from]; };
        auto gapAfter = [&](int r) { return r + 1 < k && clue[r + 1].code == clue[r].code ? 1 : 0; };
        auto fits = [&](int r, int s) {
            if (s < 0 || s + clue[r].length > n)
                return false;
            for (int j = s; j < s + clue[r].length; ++j)
                if (!allows(j, clue[r].code))
                    return false;
            return true;
        };
        // Starts reachable from the left and from the right over the cells' allowed codes.
        std::vector<std::vector<char>> fwd(k, std::vector<char>(n, 0)), bwd = fwd;
        for (int r = 0; r < k; ++r)
            for (int s = 0; s < n; ++s) {
                if (!fits(r, s))
                    continue;
                if (r == 0) {
                    fwd[r][s] = allEmpty(0, s);
                    continue;
                }
                const int need = clue[r - 1].length + gapAfter(r - 1);
                for (int t = s - need; t >= 0 && !fwd[r][s]; --t)
                    fwd[r][s] = fwd[r - 1][t] && allEmpty(t + clue[r - 1].length, s);
            }
        for (int r = k - 1; r >= 0; --r)
            for (int s = 0; s < n; ++s) {
                if (!fwd[r][s])
                    continue;
                const int end = s + clue[r].length;
                if (r == k - 1) {
                    bwd[r][s] = allEmpty(end, n);
                    continue;
                }
                for (int t = end + gapAfter(r); t < n && !bwd[r][s]; ++t)
                    bwd[r][s] = bwd[r + 1][t] && allEmpty(end, t);
            }
        std::vector<int> first(k), last(k);
        std::vector<std::vector<Lit>> b(k, std::vector<Lit>(n, notLit(trueLit_)));
        for (int r = 0; r < k; ++r) {
            first[r] = n;
            last[r] = -1;
            for (int s = 0; s < n; ++s)
                if (bwd[r][s]) {
                    first[r] = std::min(first[r], s);
                    last[r] = s;
                }
            if (last[r] < 0) {
                ok_ = sat.addClause(std::span<const Lit>{}) && ok_;
                return;
            }
            for (int p = first[r]; p < n; ++p)
                b[r][p] = p >= last[r] ? trueLit_ : posLit(sat.newVar());
        }
        // b(r, p) for any p: false before the line, true past it.
        auto before = [&](int r, int p) {
            if (p < 0)
                return notLit(trueLit_);
            return p >= n ? trueLit_ : b[r][p];
        };
        for (int r = 0; r < k; ++r) {
            for (int p = first[r]; p < last[r]; ++p) {
                ok_ = sat.addClause({notLit(b[r][p]), b[r][p + 1]}) && ok_;
                if (p > first[r] && !bwd[r][p]) // no arrangement starts the run here
                    ok_ = sat.addClause({notLit(b[r][p]), b[r][p - 1]}) && ok_;
            }
            if (r + 1 < k) {
                const int need = clue[r].length + gapAfter(r);
                for (int p = first[r + 1]; p < n; ++p)
                    ok_ = sat.addClause({notLit(before(r + 1, p)), before(r, p - need)}) && ok_;
            }
            // Covered by run r: its code.
            const int L = clue[r].length;
            for (int j = first[r]; j < std::min(n, last[r] + L); ++j)
                ok_ = sat.addClause(
                          {notLit(before(r, j)), before(r, j - L), codeLits_[line[j]][clue[r].code]}) &&
                      ok_;
        }
        // In the gap before run g (after run g - 1): empty.
        for (int g = 0; g <= k; ++g)
            for (int j = 0; j < n; ++j) {
                clause_ = {codeLits_[line[j]][Cell::Blank]};
                if (g > 0)
                    clause_.push_back(notLit(before(g - 1, j - clue[g - 1].length)));
                if (g < k)
                    clause_.push_back(before(g, j));
                ok_ = sat.addClause(clause_) && ok_;
            }
    }

    const Cells& cells_;
    Lit trueLit_ = 0;
    bool ok_ = true;
    std::vector<std::array<Lit, 9>> codeLits_; // per cell and code: its literal, or a constant
    std::vector<Lit> clause_;
};

} // namespace

Result solve(const Clues& clues, const Limits& limits)
{
    Result result;
    result.problem = clueProblem(clues);
    if (!result.problem.empty()) {
        result.verdict = Verdict::NoSolution;
        return result;
    }

    Engine engine(clues, limits, result.stats);
    Cells cells(static_cast<size_t>(clues.rows) * clues.cols, codeUniverse(clues));
    std::vector<char> dirtyRows(clues.rows, 1), dirtyCols(clues.cols, 1);
    const Outcome logic = engine.propagate(cells, dirtyRows, dirtyCols, &result.stats.linePasses);
    result.lineLogic = toGrid(cells, clues.rows, clues.cols);
    if (logic == Outcome::Solved) {
        result.verdict = Verdict::LineSolvable;
        result.solution = result.lineLogic;
        return result;
    }
    if (logic == Outcome::Contradiction) {
        result.verdict = Verdict::NoSolution;
        return result;
    }

    if (limits.maxNodes <= 0)
        return result; // line logic only: gave up where it stalled

    // The formula decides the rest. Its effort shows in the stats as decisions (probes) and
    // conflicts (nodes). The budget allows a tenth of maxNodes in conflicts: with the default,
    // about a second of search on a 30x30 board before giving up.
    PuzzleCnf cnf(clues, cells);
    const auto stop = [&] { return engine.pastDeadline(); };
    const auto run = [&] {
        const Sat::Answer answer =
            cnf.ok() ? cnf.sat.solve(std::max(1LL, limits.maxNodes / 10), stop) : Sat::Answer::Unsatisfiable;
        result.stats.probes = cnf.sat.decisions();
        result.stats.nodes = cnf.sat.conflicts();
        return answer;
    };
    // Every picture is checked against the clues before it is believed: a fault in the encoding
    // must show as "gave up", never as a wrong verdict.
    const auto take = [&](CellGrid& out) {
        const Cells picture = cnf.picture();
        out = toGrid(picture, clues.rows, clues.cols);
        if (cluesFromPicture(out) == clues)
            return true;
        result.problem = "the search found a picture that does not fit the clues";
        return false;
    };

    Sat::Answer answer = run();
    if (answer == Sat::Answer::Unsatisfiable)
        result.verdict = Verdict::NoSolution;
    if (answer != Sat::Answer::Satisfiable || !take(result.solution))
        return result;
    answer = cnf.exclude(cnf.picture()) ? run() : Sat::Answer::Unsatisfiable;
    if (answer == Sat::Answer::Unsatisfiable)
        result.verdict = Verdict::NeedsSearch;
    else if (answer == Sat::Answer::Satisfiable && take(result.second))
        result.verdict = Verdict::Multiple;
    return result;
}

} // namespace vemora::solver
