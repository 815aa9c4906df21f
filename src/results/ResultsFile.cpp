// The results file: decoding and encoding a table line, reading one table, rewriting the file
// and the overall ranking of all tables.
#include <algorithm>
#include <string>
#include <unordered_map>

#include "data/Cipher.h"
#include "results/FileReplace.h"
#include "results/Results.h"
#include "results/ResultsFormat.h"

namespace vemora {

namespace {

constexpr std::string_view Tolv = "tolv";
constexpr std::string_view Eol = "\r\n";

// Appends each byte of `text` as its decimal code and "|".
void appendCodes(std::string& payload, std::string_view text)
{
    for (char ch : text) {
        const auto code = static_cast<unsigned char>(ch);
        if (code >= 100)
            payload += static_cast<char>('0' + code / 100);
        if (code >= 10)
            payload += static_cast<char>('0' + code / 10 % 10);
        payload += static_cast<char>('0' + code % 10);
        payload += '|';
    }
}

// The bytes the codes of `payload` (each followed by "|") stand for; false when a piece is not a
// code 0..255.
bool decodeCodes(std::string_view payload, std::string& bytes)
{
    bytes.clear();
    bytes.reserve(payload.size() / 3);
    unsigned value = 0;
    int digits = 0;
    for (char ch : payload) {
        if (ch == '|') {
            if (digits == 0)
                return false;
            bytes += static_cast<char>(value);
            value = 0;
            digits = 0;
        } else if (ch >= '0' && ch <= '9' && digits < 3) {
            value = value * 10 + static_cast<unsigned>(ch - '0');
            ++digits;
            if (value > 255)
                return false;
        } else {
            return false;
        }
    }
    return digits == 0;
}

// Splits the entry text into at most ten entries. Each is name "{" password "}" time "|"; the
// name holds no "}" and the password no "{", so every entry read can be written back as it was.
bool splitEntries(std::string_view text, std::vector<Entry>& entries)
{
    while (entries.size() < TablePlaces) {
        const size_t bar = text.find('|');
        if (bar == std::string_view::npos)
            break;
        const std::string_view piece = text.substr(0, bar);
        text.remove_prefix(bar + 1);
        const size_t open = piece.find('{');
        const size_t close = piece.find('}');
        if (open == std::string_view::npos || close == std::string_view::npos || close < open)
            return false;
        if (piece.find('{', open + 1) < close)
            return false;
        Entry entry{std::string(piece.substr(0, open)), std::string(piece.substr(open + 1, close - open - 1)),
                    std::string(piece.substr(close + 1))};
        long long seconds = 0;
        if (!timeSeconds(entry.time, seconds))
            return false;
        entries.push_back(std::move(entry));
    }
    return true;
}

bool storable(std::string_view s)
{
    return s.find_first_of("{|}") == std::string_view::npos;
}

SaveTopResult writeFailed(const std::filesystem::path& results)
{
    return {false, {MessageId::WriteFailed, {results.string()}}};
}

} // namespace

bool lineIdentifier(std::string_view line, std::string_view& id)
{
    const size_t bar = line.find('|');
    if (bar == std::string_view::npos)
        return false;
    id = line.substr(0, bar);
    return true;
}

std::string encodeTableLine(const ResultsTable& table, std::string_view id)
{
    std::string payload;
    for (const Entry& entry : table.slot) {
        if (entry.empty())
            break;
        appendCodes(payload, entry.name);
        appendCodes(payload, "{");
        appendCodes(payload, entry.password);
        appendCodes(payload, "}");
        appendCodes(payload, entry.time);
        appendCodes(payload, "|");
    }
    payload += id;
    std::string line(id);
    line += '|';
    line += Cod(payload);
    return line;
}

DecodedLine DecodeTop(std::string_view line)
{
    DecodedLine out;
    std::string_view id;
    if (!lineIdentifier(line, id) || id.empty())
        return out;
    out.id = std::string(id);

    const std::string payload = DeCod(std::string(line.substr(id.size() + 1)));
    // The integrity mark: the payload's last piece is the line's own identifier.
    const size_t lastBar = payload.rfind('|');
    const size_t markAt = lastBar == std::string::npos ? 0 : lastBar + 1;
    if (std::string_view(payload).substr(markAt) != id)
        return out;

    std::string text;
    if (!decodeCodes(std::string_view(payload).substr(0, markAt), text))
        return out;
    if (!splitEntries(text, out.entries)) {
        out.entries.clear();
        return out;
    }
    out.ok = true;
    return out;
}

TableRead readTable(const std::filesystem::path& results, int number)
{
    TableRead out;
    std::string bytes;
    const FileRead read = readFileBytes(results, bytes);
    if (read == FileRead::Unreadable) {
        out.status = TableStatus::Damaged; // there, but no table can be trusted or rewritten
        return out;
    }
    const std::string wanted = std::string(Tolv) + std::to_string(number);
    LineReader lines(bytes);
    std::string_view line;
    std::string_view id;
    while (lines.next(line)) {
        if (!lineIdentifier(line, id) || id != wanted)
            continue;
        DecodedLine decoded = DecodeTop(line);
        if (!decoded.ok) {
            out.status = TableStatus::Damaged;
            return out;
        }
        for (size_t k = 0; k < decoded.entries.size(); ++k)
            out.table.slot[k] = std::move(decoded.entries[k]);
        out.status = TableStatus::Loaded;
        return out;
    }
    return out;
}

PasswordSweep::PasswordSweep(const PasswordHasher& hasher) : hasher_(hasher) {}

bool PasswordSweep::entry(Entry& entry)
{
    if (hasher_.isHashed(entry.password))
        return true;
    // A plain password is compared without its blanks around it, so it is hashed without them.
    // A player keeps one password in many tables: each distinct one is hashed once.
    const std::string key(trimBlanks(entry.password));
    auto at = made_.find(key);
    if (at == made_.end()) {
        std::string hash = hasher_.hash(key);
        if (!hasher_.isHashed(hash) || !storable(hash))
            return false;
        at = made_.emplace(key, std::move(hash)).first;
    }
    entry.password = at->second;
    return true;
}

bool PasswordSweep::line(std::string_view line, std::string& out)
{
    out.assign(line);
    std::string_view id;
    if (!lineIdentifier(line, id))
        return true;
    DecodedLine decoded = DecodeTop(line);
    if (!decoded.ok || std::all_of(decoded.entries.begin(), decoded.entries.end(),
                                   [&](const Entry& e) { return hasher_.isHashed(e.password); }))
        return true; // damaged, or hashed already: kept exactly as it is
    ResultsTable table;
    for (size_t k = 0; k < decoded.entries.size(); ++k) {
        if (!entry(decoded.entries[k]))
            return false;
        table.slot[k] = std::move(decoded.entries[k]);
    }
    out = encodeTableLine(table, decoded.id);
    return true;
}

SaveTopResult SaveTop(const std::filesystem::path& results, const ResultsTable& table,
                      const std::string& puzzleId, const PasswordHasher& hasher)
{
    // Anything that would not read back as this table's line is refused before the file is touched.
    if (puzzleId.empty() || puzzleId.find_first_of("|\r\n") != std::string::npos)
        return writeFailed(results);
    ResultsTable stored;
    for (int i = 0; i < TablePlaces && !table.slot[i].empty(); ++i) {
        const Entry& entry = table.slot[i];
        long long seconds = 0;
        if (!storable(entry.name) || !storable(entry.password) || !timeSeconds(entry.time, seconds))
            return writeFailed(results);
        stored.slot[i] = entry;
    }

    std::string old;
    if (readFileBytes(results, old) == FileRead::Unreadable)
        return writeFailed(results); // replacing it would lose every other table

    // No password is written as typed, neither in this table nor, left from before hashing, in
    // another puzzle's: every rewrite hashes them all.
    PasswordSweep sweep(hasher);
    for (Entry& entry : stored.slot)
        if (!entry.empty() && !sweep.entry(entry))
            return writeFailed(results);

    std::string text;
    text.reserve(old.size() + 4096);
    LineReader lines(old);
    std::string_view line;
    std::string_view id;
    std::string swept;
    while (lines.next(line)) {
        if (lineIdentifier(line, id) && id == puzzleId)
            continue;
        if (!sweep.line(line, swept))
            return writeFailed(results);
        text += swept;
        text += Eol;
    }
    if (!stored.slot[0].empty()) {
        text += encodeTableLine(stored, puzzleId);
        text += Eol;
    }

    if (!replaceFile(results, text))
        return writeFailed(results);
    return {};
}

Ranking overallRanking(const std::filesystem::path& results)
{
    Ranking out;
    out.TopCount = 1;
    const auto damaged = [&out] {
        out.ok = false;
        out.players.clear();
        out.TopCount = 0;
        return out;
    };

    std::string bytes;
    const FileRead read = readFileBytes(results, bytes);
    if (read == FileRead::Unreadable)
        return damaged();

    // Every entry of every table, in file order and then place order.
    std::vector<RankedPlayer> list;
    LineReader lines(bytes);
    std::string_view line;
    while (lines.next(line)) {
        // A table line begins with the word; only other lines need the whole search.
        if (!line.starts_with(Tolv) && line.find(Tolv) == std::string_view::npos)
            continue;
        DecodedLine decoded = DecodeTop(line);
        if (!decoded.ok)
            return damaged();
        for (size_t k = 0; k < decoded.entries.size(); ++k) {
            Entry& entry = decoded.entries[k];
            long long seconds = 0;
            if (!timeSeconds(entry.time, seconds))
                return damaged();
            list.push_back({std::move(entry.name), placePoints(static_cast<int>(k) + 1), seconds});
        }
    }

    // Later entries of a name are summed into its first; they stay behind empty, with nothing.
    // Names meet as the text they show, so an old Windows-1251 name and its UTF-8 twin are one.
    std::unordered_map<std::string, size_t> first;
    first.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].name.empty())
            continue;
        const auto [at, isNew] = first.try_emplace(displayName(trimBlanks(list[i].name)), i);
        if (isNew)
            continue;
        RankedPlayer& a = list[at->second];
        RankedPlayer& b = list[i];
        a.points += b.points;
        a.seconds += b.seconds;
        b.name.clear();
        b.points = 0;
        b.seconds = 0;
    }

    std::stable_sort(list.begin(), list.end(),
                     [](const RankedPlayer& x, const RankedPlayer& y) { return x.points > y.points; });

    out.TopCount = static_cast<int>(std::min<size_t>(list.size() + 1, TablePlaces));
    for (int i = 0; i < out.TopCount && i < static_cast<int>(list.size()) && !list[i].name.empty(); ++i)
        out.players.push_back(std::move(list[i]));
    return out;
}

} // namespace vemora
