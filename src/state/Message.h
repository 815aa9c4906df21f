// What the program has to tell the player, as an id and its arguments. The words themselves
// live in the text catalogue (data/Texts.h); the message table (data/Messages.h) turns a Message
// into text.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vemora {

enum class MessageId {
    None, // nothing to say

    // Reading and writing files; %1 is the file unless said otherwise.
    CollectionMissing,
    CollectionNoEnd,
    PuzzleFileMissing,
    NotAPuzzleFile,
    PuzzleFileDamaged,
    WriteFailed,
    ReplaceExisting, // asked with OK and Cancel before a save replaces a file of another spelling
    NotACollection,
    ReservedRow, // %1: row number
    EmptyPicture,
    DamagedCollection,
    PuzzleFileUnreadable, // a puzzle file that failed without saying why

    // Recording a result.
    PasswordNotStored, // the password could not be hashed, so nothing was recorded

    // A puzzle too large for the screen; asked with Abort, Retry and Ignore.
    ScreenTooSmall,

    // Clue derivation.
    EmptyColumns,
    EmptyRows,
    TooManyRunsInColumn, // %1: column number, %2: runs found
    TooManyRunsInRow,    // %1: row number, %2: runs found
    RunTooLongInColumn,  // %1: column number
    RunTooLongInRow,     // %1: row number
};

struct Message {
    Message() = default;
    // Not explicit: an id alone is a whole message, as in `return {false, {MessageId::EmptyPicture}}`.
    Message(MessageId messageId, std::vector<std::string> arguments = {})
        : id(messageId), args(std::move(arguments))
    {
    }

    MessageId id = MessageId::None;
    std::vector<std::string> args; // %1, %2, ... in the text

    bool empty() const { return id == MessageId::None; }
    bool operator==(const Message&) const = default;
};

} // namespace vemora
