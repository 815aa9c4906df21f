// Whole-puzzle solving: line logic to a fixed point, then probing and a bounded search that
// stops at the second picture.
#include "solver/Solver.h"

#include <algorithm>
#include <bit>
#include <map>
#include <optional>
#include <unordered_map>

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

bool fixed(Mask m)
{
    return std::has_single_bit(static_cast<unsigned>(m));
}

uint8_t codeOf(Mask m)
{
    return static_cast<uint8_t>(std::countr_zero(static_cast<unsigned>(m)));
}

enum class Outcome { Stalled, Solved, Contradiction };

// Probing and search meet the same line with the same known cells over and over, under
// different assumptions elsewhere on the board; each such line is solved once and remembered.
class LineCache {
public:
    enum class Hit { Miss, Solved, Contradiction };

    // On a hit, `cells` receives the remembered result (unchanged on a contradiction).
    Hit find(int line, std::span<Mask> cells) const
    {
        const auto it = index_.find(key(line, cells));
        if (it == index_.end() || !holds(it->second, line, cells))
            return Hit::Miss;
        const Mask* out = store_.data() + it->second + 1 + cells.size();
        if (out[0] == 0)
            return Hit::Contradiction;
        std::copy(out, out + cells.size(), cells.begin());
        return Hit::Solved;
    }

    // Remembers the result for `in`: `out` holds the solved cells, or is empty for a contradiction.
    void remember(int line, std::span<const Mask> in, std::span<const Mask> out)
    {
        if (store_.size() > MaxMasks) {
            store_.clear();
            index_.clear();
        }
        const auto [it, fresh] = index_.try_emplace(key(line, in), store_.size());
        if (!fresh)
            return; // another line shares the key: it keeps the slot, this one is solved anew
        store_.push_back(static_cast<Mask>(line));
        store_.insert(store_.end(), in.begin(), in.end());
        if (out.empty())
            store_.insert(store_.end(), in.size(), Mask{0});
        else
            store_.insert(store_.end(), out.begin(), out.end());
    }

private:
    static constexpr size_t MaxMasks = size_t{1} << 23; // 16 MB of remembered lines

    static uint64_t key(int line, std::span<const Mask> cells)
    {
        uint64_t h = 0x9E3779B97F4A7C15ull * static_cast<uint64_t>(line + 1);
        for (const Mask m : cells) {
            h = (h ^ m) * 0x100000001B3ull;
            h ^= h >> 29;
        }
        return h;
    }

    bool holds(size_t at, int line, std::span<const Mask> cells) const
    {
        return store_[at] == static_cast<Mask>(line) &&
               std::equal(cells.begin(), cells.end(), store_.begin() + static_cast<long>(at) + 1);
    }

    std::unordered_map<uint64_t, size_t> index_;
    std::vector<Mask> store_; // per line: its number, the cells given, the cells solved (0s: none)
};

class Engine {
public:
    Engine(const Clues& clues, const Limits& limits, Stats& stats)
        : clues_(clues), limits_(limits), stats_(stats), rows_(clues.rows), cols_(clues.cols)
    {
        if (limits_.maxTime.count() > 0)
            deadline_ = std::chrono::steady_clock::now() + limits_.maxTime;
    }

    Mask universe() const
    {
        Mask u = EmptyBit;
        for (const auto* lines : {&clues_.rowClues, &clues_.colClues})
            for (const LineClue& clue : *lines)
                for (const ClueRun& run : clue)
                    u |= bitOf(run.code);
        return u;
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
        return std::all_of(cells.begin(), cells.end(), fixed) ? Outcome::Solved : Outcome::Stalled;
    }

    bool overBudget()
    {
        if (stats_.nodes + stats_.probes >= limits_.maxNodes)
            return true;
        return deadline_ && std::chrono::steady_clock::now() >= *deadline_;
    }

    int rows() const { return rows_; }
    int cols() const { return cols_; }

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
        const int lineId = row ? index : rows_ + index;
        switch (cache_.find(lineId, line_)) {
        case LineCache::Hit::Contradiction:
            return false;
        case LineCache::Hit::Solved:
            break;
        case LineCache::Hit::Miss:
            given_ = line_;
            if (!lineSolver_.solve(row ? clues_.rowClues[index] : clues_.colClues[index], line_)) {
                cache_.remember(lineId, given_, {});
                return false;
            }
            cache_.remember(lineId, given_, line_);
            break;
        }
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
    const Limits& limits_;
    Stats& stats_;
    int rows_, cols_;
    std::optional<std::chrono::steady_clock::time_point> deadline_;
    LineSolver lineSolver_;
    LineCache cache_;
    Cells line_, given_;
};

CellGrid toGrid(const Cells& cells, int rows, int cols)
{
    CellGrid grid(rows, cols, Cell::Untouched);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c) {
            const Mask m = cells[static_cast<size_t>(r - 1) * cols + (c - 1)];
            if (fixed(m))
                grid(r, c) = codeOf(m);
        }
    return grid;
}

// Finds up to two pictures below a line-logic fixed point. Every node probes its open cells
// (a value whose consequences contradict is dropped) and branches on the cell whose values
// both settle the most other cells, so wrong turns show early.
class Search {
public:
    explicit Search(Engine& engine, Stats& stats) : engine_(engine), stats_(stats) {}

    std::vector<Cells> found;
    bool gaveUp = false;

    void run(Cells root) { descend(std::move(root), -1); }

private:
    bool done() const { return gaveUp || found.size() >= 2; }

