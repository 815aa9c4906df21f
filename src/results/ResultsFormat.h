// Pieces of the results file's text shared by its reader, its writer and the recording rules.
// Not part of the results interface the windows use; tests, benchmarks and fuzzers may use it.
#pragma once

#include "data/LineReader.h"

#include <string>
#include <string_view>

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

} // namespace vemora
