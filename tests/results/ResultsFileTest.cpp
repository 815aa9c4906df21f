// The results file: reading one table, decoding lines, damaged lines, rewriting, and what a failed
// rewrite leaves behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <csignal>
#include <sys/resource.h>

#include "ResultsFixture.h"
#include "data/Messages.h"
#include "results/FileReplace.h"
#include "results/Results.h"

using namespace vemora;
using namespace vemora::testing;

namespace {

const Entry Ann{"Ann", "#a", "1:20"};
const Entry Bob{"Bob", "#b", "2:05"};
// Cid's time has one-digit seconds, to show that it is stored and read back as written.
const Entry Cid{"Cid", "#c", "3:5"};

using ResultsFile = ResultsFolder;

// An entry's mark must equal "tolv" plus the number exactly, so 12 does not take tolv120, 1201
// finds nothing, a "tolv12" line without a bar is skipped, and only the first tolv12 line is read.
TEST_F(ResultsFile, ReaderTakesTheLineOfExactlyItsNumber)
{
    writeFile(results, tableLine("tolv120", {Cid}) + "\r\n" + "tolv12\r\n" +   // no "|": not a table line
                           tableLine("tolv1", {Bob}) + "\r\n" + "a note\r\n" + //
                           tableLine("tolv12", {Ann, Bob}) + "\r\n" +          //
                           tableLine("tolv12", {Cid}) + "\r\n");               // a second line: unread
    const struct {
        int number;
        TableStatus status;
        std::vector<Entry> entries;
    } cases[] = {
        {12, TableStatus::Loaded, {Ann, Bob}}, {1, TableStatus::Loaded, {Bob}},
        {120, TableStatus::Loaded, {Cid}},     {2, TableStatus::NoResults, {}},
        {1201, TableStatus::NoResults, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        const TableRead read = readTable(results, c.number);
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.table, tableOf(c.entries));
    }
}

// A missing or empty file means NoResults, while a path that exists but cannot be read as a file
// is Damaged.
TEST_F(ResultsFile, MissingEmptyOrUnreadableFile)
{
    EXPECT_EQ(readTable(results, 1).status, TableStatus::NoResults);
    writeFile(results, "");
    EXPECT_EQ(readTable(results, 1).status, TableStatus::NoResults);
    EXPECT_EQ(readTable(results, 1).table.filled(), 0);
    fs::remove(results);
    fs::create_directories(results / "x"); // there, but nothing to read
    EXPECT_EQ(readTable(results, 1).status, TableStatus::Damaged);
}

// Entries past the tenth are dropped when reading.
TEST_F(ResultsFile, MoreThanTenEntriesShowTheFirstTen)
{
    std::vector<Entry> twelve;
    for (int i = 0; i < 12; ++i)
        twelve.push_back({"P" + std::to_string(i), "#", std::to_string(i + 1) + ":00"});
    writeFile(results, tableLine("tolv4", twelve) + "\r\n");
    const TableRead read = readTable(results, 4);
    ASSERT_EQ(read.status, TableStatus::Loaded);
    EXPECT_EQ(read.table, tableOf({twelve.begin(), twelve.begin() + 10}));
}

// Each line is "tolvN|", then the coded entries, then the mark again; any damage makes the line
// fail as a whole.
TEST_F(ResultsFile, DamagedLines)
{
    const std::string ann = codes("Ann{pw}1:20|");
    const struct {
        const char* kind;
        std::string line;
    } cases[] = {
        {"mark of another puzzle", rawLine("tolv1", ann + "tolv2")},
        {"no mark", rawLine("tolv1", ann)},
        {"mark glued to a code", rawLine("tolv1", ann + "7tolv1")},
        {"empty payload", "tolv1|"},
        {"code not a number", rawLine("tolv1", "6x|" + ann + "tolv1")},
        {"code above 255", rawLine("tolv1", "256|" + ann + "tolv1")},
        {"code of four digits", rawLine("tolv1", "0065|" + ann + "tolv1")},
        {"empty code", rawLine("tolv1", "65||" + ann + "tolv1")},
        {"no {", rawLine("tolv1", codes("Ann pw}1:20|") + "tolv1")},
        {"no }", rawLine("tolv1", codes("Ann{pw 1:20|") + "tolv1")},
        {"} before {", rawLine("tolv1", codes("Ann}pw{1:20|") + "tolv1")},
        {"{ in the password", rawLine("tolv1", codes("Ann{p{w}1:20|") + "tolv1")},
        {"time without :", rawLine("tolv1", codes("Ann{pw}120|") + "tolv1")},
        {"empty time", rawLine("tolv1", codes("Ann{pw}|") + "tolv1")},
        {"time not numbers", rawLine("tolv1", codes("Ann{pw}a:b|") + "tolv1")},
        {"damage in the second entry", rawLine("tolv1", ann + codes("Bob{pw}2;05|") + "tolv1")},
        {"not scrambled at all", "tolv1|65|110|110|tolv1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // The damaged line makes its own puzzle Damaged with an empty table, while the good line
        // of puzzle 2 still reads.
        EXPECT_FALSE(DecodeTop(c.line).ok);
        writeFile(results, tableLine("tolv2", {Ann}) + "\r\n" + c.line + "\r\n");
        const TableRead read = readTable(results, 1);
        EXPECT_EQ(read.status, TableStatus::Damaged);
        EXPECT_EQ(read.table.filled(), 0);
        EXPECT_EQ(readTable(results, 2).status, TableStatus::Loaded); // other puzzles still read
    }
    // With an empty identifier the closing mark would be empty too, so such a line is refused.
    EXPECT_FALSE(DecodeTop(rawLine("", ann)).ok); // no identifier: the mark would be empty
}

TEST_F(ResultsFile, LinesThatDecode)
{
    const struct {
        const char* kind;
        std::string line;
        std::vector<Entry> entries;
    } cases[] = {
        {"one entry", tableLine("tolv7", {Ann}), {Ann}},
        {"no entries", rawLine("tolv7", "tolv7"), {}},
        {"one-digit seconds and blanks kept as stored",
         tableLine("tolv7", {{"Cid", "#", " 3:5 "}}),
         {{"Cid", "#", " 3:5 "}}},
        {"an empty name and password", tableLine("tolv7", {{"", "", "0:07"}}), {{"", "", "0:07"}}},
        {"codes with leading zeros",
         rawLine("tolv7", "065|123|125|048|058|48|124|tolv7"),
         {{"A", "", "0:0"}}},
        {"text after the last entry", rawLine("tolv7", codes("Ann{#a}1:20|Bob") + "tolv7"), {Ann}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const DecodedLine decoded = DecodeTop(c.line);
        EXPECT_TRUE(decoded.ok);
        EXPECT_EQ(decoded.id, "tolv7");
        EXPECT_EQ(decoded.entries, c.entries);
    }
}

// timeSeconds allows blanks around each part and one- or two-digit seconds, and 546:07 is 546 × 60
// + 7 = 32767 s; a sign, a third part, three-digit seconds or overflowing minutes fail.
TEST(TimeTexts, WholeSecondsOfATimeText)
{
    const struct {
        const char* text;
        bool ok;
        long long seconds;
    } cases[] = {
        {"3:05", true, 185},    {"3:5", true, 185},      {" 3 : 05 ", true, 185}, {"0:07", true, 7},
        {"125:00", true, 7500}, {"546:07", true, 32767}, {"", false, 0},          {"305", false, 0},
        {":05", false, 0},      {"3:", false, 0},        {"a:05", false, 0},      {"3:5x", false, 0},
        {"3:05:07", false, 0},  {"3:123", false, 0},     {"-3:05", false, 0},     {"1234567890:00", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        long long seconds = -1;
        EXPECT_EQ(timeSeconds(c.text, seconds), c.ok);
        if (c.ok) {
            EXPECT_EQ(seconds, c.seconds);
        }
    }
}

// The line is the identifier, a bar, then Cod of every entry as decimal codes ending in the
// identifier, with CRLF at the end.
TEST_F(ResultsFile, WrittenLineHasTheStoredLayout)
{
    ASSERT_TRUE(SaveTop(results, tableOf({Ann, {"Bob", "#b", "2:05"}}), "tolv3", hasher).ok);
    const std::string text = readFile(results);
    ASSERT_EQ(fileLines(text).size(), 1u);
    // Ann's entry is spelled out as literal codes, while Bob's is built by codes(), which checks
    // both forms of the layout.
    EXPECT_EQ(text, "tolv3|" +
                        Cod("65|110|110|123|35|97|125|49|58|50|48|124|" + codes("Bob{#b}2:05|") + "tolv3") +
                        "\r\n");
    // A successful rewrite leaves no temporary file next to the results file.
    EXPECT_TRUE(temporaries(dir).empty());
}

// Every old tolv1 line goes, both the one after index 1 and the one after index 5; the other
// lines, notes, blanks and damage included, stay in order, and the new line goes last.
TEST_F(ResultsFile, RewriteKeepsOtherLinesInOrderAndPutsItsOwnLast)
{
    const std::vector<std::string> others = {
        tableLine("tolv10", {Ann}),
        tableLine("tolv100", {Bob}),
        "tolv1",
        "a note | with a bar",
        "",
        tableLine("tolv19", {Cid}),
        tableLine("tolv199", {Ann, Cid}),
        rawLine("tolv15", "damaged"),
    };
    std::string file;
    for (size_t i = 0; i < others.size(); ++i) {
        file += others[i] + "\r\n";
        if (i == 1 || i == 5)
            file += tableLine("tolv1", {Bob}) + "\r\n"; // the old line, and a second one
    }
    writeFile(results, file);

    ASSERT_TRUE(SaveTop(results, tableOf({Ann, Bob}), "tolv1", hasher).ok);
    std::vector<std::string> want = others;
    want.push_back(tableLine("tolv1", {Ann, Bob}));
    EXPECT_EQ(fileLines(readFile(results)), want);
    EXPECT_EQ(readTable(results, 1).table, tableOf({Ann, Bob}));
    // Lines whose numbers merely begin with 1, such as tolv10, are left alone.
    EXPECT_EQ(readTable(results, 10).table, tableOf({Ann}));
    EXPECT_TRUE(temporaries(dir).empty());
}

// Saving an empty table drops its line and writes nothing in its place.
TEST_F(ResultsFile, EmptyTableRemovesItsLine)
{
    writeFile(results, tableLine("tolv1", {Ann}) + "\r\n" + tableLine("tolv2", {Bob}) + "\r\n");
    ASSERT_TRUE(SaveTop(results, ResultsTable{}, "tolv1", hasher).ok);
    EXPECT_EQ(fileLines(readFile(results)), std::vector<std::string>{tableLine("tolv2", {Bob})});
    EXPECT_EQ(readTable(results, 1).status, TableStatus::NoResults);
}

TEST_F(ResultsFile, MissingFileIsCreated)
{
    ASSERT_TRUE(SaveTop(results, tableOf({Ann}), "tolv5", hasher).ok);
    EXPECT_EQ(readFile(results), tableLine("tolv5", {Ann}) + "\r\n");
}

// Writing stops at the first empty slot, so Cid in slot 3 behind the gap is lost.
TEST_F(ResultsFile, RewriteEndsAtTheFirstEmptySlot)
{
    ResultsTable table = tableOf({Ann, Bob});
    table.slot[3] = Cid; // stray, after an empty slot
    ASSERT_TRUE(SaveTop(results, table, "tolv5", hasher).ok);
    EXPECT_EQ(readTable(results, 5).table, tableOf({Ann, Bob}));
}

// Only plain passwords are hashed: "plain" and the empty one give two hashes, while Bob's "#b",
// already a hash, is kept.
TEST_F(ResultsFile, RewriteHashesPlainPasswordsOnly)
{
    ASSERT_TRUE(
        SaveTop(results, tableOf({{"Ann", "plain", "1:00"}, Bob, {"Cid", "", "3:00"}}), "tolv2", hasher).ok);
    EXPECT_EQ(hasher.made, 2);
    EXPECT_EQ(readTable(results, 2).table, tableOf({{"Ann", "#plain", "1:00"}, Bob, {"Cid", "#", "3:00"}}));
}

// Each table is checked before anything is written, so a refusal leaves "old" as it was and
// reports WriteFailed with the path.
TEST_F(ResultsFile, TablesThatWouldNotReadBackAreNotWritten)
{
    writeFile(results, "old\r\n");
    const struct {
        const char* kind;
        ResultsTable table;
        std::string id;
    } cases[] = {
        {"{ in a name", tableOf({{"A{n", "#", "1:00"}}), "tolv1"},
        {"| in a password", tableOf({{"Ann", "#|", "1:00"}}), "tolv1"},
        {"unreadable time", tableOf({{"Ann", "#", "soon"}}), "tolv1"},
        {"no identifier", tableOf({Ann}), ""},
        {"| in the identifier", tableOf({Ann}), "tolv|1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const SaveTopResult saved = SaveTop(results, c.table, c.id, hasher);
        EXPECT_FALSE(saved.ok);
        EXPECT_EQ(saved.message, Message(MessageId::WriteFailed, {results.string()}));
        EXPECT_EQ(readFile(results), "old\r\n");
    }
}

// Each UTF-8 byte of the name is stored as its own code, and the name reads back and shows
// unchanged.
TEST_F(ResultsFile, CyrillicNameRoundTrip)
{
    const std::string anya = "\xD0\x90\xD0\xBD\xD1\x8F"; // "Аня" in UTF-8
    ASSERT_TRUE(SaveTop(results, tableOf({{anya, "#", "1:15"}}), "tolv8", hasher).ok);
    // Each UTF-8 byte is one code above 127.
    const std::string line = fileLines(readFile(results)).at(0);
    EXPECT_EQ(DeCod(line.substr(6)).substr(0, 24), "208|144|208|189|209|143|");
    const TableRead read = readTable(results, 8);
    ASSERT_EQ(read.status, TableStatus::Loaded);
    EXPECT_EQ(read.table.slot[0].name, anya);
    EXPECT_EQ(displayName(read.table.slot[0].name), anya);
}

// Valid UTF-8 is shown as stored; otherwise each byte is read as Windows-1251 and turned into
// UTF-8, and a byte with no Windows-1251 character becomes the replacement character.
TEST(DisplayName, Utf8StaysAndOtherBytesAreWindows1251)
{
    const struct {
        const char* kind;
        std::string stored;
        std::string shown;
    } cases[] = {
        {"ASCII", "Ann", "Ann"},
        {"UTF-8 Cyrillic", "\xD0\x90\xD0\xBD\xD1\x8F", "\xD0\x90\xD0\xBD\xD1\x8F"},
        {"UTF-8 four bytes", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"cp1251 Аня", "\xC0\xED\xFF", "\xD0\x90\xD0\xBD\xD1\x8F"},
        {"cp1251 Ёё and №", "\xA8\xB8\xB9", "\xD0\x81\xD1\x91\xE2\x84\x96"},
        {"cp1251 Ґ and ї", "\xA5\xBF", "\xD2\x90\xD1\x97"},
        {"unassigned byte", "a\x98", "a\xEF\xBF\xBD"},
        {"overlong form", "\xC0\xAF", "\xD0\x90\xD0\x87"},
        {"surrogate", "\xED\xA0\x80", "\xD0\xBD\xC2\xA0\xD0\x82"},
        {"cut short", "\xD0", "\xD0\xA0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(displayName(c.stored), c.shown);
    }
}

// A rewrite that fails at any step leaves the old file byte for byte and says so.
TEST_F(ResultsFile, FailedRewriteKeepsTheOldFile)
{
    const std::string old = tableLine("tolv1", {Bob}) + "\r\n" + tableLine("tolv2", {Cid}) + "\r\n";
    const Message failed(MessageId::WriteFailed, {results.string()});
    writeFile(results, old);

    {
        // Symbolic links at the temporary names are neither written through nor removed, and the
        // save still succeeds.
        SCOPED_TRACE("names planted where a temporary file once went are neither followed nor touched");
        writeFile(dir / "victim", "victim");
        fs::create_symlink(dir / "victim", dir / "Vemora.tmp");
        fs::create_symlink(dir / "victim", dir / "Vemora.res.part");
        EXPECT_TRUE(SaveTop(results, tableOf({Ann}), "tolv1", hasher).ok);
        EXPECT_EQ(readFile(dir / "victim"), "victim");
        EXPECT_TRUE(fs::is_symlink(dir / "Vemora.tmp"));
        EXPECT_TRUE(fs::is_symlink(dir / "Vemora.res.part"));
        fs::remove(dir / "Vemora.tmp");
        fs::remove(dir / "Vemora.res.part");
        fs::remove(dir / "victim");
        // Every block starts over from the old file.
        writeFile(results, old);
    }
    {
        SCOPED_TRACE("the temporary file cannot be written: the file size limit is reached");
        rlimit saved{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // SIGXFSZ is ignored so that writing past the limit fails with an error instead of killing
        // the test.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        // 16 bytes is too few for the rewritten file, so the write fails partway.
        small.rlim_cur = 16;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const SaveTopResult result = SaveTop(results, tableOf({Ann}), "tolv1", hasher);
        // The limit and the handler are restored before any expectation runs, so a failing check
        // cannot leave them set.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, failed);
        EXPECT_EQ(readFile(results), old);
        EXPECT_TRUE(temporaries(dir).empty());
    }
    {
        SCOPED_TRACE("the results file is there but cannot be read");
        const fs::path folder = dir / "folder" / ResultsFileName;
        fs::create_directories(folder / "x");
        // When the results path is a folder, saving fails without touching what is inside it or
        // leaving a temporary file.
        const SaveTopResult saved = SaveTop(folder, tableOf({Ann}), "tolv1", hasher);
        EXPECT_FALSE(saved.ok);
        EXPECT_TRUE(fs::is_directory(folder / "x"));
        EXPECT_TRUE(temporaries(dir / "folder").empty());
    }
    {
        SCOPED_TRACE("no such folder");
        EXPECT_FALSE(SaveTop(dir / "none" / ResultsFileName, tableOf({Ann}), "tolv1", hasher).ok);
    }
    {
        SCOPED_TRACE("a hash that fails");
        class Failing : public FakeHasher {
        public:
            // An empty hash counts as failure, so the save is refused and the old file stays.
            std::string hash(std::string_view) const override { return {}; }
        } failing;
        EXPECT_FALSE(SaveTop(results, tableOf({{"Ann", "plain", "1:00"}}), "tolv1", failing).ok);
        EXPECT_EQ(readFile(results), old);
    }
    // A last save works, so no earlier failure left a temporary file or a lock behind.
    EXPECT_TRUE(SaveTop(results, tableOf({Ann}), "tolv1", hasher).ok); // and nothing stays in the way
}

TEST_F(ResultsFile, FailedRenameLeavesTargetAndNoTemporaryFile)
{
    // A rename cannot put a file over a folder, whoever runs the test.
    const fs::path target = dir / "target";
    // Renaming a file over a non-empty folder fails, so replaceFile reports false, keeps the
    // folder's contents and removes its temporary file.
    fs::create_directories(target / "inside");
    writeFile(target / "inside" / "kept", "kept");
    EXPECT_FALSE(replaceFile(target, "new"));
    EXPECT_EQ(readFile(target / "inside" / "kept"), "kept");
    EXPECT_TRUE(temporaries(dir).empty());

    EXPECT_TRUE(replaceFile(dir / "file", "new"));
    EXPECT_EQ(readFile(dir / "file"), "new");
    EXPECT_TRUE(temporaries(dir).empty());
}

} // namespace