    void record(const Cells& cells)
    {
        if (std::find(found.begin(), found.end(), cells) == found.end())
            found.push_back(cells);
    }

    Outcome assume(Cells& cells, size_t index, Mask value)
    {
        cells[index] = value;
        std::vector<char> dirtyRows(engine_.rows(), 0), dirtyCols(engine_.cols(), 0);
        dirtyRows[index / engine_.cols()] = 1;
        dirtyCols[index % engine_.cols()] = 1;
        return engine_.propagate(cells, dirtyRows, dirtyCols);
    }

    static long openCount(const Cells& cells)
    {
        return std::count_if(cells.begin(), cells.end(), [](Mask m) { return !fixed(m); });
    }

    // Probes until nothing more is learnt. A value whose consequences contradict is dropped; when
    // every value of a cell survives, whatever all their consequences agree on holds anyway.
    // Returns Stalled with `branch` set to the best cell to branch on, or Solved / Contradiction
    // when the node is settled.
    Outcome probe(Cells& cells, size_t& branch)
    {
        for (;;) {
            bool learnt = false;
            long bestGain = -1;
            branch = cells.size();
            const long open = openCount(cells);
            for (size_t i = 0; i < cells.size(); ++i) {
                if (fixed(cells[i]))
                    continue;
                long gain = open; // the least any value of this cell settles
                bool dropped = false;
                agreed_.assign(cells.size(), 0);
                for (Mask rest = cells[i]; rest;) {
                    const Mask value = rest & static_cast<Mask>(-rest);
                    rest &= static_cast<Mask>(rest - 1);
                    if (done())
                        return Outcome::Contradiction;
                    if (engine_.overBudget()) {
                        gaveUp = true;
                        return Outcome::Contradiction;
                    }
                    ++stats_.probes;
                    trial_ = cells;
                    const Outcome outcome = assume(trial_, i, value);
                    if (outcome == Outcome::Solved)
                        record(trial_);
                    if (outcome != Outcome::Contradiction) {
                        gain = std::min(gain, open - openCount(trial_));
                        for (size_t j = 0; j < cells.size(); ++j)
                            agreed_[j] |= trial_[j];
                        continue;
                    }
                    // The value is impossible here: drop it and let line logic spread the news.
                    const Outcome after = assume(cells, i, cells[i] & static_cast<Mask>(~value));
                    if (after == Outcome::Solved)
                        record(cells);
                    if (after != Outcome::Stalled)
                        return after;
                    dropped = true;
                    break;
                }
                if (dropped) {
                    learnt = true;
                    continue;
                }
                const Outcome after = narrow(cells, agreed_);
                if (after != Outcome::Stalled)
                    return after;
                if (fixed(cells[i]) || openCount(cells) != open) {
                    learnt = true;
                    continue;
                }
                if (gain > bestGain) {
                    bestGain = gain;
                    branch = i;
                }
            }
            if (!learnt)
                return Outcome::Stalled;
        }
    }

    // Keeps in every cell only the codes of `allowed` and spreads what changed.
    Outcome narrow(Cells& cells, const Cells& allowed)
    {
        std::vector<char> dirtyRows(engine_.rows(), 0), dirtyCols(engine_.cols(), 0);
        bool changed = false;
        for (size_t j = 0; j < cells.size(); ++j) {
            const Mask m = cells[j] & allowed[j];
            if (m == cells[j])
                continue;
            cells[j] = m;
            dirtyRows[j / engine_.cols()] = 1;
            dirtyCols[j % engine_.cols()] = 1;
            changed = true;
        }
        if (!changed)
            return Outcome::Stalled;
        const Outcome outcome = engine_.propagate(cells, dirtyRows, dirtyCols);
        if (outcome == Outcome::Solved)
            record(cells);
        return outcome;
    }

    void descend(Cells cells, long setCell)
    {
        if (done())
            return;
        if (engine_.overBudget()) {
            gaveUp = true;
            return;
        }
        if (setCell >= 0) {
            ++stats_.nodes;
            std::vector<char> dirtyRows(engine_.rows(), 0), dirtyCols(engine_.cols(), 0);
            dirtyRows[setCell / engine_.cols()] = 1;
            dirtyCols[setCell % engine_.cols()] = 1;
            const Outcome outcome = engine_.propagate(cells, dirtyRows, dirtyCols);
            if (outcome == Outcome::Solved)
                record(cells);
            if (outcome != Outcome::Stalled)
                return;
        }
        size_t branch = 0;
        if (probe(cells, branch) != Outcome::Stalled || branch == cells.size())
            return;
        for (Mask rest = cells[branch]; rest && !done();) {
            const Mask value = rest & static_cast<Mask>(-rest);
            rest &= static_cast<Mask>(rest - 1);
            Cells next = cells;
            next[branch] = value;
            descend(std::move(next), static_cast<long>(branch));
        }
    }

    Engine& engine_;
    Stats& stats_;
    Cells trial_, agreed_;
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
    Cells cells(static_cast<size_t>(clues.rows) * clues.cols, engine.universe());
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

    Search search(engine, result.stats);
    search.run(cells);

    if (!search.found.empty())
        result.solution = toGrid(search.found[0], clues.rows, clues.cols);
    if (search.found.size() >= 2) {
        result.verdict = Verdict::Multiple;
        result.second = toGrid(search.found[1], clues.rows, clues.cols);
    } else if (search.gaveUp) {
        result.verdict = Verdict::GaveUp;
    } else {
        result.verdict = search.found.empty() ? Verdict::NoSolution : Verdict::NeedsSearch;
    }
    return result;
}

} // namespace vemora::solver
