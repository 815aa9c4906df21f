// The message table: the one place where a Message becomes the words the player reads. The words
// are the catalogue's (data/Texts.cpp); this file says which text each message shows.
#include "data/Messages.h"

#include <string>
#include <vector>

#include "data/Texts.h"

namespace vemora {

namespace {

// The catalogue's text of `id`; None, and an id past the enumeration, show none.
const char* textFor(MessageId id, Language language)
{
    switch (id) {
    case MessageId::None:
        break;
    case MessageId::CollectionMissing:
        return textOf(Text::CollectionMissing, language);
    case MessageId::CollectionNoEnd:
        return textOf(Text::CollectionNoEnd, language);
    case MessageId::PuzzleFileMissing:
        return textOf(Text::PuzzleFileMissing, language);
    case MessageId::NotAPuzzleFile:
        return textOf(Text::NotAPuzzleFile, language);
    case MessageId::PuzzleFileDamaged:
        return textOf(Text::PuzzleFileDamaged, language);
    case MessageId::WriteFailed:
        return textOf(Text::WriteFailed, language);
    case MessageId::ReplaceExisting:
        return textOf(Text::ReplaceExisting, language);
    case MessageId::NotACollection:
        return textOf(Text::NotACollection, language);
    case MessageId::ReservedRow:
        return textOf(Text::ReservedRow, language);
    case MessageId::EmptyPicture:
        return textOf(Text::EmptyPicture, language);
    case MessageId::DamagedCollection:
        return textOf(Text::DamagedCollection, language);
    case MessageId::PuzzleFileUnreadable:
        return textOf(Text::PuzzleFileUnreadable, language);
    case MessageId::PasswordNotStored:
        return textOf(Text::PasswordNotStored, language);
    case MessageId::ScreenTooSmall:
        return textOf(Text::ScreenTooSmall, language);
    case MessageId::EmptyColumns:
        return textOf(Text::EmptyColumns, language);
    case MessageId::EmptyRows:
        return textOf(Text::EmptyRows, language);
    case MessageId::TooManyRunsInColumn:
        return textOf(Text::TooManyRunsInColumn, language);
    case MessageId::TooManyRunsInRow:
        return textOf(Text::TooManyRunsInRow, language);
    case MessageId::RunTooLongInColumn:
        return textOf(Text::RunTooLongInColumn, language);
    case MessageId::RunTooLongInRow:
        return textOf(Text::RunTooLongInRow, language);
    }
    return nullptr;
}

} // namespace

// Replaces %1..%9 with the arguments in one pass: an argument that itself holds "%2" (a file
// name may) stays as it is. A missing argument leaves nothing.
std::string substituteArguments(const char* text, const std::vector<std::string>& args)
{
    std::string out;
    for (const char* p = text; *p != '\0'; ++p) {
        if (p[0] == '%' && p[1] >= '1' && p[1] <= '9') {
            const auto n = static_cast<size_t>(p[1] - '1');
            if (n < args.size())
                out += args[n];
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

std::string messageText(const Message& message, Language language)
{
    const char* text = textFor(message.id, language);
    return text ? substituteArguments(text, message.args) : std::string();
}

bool hasText(const Message& message, Language language)
{
    const char* text = textFor(message.id, language);
    return text != nullptr && *text != '\0';
}

} // namespace vemora
