// Repairing a results file: damaged table lines move to Vemora.res.damaged, nothing else changes,
// nothing is lost, and the game takes results for those puzzles and ranks everyone again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ToolFixture.h"
#include "results/FileReplace.h"
#include "results/Repair.h"
#include "results/Results.h"
#include "results/ResultsFormat.h"

using namespace vemora;
namespace fs = std::filesystem;

namespace {

// A table line as the game writes it, without its line end.
std::string tableLine(const std::string& id, const std::string& name, const std::string& time)
{
    // Fills only the first slot. The stored password starts with "$argon2id$", which the marking
    // hasher further down counts as already hashed.
    ResultsTable table;
    table.slot[0] = Entry{name, "$argon2id$v=19$m=8,t=1,p=1$c2FsdA$aGFzaA", time};
    return encodeTableLine(table, id);
}

// Ann and Bob are whole, decodable table lines for puzzles 1 and 2, given without line ends so
// each case can choose its own.
const std::string Ann = tableLine("tolv1", "Ann", "3:05");
const std::string Bob = tableLine("tolv2", "Bob", "1:10");
// The scrambled part cut short, as a crash in an old copy of the game could leave it.
const std::string Cut = tableLine("tolv3", "Cat", "2:00").substr(0, 40);
// Starts with the word and has a bar, but does not decode, so the split treats it as damaged. The
// ids check below shows its id is read as "tolv12", the text before the bar.
const std::string Junk = "tolv12|nothing the game wrote";

// Binary mode keeps CR LF and bare LF line ends exactly as they are on disk, so comparisons see
// the real bytes.
std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Each test gets a new folder, and the results file is placed inside it under the game's file
// name.
class resultsRepair : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = test::freshTestFolder("vemora-repair-");
        results = dir / ResultsFileName;
    }
    // Removing the whole folder also removes any damaged-lines file or folder a test created.
    void TearDown() override { fs::remove_all(dir); }

    void write(const fs::path& path, const std::string& text)
    {
        // Binary mode writes "\r\n" and "\n" as given, with no translation of line ends.
        std::ofstream(path, std::ios::binary) << text;
    }

    fs::path dir, results;
};

} // namespace

