// The subcommands of vemora-puzzles.
#include "tools/Tool.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>

#include "data/LineReader.h"
#include "data/PuzzleFiles.h"
#include "passwords/SodiumHasher.h"
#include "results/FileReplace.h"
#include "results/Repair.h"
#include "results/Results.h"
#include "solver/Generator.h"
#include "solver/Solver.h"
#include "tools/Check.h"
#include "tools/Collection.h"
#include "tools/Deadline.h"
#include "tools/InputFile.h"
#include "tools/NonFormat.h"
#include "tools/Progress.h"
#include "tools/PuzzleSource.h"

namespace vemora::tools {

namespace {

namespace fs = std::filesystem;

// The help text runTool prints unchanged for help, --help, -h, or --help anywhere after a command.
// Its limits and rules restate what the commands below and the check code do, so any change to a
// limit or rule elsewhere must be copied into this text by hand.
constexpr const char* Usage = R"(Usage: vemora-puzzles COMMAND [ARGUMENTS]

Builds and checks the puzzle collection of Vemora and solves nonograms.

Commands:
  pack SOURCE... -o FILE [--time-limit SECONDS]
      Builds the collection FILE (normally Vemora.dat) from source pictures. A SOURCE is a
      puzzle file NNN-slug.txt or a folder holding them; puzzles are numbered by NNN, which must
      run from 1 without gaps. Refuses, naming puzzle and line, any puzzle that breaks a rule.
  check [FILE...] [--time-limit SECONDS]
      Checks a collection (Vemora.dat) or source pictures (files or folders) and prints per
      puzzle its number, size, colours, runs, the solver's verdict and its difficulty. Exits
      with 1 when any rule breaks. Without FILE it checks Vemora.dat beside this program.
      Reading and solving one puzzle may take 3 seconds; past that its verdict is "gave up".
  show N [--json] [--dat FILE]
      Prints puzzle N of the collection (default: Vemora.dat beside this program): its picture
      and clues. With --json exactly one JSON object: number, rows, cols, colour, picture
      (rows of cell codes, empty as 1), row_clues and col_clues ([length, code] per run).
  solve FILE.non [--time-limit SECONDS]
      Solves a puzzle given as clues in the .non format and prints the verdict, the solution,
      the time taken and the effort (decisions and conflicts of the search). Searches until it
      has a verdict or 60 seconds pass, reading the file included; --time-limit 0 searches
      without end. Past 2 seconds it writes the time and the effort so far to standard error
      once a second. Exits with 0 when it prints a verdict, "gave up" included.
  import FILE.non [-o OUT] [--time-limit SECONDS]
      Turns a .non puzzle with a goal (or a unique solution) into a source picture, keeping its
      title, author and licence; writes OUT or prints it. Refuses a puzzle that breaks a rule
      of the collection, saying which, and one the solver gives up on within 10 seconds
      (--time-limit 0: without end), showing its progress as solve does.
  generate --size ROWSxCOLS [--inks N] [--difficulty line|deep] [--seed S] -o FILE
      Makes a random puzzle of 5 to 50 rows and columns, black and white (N 1, the default) or
      in N inks (2 to 5) of black, red, yellow, green and blue, that the solver proves to have
      one solution: reached by line logic alone (line, the default) or needing deeper
      reasoning (deep). Writes FILE as a .non puzzle, or as a source picture when FILE ends in
      .txt. The same options and seed write the same file; without --seed one is picked from
      the clock and printed, so the puzzle can be made again.
  results [FILE]
      Prints every table of a results file (default: Vemora.res beside this program): per
      puzzle its places with name and time, and whether each password is stored hashed.
      Exits with 1 when a table line is damaged.
  results --repair [FILE]
      Moves the table lines the game reads as damaged out of the results file (default:
      Vemora.res beside this program) into FILE.damaged beside it, after what that file
      already holds, and rewrites the results file without them, under the lock the game
      takes. Prints each line moved (its puzzle and line number), or "nothing to repair".
      The game then records results for those puzzles again.
  help
      Prints this text. Every command also accepts --help.

--time-limit SECONDS (such as 30 or 0.5, at most 86400; 0 for no limit) sets the time of solve
and import, or of each puzzle of check and pack. Past it the verdict is "gave up", in whichever
step the work was; time is the only bound of a search. Input files larger than 32 MB and
source pictures beyond 80x100 are refused unread, and a search whose formula would need more
than 96 MB gives up before making it; check and pack list at most 10 problems per puzzle and
count the rest.

Rules of the collection: at most 40 rows and 50 columns; puzzles 1 and 2 carry the game's
watermark inside their grid, so puzzle 1 has at least 23 rows by 20 columns and puzzle 2 at
least 19 rows by 20 columns; puzzles 3 to 12 at most 15x15; ink in every row and column; at
most 15 runs per line; only the inks a player can paint (black, red, yellow, green, blue); no
scrambled row containing "tolv"; exactly one solution, reached by line logic alone.
)";

// A failure that ends the command: one line on stderr.
struct Failure {
    // Set by the command that throws. runTool prints it after "vemora-puzzles: " and returns exit
    // code 1, so it should read as a whole sentence without the program name.
    std::string message;
};

// Time is the only bound of the tool's searches. A person waits for solve, which shows its
// progress; import only solves a puzzle that lacks its goal; check and pack give each puzzle a
// modest time, since the verdict of a failing one only explains the failure.
constexpr std::chrono::microseconds SolveTime = std::chrono::seconds(60);
// The search budget for import, used only when the .non file has no goal. Like the other two, it
// applies only when no --time-limit is given.
constexpr std::chrono::microseconds ImportTime = std::chrono::seconds(10);
// The per-puzzle budget of check and pack. Import also caps its final rule check at the shorter of
// this and its own limit.
constexpr std::chrono::microseconds PuzzleTime = std::chrono::seconds(3);
// The largest --time-limit accepted, 86400 seconds. takeTimeLimit refuses anything above it.
constexpr std::chrono::microseconds LongestTime = std::chrono::hours(24);
// Zero stands for no limit. "--time-limit 0" parses to this value, and shorter treats it as longer
// than every real limit.
constexpr std::chrono::microseconds NoTimeLimit{0};

// The shorter of two limits, where NoTimeLimit is longer than any.
std::chrono::microseconds shorter(std::chrono::microseconds a, std::chrono::microseconds b)
{
    // Keeps the zero from ever being picked as the smaller. shorter(3 s, NoTimeLimit) gives 3 s,
    // and shorter(NoTimeLimit, NoTimeLimit) gives NoTimeLimit.
    if (a == NoTimeLimit || b == NoTimeLimit)
        return a == NoTimeLimit ? b : a;
    // Both are real limits here, so the plain minimum applies: shorter(3 s, 1 s) is 1 s.
    return std::min(a, b);
}

// Takes "--time-limit SECONDS" out of `args`; `fallback` when it is not there, NoTimeLimit for 0.
std::chrono::microseconds takeTimeLimit(std::vector<std::string>& args, const std::string& command,
                                        std::chrono::microseconds fallback)
{
    // Only the first "--time-limit" is taken. A second one stays in args and is then read by the
    // command as an ordinary argument.
    const auto at = std::find(args.begin(), args.end(), "--time-limit");
    if (at == args.end())
        return fallback;
    // The flag is the last argument and has no value after it.
    if (at + 1 == args.end())
        throw Failure{command + ": --time-limit needs a number of seconds"};
    const std::string text = *(at + 1);
    // The value was copied into text before this erase, which invalidates the iterator it was read
    // through.
    args.erase(at, at + 2);
    // Builds the refusal without throwing it, so each failing test below can throw the same
    // message.
    const auto refuse = [&] {
        return Failure{command + ": --time-limit \"" + text +
                       "\" is not a number of seconds from 0 (no limit) to 86400, such as 30 or 0.5"};
    };
    // Splits at the first dot. A second dot lands in fraction and fails its digit test, so "1.2.3"
    // is refused.
    const size_t dot = text.find('.');
    const std::string whole = text.substr(0, dot);
    const std::string fraction = dot == std::string::npos ? "" : text.substr(dot + 1);
    const auto digits = [](const std::string& t) {
        return t.find_first_not_of("0123456789") == std::string::npos;
    };
    // Accepts 1 to 5 whole digits and, after a dot, 1 to 6 fraction digits. "30" and "0.5" pass;
    // ".5", "5.", "-1", "1e3" and "0.1234567" are refused. Five whole digits keep stoll far from
    // overflow.
    if (whole.empty() || whole.size() > 5 || fraction.size() > 6 || !digits(whole) || !digits(fraction) ||
        (dot != std::string::npos && fraction.empty()))
        throw refuse();
    // Fixed-point conversion with no floating rounding. "0.5" gives 0 + 5 × 100000 = 500000 µs.
    // "2.25" gives 2000000 + 200000 + 50000 = 2250000 µs. "1.000001" gives 1000001 µs.
    long long micros = std::stoll(whole) * 1000000;
    long long scale = 100000;
    for (const char c : fraction) {
        micros += (c - '0') * scale;
        scale /= 10;
    }
    // Five digits allow up to 99999 s, so this bound is the one that actually limits. "86400"
    // (exactly 24 hours) passes; "86400.000001" and "90000" are refused.
    if (std::chrono::microseconds(micros) > LongestTime)
        throw refuse();
    // "0" or "0.000" yields zero, which is NoTimeLimit.
    return std::chrono::microseconds(micros);
}

// The bytes of an input file, or the failure that says why it cannot be read.
std::string readFile(const fs::path& path)
{
    // readInputFile writes the complete message into error, and it becomes the failure unchanged.
    std::string error;
    auto bytes = readInputFile(path, error);
    if (!bytes)
        throw Failure{error};
    // Moves the bytes out of the optional instead of copying them.
    return std::move(*bytes);
}

// How a report names its puzzle.
std::string puzzleName(int number, const std::string& title)
{
    // A numbered puzzle is named by its number, as "puzzle 7". An unnumbered one (number 0) is
    // named by its quoted title, or "this puzzle" when the title is empty too.
    if (number > 0)
        return "puzzle " + std::to_string(number);
    return title.empty() ? std::string("this puzzle") : "\"" + title + "\"";
}

// The tail line after a truncated list. moreProblems(3, "puzzle 5") gives "… and 3 more problems
// in puzzle 5"; a count of 1 drops the plural s.
std::string moreProblems(long long count, const std::string& where)
{
    return "\u2026 and " + std::to_string(count) + " more problem" + (count == 1 ? "" : "s") + " in " + where;
}

// A folder entry counts as a source picture only with a .txt extension and a positive NNN at the
// start of its name. A file such as notes.txt in a source folder is passed over.
bool isSourceName(const fs::path& path)
{
    return path.extension() == ".txt" && numberFromFileName(path.filename().string()) > 0;
}

// Source files named on the command line, folders expanded to their NNN-slug.txt files. Each
// file is read within `limit`.
std::vector<SourcePuzzle> loadSources(const std::vector<std::string>& args, std::chrono::microseconds limit)
{
    // Works in two passes: first every argument is expanded to paths, then each path is read. A
    // bad folder is therefore reported before any file is parsed.
    std::vector<fs::path> files;
    for (const std::string& arg : args) {
        std::error_code ec;
        // Anything that is not a folder is taken as a file, whatever its name, including a path
        // that does not exist; its problem surfaces when it is read below. The error_code form
        // keeps is_directory from throwing.
        if (!fs::is_directory(arg, ec)) {
            files.emplace_back(arg);
            continue;
        }
        std::vector<fs::path> found;
        fs::directory_iterator entries(arg, ec);
        // The error_code forms of construction and increment end the loop on the first error
        // instead of throwing. The failure is raised just after the loop.
        for (; !ec && entries != fs::directory_iterator(); entries.increment(ec)) {
            std::error_code typeError;
            // An entry whose type cannot be determined counts as not a regular file. It is skipped
            // instead of ending the listing, since typeError is not consulted.
            if (entries->is_regular_file(typeError) && isSourceName(entries->path()))
                found.push_back(entries->path());
        }
        if (ec)
            throw Failure{arg + ": cannot be read: " + ec.message()};
        // A folder with no matching names is an error; it is not silently treated as contributing
        // nothing.
        if (found.empty())
            throw Failure{arg + ": is a folder without source pictures (NNN-slug.txt)"};
        // directory_iterator yields entries in no set order. Sorting gives each folder's files in
        // path order (001-a.txt before 010-b.txt), so output is the same on every run.
        std::sort(found.begin(), found.end());
        files.insert(files.end(), found.begin(), found.end());
    }
    std::vector<SourcePuzzle> puzzles;
    for (const fs::path& file : files) {
        std::string error;
        // A fresh deadline for each file: every file gets the full limit, counted from just before
        // its own read.
        const Deadline deadline(limit);
        auto puzzle = readSourceFile(file, error, deadline.stop());
        if (!puzzle)
            throw Failure{error + (deadline.passed() ? " (" + deadline.limitText() + ")" : "")};
        puzzles.push_back(std::move(*puzzle));
    }
    return puzzles;
}

// Problems with the numbering of a set of sources: each number once, and 1..N without gaps when
// `complete` (a whole collection).
std::vector<std::string> numberingProblems(const std::vector<SourcePuzzle>& puzzles, bool complete)
{
    // Problems are returned, not thrown, so callers can list them together with each puzzle's own
    // problems.
    std::vector<std::string> problems;
    std::map<int, std::string> byNumber;
    for (const SourcePuzzle& p : puzzles) {
        // A file name without NNN is a problem only for a whole collection. For a looser check it
        // is just an unnumbered picture.
        if (p.number == 0) {
            if (complete)
                problems.push_back(p.name + ": the file name does not start with a number NNN-");
            continue;
        }
        // The map keeps the first file seen with each number, so a duplicate's message names that
        // earlier file.
        auto [it, fresh] = byNumber.emplace(p.number, p.name);
        if (!fresh)
            problems.push_back(p.name + ": number " + std::to_string(p.number) + " is also used by " +
                               it->second);
    }
    // Checks 1..N, where N counts every puzzle including unnumbered and duplicate ones. Numbers 1,
    // 2, 4 report puzzle 3 missing, and numbers 1, 1, 2 do as well, since N is 3.
    if (complete)
        for (int n = 1; n <= static_cast<int>(puzzles.size()); ++n)
            if (!byNumber.count(n)) {
                problems.push_back("puzzle " + std::to_string(n) +
                                   " is missing: numbers must run from 1 to " +
                                   std::to_string(puzzles.size()) + " without gaps");
                // Only the first gap is reported. Numbers 5 and 6 yield just "puzzle 1 is
                // missing", not a line per absent number.
                break;
            }
    return problems;
}

// Rows come first: sizeText(15, 20) is "15x20", the same form generate takes with --size.
std::string sizeText(int rows, int cols)
{
    return std::to_string(rows) + "x" + std::to_string(cols);
}

// These widths must match those in printReport for the columns to line up. " No" padded to five
// matches the right-aligned number of width 3 plus two spaces.
void printReportHeader(std::ostream& out)
{
    out << std::left << std::setw(5) << " No" << std::setw(8) << "Size" << std::setw(9) << "Colours"
        << std::setw(10) << "Runs" << std::setw(22) << "Verdict" << std::right << std::setw(7) << "Passes"
        << std::setw(8) << "Solves" << std::setw(11) << "Difficulty"
        << "  Title\n";
}

void printReport(std::ostream& out, const PuzzleReport& r)
{
    // An unnumbered puzzle shows "-" in the number column.
    const std::string number = r.number > 0 ? std::to_string(r.number) : "-";
    const std::string colours = r.colour ? std::to_string(r.inks) + " inks" : "b/w";
    // The runs column shows the most runs in one line, then the total, e.g. "7/212".
    const std::string runs = std::to_string(r.maxRuns) + "/" + std::to_string(r.totalRuns);
    // The verdict column reads "not solved" when the report records no solving; the field widths
    // mirror the header.
    out << std::right << std::setw(3) << number << "  " << std::left << std::setw(8)
        << sizeText(r.rows, r.cols) << std::setw(9) << colours << std::setw(10) << runs << std::setw(22)
        << (r.solved ? solver::verdictName(r.verdict) : "not solved") << std::right << std::setw(7)
        << r.stats.linePasses << std::setw(8) << r.stats.lineSolves << std::setw(11) << r.difficulty << "  "
        << (r.title.empty() ? "-" : r.title) << "\n";
    // Each problem follows its puzzle's line, indented and marked with "!".
    for (const std::string& problem : r.problems)
        out << "     ! " << problem << "\n";
    // unlisted counts the problems the report left out of its list; they appear only as this
    // count.
    if (r.unlisted > 0)
        out << "     ! " << moreProblems(r.unlisted, puzzleName(r.number, r.title)) << "\n";
}

// Only the time bounds the search, counted from this call; `also` (when given) may end the work
// sooner.
solver::Limits checkLimits(std::chrono::microseconds limit, const std::function<bool()>& also = {})
{
    // With conflicts unlimited, the stop test is the only bound on the search.
    solver::Limits limits;
    limits.conflicts = solver::Limits::Unlimited;
    // The Deadline is made when checkLimits runs, so a puzzle's clock starts when its limits are
    // built; callers build them inside the checkPicture call. The lambda captures copies of the
    // stop function and of also, so it stays usable after this call returns.
    limits.stop = [stop = Deadline(limit).stop(), also] { return stop() || (also && also()); };
    return limits;
}

PuzzleReport checkSource(const SourcePuzzle& p, std::chrono::microseconds limit)
{
    // A source picture gives the report its number and title. Collection puzzles in commandCheck
    // have no title and pass "".
    return checkPicture(p.picture, p.number, p.title, checkLimits(limit));
}

// Lines of problems as printed: at most MaxListedProblems, then how many more.
std::vector<std::string> listed(const std::vector<std::string>& problems, const std::string& where)
{
    // With a limit of 10, 13 problems give the first 10 plus "… and 3 more problems in" where.
    // Lists of 10 or fewer come back unchanged.
    if (problems.size() <= MaxListedProblems)
        return problems;
    std::vector<std::string> out(problems.begin(), problems.begin() + MaxListedProblems);
    out.push_back(moreProblems(static_cast<long long>(problems.size() - MaxListedProblems), where));
    return out;
}

// Classifies a check argument. A folder or any .txt file is a source; anything else, such as
// Vemora.dat or a .non file, is read as a collection. A path that does not exist and does not end
// in .txt is read as a collection, and fails there.
bool isCollectionFile(const fs::path& path)
{
    return path.extension() != ".txt" && !fs::is_directory(path);
}

int commandCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                 const fs::path& programDir)
{
    // Works on a copy, because takeTimeLimit removes the flag from the vector it is given.
    std::vector<std::string> paths = args;
    const auto limit = takeTimeLimit(paths, "check", PuzzleTime);
    // With no paths left after the flag, the collection beside the program is checked.
    if (paths.empty())
        paths.push_back((programDir / CollectionFileName).string());

    std::vector<PuzzleReport> reports;
    std::vector<std::string> general;
    std::vector<std::string> sourceArgs;
    // Collections are read and checked at once, in argument order. Source arguments are gathered
    // and loaded together afterwards, so collection reports come first.
    for (const std::string& path : paths) {
        if (!isCollectionFile(path)) {
            sourceArgs.push_back(path);
            continue;
        }
        std::string error;
        // One deadline covers reading the whole collection file. Each of its puzzles then gets its
        // own full limit through checkLimits.
        const Deadline deadline(limit);
        auto puzzles = readCollection(path, error, deadline.stop());
        if (!puzzles)
            throw Failure{error + (deadline.passed() ? " (" + deadline.limitText() + ")" : "")};
        for (const PackedPuzzle& p : *puzzles)
            reports.push_back(checkPicture(p.picture, p.number, "", checkLimits(limit)));
    }
    if (!sourceArgs.empty()) {
        const auto sources = loadSources(sourceArgs, limit);
        // The numbering counts as a whole collection only when more than one source is loaded.
        // Checking one file never complains of a missing number, but two files must be 1 and 2.
        // Duplicates are reported in both cases.
        general = listed(numberingProblems(sources, sources.size() > 1), "the numbering");
        for (const SourcePuzzle& p : sources)
            reports.push_back(checkSource(p, limit));
    }
    // Arises when the collections named hold no puzzles and no sources were given.
    if (reports.empty())
        throw Failure{"no puzzles to check"};

    printReportHeader(out);
    int failing = 0, colour = 0;
    for (const PuzzleReport& r : reports) {
        printReport(out, r);
        // ok() decides failure, so a puzzle counts once however many problems it has.
        failing += r.ok() ? 0 : 1;
        colour += r.colour ? 1 : 0;
    }
    for (const std::string& problem : general)
        out << "! " << problem << "\n";
    // The summary splits all reports by colour. "Every rule holds" needs both no failing puzzle
    // and no numbering problem.
    out << reports.size() << " puzzles: " << colour << " in colour, " << reports.size() - colour
        << " black-and-white.";
    if (failing == 0 && general.empty()) {
        out << " Every rule holds.\n";
        return 0;
    }
    out << "\n";
    // Details go to standard output and this one-line summary to standard error; the exit code is
    // 1.
    err << "vemora-puzzles: check: " << failing << " of " << reports.size() << " puzzles break the rules"
        << (general.empty() ? "" : "; the numbering is wrong") << "\n";
    return 1;
}

