// The files the puzzle tool is given: what cannot be read is said in a user's terms, and a file
// larger than any puzzle input is refused before its bytes are taken into memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace vemora::tools {

// Far beyond the largest input the tool can use (a 1000x1000 .non file of long clues holds a few
// megabytes), and small enough that reading one stays well inside the memory a command may take.
inline constexpr std::uintmax_t MaxInputBytes = 32u << 20;

// The bytes of `path`; or nothing, with `error` naming the path and why: there is no such file,
// it is a folder, it is no regular file, it cannot be read, or it is larger than `maxBytes`.
std::optional<std::string> readInputFile(const std::filesystem::path& path, std::string& error,
                                         std::uintmax_t maxBytes = MaxInputBytes);

} // namespace vemora::tools
