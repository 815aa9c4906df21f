// Boards and pictures written as rows of cell codes, for the core's tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "state/Module1.h"

namespace vemora::testing {

// Turns digit rows into a CellGrid, each character minus '0' giving the code at 1-based (row,
// column); the width comes from the first row, so rows must be non-empty and none shorter than it.
inline CellGrid grid(const std::vector<std::string>& rows)
{
    CellGrid g(static_cast<int>(rows.size()), static_cast<int>(rows.front().size()), 0);
    for (int r = 1; r <= g.rows(); ++r)
        for (int c = 1; c <= g.cols(); ++c)
            g(r, c) = static_cast<uint8_t>(rows[size_t(r - 1)][size_t(c - 1)] - '0');
    return g;
}

// Writes each cell as '0' plus its code, the inverse of grid for codes 0 to 9, so boards compare
// as readable strings.
inline std::vector<std::string> rows(const CellGrid& g)
{
    std::vector<std::string> out;
    for (int r = 1; r <= g.rows(); ++r) {
        std::string row;
        for (int c = 1; c <= g.cols(); ++c)
            row += char('0' + g(r, c));
        out.push_back(row);
    }
    return out;
}

} // namespace vemora::testing
