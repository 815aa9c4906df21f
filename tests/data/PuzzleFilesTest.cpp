// The collection reader, the puzzle-file reader and writer, and adding a puzzle to a collection.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/Cipher.h"
#include "data/Messages.h"
#include "data/PuzzleFiles.h"
#include "state/GameRules.h"
#include "state/Moves.h"

using namespace vemora;
namespace fs = std::filesystem;

namespace {

using Picture = std::vector<std::string>;

// Three rows by four columns: going by the checks below, '9' reads as an untouched cell and '0' as
// black, so row 2 is one run of 4 and column 2 one run of 3.
const Picture Cross = {"9099", "0000", "9099"};
// Digits other than 0 and 9 are coloured cells; loading this puzzle sets ColorFlag to 255, and row
// 3 "25" gives two runs of one cell, the second of colour 5 (Run{1, 5}).
const Picture Corner = {"00", "01", "25"};

// Reads the whole file in binary mode, so the "\r\n" line ends come back exactly as written.
std::string readFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Binary mode writes "\r\n" as given on every platform, so tests control each byte of the file.
void writeFile(const fs::path& p, const std::string& text)
{
    std::ofstream out(p, std::ios::binary);
    out << text;
}

// Splits on "\r\n" only. A final terminator adds no empty element, because pos jumps past the end:
// "a\r\n\r\nb\r\n" gives {"a", "", "b"}. A last piece without a terminator is still returned.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find("\r\n", pos);
        if (end == std::string::npos)
            end = text.size();
        out.push_back(text.substr(pos, end - pos));
        pos = end + 2;
    }
    return out;
}

// One collection record: the "tolvN" header in clear, then each picture row scrambled by Cod,
// every line ended by "\r\n".
std::string record(int number, const Picture& rows)
{
    std::string text = "tolv" + std::to_string(number) + "\r\n";
    for (const std::string& row : rows)
        text += Cod(row) + "\r\n";
    return text;
}

// A random puzzle's save of a rows x cols picture with ink in every line.
std::string randomSave(int rows, int cols)
{
    // The "random" header, then one scrambled "pic" row of zeros per picture row (ink in every
    // cell), then the same number of all-'9' mark rows, then the end line.
    std::string text = "random\r\n";
    for (int r = 0; r < rows; ++r)
        text += Cod("pic" + std::string(size_t(cols), '0')) + "\r\n";
    for (int r = 0; r < rows; ++r)
        text += Cod(std::string(size_t(cols), '9')) + "\r\n";
    return text + "tolvend\r\n";
}

// Each test gets its own folder holding a two-puzzle collection, with the load context wired to a
// fixed clock and to screen and report callbacks that the test scripts and records.
class PuzzleFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder is named after the running test so tests never share files; remove_all first
        // clears anything left by an earlier run.
        dir =
            fs::temp_directory_path() /
            ("vemora-files-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        collection = dir / CollectionFileName;
        // Puzzle 1 is Cross and puzzle 2 is Corner, followed by the end line.
        writeFile(collection, record(1, Cross) + record(2, Corner) + "tolvend\r\n");
        ctx.collection = collection;
        ctx.clock = &clock;
        // Counts each measurement and returns whatever the screen field holds at that moment, so a
        // test can change it between loads.
        ctx.screen.measure = [this] {
            ++measured;
            return screen;
        };
        // Records every question and takes the next scripted answer, falling back to Ignore when
        // none is left. A Retry swaps in afterRetry, so the measurement that follows sees the new
        // screen.
        ctx.screen.ask = [this](const Message& question) {
            asked.push_back(question);
            ScreenAnswer a = answers.empty() ? ScreenAnswer::Ignore : answers.front();
            if (!answers.empty())
                answers.erase(answers.begin());
            if (a == ScreenAnswer::Retry)
                screen = afterRetry;
            return a;
        };
        // Collects every report, so a test can check that a load said nothing.
        ctx.report = [this](const Message& said) { reported.push_back(said); };
        // Ten o'clock and 0.75 of a second: 36000.75 seconds since midnight, which loads record as
        // the whole second 36000.
        clock.set(10, 0, 0.75);
        m.Language = Language::English;
    }
    void TearDown() override { fs::remove_all(dir); }

    // A puzzle already on the board, to see that failures leave it alone.
    Module1 withPuzzleTwo()
    {
        // Loads puzzle 2 and blacks out cell (1,1), so the board differs from a freshly loaded one
        // and a failed load that resets it would be caught. The returned copy is the state to
        // compare against.
        EXPECT_TRUE(OpenData(m, "2", ctx).ok());
        m.Board(1, 1) = Cell::Black;
        return m;
    }

    fs::path dir;
    fs::path collection;
    FixedClock clock;
    LoadContext ctx;
    // Big enough for every puzzle in these tests; 33 by 52 already fits 12000 by 9000.
    ScreenTwips screen{20000, 20000};
    ScreenTwips afterRetry{20000, 20000};
    std::vector<ScreenAnswer> answers;
    std::vector<Message> asked;
    std::vector<Message> reported;
    int measured = 0;
    Module1 m;
};

