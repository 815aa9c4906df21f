// The changes the windows make to the game state, each in one place and each testable without
// a window. Loading a puzzle (OpenData, LoadFileSub) and authoring's step (Command1_Click)
// change the state through their own functions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "state/Module1.h"

namespace vemora {

// A cell of the board named by row and column, counted from 1.
struct CellAt {
    int row = 0;
    int col = 0;
    bool operator==(const CellAt&) const = default;
};

// A cell with the code it is to carry.
struct CellCode {
    CellAt at;
    uint8_t code = Cell::Untouched;
    bool operator==(const CellCode&) const = default;
};

// A fresh window on the puzzle: the palette starts at black.
void startPlay(Module1& m);
// The clock of a puzzle chosen by number counts from `now` (seconds since midnight).
void startClock(Module1& m, double now);
// The board keeps room for three row clues and two column clues, whatever the puzzle needs.
void reserveClueRoom(Module1& m);

// The puzzle no longer counts for the results: solving it is congratulated without a time, as
// a puzzle loaded without one is.
void dropStartTime(Module1& m);

// The player's mark of one cell; a cell outside the board is ignored.
void setCell(Module1& m, CellAt at, uint8_t code);
// Every cell from `from` to `to`, both included, along one row or one column, gets `code`.
// A pair that shares neither row nor column changes nothing.
void applyLine(Module1& m, CellAt from, CellAt to, uint8_t code);
// Puts back the cells a line operation changed, with the codes they had before it.
void takeBack(Module1& m, const std::vector<CellCode>& before);
// The picture becomes the marks at once (the board's hidden code).
void revealPicture(Module1& m);

// The solving time that a result records.
void recordSolveTime(Module1& m, int minutes, int seconds);

// The colour the player paints with.
void chooseColor(Module1& m, int32_t color);
// The interface language.
void chooseLanguage(Module1& m, Language language);
// The help file that belongs to the language, as the program's folder names it.
void setHelpFile(Module1& m, const std::string& path);
// The number of puzzles the collection holds.
void setPuzzleCount(Module1& m, int count);
// The selection dialog is being opened again from the main window, not at start.
void markReload(Module1& m);

// A picture made by the random generator becomes the puzzle: its clues derived, the board
// untouched, no start time. Changes nothing and returns false when the picture cannot be a
// puzzle (a line without ink, too many runs); `report` hears why.
bool loadRandomPicture(Module1& m, const CellGrid& picture, const MessageSink& report);

// Authoring's new size: a picture of rows x cols black cells numbered after the collection's
// last puzzle, its board alike, with empty clue tables of the new size so that no clue of the
// previous puzzle shows.
void newPicture(Module1& m, int rows, int cols);

} // namespace vemora
