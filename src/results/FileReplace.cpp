// Reading and replacing files with the system's own calls, so that every failure is seen and the
// new bytes are on the disk before they take the old file's name.
#include "results/FileReplace.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <random>
#include <system_error>
#include <thread>

#if defined(_WIN32)
#include <io.h>
#include <windows.h>
#elif defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace vemora {

namespace fs = std::filesystem;

namespace {

// ".<16 hex digits>.tmp": unguessable, and different for every rewrite of every process.
std::string tempSuffix()
{
    static std::atomic<unsigned long long> counter{0};
    static const unsigned long long seed = [] {
        std::random_device device;
        return (static_cast<unsigned long long>(device()) << 32) ^ device();
    }();
    unsigned long long x = seed + 0x9E3779B97F4A7C15ULL * ++counter;
    x ^= static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    // splitmix64's finaliser, so that neighbouring counters give unrelated names
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    x ^= x >> 31;
    static const char* const Hex = "0123456789abcdef";
    std::string suffix = ".";
    for (int i = 60; i >= 0; i -= 4)
        suffix += Hex[(x >> i) & 0xF];
    suffix += ".tmp";
    return suffix;
}

std::FILE* openFile(const fs::path& path, const char* mode)
{
#if defined(_WIN32)
    const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
    return _wfopen(path.c_str(), wideMode.c_str());
#else
    return std::fopen(path.c_str(), mode);
#endif
}

#if defined(__unix__) || defined(__APPLE__)

// Writes all of `text` to `fd`, going on after interrupted or partial writes.
bool writeAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        text.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Makes the rename itself durable; a folder that cannot be synced still holds the new file.
void syncFolder(const fs::path& folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Creates a temporary file of its own beside `target` and writes `text` to it, synced. On success
// `temp` names it; on failure nothing of ours is left.
bool writeTemp(const fs::path& target, std::string_view text, fs::path& temp)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = target;
        temp += tempSuffix();
        // Exclusive and without following links: a name planted there is never written through.
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0) {
            if (errno == EEXIST || errno == EINTR)
                continue;
            return false;
        }
        bool ok = writeAll(fd, text);
        ok = ok && ::fsync(fd) == 0;
        ok = ::close(fd) == 0 && ok;
        if (!ok) {
            std::error_code ignored;
            fs::remove(temp, ignored);
        }
        return ok;
    }
    return false;
}

#else

void syncFolder(const fs::path&) {}

bool writeTemp(const fs::path& target, std::string_view text, fs::path& temp)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = target;
        temp += tempSuffix();
        std::FILE* out = openFile(temp, "wbx"); // exclusive: never an existing name
        if (!out)
            continue;
        bool ok = text.empty() || std::fwrite(text.data(), 1, text.size(), out) == text.size();
        ok = std::fflush(out) == 0 && ok;
#if defined(_WIN32)
        ok = ok && _commit(_fileno(out)) == 0;
#endif
        ok = std::fclose(out) == 0 && ok;
        if (!ok) {
            std::error_code ignored;
            fs::remove(temp, ignored);
        }
        return ok;
    }
    return false;
}

#endif

} // namespace

FileRead readFileBytes(const fs::path& path, std::string& bytes)
{
    bytes.clear();
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found)
        return FileRead::Missing;
    if (error || status.type() != fs::file_type::regular)
        return FileRead::Unreadable;

    std::FILE* in = openFile(path, "rb");
    if (!in)
        return FileRead::Unreadable;
    const auto size = fs::file_size(path, error);
    if (!error)
        bytes.reserve(static_cast<size_t>(size));
    char buffer[1 << 16];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
        bytes.append(buffer, n);
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed) {
        bytes.clear();
        return FileRead::Unreadable;
    }
    return FileRead::Read;
}

bool replaceFile(const fs::path& target, std::string_view text)
{
    fs::path temp;
    if (!writeTemp(target, text, temp))
        return false;
    std::error_code error;
    fs::rename(temp, target, error);
    if (error) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return false;
    }
    syncFolder(target.parent_path());
    return true;
}

fs::path lockFileFor(const fs::path& file)
{
    fs::path lock = file;
    lock += ".lock";
    return lock;
}

FileLock::FileLock(fs::path lockFile) : path_(std::move(lockFile)) {}

FileLock::~FileLock()
{
    if (handle_ < 0)
        return;
#if defined(__unix__) || defined(__APPLE__)
    ::flock(static_cast<int>(handle_), LOCK_UN);
    ::close(static_cast<int>(handle_));
#elif defined(_WIN32)
    OVERLAPPED whole{};
    const auto h = reinterpret_cast<HANDLE>(static_cast<intptr_t>(handle_));
    ::UnlockFileEx(h, 0, MAXDWORD, MAXDWORD, &whole);
    ::CloseHandle(h);
#endif
}

bool FileLock::acquire(std::chrono::milliseconds patience)
{
    if (handle_ >= 0)
        return true;
    const auto until = std::chrono::steady_clock::now() + patience;
#if defined(__unix__) || defined(__APPLE__)
    const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0)
        return false;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            handle_ = fd;
            return true;
        }
        if (errno != EWOULDBLOCK && errno != EINTR)
            break;
        if (std::chrono::steady_clock::now() >= until)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::close(fd);
    return false;
#elif defined(_WIN32)
    const HANDLE h =
        ::CreateFileW(path_.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    for (;;) {
        OVERLAPPED whole{};
        if (::LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD,
                         &whole)) {
            handle_ = static_cast<long long>(reinterpret_cast<intptr_t>(h));
            return true;
        }
        if (std::chrono::steady_clock::now() >= until)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::CloseHandle(h);
    return false;
#else
    (void)until;
    handle_ = 0; // no locking on this system: one copy at a time is the player's affair
    return true;
#endif
}

} // namespace vemora
