// The puzzle tool on hostile inputs, made small here: every step of the work keeps to the time
// limit, sizes it cannot use are refused before they take memory, a picture broken in every cell
// gets a few lines and a count, and a file that cannot be read is said so.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ToolFixture.h"
#include "solver/Solver.h"
#include "tools/Collection.h"

using namespace vemora;
namespace fs = std::filesystem;

namespace {

using Outcome = test::ToolOutcome;

// '#' ink, '.' empty.
CellGrid pictureOf(std::initializer_list<const char*> rows)
{
    const std::vector<std::string> lines(rows.begin(), rows.end());
    CellGrid picture(static_cast<int>(lines.size()), static_cast<int>(lines[0].size()), Cell::Blank);
    for (size_t r = 0; r < lines.size(); ++r)
        for (size_t c = 0; c < lines[r].size(); ++c)
            if (lines[r][c] == '#')
                picture(static_cast<int>(r) + 1, static_cast<int>(c) + 1) = Cell::Black;
    return picture;
}

// One picture, unique but past line logic: the solver goes through every step on it.
CellGrid needsSearch()
{
    return pictureOf({"#.#..", "#....", ".###.", "#...#", ".#.##"});
}

// A .non text of `n` lines of `clue` each way.
std::string nonOf(int n, const std::string& clue)
{
    std::string text = "width " + std::to_string(n) + "\nheight " + std::to_string(n) + "\nrows\n";
    for (int i = 0; i < n; ++i)
        text += clue + "\n";
    text += "columns\n";
    for (int i = 0; i < n; ++i)
        text += clue + "\n";
    return text;
}

// A checkerboard's clues: n / 2 runs in every line, one cell of slack, so that line logic works
// through every line without fixing a cell.
std::string checkerboardNon(int n)
{
    std::string clue = "1";
    for (int i = 1; i < n / 2; ++i)
        clue += ",1";
    return nonOf(n, clue);
}

// A random black-and-white picture with about `perMille` of its cells inked, from a generator of
// our own so that the puzzle is the same everywhere.
CellGrid randomPicture(int n, uint32_t seed, uint32_t perMille = 500)
{
    CellGrid picture(n, n, Cell::Blank);
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c) {
            seed = seed * 1664525u + 1013904223u;
            if ((seed >> 16) % 1000 < perMille)
                picture(r, c) = Cell::Black;
        }
    return picture;
}

// The clues of randomPicture(n, seed, perMille) as a .non text.
std::string randomNon(int n, uint32_t seed, uint32_t perMille = 500)
{
    const solver::Clues clues = solver::cluesFromPicture(randomPicture(n, seed, perMille));
    std::string text = "width " + std::to_string(n) + "\nheight " + std::to_string(n);
    for (const auto* lines : {&clues.rowClues, &clues.colClues}) {
        text += lines == &clues.rowClues ? "\nrows\n" : "columns\n";
        for (const solver::LineClue& clue : *lines) {
            for (size_t i = 0; i < clue.size(); ++i)
                text += (i ? "," : "") + std::to_string(clue[i].length);
            text += clue.empty() ? "0\n" : "\n";
        }
    }
    return text;
}

// The rows of a black-and-white picture as a source file draws them.
std::string pictureText(const CellGrid& picture)
{
    std::string text;
    for (int r = 1; r <= picture.rows(); ++r) {
        for (int c = 1; c <= picture.cols(); ++c)
            text += picture(r, c) == Cell::Black ? '#' : '.';
        text += '\n';
    }
    return text;
}

// The number printed after `label` in `text`, or -1.
double numberAfter(const std::string& text, const std::string& label)
{
    const size_t at = text.find(label);
    return at == std::string::npos ? -1 : std::stod(text.substr(at + label.size()));
}

// Whether every line of a run's standard error says how long it has run and its effort so far.
bool onlyProgress(const std::string& err, const std::string& command)
{
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);)
        if (!line.starts_with("vemora-puzzles: " + command + ": ") ||
            line.find(" s so far, decisions: ") == std::string::npos)
            return false;
    return true;
}

