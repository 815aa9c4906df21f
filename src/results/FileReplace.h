// Reading a whole file, replacing a file so that a failure never loses the old one, and the lock
// that keeps two copies of the game from rewriting one file at the same moment.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace vemora {

enum class FileRead { Read, Missing, Unreadable };
// Reads the bytes of `path` into `bytes`. Missing: no such file; Unreadable: it exists (as a file,
// a folder or anything else) but its bytes cannot be read.
FileRead readFileBytes(const std::filesystem::path& path, std::string& bytes);

// Replaces `target` (created when missing) by `text`. The bytes go to a temporary file of this
// rewrite alone: a fresh name in the target's folder, created exclusively and never through a
// link planted there; it is synced to the disk and renamed over the target. On failure at any
// step `target` is as it was, no temporary file is left, and the result is false.
bool replaceFile(const std::filesystem::path& target, std::string_view text);

// An exclusive lock on `lockFile` (made when missing) that every copy of the game and the
// puzzle tool takes before it reads a file to rewrite it. The system drops it when the holder
// ends, so a crashed copy never leaves it taken. Two locks of one process exclude each other too.
class FileLock {
public:
    explicit FileLock(std::filesystem::path lockFile);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Waits up to `patience` for the lock; false when another holder keeps it that long or the
    // lock file cannot be made.
    bool acquire(std::chrono::milliseconds patience);
    bool held() const { return handle_ >= 0; }

private:
    std::filesystem::path path_;
    long long handle_ = -1;
};

// The lock file that guards `file`: its name with ".lock" added, beside it.
std::filesystem::path lockFileFor(const std::filesystem::path& file);

} // namespace vemora
