// Puzzles in the widely used ".non" text format: reading and writing them, solving them and
// turning them into our source pictures.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "solver/Solver.h"
#include "tools/PuzzleSource.h"

namespace vemora::tools {

// A run of a .non clue; `letter` is the colour character, 0 for a plain number (the default ink).
struct NonRun {
    int length = 0;
    char letter = 0;
};
using NonLine = std::vector<NonRun>;

struct NonPuzzle {
    int width = 0;
    int height = 0;
    std::vector<NonLine> rows;
    std::vector<NonLine> columns;
    std::string goal; // one character per cell, row by row; empty when absent
    std::string title, by, license, copyright;
    std::map<char, uint32_t> colours; // colour character -> 0xRRGGBB from the "color" lines
};

// Parses a .non text; failures name the line. A side beyond 1000 cells and a clue of more runs
// than its line has cells are refused. `stop` is asked now and then; when it says so, parsing
// ends as a failure that says the time limit ran out.
std::optional<NonPuzzle> parseNon(const std::string& text, const std::string& name, std::string& error,
                                  const std::function<bool()>& stop = {});

// Which cell code stands for each colour character (0 for the default ink).
using InkMap = std::map<char, uint8_t>;

// Colour characters in their order of first use in the clues (0 first when plain numbers occur).
std::vector<char> usedLetters(const NonPuzzle& puzzle);

// Codes for solving only: 0 for the first colour, then 2..8. Fails beyond eight inks.
std::optional<InkMap> solvingInks(const NonPuzzle& puzzle, std::string& error);

// Codes for the collection: each colour goes to the nearest of our five paintable inks (black,
// red, yellow, green, blue); colours without a "color" line take the free inks in that order.
// Fails when two colours would share an ink, or beyond five inks.
std::optional<InkMap> collectionInks(const NonPuzzle& puzzle, std::string& error);

solver::Clues nonClues(const NonPuzzle& puzzle, const InkMap& inks);

// The goal as a picture, or nothing (with `error`) when it is malformed or uses other colours.
std::optional<CellGrid> nonGoal(const NonPuzzle& puzzle, const InkMap& inks, std::string& error);

// A .non text for a picture (codes 0 and 2..5, empty 1 or 9): its clues and the picture as the
// goal, with a title, an author and a licence. Black and white pictures use plain numbers;
// colour ones a letter per ink, named by a "color" line that collectionInks maps back to it.
std::string nonText(const CellGrid& picture, const std::string& title, const std::string& by,
                    const std::string& license);

// A picture in .non colour characters: '.' empty, '#' the default ink, else the letter; '?' open.
std::string nonPictureText(const CellGrid& picture, const InkMap& inks);

} // namespace vemora::tools