std::string sourceOf(const std::string& picture)
{
    return "title: Hostile\nauthor: Vemora team\nlicence: CC0-1.0\n\n" + picture;
}

std::string rowsOf(int rows, int cols, char cell)
{
    std::string picture;
    for (int r = 0; r < rows; ++r)
        picture += std::string(cols, cell) + "\n";
    return picture;
}

class toolsLimits : public ::testing::Test {
protected:
    void SetUp() override { dir = test::freshTestFolder("vemora-limits-"); }
    void TearDown() override { fs::remove_all(dir); }

    std::string write(const std::string& name, const std::string& text)
    {
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    }
    Outcome tool(const std::vector<std::string>& args) { return test::runToolWith(args, dir); }

    fs::path dir;
};

} // namespace

// Whenever the caller says stop, the solver stops at once, in whichever step it is: line logic,
// building the search formula or the search.
TEST(toolsSolverStop, EveryStepAsksAndStopsAtOnce)
{
    const solver::Clues clues = solver::cluesFromPicture(needsSearch());
    long long asked = 0;
    solver::Limits counting;
    counting.stop = [&] {
        ++asked;
        return false;
    };
    ASSERT_EQ(solver::solve(clues, counting).verdict, solver::Verdict::NeedsSearch);

    std::set<std::string> steps;
    for (long long at = 1; at <= asked; ++at) {
        SCOPED_TRACE("stop at question " + std::to_string(at));
        long long calls = 0;
        solver::Limits limits;
        limits.stop = [&] { return ++calls >= at; };
        const solver::Result result = solver::solve(clues, limits);
        EXPECT_EQ(result.verdict, solver::Verdict::GaveUp);
        EXPECT_EQ(calls, at);
        steps.insert(result.problem);
    }
    EXPECT_EQ(steps, (std::set<std::string>{"the time limit ran out during line logic",
                                            "the time limit ran out while building the search formula",
                                            "the time limit ran out during the search"}));
}

// The progress hook hears whenever the solver asks to stop, with the effort so far, which only
// grows and never passes what the result reports. This board has two pictures: the second
// search, for another picture, asks at its start with the first one's effort.
TEST(toolsSolverStop, ProgressSeesTheEffortGrowAtEveryQuestion)
{
    const solver::Clues clues = solver::cluesFromPicture(randomPicture(20, 2));
    long long asked = 0;
    std::vector<solver::Stats> seen;
    solver::Limits limits;
    limits.stop = [&] {
        ++asked;
        return false;
    };
    limits.progress = [&](const solver::Stats& stats) { seen.push_back(stats); };
    const solver::Result result = solver::solve(clues, limits);
    ASSERT_EQ(result.verdict, solver::Verdict::Multiple);
    ASSERT_EQ(static_cast<long long>(seen.size()), asked);
    for (size_t i = 1; i < seen.size(); ++i) {
        SCOPED_TRACE("question " + std::to_string(i + 1));
        EXPECT_GE(seen[i].linePasses, seen[i - 1].linePasses);
        EXPECT_GE(seen[i].lineSolves, seen[i - 1].lineSolves);
        EXPECT_GE(seen[i].decisions, seen[i - 1].decisions);
        EXPECT_GE(seen[i].conflicts, seen[i - 1].conflicts);
    }
    EXPECT_EQ(seen.front().decisions + seen.front().conflicts, 0);
    EXPECT_GT(seen.back().decisions, 0);
    EXPECT_LE(seen.back().decisions, result.stats.decisions);
    EXPECT_LE(seen.back().conflicts, result.stats.conflicts);
}

TEST(toolsSolverStop, AFormulaBeyondItsMemoryLimitIsNeverMade)
{
    solver::Limits limits;
    limits.maxFormulaBytes = 1000;
    const solver::Result result = solver::solve(solver::cluesFromPicture(needsSearch()), limits);
    EXPECT_EQ(result.verdict, solver::Verdict::GaveUp);
    EXPECT_EQ(result.stats.decisions + result.stats.conflicts, 0);
    EXPECT_TRUE(result.problem.starts_with("the search formula would need about ")) << result.problem;
    EXPECT_TRUE(result.problem.ends_with(" KB of memory; its limit is 1 KB")) << result.problem;
}