int commandPack(std::vector<std::string> args, std::ostream& out, std::ostream& err)
{
    // The limit is taken first, so "--time-limit" and its value are never taken for source names.
    const auto limit = takeTimeLimit(args, "pack", PuzzleTime);
    std::vector<std::string> sources;
    std::string output;
    // Every argument other than -o and its value is a source. A later -o replaces an earlier one.
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o") {
            if (i + 1 >= args.size())
                throw Failure{"pack: -o needs a file name"};
            output = args[++i];
        } else {
            sources.push_back(args[i]);
        }
    }
    if (output.empty())
        throw Failure{"pack: name the collection to write with -o FILE"};
    if (sources.empty())
        throw Failure{"pack: name the source pictures (files or folders)"};

    // A source that cannot be read throws, ending pack before the numbering or any rule is
    // checked.
    auto puzzles = loadSources(sources, limit);
    const std::vector<std::string> numbering = numberingProblems(puzzles, true);
    // count holds the true total while problems holds only the listed lines, so the final message
    // can report more problems than it prints.
    long long count = static_cast<long long>(numbering.size());
    std::vector<std::string> problems = listed(numbering, "the numbering");
    // Sorting makes the packed order follow NNN. Once the numbering has no problems, the numbers
    // are exactly 1..N, each once, so the picture at index i is puzzle i + 1. Unnumbered pictures
    // (0) would sort first, but they already stop the packing.
    std::sort(puzzles.begin(), puzzles.end(),
              [](const SourcePuzzle& a, const SourcePuzzle& b) { return a.number < b.number; });
    for (const SourcePuzzle& p : puzzles) {
        // Every puzzle is checked even after problems appear, so one run lists them all.
        const PuzzleReport report = checkSource(p, limit);
        const std::string where = p.name + ": puzzle " + std::to_string(p.number) + ": ";
        for (const std::string& problem : report.problems)
            problems.push_back(where + problem);
        if (report.unlisted > 0)
            problems.push_back(p.name + ": " + moreProblems(report.unlisted, puzzleName(p.number, p.title)));
        count += report.problemCount();
    }
    // Any problem at all means nothing is written; the collection is built whole or not at all.
    if (!problems.empty()) {
        for (const std::string& problem : problems)
            err << "vemora-puzzles: pack: " << problem << "\n";
        err << "vemora-puzzles: pack: nothing written; " << count
            << (count == 1 ? " problem\n" : " problems\n");
        return 1;
    }
    // Only the pictures go into the collection; titles, authors and licences stay in the sources.
    std::vector<CellGrid> pictures;
    for (const SourcePuzzle& p : puzzles)
        pictures.push_back(p.picture);
    std::string error;
    const auto bytes = packCollection(pictures, error);
    if (!bytes)
        throw Failure{"pack: " + error};
    // The output is written through replaceFile only after packing succeeded.
    if (!replaceFile(output, *bytes))
        throw Failure{"pack: " + output + ": cannot be written"};
    out << "Packed " << pictures.size() << " puzzles into " << output << "\n";
    return 0;
}

