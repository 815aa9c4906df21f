// vemora-puzzles on hostile inputs, as a user runs it: each command in a process of its own, its
// wall time past the command's time limit and its peak memory (goal: within 2 s of the limit and
// under 200 MB). The inputs are made here: 1000x1000 boards of 500 runs per line for solve and
// check, a 1000x1000 source picture for pack, and the largest picture check still solves.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "solver/Solver.h"
#include "tools/Collection.h"

namespace {

namespace fs = std::filesystem;
using namespace vemora;

// The command's time limits, as the tool's usage states them.
constexpr double SolveLimitMs = 10000;
constexpr double PuzzleLimitMs = 3000;

fs::path programFolder()
{
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).parent_path();
}

// A checkerboard: every line holds half its length in runs of one cell.
CellGrid checkerboard(int rows, int cols)
{
    CellGrid picture(rows, cols, Cell::Blank);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c)
            if ((r + c) % 2 == 0)
                picture(r, c) = Cell::Black;
    return picture;
}

// Red and blue diagonals: half of each line in runs of one cell that may touch, so every run can
// lie in many places and the search formula is large.
CellGrid diagonals(int rows, int cols)
{
    CellGrid picture(rows, cols, Cell::Blank);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c)
            if ((r + c) % 4 == 0)
                picture(r, c) = Cell::Red;
            else if ((r + c) % 4 == 2)
                picture(r, c) = Cell::Blue;
    return picture;
}

// Half the cells inked at random (a generator of our own, the same everywhere): line logic
// stalls at once and the search works to the limit on a formula near its memory limit.
CellGrid random(int rows, int cols)
{
    CellGrid picture(rows, cols, Cell::Blank);
    uint32_t seed = 7;
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c) {
            seed = seed * 1664525u + 1013904223u;
            if (seed >> 31)
                picture(r, c) = Cell::Black;
        }
    return picture;
}

std::string nonText(const CellGrid& picture)
{
    const solver::Clues clues = solver::cluesFromPicture(picture);
    std::ostringstream text;
    text << "width " << clues.cols << "\nheight " << clues.rows << "\ncolor a #ff0000\ncolor b #0000ff\n";
    for (const auto* lines : {&clues.rowClues, &clues.colClues}) {
        text << (lines == &clues.rowClues ? "rows\n" : "columns\n");
        for (const solver::LineClue& clue : *lines) {
            for (size_t i = 0; i < clue.size(); ++i)
                text << (i ? "," : "") << clue[i].length
                     << (clue[i].code == Cell::Red    ? "a"
                         : clue[i].code == Cell::Blue ? "b"
                                                      : "");
            text << (clue.empty() ? "0\n" : "\n");
        }
    }
    return text.str();
}

std::string sourceText(const CellGrid& picture)
{
    std::string text = "title: Hostile\nauthor: Vemora team\nlicence: CC0-1.0\n\n";
    for (int r = 1; r <= picture.rows(); ++r) {
        for (int c = 1; c <= picture.cols(); ++c)
            text += picture(r, c) == Cell::Black  ? '#'
                    : picture(r, c) == Cell::Red  ? 'R'
                    : picture(r, c) == Cell::Blue ? 'B'
                                                  : '.';
        text += '\n';
    }
    return text;
}

