// Recording through a results session: the table re-read under the lock, two copies recording at
// once, every rewrite of its own temporary file, legacy passwords and names, failed hashes and
// very long times.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "ResultsFixture.h"
#include "data/PuzzleFiles.h"
#include "results/FileReplace.h"
#include "results/Results.h"
#include "state/GameRules.h"

using namespace vemora;
using namespace vemora::testing;

namespace {

SolveTime secondsTime(long long seconds)
{
    SolveTime time;
    time.minutes = static_cast<int>(seconds / 60);
    time.seconds = static_cast<int>(seconds % 60);
    time.elapsed = static_cast<double>(seconds);
    return time;
}

const auto Yes = [] { return true; };

using Session = ResultsFolder;

// Two copies of the game each record 50 players on one puzzle at the same moment: the file ends
// with the ten best of all hundred, every line whole.
TEST_F(Session, TwoCopiesRecordingAtOnceLoseNothing)
{
    const auto copy = [this](int first) {
        FakeHasher own; // each copy its own hasher, as each game its own
        ResultsSession session(results, own);
        for (int i = 0; i < 50; ++i) {
            const int player = first + 2 * i;
            // Times interleave between the copies; player 0 is the fastest.
            const SolveTime time = secondsTime(60 + player);
            ASSERT_NE(session.load(1), TableStatus::Damaged);
            if (!session.enters(time.elapsed))
                continue;
            const RecordOutcome outcome = session.record("p" + std::to_string(player), "pw", time, Yes);
            EXPECT_TRUE(outcome == RecordOutcome::Recorded || outcome == RecordOutcome::NoLongerEnters)
                << static_cast<int>(outcome);
        }
    };
    std::thread a(copy, 0);
    std::thread b(copy, 1);
    a.join();
    b.join();

    const std::vector<std::string> lines = fileLines(readFile(results));
    ASSERT_EQ(lines.size(), 1u);
    const DecodedLine line = DecodeTop(lines[0]);
    ASSERT_TRUE(line.ok);
    std::vector<std::string> names;
    for (const Entry& e : line.entries)
        names.push_back(e.name + " " + e.time);
    EXPECT_EQ(names, (std::vector<std::string>{"p0 1:00", "p1 1:01", "p2 1:02", "p3 1:03", "p4 1:04",
                                               "p5 1:05", "p6 1:06", "p7 1:07", "p8 1:08", "p9 1:09"}));
    EXPECT_TRUE(temporaries(dir).empty());
}

// What another copy wrote after this one showed its table is placed into, not over.
TEST_F(Session, RecordingPlacesIntoWhatTheFileHoldsNow)
{
    const std::string other = tableLine("tolv2", {{"Zed", "#z", "9:00"}});
    {
        SCOPED_TRACE("another copy added a player meanwhile");
        writeFile(results, other + "\r\n");
        ResultsSession session(results, hasher);
        ASSERT_EQ(session.load(1), TableStatus::NoResults);
        ASSERT_TRUE(SaveTop(results, tableOf({{"Bob", "#b", "2:00"}}), "tolv1", hasher).ok);
        EXPECT_EQ(session.record("Ann", "pw", secondsTime(90), Yes), RecordOutcome::Recorded);
        const TableRead read = readTable(results, 1);
        ASSERT_EQ(read.status, TableStatus::Loaded);
        EXPECT_EQ(read.table.slot[0].name, "Ann");
        EXPECT_EQ(read.table.slot[1].name, "Bob");
        EXPECT_EQ(session.table(), read.table);
        EXPECT_EQ(fileLines(readFile(results))[0], other);
    }
    {
        SCOPED_TRACE("another copy filled the table with faster times meanwhile");
        writeFile(results, "");
        ResultsSession session(results, hasher);
        ASSERT_EQ(session.load(1), TableStatus::NoResults);
        std::vector<Entry> fast;
        for (int i = 0; i < TablePlaces; ++i)
            fast.push_back({"f" + std::to_string(i), "#f", "0:1" + std::to_string(i)});
        writeFile(results, tableLine("tolv1", fast) + "\r\n");
        const std::string before = readFile(results);
        EXPECT_EQ(session.record("Ann", "pw", secondsTime(90), Yes), RecordOutcome::NoLongerEnters);
        EXPECT_EQ(readFile(results), before);
    }
    {
        SCOPED_TRACE("another copy took the name under another password meanwhile");
        writeFile(results, "");
        ResultsSession session(results, hasher);
        ASSERT_EQ(session.load(1), TableStatus::NoResults);
        writeFile(results, tableLine("tolv1", {{"Ann", "#theirs", "5:00"}}) + "\r\n");
        const std::string before = readFile(results);
        EXPECT_EQ(session.record("Ann", "mine", secondsTime(90), Yes), RecordOutcome::WrongPassword);
        EXPECT_EQ(readFile(results), before);
    }
    {
        SCOPED_TRACE("the line was damaged meanwhile");
        writeFile(results, "");
        ResultsSession session(results, hasher);
        ASSERT_EQ(session.load(1), TableStatus::NoResults);
        writeFile(results, rawLine("tolv1", "65|tolv2") + "\r\n");
        const std::string before = readFile(results);
        EXPECT_EQ(session.record("Ann", "pw", secondsTime(90), Yes), RecordOutcome::Damaged);
        EXPECT_EQ(readFile(results), before);
    }
}

// The question about a known name is asked about the table shown, before the lock is taken, and
// a refusal writes nothing.
TEST_F(Session, KnownNameIsAskedBeforeTheLock)
{
    writeFile(results, tableLine("tolv1", {{"Ann", "#pw", "2:00"}}) + "\r\n");
    const std::string before = readFile(results);
    ResultsSession session(results, hasher);
    ASSERT_EQ(session.load(1), TableStatus::Loaded);
    FileLock other(lockFileFor(results));
    ASSERT_TRUE(other.acquire(std::chrono::milliseconds(0)));
    int asked = 0;
    EXPECT_EQ(session.record("Ann", "pw", secondsTime(60),
                             [&] {
                                 ++asked;
                                 return false;
                             }),
              RecordOutcome::Declined);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(session.record("Ann", "nope", secondsTime(60), Yes), RecordOutcome::WrongPassword);
    EXPECT_EQ(readFile(results), before);
}

TEST_F(Session, HeldLockIsAWriteFailureThatKeepsTheFile)
{
    writeFile(results, tableLine("tolv1", {{"Bob", "#b", "2:00"}}) + "\r\n");
    const std::string before = readFile(results);
    ResultsSession session(results, hasher);
    ASSERT_EQ(session.load(1), TableStatus::Loaded);
    session.setPatience(std::chrono::milliseconds(50));
    FileLock other(lockFileFor(results));
    ASSERT_TRUE(other.acquire(std::chrono::milliseconds(0)));
    FileLock second(lockFileFor(results));
    EXPECT_FALSE(second.acquire(std::chrono::milliseconds(20))); // two holders exclude each other
    EXPECT_EQ(session.record("Ann", "pw", secondsTime(60), Yes), RecordOutcome::WriteFailed);
    EXPECT_EQ(session.failure(), Message(MessageId::WriteFailed, {results.string()}));
    EXPECT_EQ(readFile(results), before);
}

// A hash that fails records nothing: no entry under a password nobody could type.
TEST_F(Session, FailedHashRecordsNothing)
{
    class Failing : public FakeHasher {
    public:
        std::string hash(std::string_view) const override { return {}; }
    } failing;
    writeFile(results, tableLine("tolv1", {{"Bob", "#b", "2:00"}}) + "\r\n");
    const std::string before = readFile(results);

    ResultsTable table = readTable(results, 1).table;
    const ResultsTable shown = table;
    EXPECT_EQ(placeResult(table, "Ann", "pw", secondsTime(60), failing, Yes), PlaceOutcome::HashFailed);
    EXPECT_EQ(table, shown);

    ResultsSession session(results, failing);
    ASSERT_EQ(session.load(1), TableStatus::Loaded);
    EXPECT_EQ(session.record("Ann", "pw", secondsTime(60), Yes), RecordOutcome::HashFailed);
    EXPECT_EQ(readFile(results), before);
    EXPECT_EQ(session.table(), shown);
}

// Any rewrite hashes every password stored as typed, in every table, each distinct one once;
// hashed and damaged lines stay byte for byte.
TEST_F(Session, RewriteHashesPlainPasswordsOfEveryTable)
{
    const std::string hashedLine = tableLine("tolv3", {{"Eve", "#e", "1:00"}});
    const std::string damagedLine = rawLine("tolv4", "65|tolv5");
    writeFile(
        results,
        tableLine("tolv2", {{"Ann", "same", "1:00"}, {"Bob", " same ", "2:00"}, {"Cid", "own", "3:00"}}) +
            "\r\n" + hashedLine + "\r\n" + damagedLine + "\r\nnot a table\r\n");
    ASSERT_TRUE(SaveTop(results, tableOf({{"Dan", "#d", "1:00"}}), "tolv1", hasher).ok);
    EXPECT_EQ(hasher.made, 2); // "same" and "own"

    const std::vector<std::string> lines = fileLines(readFile(results));
    ASSERT_EQ(lines.size(), 5u);
    const DecodedLine two = DecodeTop(lines[0]);
    ASSERT_TRUE(two.ok);
    ASSERT_EQ(two.entries.size(), 3u);
    EXPECT_EQ(two.entries[0], (Entry{"Ann", "#same", "1:00"}));
    EXPECT_EQ(two.entries[1], (Entry{"Bob", "#same", "2:00"}));
    EXPECT_EQ(two.entries[2], (Entry{"Cid", "#own", "3:00"}));
    EXPECT_EQ(lines[1], hashedLine);
    EXPECT_EQ(lines[2], damagedLine);
    EXPECT_EQ(lines[3], "not a table");
    EXPECT_EQ(DecodeTop(lines[4]).id, "tolv1");
}

// A name from an old table (Windows-1251 bytes) and the same name typed now (UTF-8) are one player.
TEST_F(Session, OldAndNewSpellingsOfANameAreOnePlayer)
{
    const std::string oldIvan = "\xC8\xE2\xE0\xED";                 // Иван in Windows-1251
    const std::string newIvan = "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD"; // Иван in UTF-8
    EXPECT_TRUE(sameName(oldIvan, newIvan));
    EXPECT_TRUE(sameName(" Ann ", "Ann"));
    EXPECT_FALSE(sameName("Ann", "ann"));

    writeFile(results, tableLine("tolv1", {{oldIvan, "pw", "3:00"}}) + "\r\n" +
                           tableLine("tolv2", {{newIvan, "#pw", "1:00"}}) + "\r\n");
    const Ranking r = overallRanking(results);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.players.size(), 1u);
    EXPECT_EQ(r.players[0].points, 30);

