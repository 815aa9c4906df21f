// Random puzzles: blobs of ink smoothed out of noise, coloured by nearest seed, then cells flipped
// where the solver stalls until it proves the asked difficulty.
#include "solver/Generator.h"

#include <algorithm>
#include <array>
#include <vector>

namespace vemora::solver {

namespace {

// splitmix64, with our own mapping to a range, so every platform draws the same numbers
// (std:: distributions differ between standard libraries).
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}

    uint64_t next()
    {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    /* n > 0; returns 0 <= x < n, every value equally likely */
    int below(int n)
    {
        const uint64_t range = static_cast<uint64_t>(n);
        const uint64_t threshold = (0 - range) % range; // 2^64 mod n: the uneven low end
        for (;;) {
            const uint64_t x = next();
            if (x >= threshold)
                return static_cast<int>(x % range);
        }
    }

private:
    uint64_t state_;
};

constexpr std::array<uint8_t, 5> AllInks = {Cell::Black, Cell::Red, Cell::Yellow, Cell::Green, Cell::Blue};

// The picture while it is being made: ink codes, empty as 1, the usual 1-based indexing.
class Drawing {
public:
    Drawing(const GeneratorOptions& options, Random& random) : options_(options), random_(random)
    {
        std::array<uint8_t, 5> pool = AllInks;
        if (options.inks == 1) {
            inks_ = {Cell::Black};
        } else {
            for (int k = 0; k < options.inks; ++k) {
                std::swap(pool[k], pool[k + random_.below(5 - k)]);
                inks_.push_back(pool[k]);
            }
        }
    }

    // Noise at a density between 50 and 62%, smoothed twice by the majority of each cell's 3x3
    // block, gives blobs with ragged edges rather than salt and pepper.
    CellGrid draw()
    {
        const int rows = options_.rows, cols = options_.cols;
        CellGrid ink(rows, cols, 0);
        const int perMille = 500 + random_.below(121);
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= cols; ++c)
                ink(r, c) = random_.below(1000) < perMille ? 1 : 0;
        for (int pass = 0; pass < 2; ++pass) {
            CellGrid smooth(rows, cols, 0);
            for (int r = 1; r <= rows; ++r)
                for (int c = 1; c <= cols; ++c) {
                    int count = 0;
                    for (int dr = -1; dr <= 1; ++dr)
                        for (int dc = -1; dc <= 1; ++dc)
                            count += ink.contains(r + dr, c + dc) ? ink(r + dr, c + dc) : 0;
                    smooth(r, c) = count >= 5 ? 1 : 0;
                }
            ink = smooth;
        }
        CellGrid picture(rows, cols, Cell::Blank);
        colour(ink, picture);
        for (int r = 1; r <= rows; ++r)
            if (inkedRow(picture, r) == 0)
                picture(r, 1 + random_.below(cols)) = someInk();
        for (int c = 1; c <= cols; ++c)
            if (inkedCol(picture, c) == 0)
                picture(1 + random_.below(rows), c) = someInk();
        return picture;
    }

    uint8_t someInk() { return inks_[random_.below(static_cast<int>(inks_.size()))]; }

    // The ink a cell turned to ink takes: a neighbour's, so colour areas stay whole.
    uint8_t inkBeside(const CellGrid& picture, int r, int c)
    {
        const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (const auto& step : steps) {
            const int rr = r + step[0], cc = c + step[1];
            if (picture.contains(rr, cc) && !isEmptyCode(picture(rr, cc)))
                return picture(rr, cc);
        }
        return someInk();
    }

    bool usesEveryInk(const CellGrid& picture) const
    {
        for (const uint8_t code : inks_) {
            bool found = false;
            for (int r = 1; r <= picture.rows() && !found; ++r)
                for (int c = 1; c <= picture.cols() && !found; ++c)
                    found = picture(r, c) == code;
            if (!found)
                return false;
        }
        return true;
    }

