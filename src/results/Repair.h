// Mending a results file whose table lines the game reads as damaged: such a line makes its puzzle
// refuse every new result and the overall ranking fail, for good. Repairing moves those lines to
// a file beside it, where nothing of them is lost, and leaves every other line as it was.
// Standard library only.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "results/Results.h"

namespace vemora {

// A line moved out of the results file.
struct MovedLine {
    size_t lineNumber = 0; // in the results file before the repair, from 1
    std::string id;        // the text before its first "|", "tolv7"; empty for a line without "|"
};

// The results file's text split in two: `kept` holds every line the game reads without fault,
// byte for byte and in order; `moved` the lines it reads as damaged, in order, each ending with
// the line end it had (CR LF when it had none). The game reads every line holding "tolv" as a
// table line (the overall ranking decodes them all), so a line is damaged when it holds "tolv"
// and DecodeTop reads it as not ok.
struct DamagedSplit {
    std::string kept;
    std::string moved;
    std::vector<MovedLine> lines;
};
DamagedSplit splitDamagedLines(std::string_view text);

// The file the damaged lines of `results` go to: its name with ".damaged" added, beside it.
std::filesystem::path damagedFileFor(const std::filesystem::path& results);

enum class RepairStatus {
    Clean,       // no damaged line; nothing written
    Repaired,    // the lines in `moved` went to the damaged file and left the results file
    Missing,     // there is no results file
    Unreadable,  // `file` is there but cannot be read (or is a folder); nothing written
    LockFailed,  // the results file's lock could not be had; nothing written
    WriteFailed, // `file` could not be written (see below)
};
struct RepairResult {
    RepairStatus status = RepairStatus::Clean;
    std::vector<MovedLine> moved;
    std::filesystem::path file; // the file that failed
};

// Moves the damaged lines of `results` to damagedFileFor(results), appended to what that
// file holds. Under the results file's lock (waiting up to `patience` for it) the file is read
// again, the damaged file is replaced by its old content and the moved lines, and then the results
// file by the lines kept; each replacement is whole or not at all (replaceFile). When the second
// one fails, the results file is as it was and the damaged file holds the lines once more than
// needed: nothing is ever lost.
// With `hasher`, the rewrite also hashes every password an older version stored as typed (a
// hash that fails writes nothing: WriteFailed naming the results file).
RepairResult repairResults(const std::filesystem::path& results,
                           std::chrono::milliseconds patience = std::chrono::seconds(5),
                           const PasswordHasher* hasher = nullptr);

} // namespace vemora
