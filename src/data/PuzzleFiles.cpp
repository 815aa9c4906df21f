// Reading puzzles from the collection and the player's puzzle files; writing both.
#include "data/PuzzleFiles.h"
#include "data/LineReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "data/Cipher.h"
#include "data/Messages.h"
#include "results/FileReplace.h"
#include "state/GameRules.h"
#include "state/Moves.h"

namespace vemora {

namespace {

constexpr std::string_view Tolv = "tolv";
constexpr std::string_view EndLine = "tolvend";
// Marks a picture row of a random puzzle's file, so that it is never taken for a row of marks.
constexpr std::string_view PictureRowMark = "pic";
constexpr const char* Eol = "\r\n";
// Clue lengths are bytes, so no line of a puzzle may hold more cells than this.
constexpr int MaxLineCells = 255;

// The bytes of a file; nothing for a file that is missing, a folder, or cannot be read.
std::optional<std::string> readWholeFile(const std::filesystem::path& path)
{
    std::string bytes;
    if (readFileBytes(path, bytes) != FileRead::Read)
        return std::nullopt;
    return bytes;
}

bool contains(std::string_view line, std::string_view what)
{
    return line.find(what) != std::string_view::npos;
}

std::string_view trimSpaces(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

bool allDigits(std::string_view s)
{
    if (s.empty())
        return false;
    for (char ch : s)
        if (ch < '0' || ch > '9')
            return false;
    return true;
}

// A whole number of at most nine digits (anything longer is no number of ours).
std::optional<long long> parseNumber(std::string_view s)
{
    if (!allDigits(s) || s.size() > 9)
        return std::nullopt;
    long long value = 0;
    for (char ch : s)
        value = value * 10 + (ch - '0');
    return value;
}

// Fills `grid` row `r` from the first `cols` characters of `text`, which must be digits.
bool fillRow(CellGrid& grid, int r, std::string_view text, int cols)
{
    if (static_cast<int>(text.size()) < cols)
        return false;
    for (int c = 1; c <= cols; ++c) {
        const char ch = text[c - 1];
        if (ch < '0' || ch > '9')
            return false;
        grid(r, c) = static_cast<uint8_t>(ch - '0');
    }
    return true;
}

LoadResult failure(LoadStatus status, Message message)
{
    return {status, std::move(message)};
}

LoadResult damaged()
{
    return failure(LoadStatus::Damaged, {MessageId::DamagedCollection});
}

std::string fileName(const std::filesystem::path& path)
{
    return path.filename().string();
}

} // namespace

CountResult countPuzzles(const std::filesystem::path& collection)
{
    CountResult out;
    const auto data = readWholeFile(collection);
    if (!data) {
        out.result = failure(LoadStatus::Missing, {MessageId::CollectionMissing, {collection.string()}});
        return out;
    }
    LineReader lines(*data);
    std::string_view line;
    while (lines.next(line)) {
        if (line == EndLine)
            return out;
        if (contains(line, Tolv))
            ++out.count;
    }
    out.count = 0;
    out.result = damaged();
    return out;
}

ScreenTwips screenNeed(int rows, int cols)
{
    // The main window's outer size with clue maxima of 1, before the clues are known.
    const double maxRow = 1;
    const double maxCol = 1;
    return {(cols + maxRow + 2) * DesignedBoardWidth / 1.1, (rows / 1.1 + maxCol + 3) * DesignedBoardHeight};
}

LoadResult OpenData(Module1& m, const std::string& numberText, const LoadContext& ctx)
{
    // Everything is read and checked first; the shared state changes only at the very end, so
    // an abort or a damaged file leaves the current puzzle exactly as it was.
    const double startTime = ctx.clock ? std::floor(ctx.clock->secondsSinceMidnight()) : 0;
    const std::string puzzleId = std::string(Tolv) + std::string(trimSpaces(numberText));

    const auto data = readWholeFile(ctx.collection);
    if (!data)
        return failure(LoadStatus::Missing, {MessageId::CollectionMissing, {ctx.collection.string()}});

    LineReader lines(*data);
    std::string_view line;
    for (;;) {
        if (!lines.next(line) || line == EndLine)
            return damaged();
        if (line == puzzleId)
            break;
    }

    std::vector<std::string_view> kept;
    for (;;) {
        if (!lines.next(line))
            return damaged(); // the collection ends without its end line
        if (contains(line, Tolv))
            break;
        kept.push_back(line);
    }
    if (kept.empty() || kept.size() > MaxLineCells)
        return damaged();

    std::vector<std::string> rows;
    rows.reserve(kept.size());
    for (std::string_view scrambled : kept)
        rows.push_back(DeCod(std::string(scrambled)));
    const auto rowCount = static_cast<int>(rows.size());
    const auto colCount = static_cast<int>(rows.front().size());
    if (colCount == 0 || colCount > MaxLineCells)
        return damaged();

    CellGrid solution(rowCount, colCount, Cell::Untouched);
    for (int r = 1; r <= rowCount; ++r)
        if (!fillRow(solution, r, rows[r - 1], colCount))
            return damaged();

    const Message question{MessageId::ScreenTooSmall};
    if (hasText(question, m.Language) && ctx.screen.measure && ctx.screen.ask) {
        const ScreenTwips need = screenNeed(rowCount, colCount);
        for (;;) {
            const ScreenTwips screen = ctx.screen.measure();
            if (need.width <= screen.width && need.height <= screen.height)
                break;
            const ScreenAnswer answer = ctx.screen.ask(question);
            if (answer == ScreenAnswer::Abort)
                return failure(LoadStatus::Aborted, {});
            if (answer == ScreenAnswer::Ignore)
                break;
        }
    }

    m.StartTime = startTime;
    m.PuzzleId = puzzleId;
    m.RowCount = static_cast<int16_t>(rowCount);
    m.ColCount = static_cast<int16_t>(colCount);
    m.MaxRowClues = 1;
    m.MaxColClues = 1;
    m.Solution = std::move(solution);
    DimData(m, ctx.report);
    m.Board.reset(rowCount, colCount, Cell::Untouched);
    return {};
}

long long timeCheckNumber(long long seconds, int rowCount, int colCount)
{
    constexpr long long Modulus = 999983; // a prime, so every input digit matters
    const long long mixed = seconds * 7919 + rowCount * 104729LL + colCount * 1299709LL + 4242;
    return ((mixed % Modulus) + Modulus) % Modulus;
}

namespace {

// True when `collection` reads to its end line without a header `id`; false when it holds one,
// or cannot be read, or has no end line (OpenData tells those).
bool lacksPuzzle(const std::filesystem::path& collection, std::string_view id)
{
    const auto data = readWholeFile(collection);
    if (!data)
        return false;
    LineReader lines(*data);
    std::string_view line;
    while (lines.next(line)) {
        if (line == id)
            return false;
        if (line == EndLine)
            return true;
    }
    return false;
}

// The rest of a random puzzle's file: its picture rows, then the marks.
LoadResult loadRandomFile(Module1& m, LineReader& lines, const std::string& name)
{
    const LoadResult bad = failure(LoadStatus::BadPuzzleFile, {MessageId::PuzzleFileDamaged, {name}});
    std::vector<std::string> rows;
    std::string_view line;
    std::string text;
    while (lines.next(line)) {
        text = DeCod(std::string(line));
        if (text.rfind(PictureRowMark, 0) != 0)
            break;
        rows.push_back(text.substr(PictureRowMark.size()));
    }
    // Only a picture the generator could have made: anything else is damaged or foreign.
    const auto side = [](size_t n) { return n >= size_t(MinGeneratedSide) && n <= size_t(MaxGeneratedSide); };
    if (!side(rows.size()) || rows.empty() || !side(rows.front().size()))
        return bad;
    const auto rowCount = static_cast<int>(rows.size());
    const auto colCount = static_cast<int>(rows.front().size());
    CellGrid picture(rowCount, colCount, Cell::Untouched);
    for (int r = 1; r <= rowCount; ++r) {
        if (static_cast<int>(rows[size_t(r - 1)].size()) != colCount ||
            !fillRow(picture, r, rows[size_t(r - 1)], colCount))
            return bad;
        for (int c = 1; c <= colCount; ++c)
            if (picture(r, c) > Cell::Blue && picture(r, c) != Cell::Untouched)
                return bad;
    }
    Module1 next = m;
    if (!loadRandomPicture(next, picture, {}))
        return bad;
    // `text` already holds the first row of marks.
    for (int r = 1; r <= rowCount; ++r) {
        if (r > 1 && !lines.next(line))
            return bad;
        if (r > 1)
            text = DeCod(std::string(line));
        if (!fillRow(next.Board, r, text, colCount))
            return bad;
    }
    m = std::move(next);
    return {};
}

} // namespace

LoadResult LoadFileSub(Module1& m, const std::filesystem::path& FileName, const LoadContext& ctx,
                       std::string* numberText)
{
    const std::string name = fileName(FileName);
    std::string bytes;
    switch (readFileBytes(FileName, bytes)) {
    case FileRead::Read:
        break;
    case FileRead::Missing:
        return failure(LoadStatus::Missing, {MessageId::PuzzleFileMissing, {name}});
    case FileRead::Unreadable: {
        std::error_code ignored;
        if (std::filesystem::is_directory(FileName, ignored))
            return failure(LoadStatus::BadPuzzleFile, {MessageId::NotAPuzzleFile, {name}});
        return failure(LoadStatus::Missing, {MessageId::PuzzleFileMissing, {name}});
    }
    }

    LineReader lines(bytes);
    std::string_view line;
    if (!lines.next(line))
        return failure(LoadStatus::BadPuzzleFile, {MessageId::NotAPuzzleFile, {name}});
    const std::string_view id = trimSpaces(line);
    if (id == RandomPuzzleId)
        return loadRandomFile(m, lines, name);
    const auto number =
        id.substr(0, Tolv.size()) == Tolv ? parseNumber(id.substr(Tolv.size())) : std::nullopt;
    if (!number || *number > 32767)
        return failure(LoadStatus::BadPuzzleFile, {MessageId::NotAPuzzleFile, {name}});
    // A number that a whole collection does not hold makes the file a damaged or foreign save,
    // not the collection a damaged one: it is refused and the current puzzle stays.
    if (lacksPuzzle(ctx.collection, std::string(Tolv) + std::to_string(*number)))
        return failure(LoadStatus::BadPuzzleFile, {MessageId::PuzzleFileDamaged, {name}});

    // The puzzle is loaded into a copy; the player's current puzzle stays until all is read.
    Module1 next = m;
    next.PuzzleCount = static_cast<int16_t>(*number);
    const std::string numberBox = std::to_string(*number);
    // The number box shows the file's puzzle from here on, also when the screen check refuses it.
    if (numberText)
        *numberText = numberBox;
    LoadResult opened = OpenData(next, numberBox, ctx);
    if (!opened.ok())
        return opened;

    for (int r = 1; r <= next.RowCount; ++r) {
        if (!lines.next(line) || !fillRow(next.Board, r, DeCod(std::string(line)), next.ColCount))
            return failure(LoadStatus::BadPuzzleFile, {MessageId::PuzzleFileDamaged, {name}});
    }

    std::string timeLine;
    while (lines.next(line)) {
        timeLine = DeCod(std::string(line));
        if (contains(timeLine, "tim"))
            break;
    }
    if (contains(timeLine, "tim")) {
        const auto seconds = parseNumber(std::string_view(timeLine).substr(3));
        std::optional<long long> check;
        if (lines.next(line))
            check = parseNumber(trimSpaces(DeCod(std::string(line))));
        if (seconds && check && *check == timeCheckNumber(*seconds, next.RowCount, next.ColCount)) {
            const double now = ctx.clock ? std::floor(ctx.clock->secondsSinceMidnight()) : 0;
            next.StartTime = now - static_cast<double>(*seconds);
        }
    }

    m = std::move(next);
    return {};
}

namespace {

SaveResult writeFailed(const std::filesystem::path& path)
{
    return {false, {MessageId::WriteFailed, {path.string()}}};
}

std::string rowDigits(const CellGrid& grid, int r)
{
    std::string digits;
    digits.reserve(static_cast<size_t>(grid.cols()));
    for (int c = 1; c <= grid.cols(); ++c)
        digits += static_cast<char>('0' + grid(r, c) % 10);
    return digits;
}

} // namespace

SaveResult savePuzzleFile(const Module1& m, const std::filesystem::path& path, const Clock& clock)
{
    std::string text;
    text += trimSpaces(m.PuzzleId);
    text += Eol;
    // A random puzzle is in no collection: its picture travels in the file, before the marks.
    if (isRandomPuzzle(m)) {
        for (int r = 1; r <= m.RowCount; ++r) {
            text += Cod(std::string(PictureRowMark) + rowDigits(m.Solution, r));
            text += Eol;
        }
    }
    for (int r = 1; r <= m.RowCount; ++r) {
        text += Cod(rowDigits(m.Board, r));
        text += Eol;
    }
    if (m.StartTime != 0) {
        const long long elapsed =
            std::min(elapsedSeconds(m.StartTime, clock.secondsSinceMidnight()), LongestSolveSeconds);
        text += Cod("tim" + std::to_string(elapsed));
        text += Eol;
        text += Cod(std::to_string(timeCheckNumber(elapsed, m.RowCount, m.ColCount)));
        text += Eol;
    }
    text += EndLine;
    text += Eol;
    if (!replaceFile(path, text))
        return writeFailed(path);
    return {};
}

SaveResult appendToCollection(Module1& m, const std::filesystem::path& chosen,
                              const std::filesystem::path& collection)
{
    if (m.RowCount < 1 || m.ColCount < 1 || m.Solution.rows() != m.RowCount ||
        m.Solution.cols() != m.ColCount)
        return {false, {MessageId::EmptyPicture}};

    const auto data = readWholeFile(chosen);
    if (!data)
        return {false, {MessageId::PuzzleFileMissing, {chosen.string()}}};

    // The new puzzle takes the number after the last one of the collection: numbers must stay
    // 1..count, each once, whatever puzzle (or puzzle file) the player had open before.
    std::string text;
    int count = 0;
    bool ended = false;
    LineReader lines(*data);
    std::string_view line;
    while (lines.next(line)) {
        if (line == EndLine) {
            ended = true;
            break;
        }
        if (contains(line, Tolv))
            ++count;
        text += line;
        text += Eol;
    }
    if (!ended)
        return {false, {MessageId::NotACollection, {chosen.string()}}};

    const int number = count + 1;
    text += std::string(Tolv) + std::to_string(number) + Eol;
    for (int r = 1; r <= m.RowCount; ++r) {
        const std::string scrambled = Cod(rowDigits(m.Solution, r));
        if (contains(scrambled, Tolv)) // it would end the puzzle early when read back
            return {false, {MessageId::ReservedRow, {std::to_string(r)}}};
        text += scrambled;
        text += Eol;
    }
    text += EndLine;
    text += Eol;

    // The collection is never left missing: the new one is complete before it replaces the old.
    if (!replaceFile(collection, text))
        return writeFailed(collection);

    m.PuzzleCount = static_cast<int16_t>(number);
    m.PuzzleId = std::string(Tolv) + std::to_string(number);
    return {};
}

} // namespace vemora