void printClueLine(std::ostream& out, const solver::LineClue& clue)
{
    // A black run prints as its length alone; any other run adds its ink's character. Runs of 3
    // black and 2 of the ink shown as R print "3 2R". An empty clue prints nothing.
    bool first = true;
    for (const solver::ClueRun& run : clue) {
        out << (first ? "" : " ") << run.length;
        if (run.code != Cell::Black)
            out << cellChar(run.code);
        first = false;
    }
}

// Writes one JSON array per line, each run as [length, code]. Runs (3, a) and (1, b), then an
// empty line, give [[[3,a],[1,b]],[]]. The int cast prints the code as a number even when its type
// is a byte-sized integer.
void printJsonClues(std::ostream& out, const std::vector<solver::LineClue>& lines)
{
    out << "[";
    for (size_t i = 0; i < lines.size(); ++i) {
        out << (i ? "," : "") << "[";
        for (size_t j = 0; j < lines[i].size(); ++j)
            out << (j ? "," : "") << "[" << lines[i][j].length << "," << int(lines[i][j].code) << "]";
        out << "]";
    }
    out << "]";
}

int commandShow(const std::vector<std::string>& args, std::ostream& out, const fs::path& programDir)
{
    // Arguments may come in any order. The first bare argument is the number, and a second bare
    // one is refused.
    bool json = false;
    fs::path dat = programDir / CollectionFileName;
    std::string numberText;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--json") {
            json = true;
        } else if (args[i] == "--dat") {
            if (i + 1 >= args.size())
                throw Failure{"show: --dat needs a file name"};
            dat = args[++i];
        } else if (numberText.empty()) {
            numberText = args[i];
        } else {
            throw Failure{"show: unexpected argument \"" + args[i] + "\""};
        }
    }
    // At most 6 digits keep stoi well within int. "0" and "000" fail the < 1 test, while "007" is
    // accepted as 7.
    if (numberText.empty() || numberText.size() > 6 ||
        numberText.find_first_not_of("0123456789") != std::string::npos || std::stoi(numberText) < 1)
        throw Failure{"show: give the puzzle number, a whole number from 1"};
    const int number = std::stoi(numberText);

    std::string error;
    const auto puzzles = readCollection(dat, error);
    if (!puzzles)
        throw Failure{error};
    // Looks the puzzle up by its stored number, not by its position.
    const auto found = std::find_if(puzzles->begin(), puzzles->end(),
                                    [&](const PackedPuzzle& p) { return p.number == number; });
    if (found == puzzles->end())
        throw Failure{"show: there is no puzzle " + numberText + "; " + dat.string() + " holds " +
                      std::to_string(puzzles->size())};
    const CellGrid& picture = found->picture;
    // The clues are computed from the picture; none are stored.
    const solver::Clues clues = solver::cluesFromPicture(picture);
    bool colour = false;
    // The picture is indexed from 1 in both directions. The puzzle counts as colour when any cell
    // is neither black nor empty.
    for (int r = 1; r <= picture.rows(); ++r)
        for (int c = 1; c <= picture.cols(); ++c)
            colour = colour || !(picture(r, c) == Cell::Black || isEmptyCode(picture(r, c)));

    if (json) {
        out << "{\"number\":" << number << ",\"rows\":" << picture.rows() << ",\"cols\":" << picture.cols()
            << ",\"colour\":" << (colour ? "true" : "false") << ",\"picture\":[";
        // Each picture row becomes one JSON string of digits. Every empty code is written as
        // Cell::Blank, so all empty cells show the same digit.
        for (int r = 1; r <= picture.rows(); ++r) {
            out << (r > 1 ? "," : "") << "\"";
            for (int c = 1; c <= picture.cols(); ++c)
                out << char('0' + (isEmptyCode(picture(r, c)) ? Cell::Blank : picture(r, c)));
            out << "\"";
        }
        out << "],\"row_clues\":";
        printJsonClues(out, clues.rowClues);
        out << ",\"col_clues\":";
        printJsonClues(out, clues.colClues);
        out << "}\n";
        return 0;
    }

    out << "Puzzle " << number << ": " << picture.rows() << " rows, " << picture.cols() << " columns, "
        << (colour ? "colour" : "black and white") << "\n\n";
    for (int r = 1; r <= picture.rows(); ++r) {
        for (int c = 1; c <= picture.cols(); ++c)
            out << cellChar(picture(r, c));
        out << "\n";
    }
    out << "\nRow clues (left to right):\n";
    // Clue vectors are indexed from 0, unlike the picture; the printed labels count from 1.
    for (int r = 0; r < clues.rows; ++r) {
        out << std::setw(4) << r + 1 << ": ";
        printClueLine(out, clues.rowClues[r]);
        out << "\n";
    }
    out << "Column clues (top to bottom):\n";
    for (int c = 0; c < clues.cols; ++c) {
        out << std::setw(4) << c + 1 << ": ";
        printClueLine(out, clues.colClues[c]);
        out << "\n";
    }
    return 0;
}

