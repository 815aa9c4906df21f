// Texts that the file readers and writers give the player, in the five interface languages.
#pragma once

#include <string>

namespace vemora {

enum class FileMessage {
    CollectionMissing, // %1: file
    CollectionNoEnd,   // %1: file
    PuzzleFileMissing, // %1: file
    NotAPuzzleFile,    // %1: file
    PuzzleFileDamaged, // %1: file
    WriteFailed,       // %1: file
    NotACollection,    // %1: file
    ReservedRow,       // %1: row number
    EmptyPicture,
};

// The text for a language 1..5 (any other number gives the English text), with %1 replaced.
std::string fileMessage(FileMessage id, int language, const std::string& arg = {});

} // namespace vemora