// Compares the fields a load or a failed load could change. Language and ColorFlag are not part of
// the comparison.
void expectSameState(const Module1& a, const Module1& b)
{
    EXPECT_EQ(a.PuzzleId, b.PuzzleId);
    EXPECT_EQ(a.RowCount, b.RowCount);
    EXPECT_EQ(a.ColCount, b.ColCount);
    EXPECT_EQ(a.Solution, b.Solution);
    EXPECT_EQ(a.Board, b.Board);
    EXPECT_EQ(a.RowClues, b.RowClues);
    EXPECT_EQ(a.ColClues, b.ColClues);
    EXPECT_EQ(a.MaxRowClues, b.MaxRowClues);
    EXPECT_EQ(a.MaxColClues, b.MaxColClues);
    EXPECT_EQ(a.StartTime, b.StartTime);
    EXPECT_EQ(a.PuzzleCount, b.PuzzleCount);
}

} // namespace

TEST_F(PuzzleFiles, CountsPuzzlesBeforeTheEndLine)
{
    // Both records come before "tolvend", so the count is 2.
    EXPECT_EQ(countPuzzles(collection).count, 2);
    EXPECT_TRUE(countPuzzles(collection).result.ok());

    // A missing file is reported as Missing, and the message carries the file name.
    const CountResult missing = countPuzzles(dir / "nothing.dat");
    EXPECT_EQ(missing.result.status, LoadStatus::Missing);
    EXPECT_NE(messageText(missing.result.message, Language::English).find("nothing.dat"), std::string::npos);

    // Without the end line the whole file counts as damaged: the count is 0, not the one record
    // that was read.
    writeFile(collection, record(1, Cross));
    const CountResult noEnd = countPuzzles(collection);
    EXPECT_EQ(noEnd.result.status, LoadStatus::Damaged);
    EXPECT_EQ(noEnd.count, 0);
}

TEST_F(PuzzleFiles, OpenDataLoadsThePictureAndItsClues)
{
    // Spaces around the number are accepted. The start time is the fixed clock cut to whole
    // seconds, the board starts all untouched, and nothing is reported.
    ASSERT_TRUE(OpenData(m, " 1 ", ctx).ok());
    EXPECT_EQ(m.PuzzleId, "tolv1");
    EXPECT_EQ(m.RowCount, 3);
    EXPECT_EQ(m.ColCount, 4);
    EXPECT_EQ(m.Solution(2, 3), Cell::Black);
    EXPECT_EQ(m.Solution(1, 1), Cell::Untouched);
    EXPECT_EQ(m.RowClues.at(1, 2), (vemora::Run{4, 0}));
    EXPECT_EQ(m.ColClues.at(1, 2), (vemora::Run{3, 0}));
    EXPECT_EQ(m.Board, CellGrid(3, 4, Cell::Untouched));
    EXPECT_EQ(m.StartTime, 36000); // whole seconds
    EXPECT_EQ(m.ColorFlag, 0);
    EXPECT_TRUE(reported.empty());

    // Only a picture with coloured digits sets ColorFlag to 255; in Corner's row 3, the second run
    // is one cell of colour 5.
    ASSERT_TRUE(OpenData(m, "2", ctx).ok());
    EXPECT_EQ(m.ColorFlag, 255);
    EXPECT_EQ(m.RowClues.at(2, 3), (vemora::Run{1, 5}));
}