    static int inkedRow(const CellGrid& picture, int r)
    {
        int n = 0;
        for (int c = 1; c <= picture.cols(); ++c)
            n += isEmptyCode(picture(r, c)) ? 0 : 1;
        return n;
    }
    static int inkedCol(const CellGrid& picture, int c)
    {
        int n = 0;
        for (int r = 1; r <= picture.rows(); ++r)
            n += isEmptyCode(picture(r, c)) ? 0 : 1;
        return n;
    }

private:
    // Each ink cell takes the ink of its nearest seed; the first seeds carry every ink once.
    void colour(const CellGrid& ink, CellGrid& picture)
    {
        struct Seed {
            int r, c;
            uint8_t code;
        };
        std::vector<Seed> seeds;
        const int count = inks_.size() == 1 ? 1 : 2 * static_cast<int>(inks_.size());
        for (int k = 0; k < count; ++k)
            seeds.push_back({1 + random_.below(options_.rows), 1 + random_.below(options_.cols),
                             k < static_cast<int>(inks_.size()) ? inks_[k] : someInk()});
        for (int r = 1; r <= ink.rows(); ++r)
            for (int c = 1; c <= ink.cols(); ++c) {
                if (!ink(r, c))
                    continue;
                int best = -1;
                for (const Seed& s : seeds) {
                    const int d = (s.r - r) * (s.r - r) + (s.c - c) * (s.c - c);
                    if (best < 0 || d < best) {
                        best = d;
                        picture(r, c) = s.code;
                    }
                }
            }
    }

    const GeneratorOptions& options_;
    Random& random_;
    std::vector<uint8_t> inks_;
};

bool lineFits(const CellGrid& picture, bool row, int index)
{
    const int n = row ? picture.cols() : picture.rows();
    std::vector<uint8_t> cells(n);
    for (int j = 1; j <= n; ++j)
        cells[j - 1] = row ? picture(index, j) : picture(j, index);
    const size_t runs = lineClue(cells).size();
    return runs >= 1 && runs <= static_cast<size_t>(MaxRuns);
}

bool pictureFits(const CellGrid& picture)
{
    for (int r = 1; r <= picture.rows(); ++r)
        if (!lineFits(picture, true, r))
            return false;
    for (int c = 1; c <= picture.cols(); ++c)
        if (!lineFits(picture, false, c))
            return false;
    return true;
}

// Turns cell (r, c) from ink to empty or back, unless that leaves its row or column without
// ink or with too many runs. Returns whether it flipped.
bool flip(CellGrid& picture, Drawing& drawing, int r, int c)
{
    const uint8_t before = picture(r, c);
    picture(r, c) = isEmptyCode(before) ? drawing.inkBeside(picture, r, c) : Cell::Blank;
    if (lineFits(picture, true, r) && lineFits(picture, false, c))
        return true;
    picture(r, c) = before;
    return false;
}

// Flips a few of `cells` (1-based row, column pairs), chosen at random. Returns how many flipped.
int flipSome(CellGrid& picture, Drawing& drawing, Random& random, std::vector<std::pair<int, int>>& cells,
             int wanted)
{
    int flipped = 0;
    for (int tries = 0; flipped < wanted && !cells.empty() && tries < 4 * wanted; ++tries) {
        const int k = random.below(static_cast<int>(cells.size()));
        const auto [r, c] = cells[k];
        cells[k] = cells.back();
        cells.pop_back();
        flipped += flip(picture, drawing, r, c) ? 1 : 0;
    }
    return flipped;
}

// The cells where line logic stalled.
std::vector<std::pair<int, int>> openCells(const Result& result)
{
    std::vector<std::pair<int, int>> open;
    for (int r = 1; r <= result.lineLogic.rows(); ++r)
        for (int c = 1; c <= result.lineLogic.cols(); ++c)
            if (result.lineLogic(r, c) == Cell::Untouched)
                open.push_back({r, c});
    return open;
}

// The cells where the two pictures the solver found differ.
std::vector<std::pair<int, int>> differingCells(const Result& result)
{
    std::vector<std::pair<int, int>> cells;
    for (int r = 1; r <= result.solution.rows(); ++r)
        for (int c = 1; c <= result.solution.cols(); ++c)
            if (result.solution(r, c) != result.second(r, c))
                cells.push_back({r, c});
    return cells;
}

