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

// "tolv" and at least one digit, nothing else: the identifiers the game writes.
bool isTableId(std::string_view id)
{
    if (!id.starts_with(Tolv) || id.size() == Tolv.size())
        return false;
    return id.substr(Tolv.size()).find_first_not_of("0123456789") == std::string_view::npos;
}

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

        std::string_view id;
        if (lineIdentifier(line, id) && isTableId(id)) {
            if (!DecodeTop(line).ok) {
                split.moved += whole;
                if (!whole.ends_with('\n'))
                    split.moved += Eol;
                split.lines.push_back({number, std::string(id)});
                continue;
            }
        } else if (line.find(Tolv) != std::string_view::npos) {
            split.strayLines.push_back(number);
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

RepairResult repairResults(const fs::path& results, std::chrono::milliseconds patience)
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
    if (split.lines.empty()) {
        out.strayLines = std::move(split.strayLines);
        return out;
    }

    FileLock lock(lockFileFor(results));
    if (!lock.acquire(patience))
        return fail(RepairStatus::LockFailed, lockFileFor(results));
    // Another copy of the game may have rewritten the file meanwhile.
    if (!read(text))
        return out;
    split = splitDamagedLines(text);
    out.strayLines = std::move(split.strayLines);
    if (split.lines.empty())
        return out;

    const fs::path damaged = damagedFileFor(results);
    std::string saved;
    if (readFileBytes(damaged, saved) == FileRead::Unreadable)
        return fail(RepairStatus::Unreadable, damaged);
    if (!saved.empty() && saved.back() != '\n')
        saved += Eol; // the moved lines start on a line of their own
    saved += split.moved;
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
