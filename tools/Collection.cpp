// Writing and reading the scrambled collection.
#include "tools/Collection.h"

#include <set>

#include "data/Cipher.h"
#include "tools/InputFile.h"
#include "tools/TextLines.h"

namespace vemora::tools {

namespace {
// A line holding this anywhere ends a puzzle's rows in parseCollection, which is why scrambledRow
// refuses any row whose text contains it.
constexpr const char* Tolv = "tolv";
constexpr const char* Eol = "\r\n";
} // namespace

std::optional<std::string> scrambledRow(const CellGrid& picture, int row)
{
    std::string digits;
    // Each cell becomes one digit, '0' plus its code, with every empty code written as Blank; the
    // digit string then goes through Cod, and the result is refused when it contains "tolv".
    for (int c = 1; c <= picture.cols(); ++c) {
        const uint8_t code = isEmptyCode(picture(row, c)) ? Cell::Blank : picture(row, c);
        digits += static_cast<char>('0' + code);
    }
    std::string scrambled = Cod(digits);
    if (scrambled.find(Tolv) != std::string::npos)
        return std::nullopt;
    return scrambled;
}

std::optional<std::string> packCollection(const std::vector<CellGrid>& pictures, std::string& error)
{
    std::string out;
    // Pictures are numbered from 1 in vector order; the first picture without cells, or the first
    // row scrambledRow refuses, stops the packing with `error` set and no text returned.
    for (size_t i = 0; i < pictures.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const CellGrid& picture = pictures[i];
        if (picture.rows() < 1 || picture.cols() < 1) {
            error = "puzzle " + std::to_string(number) + " has no cells";
            return std::nullopt;
        }
        // A header, then one scrambled line per row, each ended by CR LF; the third picture starts
        // with the line "tolv3".
        out += Tolv + std::to_string(number) + Eol;
        for (int r = 1; r <= picture.rows(); ++r) {
            const auto row = scrambledRow(picture, r);
            if (!row) {
                error = "puzzle " + std::to_string(number) + ", row " + std::to_string(r) +
                        ": its scrambled form contains \"tolv\"; redraw the row";
                return std::nullopt;
            }
            out += *row + Eol;
        }
    }
    // Written once after all pictures; parseCollection needs it and fails without it.
    out += std::string(Tolv) + "end" + Eol;
    return out;
}

std::optional<std::vector<PackedPuzzle>> parseCollection(const std::string& bytes, const std::string& name,
                                                         std::string& error,
                                                         const std::function<bool()>& stop)
{
    const std::vector<std::string> lines = textLines(bytes);
    auto fail = [&](size_t index, const std::string& what) { return lineError(error, name, index, what); };

    std::vector<PackedPuzzle> puzzles;
    std::set<int> numbers;
    size_t i = 0;
    // Lines before the first one containing "tolv" are skipped; a file with no such line falls
    // through to the missing-end failure below.
    while (i < lines.size() && lines[i].find(Tolv) == std::string::npos)
        ++i; // lines before the first header are allowed and ignored
    for (;;) {
        if (i >= lines.size())
            return fail(lines.empty() ? 0 : lines.size() - 1, "the end line \"tolvend\" is missing");
        const std::string& header = lines[i];
        if (header == "tolvend")
            break;
        // A header is "tolv" plus 1 to 6 digits without a leading zero, so "tolv12" gives 12 and
        // stoi cannot overflow, while "tolv", "tolv012" and "xtolv1" fail.
        const std::string digits = header.substr(0, 4) == Tolv ? header.substr(4) : std::string();
        if (digits.empty() || digits.size() > 6 ||
            digits.find_first_not_of("0123456789") != std::string::npos || digits[0] == '0')
            return fail(i, "expected a header \"tolv\" and a puzzle number, found \"" + header + "\"");
        PackedPuzzle puzzle;
        puzzle.number = std::stoi(digits);
        // The set both refuses a repeated number and serves the completeness test after the loop.
        if (!numbers.insert(puzzle.number).second)
            return fail(i, "puzzle " + digits + " appears twice");

        std::vector<std::string> rows;
        size_t j = i + 1;
        // Rows run up to the next line containing "tolv" anywhere, the next header or the end
        // line; `stop` is asked on every 64th line index.
        for (; j < lines.size() && lines[j].find(Tolv) == std::string::npos; ++j) {
            if (stop && j % 64 == 0 && stop())
                return fail(j, "the time limit ran out while reading the file");
            rows.push_back(DeCod(lines[j]));
        }
        if (rows.empty())
            return fail(i, "puzzle " + digits + " has no rows");
        // The first row's length fixes the width: a shorter later row fails, a longer one is read
        // only up to the width.
        const size_t width = rows[0].size();
        if (width == 0)
            return fail(i + 1, "puzzle " + digits + " has an empty first row");
        puzzle.picture.reset(static_cast<int>(rows.size()), static_cast<int>(width), Cell::Blank);
        for (size_t r = 0; r < rows.size(); ++r) {
            if (rows[r].size() < width)
                return fail(i + 1 + r, "row " + std::to_string(r + 1) + " of puzzle " + digits +
                                           " is shorter than its first row");
            for (size_t c = 0; c < width; ++c) {
                const char ch = rows[r][c];
                // The test applies to the text after DeCod, so each cell must come out as one
                // digit.
                if (ch < '0' || ch > '9')
                    return fail(i + 1 + r, "row " + std::to_string(r + 1) + " of puzzle " + digits +
                                               " holds a character that is no cell code");
                puzzle.picture(static_cast<int>(r) + 1, static_cast<int>(c) + 1) =
                    static_cast<uint8_t>(ch - '0');
            }
        }
        puzzles.push_back(std::move(puzzle));
        i = j;
    }
    // The numbers are distinct, so all of 1 to N are present exactly when none exceeds N; headers
    // 1, 2 and 4 fail naming puzzle 3. The failure points at the end line.
    for (size_t n = 1; n <= puzzles.size(); ++n)
        if (!numbers.count(static_cast<int>(n)))
            return fail(i, "puzzle " + std::to_string(n) + " is missing (there are " +
                               std::to_string(puzzles.size()) + " headers)");
    return puzzles;
}

std::optional<std::vector<PackedPuzzle>> readCollection(const std::filesystem::path& path, std::string& error,
                                                        const std::function<bool()>& stop)
{
    // The path's text becomes the name in parseCollection's messages.
    const auto bytes = readInputFile(path, error);
    if (!bytes)
        return std::nullopt;
    return parseCollection(*bytes, path.string(), error, stop);
}

} // namespace vemora::tools
