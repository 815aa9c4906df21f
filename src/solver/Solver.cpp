// Whole-puzzle solving: line logic to a fixed point, then a satisfiability search for a picture
// and for a second one that differs.
#include "solver/Solver.h"
#include "solver/Sat.h"

#include <algorithm>
#include <array>
#include <bit>
#include <functional>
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

enum class Outcome { Stalled, Solved, Contradiction, Stopped };

class Engine {
public:
    Engine(const Clues& clues, const Limits& limits, Stats& stats)
        : clues_(clues), stats_(stats), rows_(clues.rows), cols_(clues.cols), stop_(limits.stop),
          progress_(limits.progress)
    {
        if (limits.time.count() > 0)
            deadline_ = std::chrono::steady_clock::now() + limits.time;
    }

    // Solves changed lines until none changes. A line passes on every colour it excludes from a
    // cell ("no red here"), as a solver of colour puzzles keeps in mind; `passes` counts sweeps
    // over the changed rows and then columns. Before each line it asks whether to stop: on a
    // large board one sweep alone can outlast the time limit.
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
                if (shouldStop())
                    return Outcome::Stopped;
                dirtyRows[r] = 0;
                if (!solveLine(cells, true, r, dirtyCols))
                    return Outcome::Contradiction;
            }
            for (int c = 0; c < cols_; ++c) {
                if (!dirtyCols[c])
                    continue;
                if (shouldStop())
                    return Outcome::Stopped;
                dirtyCols[c] = 0;
                if (!solveLine(cells, false, c, dirtyRows))
                    return Outcome::Contradiction;
            }
        }
        return std::all_of(cells.begin(), cells.end(), isSingle) ? Outcome::Solved : Outcome::Stalled;
    }

    // The time limit counts from the start, line logic included; the caller's stop is its own.
    bool shouldStop() const
    {
        if (progress_)
            progress_(stats_);
        return (deadline_ && std::chrono::steady_clock::now() >= *deadline_) || (stop_ && stop_());
    }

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
    std::function<bool()> stop_;
    std::function<void(const Stats&)> progress_;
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

// An amount of memory as a person reads it: whole megabytes, or kilobytes below one, rounded up.
std::string memoryText(long long bytes)
{
    if (bytes < (1LL << 20))
        return std::to_string((bytes + 1023) >> 10) + " KB";
    return std::to_string((bytes + (1LL << 20) - 1) >> 20) + " MB";
}

template <typename F> void forEachCode(Mask m, F&& f)
{
    for (unsigned rest = m; rest; rest &= rest - 1)
        f(static_cast<uint8_t>(std::countr_zero(rest)));
}

