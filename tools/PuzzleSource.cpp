// Reading and writing the source pictures of the collection.
#include "tools/PuzzleSource.h"

#include <vector>

#include "tools/Check.h"
#include "tools/InputFile.h"
#include "tools/TextLines.h"

namespace vemora::tools {

// Picture character for a cell code. Blank and Untouched both become '.', so writing and then
// reading a picture turns Untouched cells into Blank. Any other code up to 9 prints as its digit
// (code 7 gives '7'), and anything above 9 prints as '?'.
char cellChar(uint8_t code)
{
    switch (code) {
    case Cell::Black:
        return '#';
    case Cell::Blank:
    case Cell::Untouched:
        return '.';
    case Cell::Red:
        return 'R';
    case Cell::Yellow:
        return 'Y';
    case Cell::Green:
        return 'G';
    case Cell::Blue:
        return 'B';
    default:
        return code <= 9 ? static_cast<char>('0' + code) : '?';
    }
}

// The reverse of cellChar, used when reading. Of the digits only '6', '7' and '8' are accepted,
// giving codes 6 to 8. Every other character gives -1, which parseSource reports with its column.
int codeOfChar(char c)
{
    switch (c) {
    case '#':
        return Cell::Black;
    case '.':
        return Cell::Blank;
    case 'R':
        return Cell::Red;
    case 'Y':
        return Cell::Yellow;
    case 'G':
        return Cell::Green;
    case 'B':
        return Cell::Blue;
    case '6':
    case '7':
    case '8':
        return c - '0';
    default:
        return -1;
    }
}

// The number is the first three characters when all are digits and the fourth is '-'. For example
// "042-cat.txt" gives 42. A name shorter than five characters, or one with any other shape, gives
// 0.
int numberFromFileName(const std::string& fileName)
{
    if (fileName.size() < 5 || fileName[3] != '-')
        return 0;
    int number = 0;
    for (int i = 0; i < 3; ++i) {
        if (fileName[i] < '0' || fileName[i] > '9')
            return 0;
        number = number * 10 + (fileName[i] - '0');
    }
    return number;
}

namespace {

// Trims only spaces and tabs. A line holding nothing else becomes empty, which is how the end of
// the header and trailing blank lines are found.
std::string trimSpaces(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

} // namespace

std::optional<SourcePuzzle> parseSource(const std::string& text, const std::string& name, std::string& error,
                                        const std::function<bool()>& stop)
{
    SourcePuzzle puzzle;
    puzzle.name = name;
    puzzle.number = numberFromFileName(std::filesystem::path(name).filename().string());

    const std::vector<std::string> lines = textLines(text);
    // Each return of fail ends parsing with the message in error. It is given the zero-based index
    // of the line at fault.
    auto fail = [&](size_t index, const std::string& what) { return lineError(error, name, index, what); };

    size_t i = 0;
    bool seenTitle = false, seenAuthor = false, seenLicence = false, seenSource = false;
    // The header runs up to the first blank line or the end of the text. When the loop stops, i
    // points at that blank line.
    for (; i < lines.size() && !trimSpaces(lines[i]).empty(); ++i) {
        // Only the first colon splits the line, so a value may hold colons: "title: A: B" gives
        // the value "A: B".
        const auto colon = lines[i].find(':');
        if (colon == std::string::npos)
            return fail(i, "expected a header line \"key: value\" (title, author, licence, source)"
                           " followed by a blank line before the picture");
        const std::string key = trimSpaces(lines[i].substr(0, colon));
        const std::string value = trimSpaces(lines[i].substr(colon + 1));
        // Pointing at the matching flag and field lets one set of checks for duplicates and empty
        // values serve all four keys.
        bool* seen = nullptr;
        std::string* field = nullptr;
        if (key == "title") {
            seen = &seenTitle;
            field = &puzzle.title;
        } else if (key == "author") {
            seen = &seenAuthor;
            field = &puzzle.author;
        } else if (key == "licence") {
            seen = &seenLicence;
            field = &puzzle.licence;
        } else if (key == "source") {
            seen = &seenSource;
            field = &puzzle.source;
        } else {
            return fail(i, "unknown header \"" + key + "\" (known: title, author, licence, source)");
        }
        if (*seen)
            return fail(i, "header \"" + key + "\" given twice");
        if (value.empty())
            return fail(i, "header \"" + key + "\" is empty");
        *seen = true;
        *field = value;
    }
    // The source header is optional. Only the first missing one of title, author and licence is
    // named, against the last header line.
    if (!seenTitle || !seenAuthor || !seenLicence) {
        const char* missing = !seenTitle ? "title" : !seenAuthor ? "author" : "licence";
        return fail(i == 0 ? 0 : i - 1, std::string("the header \"") + missing + "\" is missing");
    }
    // When i has reached the end, the text stopped without a blank line and a picture.
    if (i >= lines.size())
        return fail(i == 0 ? 0 : i - 1, "no picture after the header");
    ++i; // the blank line

    // Blank lines after the picture are allowed; the picture itself has none.
    size_t end = lines.size();
    while (end > i && trimSpaces(lines[end - 1]).empty())
        --end;
    if (end == i)
        return fail(i == 0 ? 0 : i - 1, "no picture after the header");

    // The width comes from the first row, untrimmed. Every later row must match it exactly, so a
    // trailing space changes a row's length or fails as a picture character.
    const size_t width = lines[i].size();
    const size_t rows = end - i;
    // Too wide is reported at the first picture row. Too many rows is reported at the first row
    // beyond MaxReadRows.
    if (rows > static_cast<size_t>(MaxReadRows) || width > static_cast<size_t>(MaxReadCols))
        return fail(width > static_cast<size_t>(MaxReadCols) ? i : i + MaxReadRows,
                    "the picture is " + std::to_string(rows) + "x" + std::to_string(width) +
                        ", far beyond the " + std::to_string(MaxRows) + "x" + std::to_string(MaxCols) +
                        " a puzzle may have; the tool reads pictures of at most " +
                        std::to_string(MaxReadRows) + "x" + std::to_string(MaxReadCols));
    // The grid is 1-based, so the character at r, c lands in cell (r+1, c+1).
    puzzle.picture.reset(static_cast<int>(rows), static_cast<int>(width), Cell::Blank);
    for (size_t r = 0; r < rows; ++r) {
        // Checked once per row, so reading a large picture can be abandoned when asked.
        if (stop && stop())
            return fail(i + r, "the time limit ran out while reading the file");
        const std::string& line = lines[i + r];
        if (line.size() != width)
            return fail(i + r, "picture row is " + std::to_string(line.size()) +
                                   " characters wide, the first row " + std::to_string(width));
        for (size_t c = 0; c < width; ++c) {
            const int code = codeOfChar(line[c]);
            if (code < 0)
                return fail(i + r, "column " + std::to_string(c + 1) + ": '" + std::string(1, line[c]) +
                                       "' is no picture character (# . R Y G B 6 7 8)");
            puzzle.picture(static_cast<int>(r) + 1, static_cast<int>(c) + 1) = static_cast<uint8_t>(code);
        }
    }
    return puzzle;
}

std::optional<SourcePuzzle> readSourceFile(const std::filesystem::path& path, std::string& error,
                                           const std::function<bool()>& stop)
{
    const auto text = readInputFile(path, error);
    if (!text)
        return std::nullopt;
    // The path string becomes the name, so the number still comes from its file name part.
    return parseSource(*text, path.string(), error, stop);
}

// Writes the layout parseSource reads: the headers, a blank line, then one line per row. The
// source line is written only when it is non-empty, matching its optional status. A code that
// cellChar prints as '?', or as a digit other than 6, 7 or 8, would be refused when the text is
// read back.
std::string sourceText(const SourcePuzzle& puzzle)
{
    std::string text =
        "title: " + puzzle.title + "\nauthor: " + puzzle.author + "\nlicence: " + puzzle.licence + "\n";
    if (!puzzle.source.empty())
        text += "source: " + puzzle.source + "\n";
    text += "\n";
    for (int r = 1; r <= puzzle.picture.rows(); ++r) {
        for (int c = 1; c <= puzzle.picture.cols(); ++c)
            text += cellChar(puzzle.picture(r, c));
        text += "\n";
    }
    return text;
}

} // namespace vemora::tools