TEST_F(toolsLimits, SolveGivesUpWhileReadingAtItsLimit)
{
    const Outcome run = tool({"solve", write("board.non", checkerboardNon(200)), "--time-limit", "0.000001"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.out.starts_with(
        "Verdict: gave up\nProblem: the time limit ran out while reading the file\nTime: "))
        << run.out;
    EXPECT_TRUE(run.out.ends_with(" ms (limit 0.000001 s)\n")) << run.out;
}

// Line logic alone on this board takes many times the limit.
TEST_F(toolsLimits, SolveGivesUpOnAHostileBoardAtItsLimit)
{
    const Outcome run = tool({"solve", write("board.non", checkerboardNon(400)), "--time-limit", "0.2"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("Verdict: gave up\nProblem: the time limit ran out "), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(" ms (limit 0.2 s)\n"), std::string::npos);
    EXPECT_EQ(run.out.find("Solution:"), std::string::npos);
}

TEST_F(toolsLimits, ImportGivesUpAtItsLimit)
{
    const std::string file = write("board.non", "license CC0-1.0\n" + checkerboardNon(20));
    const Outcome run = tool({"import", file, "--time-limit", "0.000001"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "vemora-puzzles: import: " + file +
                           ": refused: the time limit of 0.000001 s ran out while reading it\n");
}

// check gives each puzzle the limit anew, and the verdict of one that runs out says so.
TEST_F(toolsLimits, CheckGivesUpOnAPuzzleAtItsLimit)
{
    std::string error;
    const auto bytes = tools::packCollection({needsSearch(), needsSearch()}, error);
    ASSERT_TRUE(bytes) << error;
    const std::string dat = write("Vemora.dat", *bytes);
    const Outcome run = tool({"check", dat, "--time-limit", "0.000001"});
    EXPECT_EQ(run.status, 1);
    const std::string why =
        "     ! not solvable by line logic alone: gave up (the time limit ran out during line logic); line "
        "logic leaves 25 cells open, the first at row 1, column 1\n";
    for (const char* number : {"  1  5x5", "  2  5x5"}) {
        SCOPED_TRACE(number);
        const size_t row = run.out.find(number);
        ASSERT_NE(row, std::string::npos) << run.out;
        EXPECT_NE(run.out.find("gave up", row), std::string::npos);
        EXPECT_NE(run.out.find(why, row), std::string::npos) << run.out;
    }
    EXPECT_EQ(run.err, "vemora-puzzles: check: 2 of 2 puzzles break the rules\n");
}

// A sparse random picture that the search needs many seconds to decide: only the time limit ends
// the work, in the search and soon after the limit passes, whichever command solves it.
TEST_F(toolsLimits, EveryCommandGivesUpInTheSearchSoonAfterItsTimeLimit)
{
    const std::string non = write("hard.non", "license CC0-1.0\n" + randomNon(30, 3, 400));
    const std::string source = write("013-hard.txt", sourceOf(pictureText(randomPicture(30, 3, 400))));
    const std::string why = "the time limit ran out during the search";
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out; // found in the standard output
        std::string err; // the whole standard error
    };
    const Case cases[] = {
        {{"solve", non}, 0, "Verdict: gave up\nProblem: " + why + "\n", ""},
        {{"import", non},
         1,
         "",
         "vemora-puzzles: import: " + non +
             ": refused: it has no goal, and the solver gave up on its clues: " + why + " (limit 0.1 s)\n"},
        {{"check", source},
         1,
         "gave up (" + why + ")",
         "vemora-puzzles: check: 1 of 1 puzzles break the rules\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--time-limit", "0.1"});
        const auto start = std::chrono::steady_clock::now();
        const Outcome run = tool(args);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.out.find(c.out), std::string::npos) << run.out;
        EXPECT_EQ(run.err, c.err);
        EXPECT_GE(seconds, 0.1);
        EXPECT_LT(seconds, 5.0);
    }

    const Outcome solved = tool({"solve", non, "--time-limit", "0.1"});
    const double ms = numberAfter(solved.out, "\nTime: ");
    EXPECT_GE(ms, 100.0) << solved.out;
    EXPECT_LT(ms, 5000.0) << solved.out;
    EXPECT_NE(solved.out.find(" ms (limit 0.1 s)\n"), std::string::npos) << solved.out;
    EXPECT_GT(numberAfter(solved.out, ", conflicts: "), 0) << solved.out;
}