// Where the runs of one line may start, over the codes its cells still allow. Run r can only
// start in a window of the line's slack plus one from lo[r], the start it takes when every run
// before it is packed to the left, so the work is runs times slack, never runs times cells twice.
class LineStarts {
public:
    // False when no arrangement of the clue fits the cells.
    bool compute(const LineClue& clue, const Cells& cells, const std::vector<size_t>& line)
    {
        k_ = static_cast<int>(clue.size());
        n_ = static_cast<int>(line.size());
        lo_.assign(k_, 0);
        for (int r = 1; r < k_; ++r)
            lo_[r] = lo_[r - 1] + clue[r - 1].length + gapAfter(clue, r - 1);
        width_ = k_ == 0 ? 0 : n_ - (lo_[k_ - 1] + clue[k_ - 1].length) + 1;
        first_.assign(k_, 0);
        last_.assign(k_, -1);
        if (k_ == 0)
            return true;
        if (width_ <= 0)
            return false;

        auto blankAt = [&](int j) { return (cells[line[j]] & EmptyBit) != 0; };
        // inkEnd_[s]: one past the last cell before s that cannot be empty (0 when none), so the
        // cells from a to s can all be empty when a >= inkEnd_[s]. inkNext_[a]: the first cell
        // from a on that cannot be empty (n when none).
        inkEnd_.assign(n_ + 1, 0);
        for (int j = 0; j < n_; ++j)
            inkEnd_[j + 1] = blankAt(j) ? inkEnd_[j] : j + 1;
        inkNext_.assign(n_ + 1, n_);
        for (int j = n_ - 1; j >= 0; --j)
            inkNext_[j] = blankAt(j) ? inkNext_[j + 1] : j;
        // lack_[code][j]: how many of the first j cells cannot take the code.
        for (auto& lack : lack_)
            lack.clear();
        for (const ClueRun& run : clue) {
            std::vector<int>& lack = lack_[run.code];
            if (!lack.empty())
                continue;
            lack.assign(n_ + 1, 0);
            for (int j = 0; j < n_; ++j)
                lack[j + 1] = lack[j] + ((cells[line[j]] & bitOf(run.code)) ? 0 : 1);
        }
        auto fits = [&](int r, int s) {
            const std::vector<int>& lack = lack_[clue[r].code];
            return lack[s + clue[r].length] == lack[s];
        };

        // Reachable from the left: the runs before fit, each followed by cells that may be empty.
        fwd_.assign(static_cast<size_t>(k_) * width_, 0);
        sums_.assign(width_ + 1, 0);
        for (int r = 0; r < k_; ++r) {
            for (int i = 0; i < width_; ++i) {
                const int s = lo_[r] + i;
                if (!fits(r, s))
                    continue;
                if (r == 0) {
                    at(fwd_, r, i) = inkEnd_[s] == 0;
                    continue;
                }
                // Run r - 1 starts at index t of its window with t <= i, and the cells between
                // its end and s may be empty.
                const int from = std::max(0, inkEnd_[s] - clue[r - 1].length - lo_[r - 1]);
                at(fwd_, r, i) = from <= i && sums_[i + 1] > sums_[from];
            }
            for (int i = 0; i < width_; ++i)
                sums_[i + 1] = sums_[i] + at(fwd_, r, i);
        }
        // And from the right, over the starts reachable from the left.
        bwd_.assign(static_cast<size_t>(k_) * width_, 0);
        for (int r = k_ - 1; r >= 0; --r) {
            for (int i = 0; i < width_; ++i) {
                if (!at(fwd_, r, i))
                    continue;
                const int end = lo_[r] + i + clue[r].length;
                if (r == k_ - 1) {
                    at(bwd_, r, i) = end >= inkEnd_[n_];
                    continue;
                }
                // Run r + 1 starts at index t >= i of its window, no later than the first cell
                // after this run that cannot be empty.
                const int to = std::min(width_ - 1, inkNext_[end] - lo_[r + 1]);
                at(bwd_, r, i) = to >= i && sums_[to + 1] > sums_[i];
            }
            for (int i = 0; i < width_; ++i)
                sums_[i + 1] = sums_[i] + at(bwd_, r, i);
        }
        for (int r = 0; r < k_; ++r) {
            for (int i = 0; i < width_; ++i)
                if (at(bwd_, r, i)) {
                    if (last_[r] < 0)
                        first_[r] = lo_[r] + i;
                    last_[r] = lo_[r] + i;
                }
            if (last_[r] < 0)
                return false;
        }
        return true;
    }

    // Whether some arrangement starts run r at s.
    bool starts(int r, int s) const
    {
        const int i = s - lo_[r];
        return i >= 0 && i < width_ && bwd_[static_cast<size_t>(r) * width_ + i];
    }
    int first(int r) const { return first_[r]; }
    int last(int r) const { return last_[r]; }

    static int gapAfter(const LineClue& clue, int r)
    {
        return r + 1 < static_cast<int>(clue.size()) && clue[r + 1].code == clue[r].code ? 1 : 0;
    }

private:
    char& at(std::vector<char>& table, int r, int i) { return table[static_cast<size_t>(r) * width_ + i]; }

    int k_ = 0, n_ = 0, width_ = 0;
    std::vector<int> lo_, first_, last_, inkEnd_, inkNext_, sums_;
    std::array<std::vector<int>, 9> lack_;
    std::vector<char> fwd_, bwd_;
};

// The puzzle below a line-logic fixed point as a formula. Each open cell gets one variable per
// code it may still take, exactly one of them true; each line's clue becomes variables for where
// its runs start (see encodeLine). The formula is sized before it is made, since a large board
// of long clues needs more memory than any machine has.
class PuzzleCnf {
public:
    PuzzleCnf(const Clues& clues, const Cells& cells) : clues_(clues), cells_(cells) {}

    Sat sat;

