// The message table: turns the messages of the core into the texts the player reads.
#pragma once

#include <string>
#include <vector>

#include "state/Message.h"

namespace vemora {

// The text of `message` (UTF-8) in a language 1..5 (1 Russian, 2 Ukrainian, 3 English,
// 4 French, 5 German), with %1, %2, ... replaced by its arguments; what any other language number
// gets is the catalogue's mark (data/Texts.h). None has no text.
std::string messageText(const Message& message, int language);

// `text` with %1..%9 replaced by `args` in one pass: an argument that itself holds "%2" (a file
// name may) stays as it is. A missing argument leaves nothing.
std::string substituteArguments(const char* text, const std::vector<std::string>& args);

// Whether `message` has a text in `language`; a question without one is not asked.
bool hasText(const Message& message, int language);

} // namespace vemora
