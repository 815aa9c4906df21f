// The collection file and the single-puzzle files: reading, writing, adding a puzzle.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "data/Clock.h"
#include "state/Message.h"
#include "state/Module1.h"

namespace vemora {

inline constexpr const char* CollectionFileName = "Vemora.dat";

enum class LoadStatus {
    Loaded,
    Aborted,       // the player refused a puzzle too large for the screen
    Damaged,       // the collection is damaged: show the message, then end the program
    Missing,       // the collection (or the puzzle file) cannot be opened
    BadPuzzleFile, // the single-puzzle file is not one; the current puzzle is kept
};

struct LoadResult {
    LoadStatus status = LoadStatus::Loaded;
    Message message; // for the player; empty when loaded
    bool ok() const { return status == LoadStatus::Loaded; }
};

// Number of puzzles: lines before "tolvend" that contain "tolv". Missing file or no end line:
// an error result and a count of 0.
struct CountResult {
    int count = 0;
    LoadResult result;
};
CountResult countPuzzles(const std::filesystem::path& collection);

// Screen size in twips; measured again on every Retry.
struct ScreenTwips {
    double width = 0;
    double height = 0;
};
enum class ScreenAnswer { Abort, Retry, Ignore };

struct ScreenCheck {
    std::function<ScreenTwips()> measure;
    // Shows the message with Abort, Retry and Ignore. Asked only in a language in which the
    // message has a text.
    std::function<ScreenAnswer(const Message& message)> ask;
};

// The twips a puzzle needs before its clues are known (maxima of 1).
ScreenTwips screenNeed(int rows, int cols);

struct LoadContext {
    std::filesystem::path collection;
    const Clock* clock = nullptr;
    ScreenCheck screen;
    MessageSink report; // messages of clue derivation (empty lines, too many runs)
};

// Loads the puzzle whose number is `numberText` (spaces around it ignored). Nothing in `m`
// changes unless the result is Loaded.
LoadResult OpenData(Module1& m, const std::string& numberText, const LoadContext& ctx);

// Loads a single-puzzle file: the puzzle from the collection, then the marks and the clock.
// `numberText` receives the puzzle number for the number box as soon as the file names one. Nothing in `m`
// changes unless the result is Loaded.
LoadResult LoadFileSub(Module1& m, const std::filesystem::path& FileName, const LoadContext& ctx,
                       std::string* numberText = nullptr);

// The check number that guards the saved seconds of a puzzle file.
long long timeCheckNumber(long long seconds, int rowCount, int colCount);

struct SaveResult {
    bool ok = true;
    Message message; // for the player, when not ok
};

// Writes the single-puzzle file of the current board, replacing the file atomically.
SaveResult savePuzzleFile(const Module1& m, const std::filesystem::path& path, const Clock& clock);

// Adds the current picture to a collection: the lines of `chosen` before its end line, a new
// puzzle numbered PuzzleCount + 1, the end line; `collection` is replaced as replaceFile does. On success
// raises PuzzleCount and sets PuzzleId.
SaveResult appendToCollection(Module1& m, const std::filesystem::path& chosen,
                              const std::filesystem::path& collection);

} // namespace vemora