// A .non puzzle read and parsed within `deadline`; nothing when the time ran out first.
std::optional<NonPuzzle> loadNon(const std::string& path, const Deadline& deadline)
{
    // The file is read without the deadline; only the parse is given the stop test.
    std::string error;
    auto puzzle = parseNon(readFile(path), path, error, deadline.stop());
    // A failed parse with the deadline passed counts as running out of time, whatever error the
    // parse set. The caller decides how to report it.
    if (!puzzle && deadline.passed())
        return std::nullopt;
    if (!puzzle)
        throw Failure{error};
    return puzzle;
}

// Wall time since start in milliseconds with three decimals, e.g. "1234.568 ms", followed by the
// deadline's limit text in parentheses.
std::string elapsedText(std::chrono::steady_clock::time_point start, const Deadline& deadline)
{
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", ms);
    return std::string(time) + " ms (" + deadline.limitText() + ")";
}

int commandSolve(std::vector<std::string> args, std::ostream& out, std::ostream& err)
{
    // A person waits for this answer: past the limit the verdict is "gave up", in whichever step
    // the work was, reading the file included.
    const auto limit = takeTimeLimit(args, "solve", SolveTime);
    // Once the limit flag is removed, exactly the file name must remain.
    if (args.size() != 1)
        throw Failure{"solve: give exactly one .non file"};
    // start and the deadline are set before reading, so both the limit and the reported time
    // include reading the file.
    const auto start = std::chrono::steady_clock::now();
    const Deadline deadline(limit);
    const auto puzzle = loadNon(args[0], deadline);
    // Running out of time while reading still prints a verdict of gave up and exits 0, as when a
    // search gives up.
    if (!puzzle) {
        out << "Verdict: " << solver::verdictName(solver::Verdict::GaveUp) << "\n"
            << "Problem: the time limit ran out while reading the file\n"
            << "Time: " << elapsedText(start, deadline) << "\n";
        return 0;
    }
    std::string error;
    // solvingInks fixes the ink set before the clues are built. Its failure is a real error and
    // exits 1.
    const auto inks = solvingInks(*puzzle, error);
    if (!inks)
        throw Failure{"solve: " + args[0] + ": " + error};
    const solver::Clues clues = nonClues(*puzzle, *inks);

    // Progress writes to err, leaving standard output to the answer. It is given start, so its
    // timing includes reading the file.
    Progress progress(err, "solve", start);
    solver::Limits limits;
    // The stop test is the deadline set before reading, so the search gets only what is left of
    // the limit.
    limits.conflicts = solver::Limits::Unlimited;
    limits.stop = deadline.stop();
    limits.progress = progress.hook();
    const solver::Result result = solver::solve(clues, limits);

    if (!puzzle->title.empty())
        out << "Title: " << puzzle->title << "\n";
    out << "Size: " << puzzle->height << " rows, " << puzzle->width << " columns\n";
    out << "Verdict: " << solver::verdictName(result.verdict) << "\n";
    if (!result.problem.empty())
        out << "Problem: " << result.problem << "\n";
    out << "Line passes: " << result.stats.linePasses << ", line solves: " << result.stats.lineSolves
        << ", decisions: " << result.stats.decisions << ", conflicts: " << result.stats.conflicts << "\n";
    out << "Time: " << elapsedText(start, deadline) << "\n";
    // When a solution exists it is printed, and for Multiple a second, different one too.
    // Otherwise, on gave up, the grid fixed by line logic so far is printed, with '?' for open
    // cells.
    if (result.solution.rows() > 0) {
        out << "\nSolution:\n" << nonPictureText(result.solution, *inks);
        if (result.verdict == solver::Verdict::Multiple)
            out << "\nAnother solution:\n" << nonPictureText(result.second, *inks);
    } else if (result.lineLogic.rows() > 0 && result.verdict == solver::Verdict::GaveUp) {
        out << "\nFixed by line logic ('?' open):\n" << nonPictureText(result.lineLogic, *inks);
    }
    // The goal is compared only when the file has one and a solution was found. An unreadable goal
    // is reported in the output rather than thrown, so the command still exits 0.
    if (!puzzle->goal.empty() && result.solution.rows() > 0) {
        const auto goal = nonGoal(*puzzle, *inks, error);
        out << "\nGoal: "
            << (!goal                      ? "unreadable (" + error + ")"
                : *goal == result.solution ? std::string("matches the solution")
                                           : std::string("differs from the solution"))
            << "\n";
    }
    // Every printed verdict leads to exit code 0.
    return 0;
}