// splitDamagedLines works on text alone. For every case, kept plus moved accounts for every input
// line, and line numbers count from 1, blank lines included.
TEST(resultsRepairSplit, MovesDamagedTableLinesOnlyAndKeepsEveryByte)
{
    struct Case {
        const char* what;
        std::string text, kept, moved;
        std::vector<size_t> lines;
    };
    const Case cases[] = {
        {"a clean file", Ann + "\r\n" + Bob + "\r\n", Ann + "\r\n" + Bob + "\r\n", "", {}},
        {"damaged lines among good ones",
         Ann + "\r\n" + Cut + "\r\n" + Bob + "\r\n" + Junk + "\r\n",
         Ann + "\r\n" + Bob + "\r\n",
         Cut + "\r\n" + Junk + "\r\n",
         {2, 4}},
        {"LF line ends and a last line without one",
         Cut + "\n" + Ann + "\n" + Junk,
         Ann + "\n",
         Cut + "\n" + Junk + "\r\n",
         {1, 3}},
        // Lines without the word stay; with it, the overall ranking reads them as tables.
        {"lines holding the word that do not decode",
         "note\r\n\r\ntolvx|abc\r\n|tolv1\r\n" + Ann,
         "note\r\n\r\n" + Ann,
         "tolvx|abc\r\n|tolv1\r\n",
         {3, 4}},
        {"a table line without a bar",
         "tolv4 lost its bar\r\n" + Cut + "\r\n",
         "",
         "tolv4 lost its bar\r\n" + Cut + "\r\n",
         {1, 2}},
        {"an empty file", "", "", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DamagedSplit split = splitDamagedLines(c.text);
        EXPECT_EQ(split.kept, c.kept);
        EXPECT_EQ(split.moved, c.moved);
        std::vector<size_t> lines;
        for (const MovedLine& line : split.lines)
            lines.push_back(line.lineNumber);
        EXPECT_EQ(lines, c.lines);
    }
    // Cut was cut after 40 characters yet still yields its id "tolv3", because the id is read from
    // the text before the bar.
    const DamagedSplit ids = splitDamagedLines(Cut + "\r\n" + Junk + "\r\n");
    ASSERT_EQ(ids.lines.size(), 2u);
    EXPECT_EQ(ids.lines[0].id, "tolv3");
    EXPECT_EQ(ids.lines[1].id, "tolv12");
}

// Before the repair, table 3 reads as Damaged and the overall ranking fails. After it, table 3 has
// no results, table 1 loads, and the ranking lists both remaining players.
TEST_F(resultsRepair, MovesDamagedLinesAsideAndTheGameTakesResultsAgain)
{
    write(results, Ann + "\r\n" + Cut + "\r\n" + Bob + "\r\n");
    ASSERT_EQ(readTable(results, 3).status, TableStatus::Damaged);
    ASSERT_FALSE(overallRanking(results).ok);

    const RepairResult repair = repairResults(results);
    ASSERT_EQ(repair.status, RepairStatus::Repaired);
    ASSERT_EQ(repair.moved.size(), 1u);
    EXPECT_EQ(repair.moved[0].lineNumber, 2u);
    EXPECT_EQ(repair.moved[0].id, "tolv3");
    EXPECT_EQ(readAll(results), Ann + "\r\n" + Bob + "\r\n");
    EXPECT_EQ(readAll(dir / "Vemora.res.damaged"), Cut + "\r\n");

    EXPECT_EQ(readTable(results, 3).status, TableStatus::NoResults);
    EXPECT_EQ(readTable(results, 1).status, TableStatus::Loaded);
    const Ranking ranking = overallRanking(results);
    EXPECT_TRUE(ranking.ok);
    EXPECT_EQ(ranking.players.size(), 2u);

    // Once repaired, there is nothing more to move.
    EXPECT_EQ(repairResults(results).status, RepairStatus::Clean);
    // A run with nothing to move leaves the earlier damaged lines untouched.
    EXPECT_EQ(readAll(dir / "Vemora.res.damaged"), Cut + "\r\n");
}

// Both earlier files are tried: one ending in "\r\n" and one ending without a line end.
TEST_F(resultsRepair, AppendsToTheDamagedLinesOfEarlierRepairs)
{
    const fs::path damaged = dir / "Vemora.res.damaged";
    const std::pair<const char*, std::string> earlier[] = {
        {"ending with a line end", "an earlier line\r\n"},
        {"ending without one", "an earlier line"},
    };
    for (const auto& [what, text] : earlier) {
        SCOPED_TRACE(what);
        write(damaged, text);
        write(results, Junk + "\r\n" + Ann + "\r\n");
        ASSERT_EQ(repairResults(results).status, RepairStatus::Repaired);
        // When the earlier text has no final line end, "\r\n" is added before the new line, so the
        // old line and Junk never join.
        EXPECT_EQ(readAll(damaged), "an earlier line\r\n" + Junk + "\r\n");
        EXPECT_EQ(readAll(results), Ann + "\r\n");
    }
}

// A repair is a rewrite: it leaves no password as an older version stored it, typed.
TEST_F(resultsRepair, HashesPasswordsStoredAsTyped)
{
    // Hashing prefixes "#". A stored value counts as hashed if it starts with "#" or "$argon2id$".
    // Verify drops the first character and compares. This makes the rewritten password readable in
    // the expectation.
    class Marking : public PasswordHasher {
    public:
        std::string hash(std::string_view plain) const override { return "#" + std::string(plain); }
        bool isHashed(std::string_view stored) const override
        {
            return stored.starts_with("#") || stored.starts_with("$argon2id$");
        }
        bool verify(std::string_view stored, std::string_view typed) const override
        {
            return stored.substr(1) == typed;
        }
    } hasher;
    ResultsTable plain;
    // The stored password is the plain text " typed ", spaces included. The expected "#typed"
    // shows the surrounding spaces are not passed to the hasher.
    plain.slot[0] = Entry{"Eve", " typed ", "1:00"};
    const std::string old = encodeTableLine(plain, "tolv5");
    // Eve's line ends in a bare LF. Junk makes the repair rewrite the file, and Ann's password is
    // already hashed.
    write(results, old + "\n" + Junk + "\r\n" + Ann + "\r\n");
    // The second argument bounds the wait for the lock, as the locked case below shows with 50 ms.
    ASSERT_EQ(repairResults(results, std::chrono::seconds(5), &hasher).status, RepairStatus::Repaired);
    const std::string kept = readAll(results);
    const size_t lf = kept.find('\n');
    ASSERT_NE(lf, std::string::npos);
    EXPECT_NE(kept[lf - 1], '\r'); // its own line end stays
    // Only the first line, up to its LF, is decoded, to read Eve's entry back.
    const DecodedLine line = DecodeTop(kept.substr(0, lf));
    ASSERT_TRUE(line.ok);
    EXPECT_EQ(line.entries.at(0), (Entry{"Eve", "#typed", "1:00"}));
    EXPECT_EQ(kept.substr(lf + 1), Ann + "\r\n");
    EXPECT_EQ(readAll(dir / "Vemora.res.damaged"), Junk + "\r\n");
}

TEST_F(resultsRepair, ChangesNothingWhenAFileCannotBeHad)
{
    const std::string text = Ann + "\r\n" + Cut + "\r\n";
    // Nothing has been written yet, so the results file does not exist.
    EXPECT_EQ(repairResults(results).status, RepairStatus::Missing);

    fs::create_directories(dir / "folder");
    // A folder at the results path gives Unreadable, and the result names that path.
    const RepairResult folder = repairResults(dir / "folder");
    EXPECT_EQ(folder.status, RepairStatus::Unreadable);
    EXPECT_EQ(folder.file, dir / "folder");

    // Another copy of the game is recording a result.
    write(results, text);
    {
        // The test holds the results lock itself. The repair gives up after 50 ms and names the
        // lock file, not the results file.
        FileLock held(lockFileFor(results));
        ASSERT_TRUE(held.acquire(std::chrono::milliseconds(0)));
        const RepairResult locked = repairResults(results, std::chrono::milliseconds(50));
        EXPECT_EQ(locked.status, RepairStatus::LockFailed);
        EXPECT_EQ(locked.file, lockFileFor(results));
    }
    // The lock was released at the end of the block, and the results are byte for byte as written.
    EXPECT_EQ(readAll(results), text);

    // The damaged lines have nowhere to go.
    fs::create_directories(dir / "Vemora.res.damaged");
    // With a folder where the damaged lines would be written, the repair fails naming that path,
    // and the results file is not changed.
    const RepairResult blocked = repairResults(results);
    EXPECT_EQ(blocked.status, RepairStatus::Unreadable);
    EXPECT_EQ(blocked.file, dir / "Vemora.res.damaged");
    EXPECT_EQ(readAll(results), text);
}

// Drives the repair through the tool's command line: the help text, the default file, a clean run,
// a stray line and a held lock.
TEST_F(resultsRepair, TheToolSaysWhatItMoved)
{
    const std::string damaged = (dir / "Vemora.res.damaged").string();
    write(results, Cut + "\r\n" + Ann + "\r\n" + Junk + "\r\n");
    EXPECT_NE(test::runToolWith({"--help"}, dir).out.find("  results --repair [FILE]\n"), std::string::npos);

    // Without a file, the results beside the program.
    const test::ToolOutcome repaired = test::runToolWith({"results", "--repair"}, dir);
    EXPECT_EQ(repaired.status, 0) << repaired.err;
    EXPECT_EQ(repaired.out,
              "Moved tolv3 (line 1) to " + damaged + "\nMoved tolv12 (line 3) to " + damaged + "\n");
    EXPECT_EQ(repaired.err, "");

    // A second run names the file it checked and moves nothing.
    const test::ToolOutcome clean = test::runToolWith({"results", "--repair", results.string()}, dir);
    EXPECT_EQ(clean.status, 0);
    EXPECT_EQ(clean.out, "Nothing to repair in " + results.string() + "\n");

    // Listing the tables no longer finds a damaged one.
    const test::ToolOutcome listed = test::runToolWith({"results", results.string()}, dir);
    EXPECT_EQ(listed.status, 0);
    // Only Ann's table remains, and its password is shown as hashed.
    EXPECT_EQ(listed.out, "tolv1\n   1. Ann  3:05  password hashed\n");

    // A line that holds "tolv" without being a table line blocks the ranking as well: it goes too.
    write(results, Ann + "\r\nnote on tolv1\r\n");
    const test::ToolOutcome stray = test::runToolWith({"results", "--repair", results.string()}, dir);
    EXPECT_EQ(stray.status, 0);
    // A line with no id is reported as "a line", along with its number.
    EXPECT_EQ(stray.out, "Moved a line (line 2) to " + damaged + "\n");
    EXPECT_EQ(stray.err, "");
    EXPECT_TRUE(overallRanking(results).ok);

    // The lock is held for the rest of the test. The file written next is read by a repair that
    // cannot take the lock, so it exits with status 1, prints nothing on standard output, and
    // explains on standard error.
    FileLock held(lockFileFor(results));
    ASSERT_TRUE(held.acquire(std::chrono::milliseconds(0)));
    write(results, Junk + "\r\n");
    const test::ToolOutcome locked = test::runToolWith({"results", "--repair", results.string()}, dir);
    EXPECT_EQ(locked.status, 1);
    EXPECT_EQ(locked.out, "");
    EXPECT_EQ(locked.err, "vemora-puzzles: results: " + lockFileFor(results).string() +
                              ": cannot take the lock of the results file (a running game may be recording a "
                              "result, or the folder is read-only); nothing changed\n");
}
