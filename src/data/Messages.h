// The message table: turns the messages of the core into the texts the player reads.
#pragma once

#include <string>
#include <vector>

#include "state/Language.h"
#include "state/Message.h"

namespace vemora {

// The text of `message` (UTF-8) in `language`, with %1, %2, ... replaced by its arguments; what
// Language::None or a stray number gets is the catalogue's mark (data/Texts.h). MessageId::None
// has no text.
std::string messageText(const Message& message, Language language);

// `text` with %1..%9 replaced by `args` in one pass: an argument that itself holds "%2" (a file
// name may) stays as it is. A missing argument leaves nothing.
std::string substituteArguments(const char* text, const std::vector<std::string>& args);

// Whether `message` has a text in `language`; a question without one is not asked.
bool hasText(const Message& message, Language language);

} // namespace vemora
