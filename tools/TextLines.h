// Reading the tool's text inputs line by line, and naming the line of a mistake.
#pragma once

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace vemora::tools {

// The lines of a text, with the CR of a CR LF ending dropped.
inline std::vector<std::string> textLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Sets `error` to "NAME:LINE: what" (lines counted from 1) and gives the failed result.
inline std::nullopt_t lineError(std::string& error, const std::string& name, size_t index,
                                const std::string& what)
{
    error = name + ":" + std::to_string(index + 1) + ": " + what;
    return std::nullopt;
}

} // namespace vemora::tools
