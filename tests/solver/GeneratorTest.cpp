// Random puzzles: every seed proven by the solver and checked against the game's own clue
// derivation, the same picture for the same seed, deep puzzles that need search, bad options.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "solver/Generator.h"

#include "SolverFixture.h"

using namespace vemora;
using namespace vemora::solver;
using vemora::test::grid;

namespace {

// Checks a generated puzzle the way the game would meet it: DimData derives the clues (and
// says so when a line has no ink or too many runs), and the solver, from those clues alone,
// must give back the picture with the asked verdict.
void expectPlayable(const Generated& puzzle, const GeneratorOptions& options, Verdict verdict)
{
    ASSERT_TRUE(puzzle.ok()) << puzzle.problem;
    const CellGrid& picture = puzzle.picture;
    ASSERT_EQ(picture.rows(), options.rows);
    ASSERT_EQ(picture.cols(), options.cols);

    std::set<uint8_t> inks;
    CellGrid expected = picture;
    for (int r = 1; r <= picture.rows(); ++r)
        for (int c = 1; c <= picture.cols(); ++c) {
            const uint8_t code = picture(r, c);
            ASSERT_TRUE(code == Cell::Untouched || code == Cell::Black ||
                        (code >= Cell::Red && code <= Cell::Blue))
                << "cell " << r << "," << c << " has code " << int(code);
            if (code == Cell::Untouched)
                expected(r, c) = Cell::Blank;
            else
                inks.insert(code);
        }
    EXPECT_EQ(static_cast<int>(inks.size()), options.inks);
    if (options.inks == 1) {
        EXPECT_EQ(*inks.begin(), Cell::Black);
    }

    Module1 m;
    m.RowCount = static_cast<int16_t>(options.rows);
    m.ColCount = static_cast<int16_t>(options.cols);
    m.Solution = picture;
    std::vector<MessageId> said;
    DimData(m, [&](const Message& message) { said.push_back(message.id); });
    EXPECT_TRUE(said.empty()) << "DimData said message " << static_cast<int>(said.front());
    EXPECT_EQ(m.ColorFlag, options.inks == 1 ? 0 : 255);

    const Clues clues = cluesFromModule(m);
    EXPECT_EQ(clues, cluesFromPicture(picture)); // the game's derivation and the solver's agree
    const Result again = solve(clues);
    EXPECT_EQ(again.verdict, verdict) << verdictName(again.verdict);
    EXPECT_EQ(again.solution, expected);
    EXPECT_EQ(puzzle.proof.verdict, verdict);
    EXPECT_EQ(puzzle.proof.solution, expected);
}

} // namespace

TEST(solverGenerator, EverySeedIsUniqueAndLineSolvable)
{
    struct Kind {
        int rows, cols;
        bool colour; // inks 2..5 in turn over the seeds
    };
    const Kind kinds[] = {{10, 10, false}, {20, 20, false}, {30, 30, false}, {15, 15, true}};
    for (const Kind& kind : kinds) {
        for (uint64_t seed = 0; seed < 100; ++seed) {
            const GeneratorOptions options{kind.rows, kind.cols,
                                           kind.colour ? 2 + static_cast<int>(seed % 4) : 1, Difficulty::Line,
                                           seed};
            SCOPED_TRACE(std::to_string(kind.rows) + "x" + std::to_string(kind.cols) + ", " +
                         std::to_string(options.inks) + " inks, seed " + std::to_string(seed));
            expectPlayable(generate(options), options, Verdict::LineSolvable);
            if (::testing::Test::HasFailure())
                return;
        }
    }
}

