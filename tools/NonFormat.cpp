// Reading the .non puzzle format and mapping its colours to our inks.
#include "tools/NonFormat.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <limits>
#include <sstream>

#include "tools/TextLines.h"

namespace vemora::tools {

namespace {

// Far beyond any published puzzle; keeps a hostile file from exhausting memory.
constexpr int MaxNonSide = 1000;

// Shared by both places parseNon polls `stop`.
constexpr const char* TimeRanOut = "the time limit ran out while reading the file";

// Strips spaces, tabs and CRs from both ends; an all-blank string gives an empty one.
std::string trim(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Values may be quoted and may carry HTML character references.
std::string unquote(std::string s)
{
    // Outer quotes come off only when both ends are quotes after trimming, so `"a` keeps its
    // quote.
    s = trim(s);
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"')
        s = s.substr(1, s.size() - 2);
    // Named references tried at each '&', in this order; each is replaced by its text, the last
    // two by their UTF-8 bytes.
    static const std::array<std::pair<const char*, const char*>, 8> entities{{{"&amp;", "&"},
                                                                              {"&lt;", "<"},
                                                                              {"&gt;", ">"},
                                                                              {"&quot;", "\""},
                                                                              {"&apos;", "'"},
                                                                              {"&nbsp;", " "},
                                                                              {"&copy;", "\xc2\xa9"},
                                                                              {"&reg;", "\xc2\xae"}}};
    std::string out;
    for (size_t i = 0; i < s.size();) {
        bool replaced = false;
        if (s[i] == '&') {
            for (const auto& [entity, text] : entities) {
                const std::string e = entity;
                if (s.compare(i, e.size(), e) == 0) {
                    out += text;
                    i += e.size();
                    replaced = true;
                    break;
                }
            }
            // A numeric reference needs "&#", then decimal digits or 'x' and hex digits, then ';',
            // with at most 6 digits so stoul cannot overflow; anything else leaves the '&' as an
            // ordinary character.
            if (!replaced && i + 2 < s.size() && s[i + 1] == '#') {
                const auto semi = s.find(';', i);
                std::string digits = semi == std::string::npos ? "" : s.substr(i + 2, semi - i - 2);
                const bool hex = !digits.empty() && (digits[0] == 'x' || digits[0] == 'X');
                if (hex)
                    digits = digits.substr(1);
                if (!digits.empty() && digits.size() < 7 &&
                    std::all_of(digits.begin(), digits.end(), [&](char ch) {
                        return hex ? std::isxdigit(static_cast<unsigned char>(ch))
                                   : std::isdigit(static_cast<unsigned char>(ch));
                    })) {
                    const unsigned long cp = std::stoul(digits, nullptr, hex ? 16 : 10);
                    // UTF-8 encoding of the code point.
                    if (cp < 0x80) {
                        out += static_cast<char>(cp);
                    } else if (cp < 0x800) {
                        out += static_cast<char>(0xC0 | (cp >> 6));
                        out += static_cast<char>(0x80 | (cp & 0x3F));
                    } else if (cp < 0x10000) {
                        out += static_cast<char>(0xE0 | (cp >> 12));
                        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                        out += static_cast<char>(0x80 | (cp & 0x3F));
                    } else if (cp < 0x110000) {
                        out += static_cast<char>(0xF0 | (cp >> 18));
                        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
                        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                        out += static_cast<char>(0x80 | (cp & 0x3F));
                    }
                    // Resumes just after the ';'.
                    i = semi + 1;
                    replaced = true;
                }
            }
        }
        // Unreplaced characters are copied one at a time, so an '&' without a known reference
        // stays in the text.
        if (!replaced)
            out += s[i++];
    }
    return out;
}

// Only 1 to 6 plain digits pass, so the value is at most 999999 and stoi cannot overflow; signs,
// spaces and empty text fail, while 0 passes for the caller to refuse.
bool parseCount(const std::string& text, int& value)
{
    if (text.empty() || text.size() > 6 || !std::all_of(text.begin(), text.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
        }))
        return false;
    value = std::stoi(text);
    return true;
}

// "3a,2b,1" or "3 2 1"; "0" is a line without runs. More than `maxRuns` runs is refused as
// soon as it is seen, so a hostile line cannot take memory for them.
enum class Rule { Ok, Malformed, TooManyRuns };
Rule parseRule(const std::string& text, NonLine& line, size_t maxRuns)
{
    line.clear();
    std::string token;
    std::string all;
    // Commas become spaces, so "3a,2b,1" and "3a 2b 1" split alike; each token is 1 to 6 digits
    // with at most one letter after them, giving runs 3 'a', 2 'b' and 1 with letter 0, while
    // "3ab", "a3" and "-1" are malformed.
    for (char c : text)
        all += c == ',' ? ' ' : c;
    std::istringstream parts(all);
    while (parts >> token) {
        size_t digits = 0;
        while (digits < token.size() && std::isdigit(static_cast<unsigned char>(token[digits])))
            ++digits;
        if (digits == 0 || digits > 6)
            return Rule::Malformed;
        NonRun run;
        run.length = std::stoi(token.substr(0, digits));
        if (digits < token.size()) {
            const char letter = token[digits];
            if (!std::isalpha(static_cast<unsigned char>(letter)) || digits + 1 != token.size())
                return Rule::Malformed;
            run.letter = letter;
        }
        // A zero run adds nothing, so "0" and an empty text both give a line without runs; "0a" is
        // malformed.
        if (run.length == 0) {
            if (run.letter != 0)
                return Rule::Malformed;
            continue;
        }
        // Checked before pushing, so a line keeps at most maxRuns runs and is refused at the first
        // run beyond them.
        if (line.size() == maxRuns)
            return Rule::TooManyRuns;
        line.push_back(run);
    }
    return Rule::Ok;
}

// Accepts "#", "0x" or no prefix, then 3 or 6 hex digits; "#f80" widens to "ff8800" and gives
// 0xff8800, and any other length fails.
bool parseColour(std::string text, uint32_t& rgb)
{
    if (!text.empty() && text[0] == '#')
        text = text.substr(1);
    else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text = text.substr(2);
    if (text.size() == 3) // #rgb shorthand
        text = std::string{text[0], text[0], text[1], text[1], text[2], text[2]};
    if (text.size() != 6 || !std::all_of(text.begin(), text.end(),
                                         [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
        return false;
    rgb = static_cast<uint32_t>(std::stoul(text, nullptr, 16));
    return true;
}

} // namespace

std::optional<NonPuzzle> parseNon(const std::string& text, const std::string& name, std::string& error,
                                  const std::function<bool()>& stop)
{
    // Every line is trimmed once here, so the tests below see its first non-blank character.
    std::vector<std::string> lines = textLines(text);
    for (std::string& line : lines)
        line = trim(line);
    auto fail = [&](size_t index, const std::string& what) { return lineError(error, name, index, what); };

    NonPuzzle puzzle;
    bool haveRows = false, haveColumns = false;
    // Asks `stop` only at every 64th line index, so a long file calls the clock once per 64 lines.
    auto outOfTime = [&](size_t index) { return stop && index % 64 == 0 && stop(); };
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (outOfTime(i))
            return fail(i, TimeRanOut);
        // Blank lines and '#' comments outside a clue block are skipped.
        if (line.empty() || line[0] == '#')
            continue;
        // The first word is the key; the trimmed remainder is its value.
        std::istringstream words(line);
        std::string key;
        words >> key;
        std::string rest;
        std::getline(words, rest);
        rest = trim(rest);

        // "rows" or "columns" with a value sets a size, the same as "height" or "width"; without
        // one it opens a block of clues.
        if (key == "width" || key == "height" || ((key == "rows" || key == "columns") && !rest.empty())) {
            int value = 0;
            if (!parseCount(rest, value) || value < 1)
                return fail(i, "\"" + key + "\" needs a positive whole number");
            // The cap comes before storing, so later sizes and allocations never exceed
            // MaxNonSide.
            if (value > MaxNonSide)
                return fail(i, "\"" + key + "\" is " + std::to_string(value) + "; at most " +
                                   std::to_string(MaxNonSide) + " can be solved");
            (key == "width" || key == "columns" ? puzzle.width : puzzle.height) = value;
        } else if (key == "rows" || key == "columns") {
            const bool rows = key == "rows";
            const int count = rows ? puzzle.height : puzzle.width;
            // A block needs its line count first: "rows" needs a height and "columns" a width.
            if (count == 0)
                return fail(i, std::string("\"") + key + "\" comes before \"" + (rows ? "height" : "width") +
                                   "\"");
            // The rules follow up to the next keyword. Older files skip blank lines and write an
            // empty line as 0; newer ones may leave an empty line blank.
            size_t j = i + 1;
            std::vector<size_t> taken;
            // Gathers the following lines that are blank or start without a letter, stopping at a
            // '#' comment or the next keyword.
            while (j < lines.size() &&
                   (lines[j].empty() || !std::isalpha(static_cast<unsigned char>(lines[j][0])))) {
                if (!lines[j].empty() && lines[j][0] == '#')
                    break;
                taken.push_back(j++);
            }
            // Trailing blank lines belong to no rule and are dropped.
            while (!taken.empty() && lines[taken.back()].empty())
                taken.pop_back();
            const auto filled =
                std::count_if(taken.begin(), taken.end(), [&](size_t t) { return !lines[t].empty(); });
            std::vector<size_t> use;
            // When the non-blank lines match the count, blanks only separate; otherwise, when
            // every gathered line is needed, each blank is an empty line. With height 3 and lines
            // "1", "", "2", filled is 2 and taken is 3, so the blank is row 2 with no runs.
            if (filled == count) {
                for (size_t t : taken)
                    if (!lines[t].empty())
                        use.push_back(t);
            } else if (static_cast<int>(taken.size()) == count) {
                use = taken;
            } else {
                return fail(i, std::string("\"") + key + "\" is followed by " + std::to_string(filled) +
                                   " rules, " + std::to_string(count) + " expected");
            }
            auto& target = rows ? puzzle.rows : puzzle.columns;
            target.clear();
            // Runs of different colours may touch, so a line holds at most one run per cell.
            const int cells = rows ? puzzle.width : puzzle.height;
            // A line of n cells holds at most n runs; while the other side is still 0, the
            // MaxNonSide cap is used.
            const size_t maxRuns = static_cast<size_t>(cells > 0 ? cells : MaxNonSide);
            for (size_t t : use) {
                if (outOfTime(t))
                    return fail(t, TimeRanOut);
                NonLine rule;
                switch (parseRule(lines[t], rule, maxRuns)) {
                case Rule::Ok:
                    break;
                case Rule::Malformed:
                    // Quotes at most 80 characters of the line, adding "..." when cut.
                    return fail(t, "\"" + lines[t].substr(0, 80) + (lines[t].size() > 80 ? "..." : "") +
                                       "\" is no clue (numbers, each with an optional colour letter, "
                                       "separated by commas)");
                case Rule::TooManyRuns:
                    return fail(t, "the clue has more runs than the line's " + std::to_string(maxRuns) +
                                       " cells can hold");
                }
                target.push_back(rule);
            }
            (rows ? haveRows : haveColumns) = true;
            // The loop's increment then resumes at j, the first line after the block.
            i = j - 1;
        } else if (key == "color" || key == "colour") {
            std::istringstream parts(rest);
            std::string letter, value;
            parts >> letter >> value;
            uint32_t rgb = 0;
            // Needs a single letter and a colour parseColour accepts; a later line for the same
            // letter replaces the earlier one.
            if (letter.size() != 1 || !std::isalpha(static_cast<unsigned char>(letter[0])) ||
                !parseColour(value, rgb))
                return fail(i, "expected \"color\", a letter and a colour such as #ff0000");
            puzzle.colours[letter[0]] = rgb;
        } else if (key == "goal") {
            // All whitespace is dropped after unquoting, so a goal written in spaced groups reads
            // as one string of cells.
            std::string goal;
            for (char c : unquote(rest))
                if (!std::isspace(static_cast<unsigned char>(c)))
                    goal += c;
            puzzle.goal = goal;
        } else if (key == "title") {
            puzzle.title = unquote(rest);
        } else if (key == "by") {
            puzzle.by = unquote(rest);
        } else if (key == "license" || key == "licence") {
            puzzle.license = unquote(rest);
        } else if (key == "copyright") {
            puzzle.copyright = unquote(rest);
        } else if (!std::isalpha(static_cast<unsigned char>(key[0]))) {
            return fail(i, "a clue line outside \"rows\" or \"columns\"");
        }
        // Other words are properties that do not concern us.
    }
    // These are checked only after the whole file, and each failure names the last line.
    if (puzzle.width == 0 || puzzle.height == 0)
        return fail(lines.empty() ? 0 : lines.size() - 1, "\"width\" and \"height\" are required");
    if (!haveRows)
        return fail(lines.empty() ? 0 : lines.size() - 1, "the \"rows\" clues are missing");
    if (!haveColumns)
        return fail(lines.empty() ? 0 : lines.size() - 1, "the \"columns\" clues are missing");
    return puzzle;
}

std::vector<char> usedLetters(const NonPuzzle& puzzle)
{
    // Letters in order of first appearance, rows before columns, with letter 0 (a run without a
    // letter) placed first whenever any run lacks one; rows "1 2a" and columns "3b" give 0, 'a',
    // 'b'.
    std::vector<char> letters;
    bool plain = false;
    for (const auto* lines : {&puzzle.rows, &puzzle.columns})
        for (const NonLine& line : *lines)
            for (const NonRun& run : line) {
                if (run.letter == 0)
                    plain = true;
                else if (std::find(letters.begin(), letters.end(), run.letter) == letters.end())
                    letters.push_back(run.letter);
            }
    if (plain)
        letters.insert(letters.begin(), 0);
    return letters;
}

std::optional<InkMap> solvingInks(const NonPuzzle& puzzle, std::string& error)
{
    // The i-th letter of usedLetters gets codes[i], so with plain runs letter 0 gets 0 and the
    // colours 2, 3 and onward; 1 is never given, and nine or more letters are refused.
    static constexpr std::array<uint8_t, 8> codes{0, 2, 3, 4, 5, 6, 7, 8};
    const auto letters = usedLetters(puzzle);
    if (letters.size() > codes.size()) {
        error = "the puzzle uses " + std::to_string(letters.size()) + " colours; at most 8 can be solved";
        return std::nullopt;
    }
    InkMap inks;
    for (size_t i = 0; i < letters.size(); ++i)
        inks[letters[i]] = codes[i];
    return inks;
}

namespace {

struct Ink {
    uint8_t code;
    uint32_t rgb;
    const char* name;
};
constexpr std::array<Ink, 5> OurInks{{{Cell::Black, 0x000000, "black"},
                                      {Cell::Red, 0xff0000, "red"},
                                      {Cell::Yellow, 0xffff00, "yellow"},
                                      {Cell::Green, 0x00ff00, "green"},
                                      {Cell::Blue, 0x0000ff, "blue"}}};

// Squared distance summed over the three colour bytes; at most 3 x 255 x 255 = 195075.
long distance(uint32_t a, uint32_t b)
{
    long d = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const long x = static_cast<long>((a >> shift) & 0xff) - static_cast<long>((b >> shift) & 0xff);
        d += x * x;
    }
    return d;
}

std::string letterName(char letter)
{
    return letter == 0 ? std::string("the plain numbers") : std::string("colour '") + letter + "'";
}

} // namespace

std::optional<InkMap> collectionInks(const NonPuzzle& puzzle, std::string& error)
{
    const auto letters = usedLetters(puzzle);
    if (letters.size() > OurInks.size()) {
        error = "the puzzle uses " + std::to_string(letters.size()) +
                " colours; the game paints at most 5 (black, red, yellow, green, blue)";
        return std::nullopt;
    }
    InkMap inks;
    std::map<uint8_t, char> owner;
    std::vector<char> unmapped;
    for (char letter : letters) {
        auto colour = puzzle.colours.find(letter);
        // Plain runs without a colour line go to Black; a letter without a colour line waits in
        // `unmapped`; one with a colour line takes the nearest of OurInks.
        if (letter == 0 && colour == puzzle.colours.end()) {
            inks[letter] = Cell::Black; // plain numbers are black unless a colour says otherwise
        } else if (colour == puzzle.colours.end()) {
            unmapped.push_back(letter);
            continue;
        } else {
            const Ink* best = &OurInks[0];
            // Strict < keeps the earlier ink on a tie; #ff8000 is 16384 from red and 16129 from
            // yellow, so it becomes yellow.
            for (const Ink& ink : OurInks)
                if (distance(ink.rgb, colour->second) < distance(best->rgb, colour->second))
                    best = &ink;
            inks[letter] = best->code;
        }
        // `owner` records which letter took each ink; a second letter on the same ink fails,
        // naming both.
        if (auto [it, fresh] = owner.emplace(inks[letter], letter); !fresh) {
            const char* inkName = "";
            for (const Ink& ink : OurInks)
                if (ink.code == inks[letter])
                    inkName = ink.name;
            error = letterName(it->second) + " and " + letterName(letter) + " both come closest to " +
                    inkName + "; the game could not tell them apart";
            return std::nullopt;
        }
    }
    // Letters without a colour take the first ink of OurInks that no letter owns; at most five
    // letters get here and each owner holds a different ink, so a free one always remains.
    for (char letter : unmapped)
        for (const Ink& ink : OurInks)
            if (!owner.count(ink.code)) {
                owner[ink.code] = letter;
                inks[letter] = ink.code;
                break;
            }
    return inks;
}

solver::Clues nonClues(const NonPuzzle& puzzle, const InkMap& inks)
{
    solver::Clues clues;
    clues.rows = puzzle.height;
    clues.cols = puzzle.width;
    auto convert = [&](const std::vector<NonLine>& lines, std::vector<solver::LineClue>& out) {
        for (const NonLine& line : lines) {
            solver::LineClue clue;
            // at() throws for a run whose letter `inks` lacks; the maps from solvingInks and
            // collectionInks hold every letter usedLetters finds.
            for (const NonRun& run : line)
                clue.push_back({run.length, inks.at(run.letter)});
            out.push_back(std::move(clue));
        }
    };
    convert(puzzle.rows, clues.rowClues);
    convert(puzzle.columns, clues.colClues);
    return clues;
}

std::optional<CellGrid> nonGoal(const NonPuzzle& puzzle, const InkMap& inks, std::string& error)
{
    // Cast before multiplying, so width times height is computed in size_t.
    const size_t cells = static_cast<size_t>(puzzle.width) * puzzle.height;
    if (puzzle.goal.size() != cells) {
        error = "the goal has " + std::to_string(puzzle.goal.size()) + " cells, the puzzle " +
                std::to_string(cells);
        return std::nullopt;
    }
    CellGrid picture(puzzle.height, puzzle.width, Cell::Blank);
    // Cells are read row by row: with width 5, index 7 is row 2, column 3; '0' and '.' stay Blank,
    // '1' takes the plain runs' ink, and any other character is looked up as a clue letter.
    for (size_t i = 0; i < cells; ++i) {
        const char c = puzzle.goal[i];
        if (c == '0' || c == '.')
            continue;
        const char letter = c == '1' ? 0 : c;
        const auto ink = inks.find(letter);
        if (ink == inks.end()) {
            error = std::string("the goal uses '") + c + "', a colour no clue has";
            return std::nullopt;
        }
        picture(static_cast<int>(i) / puzzle.width + 1, static_cast<int>(i) % puzzle.width + 1) = ink->second;
    }
    return picture;
}

std::string nonText(const CellGrid& picture, const std::string& title, const std::string& by,
                    const std::string& license)
{
    // A colour puzzle when any cell holds an ink other than Black; otherwise the text stays plain,
    // with no colour lines, bare lengths and '1' in the goal.
    bool colour = false;
    for (int r = 1; r <= picture.rows(); ++r)
        for (int c = 1; c <= picture.cols(); ++c)
            colour = colour || !(isEmptyCode(picture(r, c)) || picture(r, c) == Cell::Black);
    constexpr std::array<char, 5> letters{'k', 'r', 'y', 'g', 'b'}; // in the order of OurInks
    // Gives '?' for a code outside OurInks.
    auto letterOf = [&](uint8_t code) {
        for (size_t i = 0; i < OurInks.size(); ++i)
            if (OurInks[i].code == code)
                return letters[i];
        return '?';
    };

    std::ostringstream out;
    out << "title \"" << title << "\"\nby \"" << by << "\"\nlicense \"" << license << "\"\nwidth "
        << picture.cols() << "\nheight " << picture.rows() << "\n";
    if (colour) {
        // Only the inks the picture uses get a colour line, in OurInks order.
        std::array<bool, 5> used{};
        for (int r = 1; r <= picture.rows(); ++r)
            for (int c = 1; c <= picture.cols(); ++c)
                for (size_t i = 0; i < OurInks.size(); ++i)
                    used[i] = used[i] || picture(r, c) == OurInks[i].code;
        char hex[8];
        for (size_t i = 0; i < OurInks.size(); ++i)
            if (used[i]) {
                std::snprintf(hex, sizeof hex, "#%06x", static_cast<unsigned>(OurInks[i].rgb));
                out << "color " << letters[i] << " " << hex << "\n";
            }
    }
    // Clues come from cluesFromPicture, the same derivation checkPicture solves.
    const solver::Clues clues = solver::cluesFromPicture(picture);
    auto writeLines = [&](const char* key, const std::vector<solver::LineClue>& lines) {
        out << "\n" << key << "\n";
        for (const solver::LineClue& clue : lines) {
            // A line without runs is written "0", which parseRule reads back as an empty line.
            if (clue.empty())
                out << "0";
            for (size_t i = 0; i < clue.size(); ++i) {
                out << (i ? "," : "") << clue[i].length;
                if (colour)
                    out << letterOf(clue[i].code);
            }
            out << "\n";
        }
    };
    writeLines("rows", clues.rowClues);
    writeLines("columns", clues.colClues);
    out << "\ngoal \"";
    for (int r = 1; r <= picture.rows(); ++r)
        for (int c = 1; c <= picture.cols(); ++c) {
            const uint8_t code = picture(r, c);
            // Empty cells are '0'; inked cells are their letter in a colour puzzle and '1' in a
            // plain one.
            out << (isEmptyCode(code) ? '0' : colour ? letterOf(code) : '1');
        }
    out << "\"\n";
    return out.str();
}

std::string nonPictureText(const CellGrid& picture, const InkMap& inks)
{
    std::string text;
    for (int r = 1; r <= picture.rows(); ++r) {
        for (int c = 1; c <= picture.cols(); ++c) {
            const uint8_t code = picture(r, c);
            char shown = '?';
            // Blank shows '.', a code found in `inks` shows its letter, or '#' for letter 0, and
            // any other code '?'; the lookup runs after the Blank test and wins when both match.
            if (code == Cell::Blank)
                shown = '.';
            for (const auto& [letter, ink] : inks)
                if (ink == code)
                    shown = letter == 0 ? '#' : letter;
            text += shown;
        }
        text += '\n';
    }
    return text;
}

} // namespace vemora::tools
