// Moving damaged table lines out of the results file.
#include "results/Repair.h"

#include "results/FileReplace.h"
#include "results/Results.h"
#include "results/ResultsFormat.h"

namespace vemora {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view Tolv = "tolv";
constexpr std::string_view Eol = "\r\n";

} // namespace

DamagedSplit splitDamagedLines(std::string_view text)
{
    DamagedSplit split;
    split.kept.reserve(text.size());
    size_t pos = 0;
    for (size_t number = 1; pos < text.size(); ++number) {
        const size_t newline = text.find('\n', pos);
        const size_t end = newline == std::string_view::npos ? text.size() : newline + 1;
        const std::string_view whole = text.substr(pos, end - pos); // with its line end
        pos = end;
        // The line as the game reads it: without LF, and without one CR before it.
        std::string_view line = whole;
        if (line.ends_with('\n'))
            line.remove_suffix(1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);

        // The game reads every line holding the word as a table line: the overall ranking
        // fails on any such line that does not decode, the puzzle's own table on its line.
        if (line.find(Tolv) != std::string_view::npos && !DecodeTop(line).ok) {
            split.moved += whole;
            if (!whole.ends_with('\n'))
                split.moved += Eol;
            std::string_view id;
            split.lines.push_back({number, lineIdentifier(line, id) ? std::string(id) : std::string()});
            continue;
        }
        split.kept += whole;
    }
    return split;
}

fs::path damagedFileFor(const fs::path& results)
{
    fs::path damaged = results;
    damaged += ".damaged";
    return damaged;
}

namespace {

// `text` with the plain passwords of its table lines hashed; every line keeps its line end.
bool sweepPasswords(std::string& text, const PasswordHasher& hasher)
{
    PasswordSweep sweep(hasher);
    std::string out;
    out.reserve(text.size());
    std::string swept;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t newline = text.find('\n', pos);
        const size_t end = newline == std::string::npos ? text.size() : newline + 1;
        std::string_view line = std::string_view(text).substr(pos, end - pos);
        std::string_view ending;
        const size_t cut = line.ends_with("\r\n") ? 2 : line.ends_with('\n') ? 1 : 0;
        ending = line.substr(line.size() - cut);
        line.remove_suffix(cut);
        if (!sweep.line(line, swept))
            return false;
        out += swept;
        out += ending;
        pos = end;
    }
    text = std::move(out);
    return true;
}

} // namespace

RepairResult repairResults(const fs::path& results, std::chrono::milliseconds patience,
                           const PasswordHasher* hasher)
{
    RepairResult out;
    const auto fail = [&out](RepairStatus status, const fs::path& file) {
        out.status = status;
        out.file = file;
        return out;
    };
    const auto read = [&](std::string& text) -> bool {
        switch (readFileBytes(results, text)) {
        case FileRead::Read:
            return true;
        case FileRead::Missing:
            fail(RepairStatus::Missing, results);
            return false;
        case FileRead::Unreadable:
            fail(RepairStatus::Unreadable, results);
            return false;
        }
        return false;
    };

    // A clean file needs no lock, so a results file in a read-only folder can still be looked at.
    std::string text;
    if (!read(text))
        return out;
    DamagedSplit split = splitDamagedLines(text);
    if (split.lines.empty())
        return out;

    FileLock lock(lockFileFor(results));
    if (!lock.acquire(patience))
        return fail(RepairStatus::LockFailed, lockFileFor(results));
    // Another copy of the game may have rewritten the file meanwhile.
    if (!read(text))
        return out;
    split = splitDamagedLines(text);
    if (split.lines.empty())
        return out;

    const fs::path damaged = damagedFileFor(results);
    std::string saved;
    if (readFileBytes(damaged, saved) == FileRead::Unreadable)
        return fail(RepairStatus::Unreadable, damaged);
    if (!saved.empty() && saved.back() != '\n')
        saved += Eol; // the moved lines start on a line of their own
    saved += split.moved;
    if (hasher && !sweepPasswords(split.kept, *hasher))
        return fail(RepairStatus::WriteFailed, results);
    // The moved lines are safe before they leave the results file.
    if (!replaceFile(damaged, saved))
        return fail(RepairStatus::WriteFailed, damaged);
    if (!replaceFile(results, split.kept))
        return fail(RepairStatus::WriteFailed, results);
    out.status = RepairStatus::Repaired;
    out.moved = std::move(split.lines);
    return out;
}

} // namespace vemora
