// vemora-puzzles on small collections written in the test: pack, check, show, and the source
// format. Outputs are compared as text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ToolFixture.h"
#include "data/Clock.h"
#include "data/PuzzleFiles.h"
#include "tools/Collection.h"
#include "tools/PuzzleSource.h"

using namespace vemora;
using namespace vemora::tools;
namespace fs = std::filesystem;

namespace {

// Picture letters, as parseSource reads them: "#" black, "." blank, "R" red, "B" blue. Heart is 5
// by 5 and black and white; Flag is 4 by 4 and in colour.
const char* const Heart = "#.#.#\n#####\n#####\n.###.\n..#..\n";
const char* const Flag = "RBRB\nB#..\nR###\n##B#\n";

// A picture all ink: one run per line, solved at once.
std::string block(int rows, int cols)
{
    // Each row is a single run of ink, so every clue is known at once and line logic solves the
    // picture without search.
    std::string picture;
    for (int r = 0; r < rows; ++r)
        picture += std::string(cols, '#') + "\n";
    return picture;
}

using Outcome = test::ToolOutcome;

// The default program folder is the system temp folder. Commands that name their files do not
// depend on that folder.
Outcome tool(const std::vector<std::string>& args, const fs::path& programDir = fs::temp_directory_path())
{
    return test::runToolWith(args, programDir);
}

// A fresh folder per test, removed afterwards.
class toolsCli : public ::testing::Test {
protected:
    // Source files go in the "puzzles" subfolder, which pack and check are pointed at.
    void SetUp() override
    {
        dir = test::freshTestFolder("vemora-tools-");
        fs::create_directories(dir / "puzzles");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Writes bytes unchanged and returns the path as a string, ready to pass as an argument.
    std::string write(const std::string& name, const std::string& text)
    {
        const fs::path path = dir / "puzzles" / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    // Writes the three headers a source needs, then a blank line, then the picture. The title is
    // the file name.
    std::string source(const std::string& name, const std::string& picture)
    {
        return write(name, "title: " + name + "\nauthor: Vemora team\nlicence: CC0-1.0\n\n" + picture);
    }
    // Puzzles 1 and 2 just large enough to hold the watermark, then a small heart and a flag.
    void writeGoodCollection()
    {
        // 23 by 20 and 19 by 20 are the least sizes the check accepts for puzzles 1 and 2.
        source("001-block.txt", block(23, 20));
        source("002-block.txt", block(19, 20));
        source("003-heart.txt", Heart);
        source("004-flag.txt", Flag);
    }

    fs::path dir;
};

// The exact output of "show 4 --json". Picture rows are digit codes, so "RBRB" becomes "2525" and
// "B#.." becomes "5011". Clues are [length, code] pairs, so row 1 reads 1R 1B 1R 1B, as in the
// text output below.
const char* const FlagJson =
    R"({"number":4,"rows":4,"cols":4,"colour":true,"picture":["2525","5011","2000","0050"],)"
    R"("row_clues":[[[1,2],[1,5],[1,2],[1,5]],[[1,5],[1,0]],[[1,2],[3,0]],[[2,0],[1,5],[1,0]]],)"
    R"("col_clues":[[[1,2],[1,5],[1,2],[1,0]],[[1,5],[3,0]],[[1,2],[1,0],[1,5]],[[1,5],[2,0]]]})"
    "\n";

} // namespace

TEST(toolsSource, ParsesHeaderAndPicture)
{
    std::string error;
    // The number 7 comes from the file name. The header "source" is optional, and the blank line
    // after the picture is accepted.
    const auto p = parseSource("title: Flag\nauthor: Ann\nlicence: OFL-1.1\nsource: a font\n\nRB#.\n\n",
                               "007-flag.txt", error);
    ASSERT_TRUE(p) << error;
    EXPECT_EQ(p->number, 7);
    EXPECT_EQ(p->title, "Flag");
    EXPECT_EQ(p->source, "a font");
    ASSERT_EQ(p->picture.rows(), 1);
    // Cells are addressed from 1 by row, then column.
    EXPECT_EQ(p->picture(1, 1), Cell::Red);
    EXPECT_EQ(p->picture(1, 2), Cell::Blue);
    EXPECT_EQ(p->picture(1, 3), Cell::Black);
    EXPECT_EQ(p->picture(1, 4), Cell::Blank);
    // Writing the source back reproduces the headers and picture, without the trailing blank line.
    EXPECT_EQ(sourceText(*p), "title: Flag\nauthor: Ann\nlicence: OFL-1.1\nsource: a font\n\nRB#.\n");
}

TEST(toolsSource, NamesTheLineOfEachMistake)
{
    const std::pair<const char*, const char*> cases[] = {
        {"title: A\nauthor: B\n\n#\n", "x.txt:2: the header \"licence\" is missing"},
        {"title: A\nauthor: B\nlicence: C\ncolour: red\n\n#\n", "x.txt:4: unknown header \"colour\""},
        {"title: A\nauthor: B\nlicence: C\n\n##\n#\n",
         "x.txt:6: picture row is 1 characters wide, the first row 2"},
        {"title: A\nauthor: B\nlicence: C\n\n#x\n", "x.txt:5: column 2: 'x' is no picture character"},
        {"title: A\nauthor: B\nlicence: C\n\n#\n\n#\n", "x.txt:6: picture row is 0 characters wide"},
        {"title: A\nauthor: B\nlicence: C\n", "x.txt:3: no picture after the header"},
        {"title: A\ntitle: B\n", "x.txt:2: header \"title\" given twice"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(parseSource(text, "x.txt", error));
        // Only the prefix is compared, so a message may carry more text after it.
        EXPECT_EQ(error.substr(0, std::string(message).size()), message) << error;
    }
}

TEST_F(toolsCli, PackRoundTripsThroughTheGameReader)
{
    writeGoodCollection();
    const std::string dat = (dir / "Vemora.dat").string();
    const Outcome packed = tool({"pack", (dir / "puzzles").string(), "-o", dat});
    ASSERT_EQ(packed.status, 0) << packed.err;
    EXPECT_EQ(packed.out, "Packed 4 puzzles into " + dat + "\n");

    std::ifstream in(dat, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The packed file starts with the marker line of puzzle 1 and ends with "tolvend". Each
    // puzzle's marker sits on its own CR LF line.
    EXPECT_EQ(bytes.substr(0, 7), "tolv1\r\n");
    EXPECT_EQ(bytes.substr(bytes.size() - 9), "tolvend\r\n");
    EXPECT_NE(bytes.find("\r\ntolv4\r\n"), std::string::npos);

    // A fixed clock, a very large screen, a dialog that always answers Ignore, and a silent report
    // let the game's reader run with no window.
    FixedClock clock(100);
    LoadContext ctx;
    ctx.collection = dat;
    ctx.clock = &clock;
    ctx.screen.measure = [] { return ScreenTwips{1e6, 1e6}; };
    ctx.screen.ask = [](const Message&) { return ScreenAnswer::Ignore; };
    ctx.report = [](const Message&) {};
    Module1 m;
    // The game asks for a puzzle by its number as text.
    ASSERT_TRUE(OpenData(m, "4", ctx).ok());
    std::string error;
    EXPECT_EQ(m.Solution, readSourceFile(dir / "puzzles" / "004-flag.txt", error)->picture);
    // 255 is the flag value the reader stores for the colour puzzle.
    EXPECT_EQ(m.ColorFlag, 255);
    ASSERT_TRUE(OpenData(m, "1", ctx).ok());
    EXPECT_EQ(m.RowCount, 23);
    EXPECT_EQ(m.ColCount, 20);
    ASSERT_TRUE(OpenData(m, "3", ctx).ok());
    EXPECT_EQ(m.RowCount, 5);
    // Heart row 1 is "#.#.#": three runs of length 1.
    EXPECT_EQ(m.RowClues.at(1, 1).length, 1);
    EXPECT_EQ(m.RowClues.runCount(1), 3);

    // The tool reads back what it wrote, and the collection passes its own check.
    const auto puzzles = parseCollection(bytes, "Vemora.dat", error);
    ASSERT_TRUE(puzzles) << error;
    ASSERT_EQ(puzzles->size(), 4u);
    EXPECT_EQ((*puzzles)[3].picture, readSourceFile(dir / "puzzles" / "004-flag.txt", error)->picture);
    EXPECT_EQ(tool({"check", dat}).status, 0);
    // Without a file, check reads Vemora.dat beside the program.
    const Outcome beside = tool({"check"}, dir);
    EXPECT_EQ(beside.status, 0) << beside.err;
    EXPECT_NE(beside.out.find("4 puzzles: 1 in colour, 3 black-and-white. Every rule holds."),
              std::string::npos);
}

TEST_F(toolsCli, ShowPrintsOneJsonObjectAndText)
{
    writeGoodCollection();
    const std::string dat = (dir / "Vemora.dat").string();
    ASSERT_EQ(tool({"pack", (dir / "puzzles").string(), "-o", dat}).status, 0);

    // JSON output is exactly one object and its newline, with nothing on standard error.
    const Outcome json = tool({"show", "4", "--json", "--dat", dat});
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(json.out, FlagJson);
    EXPECT_EQ(json.err, "");

    const Outcome heart = tool({"show", "3", "--dat", dat});
    // The text form starts with a summary line and the picture between blank lines; the clue lists
    // follow.
    EXPECT_EQ(heart.out.substr(0, heart.out.find("Row clues")),
              "Puzzle 3: 5 rows, 5 columns, black and white\n\n#.#.#\n#####\n#####\n.###.\n..#..\n\n");
    EXPECT_NE(heart.out.find("   1: 1 1 1\n"), std::string::npos);
    const Outcome flag = tool({"show", "4", "--dat", dat});
    // Colour runs are shown with their colour letter after the length.
    EXPECT_NE(flag.out.find("   1: 1R 1B 1R 1B\n"), std::string::npos);

    // Asking for a number past the last puzzle fails with the count the file holds. A non-number
    // such as "x" also fails with status 1.
    const Outcome missing = tool({"show", "5", "--dat", dat});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "vemora-puzzles: show: there is no puzzle 5; " + dat + " holds 4\n");
    EXPECT_EQ(tool({"show", "x", "--dat", dat}).status, 1);
}

// Each broken source is checked and packed on its own. Check lists "! problem" on standard output
// and one summary on standard error. Pack names the file and puzzle number on standard error and
// writes no collection.
TEST_F(toolsCli, CheckAndPackRefuseEachBrokenRule)
{
    struct Case {
        const char* name;
        std::string picture;
        const char* problem;
    };
    // Files numbered 13 avoid the rules for puzzles 1 to 12. The alternating row is 31 characters
    // wide and holds 16 runs. 41 rows is one over the 40-row limit. Puzzle 2 at 18 rows is one
    // short of 19. Puzzles 5 and 12 at 16 wide exceed 15.
    const Case cases[] = {
        {"013-gap.txt", "##\n..\n##\n", "row 2 holds no ink"},
        {"013-runs.txt", "#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#\n", "row 1 has 16 runs (at most 15)"},
        {"013-ink.txt", "#6\n##\n", "row 1, column 2: ink '6' cannot be painted by a player"},
        {"013-tall.txt", block(41, 1), "size 41x1 exceeds 40 rows by 50 columns"},
        {"013-search.txt", "#.#..\n#....\n.###.\n#...#\n.#.##\n",
         "not solvable by line logic alone: unique, needs search"},
        {"013-two.txt", "..#.\n.###\n..#.\n###.\n", "not solvable by line logic alone: several solutions"},
        {"001-small.txt", Heart,
         "puzzle 1 carries the game's watermark inside its grid: at least 23 rows by 20 columns"},
        {"002-short.txt", block(18, 20),
         "puzzle 2 carries the game's watermark inside its grid: at least 19 rows by 20 columns"},
        {"005-big.txt", block(1, 16), "puzzles 3 to 12 are the gentle start: at most 15x15"},
        {"012-big.txt", block(1, 16), "puzzles 3 to 12 are the gentle start: at most 15x15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string problem = c.problem;
        // The folder is emptied so that only this case's file exists.
        fs::remove_all(dir / "puzzles");
        fs::create_directories(dir / "puzzles");
        const std::string file = source(c.name, c.picture);
        const Outcome checked = tool({"check", file});
        EXPECT_EQ(checked.status, 1);
        EXPECT_NE(checked.out.find("! " + problem), std::string::npos) << checked.out;
        EXPECT_EQ(checked.err, "vemora-puzzles: check: 1 of 1 puzzles break the rules\n");

        const fs::path dat = dir / "Vemora.dat";
        // Removed first so that the existence check proves pack wrote nothing.
        fs::remove(dat);
        const Outcome packed = tool({"pack", file, "-o", dat.string()});
        EXPECT_EQ(packed.status, 1);
        EXPECT_NE(
            packed.err.find(file + ": puzzle " + std::to_string(numberFromFileName(c.name)) + ": " + problem),
            std::string::npos)
            << packed.err;
        EXPECT_FALSE(fs::exists(dat));
    }
}

// Puzzles 1 and 3 without 2 leave a gap. Check of the folder and pack both fail, while checking
// file 3 alone passes.
TEST_F(toolsCli, NumbersRunFromOneWithoutGaps)
{
    source("001-block.txt", block(23, 20));
    source("003-flag.txt", Flag);
    const Outcome checked = tool({"check", (dir / "puzzles").string()});
    EXPECT_EQ(checked.status, 1);
    EXPECT_NE(checked.out.find("! puzzle 2 is missing: numbers must run from 1 to 2 without gaps"),
              std::string::npos);
    EXPECT_EQ(tool({"pack", (dir / "puzzles").string(), "-o", (dir / "x.dat").string()}).status, 1);
    // One file alone may be checked whatever its number.
    EXPECT_EQ(tool({"check", (dir / "puzzles" / "003-flag.txt").string()}).status, 0);
}

// Each size rule holds up to its limit: puzzles 1 and 2 at the least size their watermark needs,
// the last puzzle of the gentle start at 15x15, and the next puzzle wider.
TEST_F(toolsCli, PicturesAtTheSizeLimitsPass)
{
    // Each picture sits exactly on a limit. The smallest watermark sizes, 15x15 for puzzle 12, and
    // 16 wide for puzzle 13 all pass.
    const std::pair<const char*, std::string> cases[] = {
        {"001-least.txt", block(23, 20)},
        {"002-least.txt", block(19, 20)},
        {"012-gentle.txt", block(15, 15)},
        {"013-wide.txt", block(1, 16)},
    };
    for (const auto& [name, picture] : cases) {
        SCOPED_TRACE(name);
        const Outcome checked = tool({"check", source(name, picture)});
        EXPECT_EQ(checked.status, 0) << checked.out;
    }
}

TEST_F(toolsCli, ErrorsAreOneLineAndHelpNamesEveryCommand)
{
    const std::string bad = write("001-bad.txt", "title: A\n\n#\n");
    // Every error is one line starting "vemora-puzzles: ", then the command name or file:line, and
    // the status is nonzero.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"check", bad}, "vemora-puzzles: " + bad + ":1: the header \"author\" is missing\n"},
        {{"pack", bad}, "vemora-puzzles: pack: name the collection to write with -o FILE\n"},
        {{"show"}, "vemora-puzzles: show: give the puzzle number, a whole number from 1\n"},
        {{"frobnicate"}, "vemora-puzzles: unknown command \"frobnicate\"; try vemora-puzzles --help\n"},
        {{"check", (dir / "none.dat").string()},
         "vemora-puzzles: " + (dir / "none.dat").string() + ": no such file\n"},
    };
    for (const auto& [args, message] : cases) {
        const Outcome run = tool(args);
        EXPECT_NE(run.status, 0);
        EXPECT_EQ(run.err, message);
    }
    const Outcome help = tool({"--help"});
    EXPECT_EQ(help.status, 0);
    // Each command's usage fragment appears in the help, and "show --help" prints that same text.
    for (const char* command :
         {"pack SOURCE", "check [FILE", "show N", "--json", "solve FILE", "import FILE", "generate --size"})
        EXPECT_NE(help.out.find(command), std::string::npos) << command;
    EXPECT_EQ(tool({"show", "--help"}).out, help.out);
}

TEST_F(toolsCli, TheProgramExitsWithTheStatus)
{
    writeGoodCollection();
    // The macro names the built program. It is run as a separate process so the real exit status
    // can be checked.
    const std::string exe = VEMORA_PUZZLES_EXE;
    // Both streams are redirected to a file in the test folder, keeping the run's output out of
    // the test log.
    const std::string quiet = " > " + (dir / "out.txt").string() + " 2>&1";
    EXPECT_EQ(std::system(("\"" + exe + "\" check \"" + (dir / "puzzles").string() + "\"" + quiet).c_str()),
              0);
    EXPECT_NE(
        std::system(("\"" + exe + "\" check \"" + (dir / "missing.dat").string() + "\"" + quiet).c_str()), 0);
}

// Under this key the first row below scrambles into text holding "tolv", which would end the
// puzzle early in the game's reader; the row must be redrawn.
TEST_F(toolsCli, CheckAndPackRefuseARowThatScramblesIntoTheMarker)
{
    // The key is set only around the two runs and unset before any check, so an expectation that
    // fails cannot leave it set for later tests.
    setenv("VEMORA_KEY", "Probakl1206", 1);
    // Row 1 is 16 black cells, a blue one, a blank one, then 12 black: 30 wide, the same as row 2.
    const std::string file = source("013-marker.txt", std::string(16, '#') + "B." + std::string(12, '#') +
                                                          "\n" + std::string(30, '#') + "\n");
    const Outcome checked = tool({"check", file});
    const fs::path dat = dir / "Vemora.dat";
    const Outcome packed = tool({"pack", file, "-o", dat.string()});
    unsetenv("VEMORA_KEY");
    EXPECT_EQ(checked.status, 1);
    EXPECT_NE(checked.out.find("row 1: its scrambled form contains \"tolv\""), std::string::npos)
        << checked.out;
    EXPECT_EQ(packed.status, 1);
    EXPECT_NE(packed.err.find("contains \"tolv\""), std::string::npos) << packed.err;
    // Pack refused, so no collection file was written.
    EXPECT_FALSE(fs::exists(dat));
}
