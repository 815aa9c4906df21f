// Reading and replacing files with the system's own calls, so that every failure is seen and the
// new bytes are on the disk before they take the old file's name.
#include "results/FileReplace.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

#if defined(_WIN32)
#include <io.h>
#elif defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace vemora {

namespace fs = std::filesystem;

namespace {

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

// Creates or empties `temp`, writes `text` and syncs it. `created` tells whether the file is
// ours to remove: a failed open may have met something that is not.
bool writeSynced(const fs::path& temp, std::string_view text, bool& created)
{
    // No following a link planted under the temporary name: the bytes go where they are renamed from.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    created = fd >= 0;
    if (fd < 0)
        return false;
    bool ok = writeAll(fd, text);
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    return ok;
}

#else

void syncFolder(const fs::path&) {}

bool writeSynced(const fs::path& temp, std::string_view text, bool& created)
{
    std::FILE* out = openFile(temp, "wb");
    created = out != nullptr;
    if (!out)
        return false;
    bool ok = text.empty() || std::fwrite(text.data(), 1, text.size(), out) == text.size();
    ok = std::fflush(out) == 0 && ok;
#if defined(_WIN32)
    ok = ok && _commit(_fileno(out)) == 0;
#endif
    ok = std::fclose(out) == 0 && ok;
    return ok;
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

bool replaceThroughTemp(const fs::path& target, const fs::path& temp, std::string_view text)
{
    bool created = false;
    std::error_code ignored;
    if (!writeSynced(temp, text, created)) {
        if (created)
            fs::remove(temp, ignored);
        return false;
    }
    std::error_code error;
    fs::rename(temp, target, error);
    if (error) {
        fs::remove(temp, ignored);
        return false;
    }
    syncFolder(target.parent_path());
    return true;
}

} // namespace vemora
