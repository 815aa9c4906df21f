// The collection file Vemora.dat as the tool writes and reads it: "tolv"+number headers, one
// scrambled line of cell-code digits per picture row, the end line "tolvend", CR LF line ends.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "state/Module1.h"

namespace vemora::tools {

// The scrambled text of one picture row, or nothing when its scrambled form would contain
// "tolv" (it would end the puzzle early in the game's reader).
std::optional<std::string> scrambledRow(const CellGrid& picture, int row);

// The whole collection, pictures numbered from 1 in the order given. Empty cells are written
// as 1. On failure returns nothing and names the puzzle and row in `error`.
std::optional<std::string> packCollection(const std::vector<CellGrid>& pictures, std::string& error);

struct PackedPuzzle {
    int number = 0;
    CellGrid picture;
};

// Reads every puzzle of a collection, in file order, by the game's rules (a puzzle's rows end at
// the next line containing "tolv"; the first row fixes the width; longer rows are cut).
// Fails with a message naming the line when the file breaks those rules, and with one that the
// time limit ran out when `stop`, asked as the rows are read, says so. The file is read by
// readInputFile.
std::optional<std::vector<PackedPuzzle>> readCollection(const std::filesystem::path& path, std::string& error,
                                                        const std::function<bool()>& stop = {});
std::optional<std::vector<PackedPuzzle>> parseCollection(const std::string& bytes, const std::string& name,
                                                         std::string& error,
                                                         const std::function<bool()>& stop = {});

} // namespace vemora::tools
