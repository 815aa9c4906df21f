// Reading a whole file, and replacing a file so that a failure never loses the old one.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vemora {

enum class FileRead { Read, Missing, Unreadable };
// Reads the bytes of `path` into `bytes`. Missing: no such file; Unreadable: it exists (as a file,
// a folder or anything else) but its bytes cannot be read.
FileRead readFileBytes(const std::filesystem::path& path, std::string& bytes);

// Writes `text` to `temp`, flushes it to the disk and renames it over `target` (created when
// missing). On failure at any step `target` is as it was, no `temp` of ours is left, and the
// result is false.
bool replaceThroughTemp(const std::filesystem::path& target, const std::filesystem::path& temp,
                        std::string_view text);

} // namespace vemora