CellGrid gamePicture(const CellGrid& picture)
{
    CellGrid out = picture;
    for (int r = 1; r <= out.rows(); ++r)
        for (int c = 1; c <= out.cols(); ++c)
            if (isEmptyCode(out(r, c)))
                out(r, c) = Cell::Untouched;
    return out;
}

// Budgets: pictures drawn, and adjustments of one picture before it is given up. Deep pictures
// get a conflict budget, not a time limit, so the result never depends on the machine.
constexpr int LineAttempts = 40;
// A small picture, above all one in four or five inks, is seldom unique without being solved by
// line logic alone, but it is cheap to try: small boards may draw as many cells as thirty 30x30
// pictures.
constexpr int DeepAttempts = 30;
constexpr int DeepCellBudget = DeepAttempts * 30 * 30;
constexpr int DeepAdjustments = 40;
constexpr long long DeepConflicts = 2000;

} // namespace

std::string generatorProblem(const GeneratorOptions& options)
{
    auto side = [](int n) { return n >= MinGeneratedSide && n <= MaxGeneratedSide; };
    if (!side(options.rows) || !side(options.cols))
        return "the size " + std::to_string(options.rows) + "x" + std::to_string(options.cols) +
               " is outside " + std::to_string(MinGeneratedSide) + " to " + std::to_string(MaxGeneratedSide) +
               " rows and columns";
    if (options.inks < 1 || options.inks > MaxGeneratedInks)
        return "the number of inks " + std::to_string(options.inks) + " is outside 1 to " +
               std::to_string(MaxGeneratedInks);
    return {};
}

Generated generate(const GeneratorOptions& options)
{
    Generated out;
    out.problem = generatorProblem(options);
    if (!out.problem.empty())
        return out;

    Random random(options.seed);
    Drawing drawing(options, random);
    const bool deep = options.difficulty == Difficulty::Deep;
    const int cells = options.rows * options.cols;
    Limits lineOnly;
    lineOnly.conflicts = 0; // line logic, then no search
    Limits search;
    search.conflicts = DeepConflicts;

    const int attempts = deep ? std::max(DeepAttempts, DeepCellBudget / cells) : LineAttempts;
    for (out.attempts = 1; out.attempts <= attempts; ++out.attempts) {
        CellGrid picture = drawing.draw();
        if (!pictureFits(picture) || !drawing.usesEveryInk(picture))
            continue;
        // Line logic stalls on a few patches; flipping cells there changes the clues that
        // stalled, and a handful of rounds settles most pictures.
        const int rounds = deep ? DeepAdjustments : 4 * (options.rows + options.cols);
        for (int round = 0; round < rounds; ++round) {
            Result result = solve(cluesFromPicture(picture), deep ? search : lineOnly);
            std::vector<std::pair<int, int>> candidates;
            int wanted = 1;
            if (!deep) {
                if (result.verdict == Verdict::LineSolvable) {
                    out.picture = gamePicture(picture);
                    out.proof = std::move(result);
                    return out;
                }
                candidates = openCells(result);
                wanted = 1 + static_cast<int>(candidates.size()) / 16;
            } else if (result.verdict == Verdict::NeedsSearch) {
                out.picture = gamePicture(picture);
                out.proof = std::move(result);
                return out;
            } else if (result.verdict == Verdict::Multiple) {
                candidates = differingCells(result);
            } else if (result.verdict == Verdict::LineSolvable) {
                // Too easy: disturb it anywhere, more on a large board.
                for (int r = 1; r <= options.rows; ++r)
                    for (int c = 1; c <= options.cols; ++c)
                        candidates.push_back({r, c});
                wanted = 1 + cells / 200;
            } else {
                break; // beyond the node budget: draw afresh
            }
            if (flipSome(picture, drawing, random, candidates, wanted) == 0 || !drawing.usesEveryInk(picture))
                break;
        }
    }
    out.problem = std::string("no ") +
                  (deep ? "unique puzzle needing more than line logic" : "line-solvable puzzle") +
                  " of this size and inks was found in " + std::to_string(attempts) + " pictures";
    out.attempts = attempts;
    return out;
}

} // namespace vemora::solver
