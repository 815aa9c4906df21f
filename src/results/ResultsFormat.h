// Pieces of the results file's text shared by its reader, its writer and the recording rules.
// Not part of the results interface the windows use; tests, benchmarks and fuzzers may use it.
#pragma once

#include "data/LineReader.h"

#include <string>
#include <string_view>
#include <unordered_map>

#include "results/Results.h"

namespace vemora {

// `s` without the blanks (spaces) at both ends.
std::string_view trimBlanks(std::string_view s);

// The minutes before ":" and the seconds after it, blanks ignored: one to nine digits of minutes,
// one or two digits of seconds. False for any other text.
bool timeParts(std::string_view text, long long& minutes, long long& seconds);

// The table line of `id` holding the filled slots of `table` up to the first empty one, as stored
// (scrambled, without its line end). The texts are written as they are: the caller checks them.
std::string encodeTableLine(const ResultsTable& table, std::string_view id);

// The identifier of a table line: the text before its first "|". False for a line without "|".
bool lineIdentifier(std::string_view line, std::string_view& id);

// Hashes the passwords that tables of an older version stored as typed, each distinct one once.
class PasswordSweep {
public:
    explicit PasswordSweep(const PasswordHasher& hasher);
    // Hashes `entry`'s password when it is plain; false when the hash fails.
    bool entry(Entry& entry);
    // `line` with its plain passwords hashed, or `line` as it is when it holds none (no table, a
    // damaged one, hashed already). False when a hash fails.
    bool line(std::string_view line, std::string& out);

private:
    const PasswordHasher& hasher_;
    std::unordered_map<std::string, std::string> made_;
};

} // namespace vemora
