// Clue derivation from pictures written as digit strings, one per row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Messages.h"
#include "state/Module1.h"

using namespace vemora;

namespace {

// Builds a puzzle whose picture is the given digit rows, each character minus '0' becoming the
// code at 1-based (row, column); the width comes from the first row, so rows must be non-empty and
// none shorter than the first.
Module1 picture(const std::vector<std::string>& rows)
{
    Module1 m;
    m.RowCount = static_cast<int16_t>(rows.size());
    m.ColCount = static_cast<int16_t>(rows.front().size());
    m.Solution.reset(m.RowCount, m.ColCount, Cell::Untouched);
    for (int r = 1; r <= m.RowCount; ++r)
        for (int c = 1; c <= m.ColCount; ++c)
            m.Solution(r, c) = static_cast<uint8_t>(rows[r - 1][c - 1] - '0');
    // Both maxima start at 1 so the tests can see DimData raise them (to 15 for a row of fifteen
    // runs) or keep them (the one-cell picture below keeps 2).
    m.MaxRowClues = 1;
    m.MaxColClues = 1;
    return m;
}

// A line's runs as "len:code len:code ..." for readable comparisons.
std::string runs(const ClueTable& table, int line)
{
    std::string out;
    // Reads slots 1 to MaxRuns in order and stops at the first of length 0; every slot from there
    // on must equal a default Run, so a line's runs are packed from slot 1 and an empty string
    // means the line got no runs.
    for (int run = 1; run <= MaxRuns; ++run) {
        const Run& r = table.at(run, line);
        if (r.length == 0) {
            for (int rest = run; rest <= MaxRuns; ++rest)
                EXPECT_EQ(table.at(rest, line), vemora::Run{}) << "slot " << rest << " after the end";
            break;
        }
        out += (out.empty() ? "" : " ") + std::to_string(r.length) + ":" + std::to_string(r.code);
    }
    return out;
}

// Gathers every Message DimData sends, in order; the sink's lambda keeps a pointer to this object,
// so it must outlive every use of the sink, which holds here because each test calls DimData in
// the scope of its own Collected.
struct Collected {
    std::vector<Message> messages;
    MessageSink sink()
    {
        return [this](const Message& said) { messages.push_back(said); };
    }
    // What the player reads; the English interface still shows these texts in Russian.
    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const Message& said : messages)
            out.push_back(messageText(said, Language::English));
        return out;
    }
};

} // namespace

TEST(DimData, DerivesRunsOfLines)
{
    struct Case {
        const char* name;
        std::string line;
        std::string expected;
    } cases[] = {
        {"example column", "0012290", "2:0 2:2 1:0"},
        {"colour change without a gap", "2233", "2:2 2:3"},
        {"run reaching the end takes the last cell's code", "9944", "2:4"},
        {"1 and 9 together form a gap", "019190", "1:0 1:0"},
        {"same colour split by a gap", "0901", "1:0 1:0"},
        {"every cell a different colour", "02345", "1:0 1:2 1:3 1:4 1:5"},
    };
    // Trace of "0012290": cells 0,0 make a run of 2 with code 0, the 1 ends it, 2,2 make a run of
    // code 2, the 9 ends that, and the last 0 is a run of 1, giving "2:0 2:2 1:0".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The line as a column...
        std::vector<std::string> column;
        // Each character becomes a one-cell row, so the line is column 1 of the picture.
        for (char ch : c.line)
            column.push_back(std::string(1, ch));
        Module1 m = picture(column);
        // Single-cell rows may be empty; only the column is checked here.
        DimData(m, nullptr);
        EXPECT_EQ(runs(m.ColClues, 1), c.expected);
        // ...and as a row, over a full row so that no column is empty.
        Module1 row = picture({c.line, std::string(c.line.size(), '0')});
        DimData(row, nullptr);
        // Only row 1's runs are compared.
        EXPECT_EQ(runs(row.RowClues, 1), c.expected);
    }
}

TEST(DimData, FifteenRunsFillEverySlot)
{
    // 29 alternating cells that start and end with 0 hold fifteen 0s, so row 1 has exactly fifteen
    // one-cell runs of code 0, filling every slot with no message.
    Module1 m = picture({std::string("01010101010101010101010101010"), std::string(29, '0')});
    ASSERT_EQ(m.ColCount, 29);
    Collected said;
    DimData(m, said.sink());
    EXPECT_TRUE(said.messages.empty());
    EXPECT_EQ(m.RowClues.runCount(1), 15);
    for (int run = 1; run <= 15; ++run)
        EXPECT_EQ(m.RowClues.at(run, 1), (vemora::Run{1, 0}));
    EXPECT_EQ(m.MaxRowClues, 15);
}