// Without a time limit the search goes on past the 20,000 conflicts that once were its hidden
// budget, to the verdict. A slow build may pass 2 seconds and show its progress; the standard
// output holds none of it.
TEST_F(toolsLimits, SolveWithoutATimeLimitSearchesToTheVerdict)
{
    const Outcome run = tool({"solve", write("sparse.non", randomNon(25, 9, 380)), "--time-limit", "0"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("Verdict: several solutions\n"), std::string::npos) << run.out;
    EXPECT_GT(numberAfter(run.out, ", conflicts: "), 20000) << run.out;
    EXPECT_NE(run.out.find(" ms (no time limit)\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find(" so far"), std::string::npos) << run.out;
    EXPECT_TRUE(onlyProgress(run.err, "solve")) << run.err;
}

TEST_F(toolsLimits, TimeLimitsAreReadAsSecondsAndZeroIsNone)
{
    const std::string tiny = write("tiny.non", "width 2\nheight 1\nrows\n2\ncolumns\n1\n1\n");
    const std::pair<std::string, std::string> accepted[] = {
        {"0", "no time limit"}, {"0.0", "no time limit"},   {"30", "limit 30 s"},
        {"0.5", "limit 0.5 s"}, {"86400", "limit 86400 s"}, {"0.000250", "limit 0.00025 s"},
    };
    for (const auto& [value, limit] : accepted) {
        SCOPED_TRACE(value);
        const Outcome run = tool({"solve", tiny, "--time-limit", value});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_NE(run.out.find(" ms (" + limit + ")\n"), std::string::npos) << run.out;
    }

    // Refused in one line, whichever command is asked, before any file is read.
    const std::string missing = (dir / "missing.non").string();
    const std::string out = (dir / "out.dat").string();
    const char* refused[] = {"-1",      "abc",    "1e3", ".5",   "5.", "0.0000001",
                             "86400.5", "100000", " 5",  "0x10", ""};
    for (const std::string command : {"solve", "check", "import", "pack"}) {
        for (const std::string value : refused) {
            SCOPED_TRACE(command + " --time-limit \"" + value + "\"");
            std::vector<std::string> args = {command, missing, "--time-limit", value};
            if (command == "pack")
                args.insert(args.end(), {"-o", out});
            const Outcome run = tool(args);
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err,
                      "vemora-puzzles: " + command + ": --time-limit \"" + value +
                          "\" is not a number of seconds from 0 (no limit) to 86400, such as 30 or 0.5\n");
        }
        const Outcome bare = tool({command, missing, "--time-limit"});
        EXPECT_EQ(bare.status, 1);
        EXPECT_EQ(bare.err, "vemora-puzzles: " + command + ": --time-limit needs a number of seconds\n");
    }
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(toolsLimits, SizesBeyondUseAreRefusedBeforeTheyTakeMemory)
{
    const std::string huge = write("013-huge.txt", sourceOf(rowsOf(1000, 1000, '#')));
    const std::string tall = write("013-tall.txt", sourceOf(rowsOf(81, 1, '#')));
    const std::string runs = write("runs.non", "width 3\nheight 1\nrows\n1,1,1,1\ncolumns\n1\n0\n1\n");
    const std::string large = (dir / "large.non").string();
    std::ofstream(large, std::ios::binary) << "width 1\n";
    fs::resize_file(large, (33u << 20) - 1000);

    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"pack", huge, "-o", (dir / "out.dat").string()},
         huge + ":5: the picture is 1000x1000, far beyond the 40x50 a puzzle may have; the tool reads "
                "pictures of at most 80x100"},
        {{"check", tall},
         tall + ":85: the picture is 81x1, far beyond the 40x50 a puzzle may have; the tool reads "
                "pictures of at most 80x100"},
        {{"solve", runs}, runs + ":4: the clue has more runs than the line's 3 cells can hold"},
        {{"solve", large}, large + ": is 33 MB; the tool reads files of at most 32 MB"},
    };
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        const Outcome run = tool(args);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "vemora-puzzles: " + message + "\n");
    }
    EXPECT_FALSE(fs::exists(dir / "out.dat"));

    // A board whose search formula would need more memory than a command may take gives up
    // before it is made.
    const Outcome board = tool({"solve", write("random.non", randomNon(150, 7))});
    EXPECT_EQ(board.status, 0);
    const size_t problem = board.out.find("Verdict: gave up\nProblem: the search formula would need about ");
    ASSERT_NE(problem, std::string::npos) << board.out;
    EXPECT_NE(board.out.find(" MB of memory; its limit is 96 MB\n", problem), std::string::npos) << board.out;
}