    enum class Built { Ok, Stopped, TooLarge };
    // Sizes the formula and makes it when its memory estimate (`bytes`) is at most `maxBytes`.
    // `stop` is asked before each line of either round.
    Built build(long long maxBytes, const std::function<bool()>& stop, long long& bytes)
    {
        Size size(cells_);
        if (!encodeLines(size, stop))
            return Built::Stopped;
        bytes = size.bytes();
        if (bytes > maxBytes)
            return Built::TooLarge;
        Make make(*this);
        make.cellVariables();
        if (!encodeLines(make, stop))
            return Built::Stopped;
        return Built::Ok;
    }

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
    // Makes the formula in the search.
    class Make {
    public:
        explicit Make(PuzzleCnf& cnf) : cnf_(cnf) {}
        void cellVariables()
        {
            Sat& sat = cnf_.sat;
            cnf_.trueLit_ = posLit(sat.newVar(false));
            cnf_.ok_ = sat.addClause({cnf_.trueLit_});
            const Cells& cells = cnf_.cells_;
            cnf_.codeLits_.resize(cells.size());
            for (size_t i = 0; i < cells.size(); ++i) {
                auto& lits = cnf_.codeLits_[i];
                lits.fill(notLit(cnf_.trueLit_));
                if (isSingle(cells[i])) {
                    lits[singleCode(cells[i])] = cnf_.trueLit_;
                    continue;
                }
                if (std::popcount(static_cast<unsigned>(cells[i])) == 2) {
                    // Two codes left (an open cell of a black-and-white puzzle): one variable.
                    const Lit v = posLit(sat.newVar());
                    lits[singleCode(cells[i])] = v;
                    lits[singleCode(cells[i] & static_cast<Mask>(cells[i] - 1))] = notLit(v);
                    continue;
                }
                std::vector<Lit> some;
                forEachCode(cells[i], [&](uint8_t code) {
                    lits[code] = posLit(sat.newVar());
                    for (const Lit other : some)
                        clause({notLit(other), notLit(lits[code])});
                    some.push_back(lits[code]);
                });
                clause(some);
            }
        }
        Lit yes() const { return cnf_.trueLit_; }
        Lit newVar() { return posLit(cnf_.sat.newVar()); }
        Lit code(size_t cell, uint8_t code) const { return cnf_.codeLits_[cell][code]; }
        void clause(std::span<const Lit> lits) { cnf_.ok_ = cnf_.sat.addClause(lits) && cnf_.ok_; }
        void clause(std::initializer_list<Lit> lits) { clause(std::span(lits.begin(), lits.size())); }

    private:
        PuzzleCnf& cnf_;
    };

    // Counts what Make would make. Literals are told apart only as true, false (its negation)
    // or a variable.
    class Size {
    public:
        explicit Size(const Cells& cells) : cells_(cells)
        {
            vars_ = 1;
            for (const Mask m : cells) {
                const long long codes = std::popcount(static_cast<unsigned>(m));
                if (codes == 2) {
                    ++vars_;
                } else if (codes > 2) {
                    vars_ += codes;
                    clauses_ += codes * (codes - 1) / 2 + 1;
                    literals_ += codes * (codes - 1) + codes;
                }
            }
        }
        Lit yes() const { return True; }
        Lit newVar()
        {
            ++vars_;
            return Variable;
        }
        Lit code(size_t cell, uint8_t code) const
        {
            const Mask m = cells_[cell];
            if (!(m & bitOf(code)))
                return notLit(True);
            return isSingle(m) ? True : Variable;
        }
        void clause(std::span<const Lit> lits)
        {
            long long open = 0;
            for (const Lit l : lits) {
                if (l == True)
                    return;
                open += l >= Variable ? 1 : 0;
            }
            ++clauses_;
            literals_ += open;
        }
        void clause(std::initializer_list<Lit> lits) { clause(std::span(lits.begin(), lits.size())); }

        // Measured on the search's layout: per variable its values, activity, heap place and two
        // watch lists; per clause its header and two watches; per literal its place in the arena.
        // Vectors that grow by doubling and learnt clauses take as much again.
        long long bytes() const { return 2 * (vars_ * 104 + clauses_ * 40 + literals_ * 4); }

    private:
        static constexpr Lit True = 0;     // and 1, its negation: false
        static constexpr Lit Variable = 2; // and 3
        const Cells& cells_;
        long long vars_ = 0, clauses_ = 0, literals_ = 0;
    };

    template <typename Sink> bool encodeLines(Sink& sink, const std::function<bool()>& stop)
    {
        std::vector<size_t> line;
        for (int r = 0; r < clues_.rows; ++r) {
            if (stop())
                return false;
            line.clear();
            for (int c = 0; c < clues_.cols; ++c)
                line.push_back(static_cast<size_t>(r) * clues_.cols + c);
            encodeLine(sink, clues_.rowClues[r], line);
        }
        for (int c = 0; c < clues_.cols; ++c) {
            if (stop())
                return false;
            line.clear();
            for (int r = 0; r < clues_.rows; ++r)
                line.push_back(static_cast<size_t>(r) * clues_.cols + c);
            encodeLine(sink, clues_.colClues[c], line);
        }
        return true;
    }