// A folder removed when the program ends.
struct Folder {
    fs::path path;
    ~Folder()
    {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

// The hostile files, made once.
const fs::path& inputs()
{
    static const Folder folder{[] {
        const fs::path d = fs::temp_directory_path() / ("vemora-bench-hostile-" + std::to_string(getpid()));
        fs::create_directories(d);
        std::ofstream(d / "checkerboard.non", std::ios::binary) << nonText(checkerboard(1000, 1000));
        std::ofstream(d / "diagonals.non", std::ios::binary) << nonText(diagonals(1000, 1000));
        std::ofstream(d / "random.non", std::ios::binary) << nonText(random(100, 100));
        std::string error;
        std::ofstream(d / "checkerboard.dat", std::ios::binary)
            << tools::packCollection({checkerboard(1000, 1000)}, error).value_or(error);
        std::ofstream(d / "013-largest.txt", std::ios::binary) << sourceText(diagonals(80, 100));
        std::ofstream(d / "013-huge.txt", std::ios::binary) << sourceText(checkerboard(1000, 1000));
        return d;
    }()};
    return folder.path;
}

struct Run {
    int exit = -1;
    double wallMs = 0;
    double peakMb = 0;
    std::string output;
};

// Runs vemora-puzzles with `args` in a process of its own, its output in a file.
Run runTool(const std::vector<std::string>& args)
{
    const fs::path exe = programFolder() / "vemora-puzzles";
    const fs::path output = inputs() / "output.txt";
    std::vector<std::string> words{exe.string()};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    Run run;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        ::execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    run.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    run.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    std::ifstream in(output, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    run.output = text.str();
    return run;
}

// One command on one hostile input: `expect` is a text its answer must hold.
void hostile(benchmark::State& state, std::vector<std::string> args, double limitMs, std::string expect)
{
    if (!fs::exists(programFolder() / "vemora-puzzles")) {
        state.SkipWithError("vemora-puzzles is not built beside this program");
        return;
    }
    for (std::string& arg : args)
        if (arg.starts_with("@"))
            arg = (inputs() / arg.substr(1)).string();
    Run run;
    for (auto _ : state) {
        run = runTool(args);
        state.SetIterationTime(run.wallMs / 1000);
    }
    state.counters["past_limit_ms"] = std::max(0.0, run.wallMs - limitMs);
    state.counters["peak_mb"] = run.peakMb;
    state.counters["exit"] = run.exit;
    if (run.output.find(expect) == std::string::npos)
        state.SkipWithError(("the answer lacks \"" + expect + "\": " + run.output.substr(0, 300)).c_str());
}

// 500 runs of one cell in every line: line logic alone outlasts the limit.
void BM_HostileSolveCheckerboard(benchmark::State& state)
{
    hostile(state, {"solve", "@checkerboard.non"}, SolveLimitMs, "Verdict: gave up");
}
// 500 runs of two colours in every line, each with room to move: a search formula of many
// gigabytes, were it made.
void BM_HostileSolveDiagonals(benchmark::State& state)
{
    hostile(state, {"solve", "@diagonals.non"}, SolveLimitMs, "Verdict: gave up");
}
void BM_HostileSolveRandom100(benchmark::State& state)
{
    hostile(state, {"solve", "@random.non"}, SolveLimitMs, "Verdict: gave up");
}
// A collection holding the 1000x1000 checkerboard: refused for its size.
void BM_HostileCheckCollection(benchmark::State& state)
{
    hostile(state, {"check", "@checkerboard.dat"}, PuzzleLimitMs, "size 1000x1000 exceeds");
}
// The largest picture check still solves, 80x100 in two colours.
void BM_HostileCheckLargest(benchmark::State& state)
{
    hostile(state, {"check", "@013-largest.txt"}, PuzzleLimitMs, "size 80x100 exceeds");
}
// A 1000x1000 source picture: refused as it is read.
void BM_HostilePack(benchmark::State& state)
{
    hostile(state, {"pack", "@013-huge.txt", "-o", "@out.dat"}, PuzzleLimitMs, "the picture is 1000x1000");
}

} // namespace

#define HOSTILE(name) BENCHMARK(name)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond)
HOSTILE(BM_HostileSolveCheckerboard);
HOSTILE(BM_HostileSolveDiagonals);
HOSTILE(BM_HostileSolveRandom100);
HOSTILE(BM_HostileCheckCollection);
HOSTILE(BM_HostileCheckLargest);
HOSTILE(BM_HostilePack);