TEST(DimData, MoreThanFifteenRunsKeepsFifteenAndTellsTheAuthor)
{
    // Row 2 holds 17 runs; nothing may be written past slot 15 of any line.
    Module1 m = picture({"000000000000000000000000000000000", "010101010101010101010101010101010"});
    Collected said;
    DimData(m, said.sink());
    // Row 2 has 33 cells, seventeen of them 0, hence 17 runs; the single message carries row and
    // count as the text arguments "2" and "17", and row 1, 33 cells of 0, still gets its one run
    // "33:0".
    ASSERT_EQ(said.messages.size(), 1u);
    EXPECT_EQ(said.messages[0], (Message{MessageId::TooManyRunsInRow, {"2", "17"}}));
    const std::string text = said.texts()[0];
    // The row number must appear in the text the player reads.
    EXPECT_NE(text.find("строке 2"), std::string::npos) << text;
    EXPECT_NE(text.find("17"), std::string::npos);
    EXPECT_EQ(m.RowClues.runCount(2), 15);
    EXPECT_EQ(m.MaxRowClues, 15);
    EXPECT_EQ(runs(m.RowClues, 1), "33:0");
}

TEST(DimData, ColourFlag)
{
    struct Case {
        std::vector<std::string> rows;
        uint8_t flag;
    } cases[] = {
        {{"019", "910"}, 0},
        {{"019", "910", "006"}, 255},
        {{"520", "099"}, 255},
        // The column pass stops at the empty second column before it reaches the red cell.
        {{"092", "090"}, 0},
    };
    // In "019"/"910" the only ink code is 0, so the flag stays 0; a 6, or a 5 and a 2, give 255;
    // in "092"/"090" column 2 holds only 9s, so the work ends before the cell of code 2 is read.
    for (const Case& c : cases) {
        Module1 m = picture(c.rows);
        DimData(m, nullptr);
        EXPECT_EQ(m.ColorFlag, c.flag) << c.rows[0];
    }
}

TEST(DimData, EmptyThirdColumnStopsBothPasses)
{
    // Columns 1 and 2 are all 0, column 3 all 9, columns 4 to 10 all 0; those later columns get no
    // runs because the column pass stops at column 3, and the row pass does not run at all.
    std::vector<std::string> rows(4, "0090000000");
    Module1 m = picture(rows);
    m.MaxRowClues = 7; // whatever the caller set stays
    Collected said;
    DimData(m, said.sink());
    // The leading space belongs to the message text.
    ASSERT_EQ(said.texts(), std::vector<std::string>{" Головоломка содержит пустые столбцы!"});
    EXPECT_EQ(runs(m.ColClues, 1), "4:0");
    EXPECT_EQ(runs(m.ColClues, 2), "4:0");
    for (int c = 3; c <= 10; ++c)
        EXPECT_EQ(runs(m.ColClues, c), "");
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(runs(m.RowClues, r), "");
    // Columns 1 and 2 each have one run, so MaxColClues stays 1, and MaxRowClues keeps the
    // caller's 7.
    EXPECT_EQ(m.MaxRowClues, 7);
    EXPECT_EQ(m.MaxColClues, 1);
}

TEST(DimData, EmptyRowIsReported)
{
    // Row 2 holds only gaps, so the row pass stops there: row 1 "01" gets "1:0" while row 3 "10",
    // though it has ink, gets nothing.
    Module1 m = picture({"01", "99", "10"});
    Collected said;
    DimData(m, said.sink());
    EXPECT_EQ(said.texts(), std::vector<std::string>{" Головолома содержит пустые строки!"});
    EXPECT_EQ(runs(m.RowClues, 1), "1:0");
    EXPECT_EQ(runs(m.RowClues, 3), "");
}

TEST(DimData, MaximaAreNeverLowered)
{
    // Rows "010" and "101" have two and one runs of code 0, and the columns likewise, so each
    // maximum becomes 2; a second call over the same picture leaves both.
    Module1 m = picture({"010", "101", "010"});
    DimData(m, nullptr);
    EXPECT_EQ(m.MaxRowClues, 2);
    EXPECT_EQ(m.MaxColClues, 2);
    DimData(m, nullptr);
    EXPECT_EQ(m.MaxRowClues, 2);
    EXPECT_EQ(m.MaxColClues, 2);

    Module1 small = picture({"0"});
    small.MaxRowClues = m.MaxRowClues;
    small.MaxColClues = m.MaxColClues;
    // One cell gives one run per line, below the copied maxima of 2, which stay.
    DimData(small, nullptr);
    EXPECT_EQ(small.MaxRowClues, 2);
    EXPECT_EQ(small.MaxColClues, 2);
    EXPECT_EQ(runs(small.RowClues, 1), "1:0");
}

TEST(DimData, AuthoringTurnsMarksIntoThePicture)
{
    Module1 m = picture({"00", "00"});
    m.Board = CellGrid(2, 2, Cell::Untouched);
    m.Board(1, 1) = Cell::Red;
    m.Board(2, 2) = Cell::Black;
    m.Board(2, 1) = Cell::Blank;
    // The board's marks become the picture before clues are derived: Untouched at (1,2) replaces
    // the old 0, row 1 (Red, Untouched) gives "1:2", column 2 (Untouched, Black) gives "1:0", and
    // the red cell sets the colour flag.
    Command1_Click(m, nullptr);
    EXPECT_EQ(m.Solution(1, 2), Cell::Untouched);
    EXPECT_EQ(m.Solution(1, 1), Cell::Red);
    EXPECT_EQ(runs(m.RowClues, 1), "1:2");
    EXPECT_EQ(runs(m.ColClues, 2), "1:0");
    EXPECT_EQ(m.ColorFlag, 255);
}
