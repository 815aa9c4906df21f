// The .non format: solving a puzzle given as clues, importing it as a source picture, refusing
// what the collection cannot take.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ToolFixture.h"
#include "tools/NonFormat.h"

using namespace vemora;
using namespace vemora::tools;
namespace fs = std::filesystem;

namespace {

// An older-style file: blank lines ignored, plain numbers.
const char* const HeartFile = R"(catalogue "test 1"
title "Heart &amp; soul &#x263A;"
by "Ann"
license CC0-1.0
width 5
height 5

rows
1,1,1
5

5
3
1

columns
3
3
5
3
3
goal "1010111111111110111000100"
)";

// A colour puzzle: red a, blue b, plain numbers black; the goal spread over the line.
const char* const FlagFile = R"(title "Tiny flag"
by "Bob"
license CC-BY-4.0
width 4
height 4
color a #ff0000
color b 0x0000ff
rows
1a,1b,1a,1b
1b,1
1a,3
2,1b,1
columns
1a,1b,1a,1
1b,3
1a,1,1b
1b,2
goal "abab b100 a111 11b1"
)";

// Each test gets its own fresh folder, which is removed afterwards; write puts input files there,
// and run starts the tool with that folder as its place to work.
class toolsNon : public ::testing::Test {
protected:
    void SetUp() override { dir = test::freshTestFolder("vemora-non-"); }
    void TearDown() override { fs::remove_all(dir); }

    // Writes in binary mode, so the text reaches the tool byte for byte, and returns the full
    // path, which the tool repeats in its messages.
    std::string write(const std::string& name, const std::string& text)
    {
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    }
    // Returns the exit status and standard output; standard error is copied only when err is
    // given, so tests that pass nullptr never look at it.
    std::pair<int, std::string> run(const std::vector<std::string>& args, std::string* err = nullptr)
    {
        const test::ToolOutcome outcome = test::runToolWith(args, dir);
        if (err)
            *err = outcome.err;
        return {outcome.status, outcome.out};
    }

    fs::path dir;
};

} // namespace