    ResultsSession session(results, hasher);
    ASSERT_EQ(session.load(1), TableStatus::Loaded);
    EXPECT_EQ(session.record(newIvan, "nope", secondsTime(60), Yes), RecordOutcome::WrongPassword);
    EXPECT_EQ(session.record(newIvan, "pw", secondsTime(60), Yes), RecordOutcome::Recorded);
    const TableRead read = readTable(results, 1);
    EXPECT_EQ(read.table.filled(), 1);
    EXPECT_EQ(read.table.slot[0].name, newIvan); // written again in UTF-8
    EXPECT_EQ(read.table.slot[0].time, "1:00");
}

// Times past what 16-bit minutes hold are kept as the longest time, never wrapped to 0:00.
TEST_F(Session, VeryLongTimesAreHeldAtTheLongest)
{
    const double day = 86400;
    EXPECT_EQ(clockSeconds(-32768.0 * 60, 0, 0), LongestSolveSeconds);
    EXPECT_EQ(clockSeconds(day - 5, 0, 10), 15);
    EXPECT_EQ(timeText(LongestSolveSeconds), "32767:59");

    // The longest time enters a table and is stored as it is told.
    ResultsSession session(results, hasher);
    ASSERT_EQ(session.load(1), TableStatus::NoResults);
    const SolveTime longest = solveTime(-1e12, 0);
    ASSERT_EQ(session.record("Ann", "pw", longest, Yes), RecordOutcome::Recorded);
    EXPECT_EQ(readTable(results, 1).table.slot[0].time, "32767:59");
}