    // Each run by the order encoding of its start: b(r, p) is "run r starts at p or before", over
    // the starts some arrangement of the line allows. A cell inside run r's span takes its code;
    // a cell in the gap between two runs is empty; a cell outside every gap is covered, so with
    // the cell's one code that is the whole clue. Far fewer variables and clauses than an
    // automaton over the cells, and the searched variables say where runs lie. Clauses that a
    // constant satisfies are not written out: the search would drop them anyway.
    template <typename Sink>
    void encodeLine(Sink& sink, const LineClue& clue, const std::vector<size_t>& line)
    {
        const int k = static_cast<int>(clue.size());
        const int n = static_cast<int>(line.size());
        const Lit yes = sink.yes();
        if (!starts_.compute(clue, cells_, line)) {
            sink.clause(std::span<const Lit>{});
            return;
        }
        // b[r][p - first(r)] for the starts from first(r) up to last(r); before(r, p) for any p:
        // false before the first start, true from the last on.
        b_.resize(k);
        for (int r = 0; r < k; ++r) {
            b_[r].clear();
            for (int p = starts_.first(r); p < starts_.last(r); ++p)
                b_[r].push_back(sink.newVar());
        }
        auto before = [&](int r, int p) {
            if (p < starts_.first(r))
                return notLit(yes);
            return p >= starts_.last(r) ? yes : b_[r][p - starts_.first(r)];
        };
        for (int r = 0; r < k; ++r) {
            const int first = starts_.first(r), last = starts_.last(r);
            for (int p = first; p < last; ++p) {
                sink.clause({notLit(before(r, p)), before(r, p + 1)});
                if (p > first && !starts_.starts(r, p)) // no arrangement starts the run here
                    sink.clause({notLit(before(r, p)), before(r, p - 1)});
            }
            if (r + 1 < k) {
                // Past the next run's last start its clause holds: this run's last start lies at
                // least `need` before it.
                const int need = clue[r].length + LineStarts::gapAfter(clue, r);
                for (int p = starts_.first(r + 1); p < starts_.last(r + 1); ++p)
                    sink.clause({notLit(before(r + 1, p)), before(r, p - need)});
            }
            // Covered by run r: its code.
            const int L = clue[r].length;
            for (int j = first; j < std::min(n, last + L); ++j)
                sink.clause({notLit(before(r, j)), before(r, j - L), sink.code(line[j], clue[r].code)});
        }
        // In the gap before run g (after run g - 1): empty. Before the previous run's first end,
        // or from this run's last start on, the cell is in no such gap.
        for (int g = 0; g <= k; ++g) {
            const int from = g > 0 ? starts_.first(g - 1) + clue[g - 1].length : 0;
            const int to = g < k ? starts_.last(g) : n;
            for (int j = from; j < to; ++j) {
                Lit lits[3];
                size_t count = 0;
                lits[count++] = sink.code(line[j], Cell::Blank);
                if (g > 0)
                    lits[count++] = notLit(before(g - 1, j - clue[g - 1].length));
                if (g < k)
                    lits[count++] = before(g, j);
                sink.clause(std::span<const Lit>(lits, count));
            }
        }
    }

    const Clues& clues_;
    const Cells& cells_;
    Lit trueLit_ = 0;
    bool ok_ = true;
    std::vector<std::array<Lit, 9>> codeLits_; // per cell and code: its literal, or a constant
    LineStarts starts_;
    std::vector<std::vector<Lit>> b_;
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
    if (logic == Outcome::Stopped) {
        result.problem = "the time limit ran out during line logic";
        return result;
    }

    if (limits.conflicts <= 0)
        return result; // line logic only: gave up where it stalled

    // The formula decides the rest; its effort shows in the stats as decisions and conflicts.
    // The default budget is about a second of search on a 30x30 board before giving up.
    PuzzleCnf cnf(clues, cells);
    const auto stop = [&] {
        result.stats.decisions = cnf.sat.decisions();
        result.stats.conflicts = cnf.sat.conflicts();
        return engine.shouldStop();
    };
    long long bytes = 0;
    switch (cnf.build(limits.maxFormulaBytes, stop, bytes)) {
    case PuzzleCnf::Built::Ok:
        break;
    case PuzzleCnf::Built::Stopped:
        result.problem = "the time limit ran out while building the search formula";
        return result;
    case PuzzleCnf::Built::TooLarge:
        result.problem = "the search formula would need about " + memoryText(bytes) +
                         " of memory; its limit is " + memoryText(limits.maxFormulaBytes);
        return result;
    }
    const long long conflictLimit = limits.conflicts;
    const auto run = [&] {
        const Sat::Answer answer = cnf.ok() ? cnf.sat.solve(conflictLimit, stop) : Sat::Answer::Unsatisfiable;
        result.stats.decisions = cnf.sat.decisions();
        result.stats.conflicts = cnf.sat.conflicts();
        if (answer == Sat::Answer::Unknown)
            result.problem =
                cnf.sat.conflicts() >= conflictLimit
                    ? "the search's budget of " + std::to_string(conflictLimit) + " conflicts ran out"
                    : "the time limit ran out during the search";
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
