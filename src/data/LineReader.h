// Walks the lines of a file held in memory; a line ends at LF, with a CR before it dropped.
#pragma once

#include <cstddef>
#include <string_view>

namespace vemora {

class LineReader {
public:
    explicit LineReader(std::string_view data) : data_(data) {}

    // The next line, false after the last one.
    bool next(std::string_view& line)
    {
        if (pos_ >= data_.size())
            return false;
        size_t end = data_.find('\n', pos_);
        size_t after = end + 1;
        if (end == std::string_view::npos)
            end = after = data_.size();
        line = data_.substr(pos_, end - pos_);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        pos_ = after;
        return true;
    }

private:
    std::string_view data_;
    size_t pos_ = 0;
};

} // namespace vemora
