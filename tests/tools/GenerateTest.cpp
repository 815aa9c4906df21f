// vemora-puzzles generate: the same seed writes the same bytes, what it writes reads back through
// the tool's own readers as a proven puzzle, and bad arguments get one line each.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ToolFixture.h"
#include "tools/NonFormat.h"
#include "tools/PuzzleSource.h"

using namespace vemora;
using namespace vemora::tools;
namespace fs = std::filesystem;

namespace {

using Outcome = test::ToolOutcome;

// Each test gets a fresh folder, removed with its contents after the test, and tool runs the
// command-line tool with its files there.
class toolsGenerate : public ::testing::Test {
protected:
    void SetUp() override { dir = test::freshTestFolder("vemora-generate-"); }
    void TearDown() override { fs::remove_all(dir); }

    Outcome tool(const std::vector<std::string>& args) { return test::runToolWith(args, dir); }

    // Runs generate with `args` and `-o name`, returning the file's bytes.
    std::string generated(std::vector<std::string> args, const std::string& name)
    {
        // Puts "generate" first and "-o" with a file in the test folder last, checks the run
        // exited 0, and returns the file read in binary mode so byte comparisons are exact.
        args.insert(args.begin(), "generate");
        args.push_back("-o");
        args.push_back((dir / name).string());
        const Outcome run = tool(args);
        EXPECT_EQ(run.status, 0) << run.err;
        std::ifstream in(dir / name, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    fs::path dir;
};

// The puzzle of a generated .non file: its clues are those of its goal, and the solver finds
// the goal from the clues alone with `verdict`.
void expectProvenNon(const std::string& text, int rows, int cols, int inks, solver::Verdict verdict)
{
    // Reads the .non text back, checks size, licence and ink count, decodes the goal picture,
    // requires the stored clues to equal those derived from the goal, then solves from the clues
    // alone and requires the goal back with the given verdict.
    std::string error;
    const auto puzzle = parseNon(text, "generated.non", error);
    ASSERT_TRUE(puzzle) << error;
    EXPECT_EQ(puzzle->height, rows);
    EXPECT_EQ(puzzle->width, cols);
    EXPECT_EQ(puzzle->license, "CC0-1.0");
    const auto codes = collectionInks(*puzzle, error);
    ASSERT_TRUE(codes) << error;
    EXPECT_EQ(static_cast<int>(codes->size()), inks);
    const auto goal = nonGoal(*puzzle, *codes, error);
    ASSERT_TRUE(goal) << error;
    const solver::Clues clues = nonClues(*puzzle, *codes);
    // If the file's clues differed from its goal's, the solve below would prove some other puzzle.
    EXPECT_EQ(clues, solver::cluesFromPicture(*goal));
    const solver::Result result = solver::solve(clues);
    EXPECT_EQ(result.verdict, verdict) << solver::verdictName(result.verdict);
    EXPECT_EQ(result.solution, *goal);
}

} // namespace

TEST_F(toolsGenerate, TheSameSeedWritesTheSameFile)
{
    // Both output kinds, .non and the .txt source picture, each with one and with three inks.
    for (const char* name : {"a.non", "a.txt"}) {
        for (const char* inks : {"1", "3"}) {
            SCOPED_TRACE(std::string(name) + ", " + inks + " inks");
            const std::string first = generated({"--size", "12x17", "--inks", inks, "--seed", "99"}, name);
            ASSERT_FALSE(first.empty());
            // The same options in another order must give the same bytes, and seed 100 instead of
            // 99 different ones.
            EXPECT_EQ(generated({"--seed", "99", "--inks", inks, "--size", "12x17"}, name), first);
            EXPECT_NE(generated({"--size", "12x17", "--inks", inks, "--seed", "100"}, name), first);
        }
    }
}

TEST_F(toolsGenerate, WritesPuzzlesTheReadersTakeBack)
{
    // Without --difficulty the puzzles must solve by line logic alone; "deep" asks for a 12x12
    // puzzle that needs search.
    expectProvenNon(generated({"--size", "20x25", "--seed", "5"}, "bw.non"), 20, 25, 1,
                    solver::Verdict::LineSolvable);
    expectProvenNon(generated({"--size", "15x15", "--inks", "4", "--seed", "5"}, "colour.non"), 15, 15, 4,
                    solver::Verdict::LineSolvable);
    expectProvenNon(generated({"--size", "12x12", "--difficulty", "deep", "--seed", "5"}, "deep.non"), 12, 12,
                    1, solver::Verdict::NeedsSearch);

    // A line-solvable .non joins the collection through import; a source picture is checked as is.
    const std::string imported = (dir / "imported.txt").string();
    // Import takes the line-solvable colour .non into a collection file, and both it and the
    // generated source picture must then pass check.
    ASSERT_EQ(tool({"import", (dir / "colour.non").string(), "-o", imported}).status, 0);
    generated({"--size", "30x30", "--inks", "5", "--seed", "5"}, "source.txt");
    std::string error;
    const auto source = readSourceFile(dir / "source.txt", error);
    ASSERT_TRUE(source) << error;
    // The source header records the size in its title and the seed, ink count and difficulty, here
    // the default line, in its source line.
    EXPECT_EQ(source->title, "Random 30x30");
    EXPECT_EQ(source->source, "seed 5, 5 inks, difficulty line");
    EXPECT_EQ(source->picture.rows(), 30);
    for (const std::string& file : {imported, (dir / "source.txt").string()}) {
        const Outcome checked = tool({"check", file});
        EXPECT_EQ(checked.status, 0) << checked.out;
        EXPECT_NE(checked.out.find("Every rule holds."), std::string::npos) << checked.out;
    }

    // Generates deep.non again only to read the proof line on standard output; the same seed
    // rewrites the same file.
    const Outcome deep = tool({"generate", "--size", "12x12", "--difficulty", "deep", "--seed", "5", "-o",
                               (dir / "deep.non").string()});
    EXPECT_NE(deep.out.find("Proof: unique, needs search"), std::string::npos) << deep.out;
}

TEST_F(toolsGenerate, PrintsThePickedSeedSoTheRunRepeats)
{
    const Outcome run = tool({"generate", "--size", "10x10", "-o", (dir / "picked.non").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    // Without --seed the tool picks one and prints "Seed: " at the very start of its output; the
    // six characters of that prefix are skipped and the seed runs to the first newline.
    const auto at = run.out.find("Seed: ");
    ASSERT_EQ(at, 0u) << run.out;
    const std::string seed = run.out.substr(6, run.out.find('\n') - 6);
    std::ifstream in(dir / "picked.non", std::ios::binary);
    std::ostringstream picked;
    picked << in.rdbuf();
    // Passing the printed seed back must reproduce the file byte for byte.
    EXPECT_EQ(generated({"--size", "10x10", "--seed", seed}, "again.non"), picked.str());
}

TEST_F(toolsGenerate, RefusesBadArgumentsWithOneLine)
{
    const std::string out = (dir / "never.non").string();
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"-o", out}, "give the size with --size ROWSxCOLS (5 to 50 each)"},
        {{"--size", "4x10", "-o", out}, "the size 4x10 is outside 5 to 50 rows and columns"},
        {{"--size", "10x51", "-o", out}, "the size 10x51 is outside 5 to 50 rows and columns"},
        {{"--size", "ten", "-o", out}, "--size \"ten\" is not ROWSxCOLS, such as 15x20"},
        {{"--size", "10x", "-o", out}, "--size \"10x\" is not ROWSxCOLS, such as 15x20"},
        {{"--size", "10x10", "--inks", "0", "-o", out}, "--inks \"0\" is not a number of inks from 1 to 5"},
        {{"--size", "10x10", "--inks", "6", "-o", out}, "--inks \"6\" is not a number of inks from 1 to 5"},
        {{"--size", "10x10", "--difficulty", "hard", "-o", out},
         "--difficulty \"hard\" is neither line nor deep"},
        {{"--size", "10x10", "--seed", "-3", "-o", out},
         "--seed \"-3\" is not a whole number from 0 to 18446744073709551615"},
        {{"--size", "10x10", "--seed", "18446744073709551616", "-o", out},
         "--seed \"18446744073709551616\" is not a whole number from 0 to 18446744073709551615"},
        {{"--size", "10x10"}, "name the file to write with -o FILE (.non, or .txt for a source picture)"},
        {{"--size", "10x10", "-o"}, "-o needs a value"},
        {{"--size", "10x10", "--colour", "-o", out}, "unexpected argument \"--colour\""},
    };
    // Each case must exit with status 1 and write exactly one line to standard error, prefixed
    // with the tool and command names; sizes outside 5 to 50 and a seed above
    // 18446744073709551615, which is 2^64 − 1, are refused.
    for (const auto& [args, message] : cases) {
        std::vector<std::string> all{"generate"};
        all.insert(all.end(), args.begin(), args.end());
        const Outcome run = tool(all);
        EXPECT_EQ(run.status, 1) << message;
        EXPECT_EQ(run.err, "vemora-puzzles: generate: " + message + "\n");
    }
    // None of the refused runs may have created the output file.
    EXPECT_FALSE(fs::exists(out));
    // Both edges are accepted: 5 rows by 50 columns, and the largest seed.
    EXPECT_EQ(generated({"--size", "5x50", "--seed", "18446744073709551615"}, "edge.non").empty(), false);
}