TEST_F(PuzzleFiles, DamagedCollectionsLeaveTheCurrentPuzzle)
{
    // Each case rebuilds a good collection, loads puzzle 2, then swaps in a bad file. Every case
    // expects the damaged-collection message and an unchanged puzzle.
    struct Case {
        const char* name;
        std::string file;
        const char* number;
        LoadStatus status;
    } cases[] = {
        {"number with a leading zero", record(1, Cross) + "tolvend\r\n", "07", LoadStatus::Damaged},
        {"number not held", record(1, Cross) + "tolvend\r\n", "3", LoadStatus::Damaged},
        {"header followed by a header", "tolv1\r\n" + record(2, Corner) + "tolvend\r\n", "1",
         LoadStatus::Damaged},
        {"header followed by the end", "tolv1\r\ntolvend\r\n", "1", LoadStatus::Damaged},
        {"no end line", record(1, Cross), "1", LoadStatus::Damaged},
        {"empty file", "", "1", LoadStatus::Damaged},
        {"row shorter than the first", record(1, {"0000", "000"}) + "tolvend\r\n", "1", LoadStatus::Damaged},
        {"row with a letter", record(1, {"0000", "00a0"}) + "tolvend\r\n", "1", LoadStatus::Damaged},
        {"first row empty", "tolv1\r\n\r\n" + Cod("00") + "\r\ntolvend\r\n", "1", LoadStatus::Damaged},
        {"row longer than any line may be", record(1, {std::string(300, '0')}) + "tolvend\r\n", "1",
         LoadStatus::Damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left a bad file behind, so the good one is written again before the
        // reference puzzle is loaded.
        writeFile(collection, record(2, Corner) + "tolvend\r\n");
        Module1 before = withPuzzleTwo();
        writeFile(collection, c.file);
        const LoadResult result = OpenData(m, c.number, ctx);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.message, Message{MessageId::DamagedCollection});
        expectSameState(m, before);
    }

    // A missing collection is Missing rather than Damaged, and its message quotes the collection's
    // full path.
    fs::remove(collection);
    const LoadResult missing = OpenData(m, "1", ctx);
    EXPECT_EQ(missing.status, LoadStatus::Missing);
    EXPECT_NE(messageText(missing.message, m.Language).find(collection.string()), std::string::npos);
}

TEST_F(PuzzleFiles, ExtraDigitsOfLaterRowsAreIgnored)
{
    // The width comes from the first row, 2. Later rows are read only that far, so "0123" and the
    // 'x' of "09x" are never examined.
    writeFile(collection, record(1, {"00", "0123", "09x"}) + "tolvend\r\n");
    ASSERT_TRUE(OpenData(m, "1", ctx).ok());
    EXPECT_EQ(m.ColCount, 2);
    // Row 3 reads as "09", so its second cell is untouched.
    EXPECT_EQ(m.Solution(3, 2), Cell::Untouched);
}

// The pairs pin each edge: 25 by 41 fits a 9600 by 7200 screen, and one more column or one more
// row does not. The same holds at 12000 by 9000 for 33 by 52.
TEST(ScreenCheck, LimitsOfTheScreenFormula)
{
    struct Case {
        int rows, cols;
        double width, height;
        bool fits;
    } cases[] = {
        {25, 41, 9600, 7200, true},  {25, 42, 9600, 7200, false},  {26, 41, 9600, 7200, false},
        {33, 52, 12000, 9000, true}, {33, 53, 12000, 9000, false}, {34, 52, 12000, 9000, false},
    };
    for (const Case& c : cases) {
        const ScreenTwips need = screenNeed(c.rows, c.cols);
        EXPECT_EQ(need.width <= c.width && need.height <= c.height, c.fits) << c.rows << "x" << c.cols;
    }
}