int commandImport(std::vector<std::string> args, std::ostream& out, std::ostream& err)
{
    const auto limit = takeTimeLimit(args, "import", ImportTime);
    std::string input, output;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o") {
            if (i + 1 >= args.size())
                throw Failure{"import: -o needs a file name"};
            output = args[++i];
        } else if (input.empty()) {
            input = args[i];
        } else {
            throw Failure{"import: unexpected argument \"" + args[i] + "\""};
        }
    }
    if (input.empty())
        throw Failure{"import: give the .non file to import"};
    // refuse prefixes the input path and "refused:", so each reason reads as the rest of that
    // sentence.
    auto refuse = [&](const std::string& why) { return Failure{"import: " + input + ": refused: " + why}; };
    const auto start = std::chrono::steady_clock::now();
    const Deadline deadline(limit);
    const auto read = loadNon(input, deadline);
    // Unlike solve, a timeout while reading makes import fail with exit code 1.
    if (!read)
        throw refuse("the time limit of " + deadline.text() + " ran out while reading it");
    const NonPuzzle& puzzle = *read;

    // The licence is checked first, so an unlicensed puzzle is refused for that reason alone.
    if (puzzle.license.empty())
        throw refuse("it names no licence; only freely licensed puzzles can join the collection");
    // The size is checked against the collection's bounds before inks or any solving.
    if (puzzle.height > MaxRows || puzzle.width > MaxCols)
        throw refuse("size " + sizeText(puzzle.height, puzzle.width) + " exceeds " +
                     sizeText(MaxRows, MaxCols));
    std::string error;
    // Here the ink set comes from collectionInks, where solve uses solvingInks; its error becomes
    // the reason for refusal.
    const auto inks = collectionInks(puzzle, error);
    if (!inks)
        throw refuse(error);
    const solver::Clues clues = nonClues(puzzle, *inks);

    CellGrid picture;
    // With a goal, the goal becomes the picture, provided it reproduces the clues; without one,
    // the solver has to find the picture.
    if (!puzzle.goal.empty()) {
        const auto goal = nonGoal(puzzle, *inks, error);
        if (!goal)
            throw refuse(error);
        // The clues rebuilt from the goal must equal the file's clues exactly, so a goal that
        // differs in any run is refused.
        if (!(solver::cluesFromPicture(*goal) == clues))
            throw refuse("its goal does not match its clues");
        picture = *goal;
    } else {
        Progress progress(err, "import", start);
        solver::Limits limits;
        limits.conflicts = solver::Limits::Unlimited;
        limits.stop = deadline.stop();
        limits.progress = progress.hook();
        const solver::Result result = solver::solve(clues, limits);
        // A search that gave up is reported with the solver's own problem when it gave one, or
        // "its budget ran out" otherwise, plus the limit text.
        if (result.verdict == solver::Verdict::GaveUp)
            throw refuse("it has no goal, and the solver gave up on its clues: " +
                         (result.problem.empty() ? std::string("its budget ran out") : result.problem) +
                         " (" + deadline.limitText() + ")");
        // Only LineSolvable and NeedsSearch are accepted. Any other verdict, such as Multiple, is
        // refused by name.
        if (result.verdict != solver::Verdict::LineSolvable && result.verdict != solver::Verdict::NeedsSearch)
            throw refuse(std::string("it has no goal and its clues give ") +
                         solver::verdictName(result.verdict));
        picture = result.solution;
    }
    // The final rule check runs under the shorter of PuzzleTime and the import limit, counted from
    // now, and also stops when import's own deadline passes. With --time-limit 0 it gets 3 s; with
    // --time-limit 1 it gets at most 1 s.
    const PuzzleReport report =
        checkPicture(picture, 0, puzzle.title, checkLimits(shorter(PuzzleTime, limit), deadline.stop()));
    // Only the listed problems are joined into the "; "-separated reason.
    if (!report.ok()) {
        std::string why;
        for (const std::string& problem : report.problems)
            why += (why.empty() ? "" : "; ") + problem;
        throw refuse(why);
    }

    SourcePuzzle source;
    // The title falls back to the file name without its extension: "cat.non" gives "cat".
    source.title = puzzle.title.empty() ? fs::path(input).stem().string() : puzzle.title;
    source.author = !puzzle.by.empty() ? puzzle.by : !puzzle.copyright.empty() ? puzzle.copyright : "unknown";
    source.licence = puzzle.license;
    source.source = fs::path(input).filename().string();
    if (!puzzle.copyright.empty())
        source.source += " (" + puzzle.copyright + ")";
    source.picture = picture;
    const std::string text = sourceText(source);
    // Without -o the source text goes to standard output with no other line, so it can be
    // redirected as it is.
    if (output.empty()) {
        out << text;
        return 0;
    }
    if (!replaceFile(output, text))
        throw Failure{"import: " + output + ": cannot be written"};
    out << "Imported " << input << " as " << output << "\n";
    return 0;
}