TEST_F(toolsNon, SolvesAndReportsTheVerdict)
{
    const auto [status, out] = run({"solve", write("heart.non", HeartFile)});
    EXPECT_EQ(status, 0);
    // The title's HTML entities are expected decoded in the printed title.
    EXPECT_NE(
        out.find("Title: Heart & soul \xe2\x98\xba\nSize: 5 rows, 5 columns\nVerdict: unique, line logic\n"),
        std::string::npos)
        << out;
    // The goal read five cells to a row, 10101, 11111, 11111, 01110, 00100, draws exactly these
    // rows, so the goal is reported as matching.
    EXPECT_NE(out.find("\nSolution:\n#.#.#\n#####\n#####\n.###.\n..#..\n\nGoal: matches the solution\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("Time: "), std::string::npos);

    const auto [colourStatus, colour] = run({"solve", write("flag.non", FlagFile)});
    EXPECT_EQ(colourStatus, 0);
    // Colour cells print as their letter, black as '#' and empty as '.'; the goal's spaces only
    // split it, so "b100" is the second row b#..
    EXPECT_NE(colour.find("Solution:\nabab\nb#..\na###\n##b#\n"), std::string::npos) << colour;

    // Two pictures fit: both are shown.
    const auto [twoStatus, two] =
        run({"solve", write("two.non", "width 2\nheight 2\nrows\n1\n1\ncolumns\n1\n1\n")});
    // One run per row and per column on a 2x2 board fits either diagonal, so exactly two pictures
    // exist.
    EXPECT_EQ(twoStatus, 0);
    EXPECT_NE(two.find("Verdict: several solutions"), std::string::npos);
    EXPECT_NE(two.find("Another solution:"), std::string::npos);
}

TEST_F(toolsNon, ImportsAsASourcePicture)
{
    const auto [status, out] = run({"import", write("flag.non", FlagFile)});
    EXPECT_EQ(status, 0);
    // Imported, a becomes R and b becomes B, the headers become title, author and licence, and
    // source names the file alone, without its folder.
    EXPECT_EQ(out, "title: Tiny flag\nauthor: Bob\nlicence: CC-BY-4.0\nsource: flag.non\n\n"
                   "RBRB\nB#..\nR###\n##B#\n");

    // Without a goal the unique solution is taken; -o writes the file.
    std::string heart = HeartFile;
    // The goal is the last line, so erasing from it to the end removes just that line.
    heart.erase(heart.find("goal"));
    const std::string target = (dir / "011-heart.txt").string();
    const auto [written, message] = run({"import", write("heart.non", heart), "-o", target});
    EXPECT_EQ(written, 0);
    std::ifstream in(target);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(),
              "title: Heart & soul \xe2\x98\xba\nauthor: Ann\nlicence: CC0-1.0\nsource: heart.non\n\n"
              "#.#.#\n#####\n#####\n.###.\n..#..\n");
}

TEST_F(toolsNon, RefusesWhatTheCollectionCannotTake)
{
    // Works on a fresh copy each time, so each case differs from the flag in one place only.
    std::string flag = FlagFile;
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = flag;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Six letters, one run each, and no color lines: only the count of colours is at fault.
    std::string sixColours = "license CC0-1.0\nwidth 6\nheight 1\nrows\n1a,1b,1c,1d,1e,1f\ncolumns\n";
    for (char c : std::string("abcdef"))
        sixColours += std::string("1") + c + "\n";
    // One column of 41 filled cells: valid clues, but one row past the collection's 40.
    std::string tall = "license CC0-1.0\nwidth 1\nheight 41\nrows\n";
    for (int r = 0; r < 41; ++r)
        tall += "1\n";
    tall += "columns\n41\n";

    const std::pair<std::string, std::string> cases[] = {
        {replaced("color b 0x0000ff", "color b #ee1111"),
         "colour 'a' and colour 'b' both come closest to red; the game could not tell them apart"},
        {sixColours,
         "the puzzle uses 6 colours; the game paints at most 5 (black, red, yellow, green, blue)"},
        {tall, "size 41x1 exceeds 40x50"},
        {replaced("license CC-BY-4.0\n", ""),
         "it names no licence; only freely licensed puzzles can join the collection"},
        {replaced("abab", "baba"), "its goal does not match its clues"},
        {"license CC0-1.0\nwidth 2\nheight 2\nrows\n1\n1\ncolumns\n1\n1\n",
         "it has no goal and its clues give several solutions"},
        {"license CC0-1.0\nwidth 5\nheight 5\nrows\n1,1\n1\n3\n1,1\n1,2\ncolumns\n2,1\n1,1\n1,1\n1,1\n2\n"
         "goal 1010010000011101000101011\n",
         "not solvable by line logic alone"},
    };
    // Each case must be refused with its reason; the last one has a goal that matches but needs
    // search.
    for (const auto& [text, why] : cases) {
        SCOPED_TRACE(why);
        std::string err;
        const auto [status, out] = run({"import", write("in.non", text)}, &err);
        EXPECT_EQ(status, 1);
        EXPECT_EQ(out, "");
        const std::string prefix = "vemora-puzzles: import: " + (dir / "in.non").string() + ": refused: ";
        // Only the prefix and the reason are compared, since the message may go on after the
        // reason.
        EXPECT_EQ(err.substr(0, prefix.size() + why.size()), prefix + why) << err;
        // The refusal is one line of standard error, with no further lines after it.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
    }
}

TEST(toolsNonParse, NamesTheLineOfAMalformedFile)
{
    const std::pair<const char*, const char*> cases[] = {
        {"width 2\nheight 2\nrows\n1\ncolumns\n1\n1\n",
         "p.non:3: \"rows\" is followed by 1 rules, 2 expected"},
        {"width 2\nrows\n1\n", "p.non:2: \"rows\" comes before \"height\""},
        {"width 1\nheight 1\nrows\n1x2\ncolumns\n1\n", "p.non:4: \"1x2\" is no clue"},
        {"width 1\nheight 1\ncolor a red\n",
         "p.non:3: expected \"color\", a letter and a colour such as #ff0000"},
        {"width 0\n", "p.non:1: \"width\" needs a positive whole number"},
        {"width 1\nheight 1\nrows\n1\n", "p.non:4: the \"columns\" clues are missing"},
    };
    for (const auto& [text, message] : cases) {
        std::string error;
        EXPECT_FALSE(parseNon(text, "p.non", error)) << text;
        EXPECT_EQ(error.substr(0, std::string(message).size()), message) << error;
    }

    // Blank lines standing for empty rows, as newer files write them.
    std::string error;
    // With height 3 the blank line between "2" and "1" is the middle row, so it holds no runs.
    const auto blanks = parseNon("width 2\nheight 3\nrows\n2\n\n1\ncolumns\n1\n2\n", "p.non", error);
    ASSERT_TRUE(blanks) << error;
    ASSERT_EQ(blanks->rows.size(), 3u);
    EXPECT_TRUE(blanks->rows[1].empty());
}