TEST_F(PuzzleFiles, ScreenQuestionAbortRetryIgnore)
{
    // 26 rows by 41 columns is one row over the 9600 by 7200 limit but inside 12000 by 9000.
    Picture big(26, std::string(41, '0'));
    writeFile(collection, record(1, Cross) + record(2, big) + "tolvend\r\n");
    screen = {9600, 7200};

    // Abort: nothing changes, not even the start time or the identifier.
    Module1 before = m;
    // Puzzle 1 is loaded first so the reference is a real game. The clock then moves to 11:00 to
    // show that Abort does not restart the time either.
    ASSERT_TRUE(OpenData(m, "1", ctx).ok());
    before = m;
    clock.set(11, 0, 0);
    answers = {ScreenAnswer::Abort};
    EXPECT_EQ(OpenData(m, "2", ctx).status, LoadStatus::Aborted);
    expectSameState(m, before);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], Message{MessageId::ScreenTooSmall});

    // Retry measures again; the larger screen now takes the puzzle without a second question.
    asked.clear();
    // The scripted Retry switches the screen to 12000 by 9000, and the second measurement fits, so
    // only one question is asked.
    afterRetry = {12000, 9000};
    answers = {ScreenAnswer::Retry};
    ASSERT_TRUE(OpenData(m, "2", ctx).ok());
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(m.RowCount, 26);

    // Ignore goes on; a language outside 1..5 asks nothing at all.
    screen = {9600, 7200};
    asked.clear();
    answers = {ScreenAnswer::Ignore};
    EXPECT_TRUE(OpenData(m, "2", ctx).ok());
    EXPECT_EQ(asked.size(), 1u);
    // Language::None gets no question at all; the message test shows the screen question has no
    // text outside languages 1 to 5.
    m.Language = Language::None;
    asked.clear();
    EXPECT_TRUE(OpenData(m, "2", ctx).ok());
    EXPECT_TRUE(asked.empty());
}

TEST_F(PuzzleFiles, SaveThenLoadRestoresMarksAndClock)
{
    ASSERT_TRUE(OpenData(m, "1", ctx).ok());
    // One mark of each kind (black, blank, red) to check that the save keeps their codes apart.
    m.Board(1, 2) = Cell::Black;
    m.Board(3, 4) = Cell::Blank;
    m.Board(2, 1) = Cell::Red;
    // 125.9 seconds after the 36000 start; the save writes "tim125", dropping the fraction.
    clock.set(36000 + 125.9);
    const fs::path file = dir / "game.krs";
    ASSERT_TRUE(savePuzzleFile(m, file, clock).ok);

    // Seven lines: the header in clear, three scrambled mark rows, the scrambled time, the
    // scrambled check number and the end line in clear.
    const std::vector<std::string> written = lines(readFile(file));
    ASSERT_EQ(written.size(), 7u);
    EXPECT_EQ(written[0], "tolv1");
    // Row 1 of the marks: untouched, black, untouched, untouched.
    EXPECT_EQ(DeCod(written[1]), "9099");
    EXPECT_EQ(DeCod(written[4]), "tim125");
    EXPECT_EQ(DeCod(written[5]), std::to_string(timeCheckNumber(125, 3, 4)));
    EXPECT_EQ(written[6], "tolvend");

    Module1 loaded;
    loaded.Language = Language::English;
    // Loading at 50000.5 sets the start 125 seconds earlier, in whole seconds, so the clock
    // resumes at the saved time.
    clock.set(50000.5);
    std::string number;
    ASSERT_TRUE(LoadFileSub(loaded, file, ctx, &number).ok());
    // The out-parameter receives the puzzle number from the header, and PuzzleCount becomes that
    // number.
    EXPECT_EQ(number, "1");
    EXPECT_EQ(loaded.PuzzleCount, 1);
    EXPECT_EQ(loaded.Board, m.Board);
    EXPECT_EQ(loaded.StartTime, 50000 - 125);
}