// The collection and the results file in one folder are rewritten at the same moment: neither
// ever takes the other's content.
TEST_F(Session, CollectionAndResultsRewritesNeverMix)
{
    const fs::path collection = dir / CollectionFileName;
    Module1 m;
    m.RowCount = 2;
    m.ColCount = 2;
    m.Solution.reset(2, 2, Cell::Black);
    m.Solution(1, 2) = Cell::Untouched;
    writeFile(collection, "tolvend\r\n");

    std::thread adding([&] {
        for (int i = 0; i < 40; ++i) {
            Module1 copy = m;
            ASSERT_TRUE(appendToCollection(copy, collection, collection).ok);
        }
    });
    std::thread recording([&] {
        FakeHasher own;
        for (int i = 0; i < 40; ++i)
            ASSERT_TRUE(SaveTop(results, tableOf({{"Ann", "#a", timeText(60 + i)}}),
                                "tolv" + std::to_string(1 + i % 3), own)
                            .ok);
    });
    adding.join();
    recording.join();

    const CountResult counted = countPuzzles(collection);
    ASSERT_TRUE(counted.result.ok());
    EXPECT_EQ(counted.count, 40);
    const std::string res = readFile(results);
    EXPECT_EQ(res.find("tolvend"), std::string::npos);
    const std::vector<std::string> lines = fileLines(res);
    EXPECT_EQ(lines.size(), 3u);
    for (const std::string& line : lines)
        EXPECT_TRUE(DecodeTop(line).ok) << line;
    EXPECT_TRUE(temporaries(dir).empty());
}

} // namespace