TEST_F(toolsLimits, APictureBrokenEverywhereListsTenProblemsAndCountsTheRest)
{
    const std::string file = write("013-ink.txt", sourceOf(rowsOf(20, 20, '6')));
    std::string listed;
    for (int c = 1; c <= 10; ++c)
        listed += "     ! row 1, column " + std::to_string(c) + ": ink '6' cannot be painted by a player\n";

    const Outcome checked = tool({"check", file});
    EXPECT_EQ(checked.status, 1);
    EXPECT_NE(checked.out.find(listed + "     ! \u2026 and 390 more problems in puzzle 13\n1 puzzles"),
              std::string::npos)
        << checked.out;

    const Outcome packed = tool({"pack", file, "-o", (dir / "out.dat").string()});
    EXPECT_EQ(packed.status, 1);
    std::string expected =
        "vemora-puzzles: pack: puzzle 1 is missing: numbers must run from 1 to 1 without gaps\n";
    for (int c = 1; c <= 10; ++c)
        expected += "vemora-puzzles: pack: " + file + ": puzzle 13: row 1, column " + std::to_string(c) +
                    ": ink '6' cannot be painted by a player\n";
    expected += "vemora-puzzles: pack: " + file + ": \u2026 and 390 more problems in puzzle 13\n";
    expected += "vemora-puzzles: pack: nothing written; 401 problems\n";
    EXPECT_EQ(packed.err, expected);
}

TEST_F(toolsLimits, EveryCommandSaysWhenItsFileCannotBeRead)
{
    const std::string missing = (dir / "missing.non").string();
    const std::string folder = (dir / "folder").string();
    fs::create_directories(folder);
    const std::string pipe = (dir / "pipe.non").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string noSuchFile = ": no such file";
    const std::string isAFolder = ": is a folder, not a file";

    std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"solve", missing}, missing + noSuchFile},
        {{"solve", folder}, folder + isAFolder},
        {{"solve", pipe}, pipe + ": is not a regular file"},
        {{"import", folder}, folder + isAFolder},
        {{"check", missing}, missing + noSuchFile},
        {{"check", folder}, folder + ": is a folder without source pictures (NNN-slug.txt)"},
        {{"pack", missing, "-o", (dir / "out.dat").string()}, missing + noSuchFile},
        {{"show", "1", "--dat", folder}, folder + isAFolder},
        {{"results", missing}, "results: " + missing + noSuchFile},
        {{"results", folder}, "results: " + folder + isAFolder},
        {{"results", "--repair", missing}, "results: " + missing + noSuchFile},
        {{"results", "--repair", folder}, "results: " + folder + isAFolder + "; nothing changed"},
    };
    // The system's administrator reads every file, so only others can be refused one.
    const std::string locked = write("locked.non", "width 1\n");
    ::chmod(locked.c_str(), 0);
    if (::geteuid() != 0)
        cases.push_back({{"solve", locked}, locked + ": cannot be read: Permission denied"});

    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        const Outcome run = tool(args);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "vemora-puzzles: " + message + "\n");
    }
}