// A random puzzle is in no collection: its file holds the picture, and it comes back untimed
// with its marks, whatever collection the game has.
TEST_F(PuzzleFiles, RandomPuzzleSavesItsPictureAndComesBackUntimed)
{
    // Red and blue alternate down the diagonal, and column 6 is black in rows 1 and 2, so every
    // row and every column has ink.
    CellGrid picture(5, 6, Cell::Untouched); // the smallest a random puzzle comes in, and wider
    for (int i = 1; i <= 5; ++i)
        picture(i, i) = i % 2 ? Cell::Red : Cell::Blue;
    picture(1, 6) = Cell::Black;
    picture(2, 6) = Cell::Black;
    // Loading a random picture leaves the clock unset (StartTime 0): random puzzles are untimed.
    ASSERT_TRUE(loadRandomPicture(m, picture, {}));
    EXPECT_EQ(m.StartTime, 0);
    m.Board(1, 1) = Cell::Red;
    m.Board(2, 1) = Cell::Blank;
    const fs::path file = dir / "random.krs";
    ASSERT_TRUE(savePuzzleFile(m, file, clock).ok);
    // A random puzzle's save starts with "random" instead of a "tolvN" header.
    EXPECT_EQ(lines(readFile(file)).front(), "random");

    // The collection is removed to show that loading a random save never reads it.
    fs::remove(collection);
    Module1 loaded = Module1();
    loaded.Language = Language::English;
    // A random puzzle has no number, so the out-parameter is left as it was.
    std::string number = "unchanged";
    ASSERT_TRUE(LoadFileSub(loaded, file, ctx, &number).ok());
    EXPECT_TRUE(isRandomPuzzle(loaded));
    EXPECT_EQ(loaded.Solution, picture);
    EXPECT_EQ(loaded.Board, m.Board);
    EXPECT_EQ(loaded.RowClues, m.RowClues);
    EXPECT_EQ(loaded.ColClues, m.ColClues);
    EXPECT_EQ(loaded.StartTime, 0);
    EXPECT_EQ(number, "unchanged");
}

TEST(CheckNumber, IsPinned)
{
    // With no seconds and a 1 by 1 puzzle: 104729 + 1299709 + 4242 = 1408680, and 1408680 − 999983
    // = 408697.
    EXPECT_EQ(timeCheckNumber(0, 1, 1), (0 + 104729 + 1299709 + 4242) % 999983);
    EXPECT_EQ(timeCheckNumber(125, 3, 4), 507242); // (125*7919 + 3*104729 + 4*1299709 + 4242) mod 999983
    // Rows and columns carry different multipliers, so swapping them changes the check, and so
    // does a single second. Worked out, the sum is 6507140 − 6·999983 = 507242.
    EXPECT_NE(timeCheckNumber(125, 3, 4), timeCheckNumber(125, 4, 3));
    EXPECT_NE(timeCheckNumber(125, 3, 4), timeCheckNumber(126, 3, 4));
}

TEST_F(PuzzleFiles, ClockAcrossMidnightAndWithoutStart)
{
    ASSERT_TRUE(OpenData(m, "1", ctx).ok());
    // 23:59:00 is 86340 seconds, and the clock reads 60 at 00:01:00, so the elapsed time wraps
    // midnight: 60 + 86400 − 86340 = 120.
    m.StartTime = 23 * 3600 + 59 * 60;
    clock.set(0, 1, 0);
    const fs::path file = dir / "late.krs";
    ASSERT_TRUE(savePuzzleFile(m, file, clock).ok);
    EXPECT_EQ(DeCod(lines(readFile(file))[4]), "tim120");

    // A start time of 0 means untimed: no time or check line is written, leaving five lines.
    m.StartTime = 0;
    ASSERT_TRUE(savePuzzleFile(m, file, clock).ok);
    const auto plain = lines(readFile(file));
    ASSERT_EQ(plain.size(), 5u);
    EXPECT_EQ(plain[4], "tolvend");

    // Without time lines the clock starts from zero: the start is the load time.
    clock.set(200.25);
    Module1 loaded;
    ASSERT_TRUE(LoadFileSub(loaded, file, ctx).ok());
    EXPECT_EQ(loaded.StartTime, 200);
}

TEST_F(PuzzleFiles, FailedTimeCheckStartsTheClockAtZero)
{
    ASSERT_TRUE(OpenData(m, "1", ctx).ok());
    // Three full rows of untouched marks for puzzle 1's 3 by 4 picture.
    const std::string rows = Cod("9999") + "\r\n" + Cod("9999") + "\r\n" + Cod("9999") + "\r\n";
    struct Case {
        const char* name;
        std::string tail;
    } cases[] = {
        {"edited seconds", Cod("tim999") + "\r\n" + Cod(std::to_string(timeCheckNumber(125, 3, 4))) + "\r\n"},
        {"check of another size",
         Cod("tim125") + "\r\n" + Cod(std::to_string(timeCheckNumber(125, 4, 3))) + "\r\n"},
        {"seconds not a number", Cod("tim12x") + "\r\n" + Cod("0") + "\r\n"},
        {"no check line", Cod("tim125") + "\r\n"},
    };
    // Every bad time tail still loads the marks, but the time is dropped: the start equals the
    // load time, 1000, so the clock shows zero.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir / "t.krs";
        writeFile(file, "tolv1\r\n" + rows + c.tail + "tolvend\r\n");
        clock.set(1000);
        Module1 loaded;
        ASSERT_TRUE(LoadFileSub(loaded, file, ctx).ok());
        EXPECT_EQ(loaded.StartTime, 1000);
    }
}

