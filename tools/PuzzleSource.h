// The collection's source pictures (puzzles/NNN-slug.txt): reading and writing one puzzle.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "state/Module1.h"

namespace vemora::tools {

struct SourcePuzzle {
    int number = 0;   // from the file name NNN-slug.txt; 0 when the name has none
    std::string name; // file name as given, for messages
    std::string title;
    std::string author;
    std::string licence;
    std::string source; // where a derived picture comes from; empty for our own art
    CellGrid picture;   // cell codes; empty cells are 1
};

// Picture characters: '#' black, '.' empty, R Y G B the four colours, 6..8 further inks.
char cellChar(uint8_t code);
// The code of a picture character, or -1.
int codeOfChar(char c);

// The number in a file name "NNN-slug.txt", or 0.
int numberFromFileName(const std::string& fileName);

// Parses the text of one source file. On failure returns nothing and sets `error` to
// "NAME:LINE: what is wrong". A picture beyond MaxReadRows x MaxReadCols is refused before it
// is stored. `stop` is asked as the rows are read; when it says so, reading fails with a message
// that the time limit ran out.
std::optional<SourcePuzzle> parseSource(const std::string& text, const std::string& name, std::string& error,
                                        const std::function<bool()>& stop = {});
// The same for a file, which readInputFile reads.
std::optional<SourcePuzzle> readSourceFile(const std::filesystem::path& path, std::string& error,
                                           const std::function<bool()>& stop = {});

// The text of a source file for a puzzle.
std::string sourceText(const SourcePuzzle& puzzle);

} // namespace vemora::tools