// A whole number of at most `digits` digits, or nothing.
std::optional<uint64_t> wholeNumber(const std::string& text, size_t digits)
{
    // wholeNumber("15", 3) gives 15. "1000" with 3 digits, "", "+5" and "1.5" give nothing.
    if (text.empty() || text.size() > digits || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    uint64_t value = 0;
    for (const char c : text) {
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        // Tests, before multiplying, that value × 10 + digit stays within uint64. With 20 digits
        // allowed, "18446744073709551615" passes and "18446744073709551616" gives nothing.
        if (value > (UINT64_MAX - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

solver::GeneratorOptions generateOptions(const std::vector<std::string>& args, std::string& output,
                                         bool& seeded)
{
    solver::GeneratorOptions options;
    bool sized = false;
    // seeded tells the caller whether --seed was given, so it can pick a seed from the clock
    // otherwise.
    seeded = false;
    const std::string sides =
        std::to_string(solver::MinGeneratedSide) + " to " + std::to_string(solver::MaxGeneratedSide);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Every option takes a value, so arguments come in pairs. An unknown word, or a flag with
        // nothing after it, is refused.
        if (arg != "--size" && arg != "--inks" && arg != "--difficulty" && arg != "--seed" && arg != "-o")
            throw Failure{"generate: unexpected argument \"" + arg + "\""};
        if (i + 1 >= args.size())
            throw Failure{"generate: " + arg + " needs a value"};
        const std::string& value = args[++i];
        if (arg == "--size") {
            // 'x' or 'X' separates the sides, each at most 3 digits. "15x20" and "15X20" pass;
            // "15*20" and "x20" are refused. The allowed range is judged later by
            // generatorProblem.
            const auto x = value.find_first_of("xX");
            const auto rows = x == std::string::npos ? std::nullopt : wholeNumber(value.substr(0, x), 3);
            const auto cols = x == std::string::npos ? std::nullopt : wholeNumber(value.substr(x + 1), 3);
            if (!rows || !cols)
                throw Failure{"generate: --size \"" + value + "\" is not ROWSxCOLS, such as 15x20"};
            options.rows = static_cast<int>(*rows);
            options.cols = static_cast<int>(*cols);
            sized = true;
        } else if (arg == "--inks") {
            const auto inks = wholeNumber(value, 2);
            // Refuses 0, and anything above MaxGeneratedInks.
            if (!inks || *inks < 1 || *inks > static_cast<uint64_t>(solver::MaxGeneratedInks))
                throw Failure{"generate: --inks \"" + value + "\" is not a number of inks from 1 to " +
                              std::to_string(solver::MaxGeneratedInks)};
            options.inks = static_cast<int>(*inks);
        } else if (arg == "--difficulty") {
            if (value != "line" && value != "deep")
                throw Failure{"generate: --difficulty \"" + value + "\" is neither line nor deep"};
            options.difficulty = value == "deep" ? solver::Difficulty::Deep : solver::Difficulty::Line;
        } else if (arg == "--seed") {
            // Twenty digits cover every uint64 value, and wholeNumber's overflow test refuses
            // anything past UINT64_MAX.
            const auto seed = wholeNumber(value, 20);
            if (!seed)
                throw Failure{"generate: --seed \"" + value + "\" is not a whole number from 0 to " +
                              std::to_string(UINT64_MAX)};
            options.seed = *seed;
            seeded = true;
        } else {
            output = value;
        }
    }
    // The size is required; every other option keeps its GeneratorOptions default.
    if (!sized)
        throw Failure{"generate: give the size with --size ROWSxCOLS (" + sides + " each)"};
    // generatorProblem judges the options as a whole before any generating. An empty string means
    // they are acceptable.
    const std::string problem = solver::generatorProblem(options);
    if (!problem.empty())
        throw Failure{"generate: " + problem};
    // The output name is checked last, so option errors are reported first.
    if (output.empty())
        throw Failure{"generate: name the file to write with -o FILE (.non, or .txt for a source picture)"};
    return options;
}

int commandGenerate(const std::vector<std::string>& args, std::ostream& out)
{
    std::string output;
    bool seeded = false;
    solver::GeneratorOptions options = generateOptions(args, output, seeded);
    // Without --seed, the clock's tick count becomes the seed. It is printed below, so the same
    // puzzle can be made again with --seed.
    if (!seeded)
        options.seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());

    // The seed is named in the failure, so the failing run can be repeated exactly.
    const solver::Generated puzzle = solver::generate(options);
    if (!puzzle.ok())
        throw Failure{"generate: seed " + std::to_string(options.seed) + ": " + puzzle.problem};

    const std::string size = sizeText(options.rows, options.cols);
    const std::string inks = options.inks == 1 ? "black and white" : std::to_string(options.inks) + " inks";
    const std::string difficulty = options.difficulty == solver::Difficulty::Deep ? "deep" : "line";
    const std::string title = "Random " + size;
    const std::string by = "vemora-puzzles generate";
    const std::string licence = "CC0-1.0";
    std::string text;
    // The extension decides the format. ".txt" writes a source picture that records the seed and
    // options in its source field; any other name writes a .non puzzle.
    if (fs::path(output).extension() == ".txt") {
        SourcePuzzle source;
        source.title = title;
        source.author = by;
        source.licence = licence;
        source.source = "seed " + std::to_string(options.seed) + ", " + inks + ", difficulty " + difficulty;
        source.picture = puzzle.picture;
        text = sourceText(source);
    } else {
        text = nonText(puzzle.picture, title, by, licence);
    }
    // The file is written only after generation succeeded.
    if (!replaceFile(output, text))
        throw Failure{"generate: " + output + ": cannot be written"};
    const solver::Stats& stats = puzzle.proof.stats;
    out << "Seed: " << options.seed << "\n"
        << "Wrote a " << size << " " << inks << " puzzle to " << output << "\n"
        << "Proof: " << solver::verdictName(puzzle.proof.verdict) << " (line passes " << stats.linePasses
        << ", decisions " << stats.decisions << ", conflicts " << stats.conflicts << ")\n";
    return 0;
}

// A stored password is hashed when it has the Argon2id form the game writes.
bool looksHashed(const std::string& password)
{
    // True only when the text starts with "$argon2id$". rfind starting at position 0 tests the
    // prefix without searching the rest.
    return password.rfind("$argon2id$", 0) == 0;
}

// Why a results file cannot be read, in a user's terms.
std::string unreadable(const fs::path& path)
{
    std::error_code ec;
    // With the error_code form, a path whose type cannot be read counts as not a folder and gets
    // the general message.
    if (fs::is_directory(path, ec))
        return path.string() + ": is a folder, not a file";
    return path.string() + ": cannot be read";
}

int commandRepair(const fs::path& path, std::ostream& out)
{
    // The rewrite hashes what an older version stored as typed, as the game's own rewrites do.
    const SodiumHasher hasher;
    // repairResults reports a status and the file it concerns. Every failing status throws below,
    // so only Clean and Repaired reach the output.
    const RepairResult repair = repairResults(path, std::chrono::seconds(5), &hasher);
    // Worked out before the switch, because both the WriteFailed and Repaired messages name the
    // damaged file.
    const std::string damaged = damagedFileFor(path).string();
    switch (repair.status) {
    case RepairStatus::Missing:
        throw Failure{"results: " + path.string() + ": no such file"};
    case RepairStatus::Unreadable:
        throw Failure{"results: " + unreadable(repair.file) + "; nothing changed"};
    case RepairStatus::LockFailed:
        throw Failure{"results: " + repair.file.string() +
                      ": cannot take the lock of the results file (a running game may be recording a "
                      "result, or the folder is read-only); nothing changed"};
    case RepairStatus::WriteFailed:
        // When the failed write was the results file itself, the message says it is unchanged and
        // that its damaged lines are in the damaged file too. A failed write to any other file
        // means nothing changed.
        if (repair.file == path)
            throw Failure{"results: " + path.string() +
                          ": cannot be written; it is as it was, and its damaged "
                          "lines are kept in " +
                          damaged + " as well"};
        throw Failure{"results: " + repair.file.string() + ": cannot be written; nothing changed"};
    case RepairStatus::Clean:
        out << "Nothing to repair in " << path.string() << "\n";
        break;
    case RepairStatus::Repaired:
        for (const MovedLine& line : repair.moved)
            out << "Moved " << (line.id.empty() ? std::string("a line") : line.id) << " (line "
                << line.lineNumber << ") to " << damaged << "\n";
        break;
    }
    // Both successful statuses exit with 0.
    return 0;
}

int commandResults(std::vector<std::string> args, std::ostream& out, std::ostream& err,
                   const fs::path& programDir)
{
    // --repair may appear anywhere; removing it leaves at most the one file name.
    const auto repair = std::find(args.begin(), args.end(), "--repair");
    const bool repairing = repair != args.end();
    if (repairing)
        args.erase(repair);
    if (args.size() > 1)
        throw Failure{"results: give at most one results file"};
    const fs::path path = args.empty() ? programDir / ResultsFileName : fs::path(args[0]);
    if (repairing)
        return commandRepair(path, out);

    std::string error;
    // Passes the largest std::uintmax_t as the third argument, where the other reads in this tool
    // use the default.
    const auto bytes = readInputFile(path, error, std::numeric_limits<std::uintmax_t>::max());
    if (!bytes)
        throw Failure{"results: " + error};
    LineReader lines(*bytes);
    std::string_view line;
    bool damaged = false;
    // Only lines containing "tolv" are treated as table lines; every other line is passed over
    // unchecked.
    while (lines.next(line)) {
        if (line.find("tolv") == std::string_view::npos)
            continue;
        const DecodedLine decoded = DecodeTop(line);
        if (!decoded.ok) {
            // A damaged line is named by its start: up to its first '|', at most 40 characters. A
            // line without '|' gives npos, so the min yields 40.
            out << line.substr(0, std::min<size_t>(line.find('|'), 40)) << ": damaged\n";
            damaged = true;
            continue;
        }
        out << decoded.id << "\n";
        for (size_t i = 0; i < decoded.entries.size(); ++i) {
            const Entry& e = decoded.entries[i];
            // Places are numbered from 1. Each shows the name as displayName gives it, the stored
            // time, and whether the password looks hashed.
            out << "  " << std::setw(2) << i + 1 << ". " << displayName(e.name) << "  " << e.time
                << "  password " << (looksHashed(e.password) ? "hashed" : "plain") << "\n";
        }
    }
    // Damaged lines make the exit code 1, with a hint on standard error to run --repair.
    if (damaged)
        err << "vemora-puzzles: results: " << path.string()
            << " has damaged table lines; \"vemora-puzzles results --repair\" moves them aside\n";
    return damaged ? 1 : 0;
}

} // namespace

int runTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
            const fs::path& programDir)
{
    // Exit code 2 marks a missing or unknown command; 1 marks a failure inside a command.
    if (args.empty()) {
        err << "vemora-puzzles: no command given; try vemora-puzzles --help\n";
        return 2;
    }
    const std::string& command = args[0];
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    // --help anywhere after the command prints the usage instead of running the command.
    const bool wantsHelp = std::find(rest.begin(), rest.end(), "--help") != rest.end();
    if (command == "help" || command == "--help" || command == "-h" || wantsHelp) {
        out << Usage;
        return 0;
    }
    // Each command receives the arguments without the command word.
    try {
        if (command == "pack")
            return commandPack(rest, out, err);
        if (command == "check")
            return commandCheck(rest, out, err, programDir);
        if (command == "show")
            return commandShow(rest, out, programDir);
        if (command == "solve")
            return commandSolve(rest, out, err);
        if (command == "import")
            return commandImport(rest, out, err);
        if (command == "generate")
            return commandGenerate(rest, out);
        if (command == "results")
            return commandResults(rest, out, err, programDir);
        err << "vemora-puzzles: unknown command \"" << command << "\"; try vemora-puzzles --help\n";
        return 2;
    } catch (const Failure& failure) {
        // Every Failure thrown by a command ends here as one line on standard error.
        err << "vemora-puzzles: " << failure.message << "\n";
        return 1;
    } catch (const std::exception& e) {
        // Other standard exceptions from library calls, such as std::bad_alloc or a
        // filesystem_error from a filesystem call without an error_code, end the command the same
        // way instead of escaping runTool.
        err << "vemora-puzzles: " << e.what() << "\n";
        return 1;
    }
}

} // namespace vemora::tools
