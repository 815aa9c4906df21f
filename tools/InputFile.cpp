// Reading one input file of the puzzle tool.
#include "tools/InputFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace vemora::tools {

namespace fs = std::filesystem;

namespace {

// Rounds up to whole mebibytes: 1 byte gives "1 MB", 32 << 20 gives "32 MB", and one byte more
// gives "33 MB".
std::string megabytes(std::uintmax_t bytes)
{
    return std::to_string((bytes + (1u << 20) - 1) >> 20) + " MB";
}

} // namespace

std::optional<std::string> readInputFile(const fs::path& path, std::string& error, std::uintmax_t maxBytes)
{
    const std::string name = path.string();
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // Checked before `ec`, so a missing path gets its own message instead of the general one.
    if (status.type() == fs::file_type::not_found) {
        error = name + ": no such file";
        return std::nullopt;
    }
    if (ec) {
        error = name + ": cannot be read: " + ec.message();
        return std::nullopt;
    }
    if (status.type() == fs::file_type::directory) {
        error = name + ": is a folder, not a file";
        return std::nullopt;
    }
    // A pipe or a device could keep the tool waiting, or never end.
    if (status.type() != fs::file_type::regular) {
        error = name + ": is not a regular file";
        return std::nullopt;
    }
    const std::uintmax_t size = fs::file_size(path, ec);
    // When file_size fails, this early refusal is skipped and only the read loop's limit applies.
    if (!ec && size > maxBytes) {
        error = name + ": is " + megabytes(size) + "; the tool reads files of at most " + megabytes(maxBytes);
        return std::nullopt;
    }

    // Cleared so the message reports what fopen set, not a value left from before; when it stays 0
    // the text reads "unknown error". The unique_ptr closes the file on every return below.
    errno = 0;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(name.c_str(), "rb"), &std::fclose);
    if (!in) {
        error = name + ": cannot be read: " + (errno ? std::strerror(errno) : "unknown error");
        return std::nullopt;
    }
    std::string bytes;
    char buffer[1 << 16];
    size_t n = 0;
    // The size can change between the look and the read: the limit holds for what is read.
    while ((n = std::fread(buffer, 1, sizeof buffer, in.get())) > 0) {
        // Refuses as soon as the next block would pass maxBytes, before appending it.
        if (bytes.size() + n > maxBytes) {
            error = name + ": is larger than " + megabytes(maxBytes) + ", the most the tool reads";
            return std::nullopt;
        }
        bytes.append(buffer, n);
    }
    // fread returns 0 both at end of file and on error; ferror tells the two apart.
    if (std::ferror(in.get())) {
        error = name + ": cannot be read: " + (errno ? std::strerror(errno) : "read error");
        return std::nullopt;
    }
    return bytes;
}

} // namespace vemora::tools