// The picture depends on the options alone: these were made once and must never change, on
// any platform or compiler.
TEST(solverGenerator, TheSameSeedGivesTheSamePicture)
{
    EXPECT_EQ(generate({8, 10, 1, Difficulty::Line, 42}).picture,
              grid({"9990999990", "0999099090", "0999099009", "9900009900", "9900009999", "0000000999",
                    "9900009999", "0990900090"}));
    EXPECT_EQ(generate({8, 10, 3, Difficulty::Line, 42}).picture,
              grid({"5999994999", "9999955999", "9999555595", "9999555999", "9999995399", "9349999339",
                    "9333999339", "9933999339"}));

    for (const Difficulty difficulty : {Difficulty::Line, Difficulty::Deep}) {
        std::set<std::vector<uint8_t>> seen;
        for (uint64_t seed = 0; seed < 20; ++seed) {
            const GeneratorOptions options{12, 12, 2, difficulty, seed};
            const Generated first = generate(options);
            ASSERT_TRUE(first.ok()) << first.problem;
            EXPECT_EQ(generate(options).picture, first.picture) << "seed " << seed;
            std::vector<uint8_t> cells;
            for (int r = 1; r <= 12; ++r)
                for (int c = 1; c <= 12; ++c)
                    cells.push_back(first.picture(r, c));
            EXPECT_TRUE(seen.insert(cells).second) << "seed " << seed << " repeats an earlier picture";
        }
    }
}

TEST(solverGenerator, DeepPuzzlesNeedSearch)
{
    const GeneratorOptions kinds[] = {
        {10, 10, 1, Difficulty::Deep, 0},
        {20, 20, 1, Difficulty::Deep, 0},
        {15, 20, 3, Difficulty::Deep, 0},
        // Many inks on a small board: line logic solves most such pictures, so they took many
        // more drawings than a board of this size was once allowed.
        {10, 10, 5, Difficulty::Deep, 0}};
    for (GeneratorOptions options : kinds) {
        for (uint64_t seed = 0; seed < 10; ++seed) {
            options.seed = seed;
            SCOPED_TRACE(std::to_string(options.rows) + "x" + std::to_string(options.cols) + ", seed " +
                         std::to_string(seed));
            const Generated puzzle = generate(options);
            expectPlayable(puzzle, options, Verdict::NeedsSearch);
            // Line logic alone leaves cells open, which is what makes the puzzle deep.
            int open = 0;
            for (int r = 1; r <= options.rows; ++r)
                for (int c = 1; c <= options.cols; ++c)
                    open += puzzle.proof.lineLogic(r, c) == Cell::Untouched ? 1 : 0;
            EXPECT_GT(open, 0);
        }
    }
}

// The smallest deep puzzles in five inks may be out of reach within the budget (seeds 0, 1 and
// 8 are); then the generator says so instead of looping, and otherwise its puzzle is proven like
// any other.
TEST(solverGenerator, TinyDeepPuzzlesSucceedOrSayWhy)
{
    // The generator counts effort, never time, so each seed's outcome is fixed: a change that
    // makes a seed fail, or one that fails succeed, shows here.
    const bool succeeds[10] = {false, false, true, true, true, true, true, true, false, true};
    for (uint64_t seed = 0; seed < 10; ++seed) {
        const GeneratorOptions options{5, 5, 5, Difficulty::Deep, seed};
        const Generated puzzle = generate(options);
        SCOPED_TRACE("seed " + std::to_string(seed));
        EXPECT_EQ(puzzle.ok(), succeeds[seed]);
        if (puzzle.ok()) {
            expectPlayable(puzzle, options, Verdict::NeedsSearch);
        } else {
            EXPECT_NE(puzzle.problem.find("needing more than line logic"), std::string::npos)
                << puzzle.problem;
            EXPECT_EQ(puzzle.picture.rows(), 0);
        }
    }
}

TEST(solverGenerator, RefusesOptionsOutOfRange)
{
    struct Case {
        GeneratorOptions options;
        const char* problem;
    };
    const Case cases[] = {
        {{4, 10, 1, Difficulty::Line, 0}, "the size 4x10 is outside 5 to 50 rows and columns"},
        {{10, 51, 1, Difficulty::Line, 0}, "the size 10x51 is outside 5 to 50 rows and columns"},
        {{10, 10, 0, Difficulty::Line, 0}, "the number of inks 0 is outside 1 to 5"},
        {{10, 10, 6, Difficulty::Deep, 0}, "the number of inks 6 is outside 1 to 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        EXPECT_EQ(generatorProblem(c.options), c.problem);
        const Generated puzzle = generate(c.options);
        EXPECT_EQ(puzzle.problem, c.problem);
        EXPECT_EQ(puzzle.picture.rows(), 0);
    }
    EXPECT_EQ(generatorProblem({5, 50, 5, Difficulty::Deep, 0}), "");
}