TEST_F(PuzzleFiles, BadPuzzleFilesKeepTheCurrentPuzzle)
{
    // Each case loads puzzle 2 first, then expects BadPuzzleFile, some message in the current
    // language, and no change to the game.
    const std::string row = Cod("9999") + "\r\n";
    struct Case {
        const char* name;
        std::string file;
        LoadStatus status;
    } cases[] = {
        {"empty file", "", LoadStatus::BadPuzzleFile},
        {"first line not an identifier", "hello\r\n" + row + row + row, LoadStatus::BadPuzzleFile},
        {"identifier without a number", "tolv\r\n" + row + row + row, LoadStatus::BadPuzzleFile},
        {"identifier with a letter", "tolv1a\r\n" + row + row + row, LoadStatus::BadPuzzleFile},
        {"number out of range", "tolv99999999\r\n" + row, LoadStatus::BadPuzzleFile},
        {"fewer rows than the puzzle", "tolv1\r\n" + row + row, LoadStatus::BadPuzzleFile},
        {"a row too short", "tolv1\r\n" + row + row + Cod("999") + "\r\ntolvend\r\n",
         LoadStatus::BadPuzzleFile},
        {"a row with a letter", "tolv1\r\n" + row + Cod("99z9") + "\r\n" + row + "tolvend\r\n",
         LoadStatus::BadPuzzleFile},
        // A number the collection lacks is a damaged or foreign save, not a damaged collection.
        {"a number the collection lacks", "tolv5\r\n" + row, LoadStatus::BadPuzzleFile},
        {"puzzle 0", "tolv0\r\n" + row + row + row + "tolvend\r\n", LoadStatus::BadPuzzleFile},
        {"the largest number", "tolv32767\r\n" + row + row + row + "tolvend\r\n", LoadStatus::BadPuzzleFile},
        // A random puzzle's file carries its picture.
        {"random without a picture", "random\r\n" + row + "tolvend\r\n", LoadStatus::BadPuzzleFile},
        {"random picture rows of two widths",
         "random\r\n" + Cod("pic0990") + "\r\n" + Cod("pic099") + "\r\n" + row + row + "tolvend\r\n",
         LoadStatus::BadPuzzleFile},
        {"random picture with an empty row",
         "random\r\n" + Cod("pic0990") + "\r\n" + Cod("pic9999") + "\r\n" + row + row + "tolvend\r\n",
         LoadStatus::BadPuzzleFile},
        {"random picture with an unknown ink", "random\r\n" + Cod("pic0770") + "\r\n" + row + "tolvend\r\n",
         LoadStatus::BadPuzzleFile},
        // Only what the generator makes: 5 to 50 cells a side.
        {"random picture of 4 by 5", randomSave(4, 5), LoadStatus::BadPuzzleFile},
        {"random picture of 5 by 51", randomSave(5, 51), LoadStatus::BadPuzzleFile},
        {"random picture of 255 by 255", randomSave(255, 255), LoadStatus::BadPuzzleFile},
        {"random with fewer mark rows than picture rows",
         "random\r\n" + Cod("pic0990") + "\r\n" + Cod("pic9009") + "\r\n" + row, LoadStatus::BadPuzzleFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Module1 before = withPuzzleTwo();
        const fs::path file = dir / "bad.krs";
        writeFile(file, c.file);
        const LoadResult result = LoadFileSub(m, file, ctx);
        EXPECT_EQ(result.status, c.status);
        EXPECT_FALSE(messageText(result.message, m.Language).empty());
        expectSameState(m, before);
    }
    // An absent save file is Missing, not BadPuzzleFile, and it also changes nothing.
    Module1 before = m;
    EXPECT_EQ(LoadFileSub(m, dir / "absent.krs", ctx).status, LoadStatus::Missing);
    expectSameState(m, before);
    // A folder given as the saved game is not one.
    fs::create_directories(dir / "folder.krs");
    const LoadResult folder = LoadFileSub(m, dir / "folder.krs", ctx);
    EXPECT_EQ(folder.status, LoadStatus::BadPuzzleFile);
    EXPECT_EQ(folder.message, Message(MessageId::NotAPuzzleFile, {"folder.krs"}));
    expectSameState(m, before);
}

// A folder where the collection should be is a collection that cannot be opened.
TEST_F(PuzzleFiles, FolderNamedAsTheCollection)
{
    Module1 before = withPuzzleTwo();
    fs::remove(collection);
    // A folder with an entry inside sits where the collection file should be.
    fs::create_directories(collection / "x");
    // Both counting and loading treat it as a missing collection with the CollectionMissing
    // message, and the current puzzle stays.
    EXPECT_EQ(countPuzzles(collection).result.status, LoadStatus::Missing);
    const LoadResult opened = OpenData(m, "1", ctx);
    EXPECT_EQ(opened.status, LoadStatus::Missing);
    EXPECT_EQ(opened.message.id, MessageId::CollectionMissing);
    expectSameState(m, before);
}

// A saved time past the longest the game keeps starts the clock at the longest, and is saved so.
TEST_F(PuzzleFiles, SavedTimesPastTheLongestAreHeldThere)
{
    // 40000 minutes is 2400000 seconds. The check number is made for the 3 by 4 puzzle, so the
    // time passes the check and only the limit applies.
    const long long seconds = 40000LL * 60;
    const auto check = timeCheckNumber(seconds, 3, 4);
    writeFile(dir / "long.krs", "tolv1\r\n" + Cod("9999") + "\r\n" + Cod("9999") + "\r\n" + Cod("9999") +
                                    "\r\n" + Cod("tim" + std::to_string(seconds)) + "\r\n" +
                                    Cod(std::to_string(check)) + "\r\ntolvend\r\n");
    ASSERT_TRUE(LoadFileSub(m, dir / "long.krs", ctx).ok());
    const double now = clock.secondsSinceMidnight();
    // Right after loading, the elapsed time already equals the longest the game keeps.
    EXPECT_EQ(clockSeconds(m.StartTime, 0, now), LongestSolveSeconds);
    clock.set(11, 0, 0); // an hour more
    ASSERT_TRUE(savePuzzleFile(m, dir / "again.krs", clock).ok);
    const std::vector<std::string> saved = lines(readFile(dir / "again.krs"));
    ASSERT_GE(saved.size(), 6u);
    // An hour later the saved time is still the longest, not the longest plus 3600.
    EXPECT_EQ(DeCod(saved[4]), "tim" + std::to_string(LongestSolveSeconds));
}

TEST_F(PuzzleFiles, PuzzleFileSetsPuzzleCountToItsNumber)
{
    Picture five = {"0"};
    // Puzzle 5 is a single black cell, and its number is the only link to the file below.
    writeFile(collection, record(1, Cross) + record(5, five) + "tolvend\r\n");
    writeFile(dir / "five.krs", "tolv5\r\n" + Cod("0") + "\r\ntolvend\r\n");
    // PuzzleCount starts at 2, so the 5 afterwards can only come from the file's header.
    m.PuzzleCount = 2;
    std::string number;
    ASSERT_TRUE(LoadFileSub(m, dir / "five.krs", ctx, &number).ok());
    EXPECT_EQ(m.PuzzleCount, 5);
    EXPECT_EQ(number, "5");
    EXPECT_EQ(m.Board(1, 1), Cell::Black);
}

TEST_F(PuzzleFiles, FailedSaveIsReportedAndKeepsTheEarlierFile)
{
    ASSERT_TRUE(OpenData(m, "1", ctx).ok());
    const fs::path file = dir / "keep.krs";
    // The file cannot be replaced: it is a folder.
    fs::create_directories(file / "x");
    // The save fails, names the file in its message and leaves the folder and its entry in place.
    const SaveResult result = savePuzzleFile(m, file, clock);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(messageText(result.message, m.Language).find("keep.krs"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(file / "x"));
    fs::remove_all(file);

    // A link planted where a save's temporary file once went is neither followed nor touched,
    // and a save leaves no temporary file behind.
    writeFile(dir / "victim", "victim");
    // The ".part" name is a symbolic link to an unrelated file. The save must still succeed, leave
    // that file's text as it was, and keep the link a link.
    fs::create_symlink(dir / "victim", dir / "keep.krs.part");
    ASSERT_TRUE(savePuzzleFile(m, file, clock).ok);
    EXPECT_EQ(readFile(dir / "victim"), "victim");
    EXPECT_TRUE(fs::is_symlink(dir / "keep.krs.part"));
    for (const auto& item : fs::directory_iterator(dir))
        EXPECT_NE(item.path().extension(), ".tmp") << item.path();

    // A target inside folders that do not exist is reported as a failed save.
    EXPECT_FALSE(savePuzzleFile(m, dir / "no" / "such" / "folder.krs", clock).ok);
}

TEST_F(PuzzleFiles, AddingAPuzzleToTheCollection)
{
    ASSERT_TRUE(OpenData(m, "1", ctx).ok());
    // A stale count that the append must not build on: the new number comes from the collection.
    m.PuzzleCount = 1; // as after loading a puzzle file of puzzle 1
    // A new 2 by 3 picture, blank except one red and one black cell.
    m.Solution = CellGrid(2, 3, Cell::Blank);
    m.RowCount = 2;
    m.ColCount = 3;
    m.Solution(1, 1) = Cell::Red;
    m.Solution(2, 3) = Cell::Black;
    const std::string old = readFile(collection);

    // The same path is both the chosen file and the game's collection.
    ASSERT_TRUE(appendToCollection(m, collection, collection).ok);
    EXPECT_EQ(m.PuzzleCount, 3); // after the two puzzles the collection holds
    EXPECT_EQ(m.PuzzleId, "tolv3");
    for (const auto& item : fs::directory_iterator(dir))
        EXPECT_NE(item.path().extension(), ".tmp") << item.path();

    const std::string now = readFile(collection);
    // "tolvend\r\n" is 9 bytes, so everything before the old end line must be kept byte for byte.
    EXPECT_EQ(now.substr(0, old.size() - 9), old.substr(0, old.size() - 9)); // all but "tolvend"
    EXPECT_EQ(countPuzzles(collection).count, 3);
    Module1 again;
    ASSERT_TRUE(OpenData(again, "3", ctx).ok());
    EXPECT_EQ(again.Solution, m.Solution);
    // Puzzle 2 still reads back after the append; its '5' cell at (3,2) is blue.
    ASSERT_TRUE(OpenData(again, "2", ctx).ok());
    EXPECT_EQ(again.Solution(3, 2), Cell::Blue);

    // A chosen file that is no collection changes nothing.
    writeFile(dir / "other.dat", "tolv1\r\n");
    // The refusal leaves both the game's collection and PuzzleCount unchanged.
    const SaveResult refused = appendToCollection(m, dir / "other.dat", collection);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(readFile(collection), now);
    EXPECT_EQ(m.PuzzleCount, 3);
}

TEST_F(PuzzleFiles, AddingRefusesARowThatScramblesIntoTheMarker)
{
    // Under this key the row scrambles into text holding "tolv": stored, it would end the new
    // puzzle at that row when read back.
    setenv("VEMORA_KEY", "Probakl1206", 1);
    // The collection is written with the test key, so it can be read under that key.
    writeFile(collection, record(1, Cross) + "tolvend\r\n");
    const std::string before = readFile(collection);
    const std::string row = "000000000000000051000000000000";
    m.RowCount = 2;
    m.ColCount = 30;
    m.Solution = CellGrid(2, 30, Cell::Black);
    // Row 1 takes its cells from the digit string; row 2 stays all black.
    for (int c = 1; c <= 30; ++c)
        m.Solution(1, c) = static_cast<uint8_t>(row[c - 1] - '0');
    const SaveResult result = appendToCollection(m, collection, collection);
    // The key is unset right after the call, before any check can fail, so later tests in this
    // process scramble with the default key.
    unsetenv("VEMORA_KEY");
    EXPECT_FALSE(result.ok);
    const std::string text = messageText(result.message, m.Language);
    // The refusal names the row at fault, and the collection keeps its earlier bytes.
    EXPECT_NE(text.find("Row 1"), std::string::npos) << text;
    EXPECT_EQ(readFile(collection), before);
}
