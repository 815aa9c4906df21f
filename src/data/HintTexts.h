// The words of a hint: one sentence (or two) in the player's language for what the hint found.
#pragma once

#include <string>

#include "solver/Hint.h"
#include "state/Language.h"

namespace vemora {

// UTF-8 text of `hint` in `language`; Language::None or a stray number as the catalogue's
// entries say (data/Texts.h).
std::string hintText(const solver::Hint& hint, Language language);

// "3–8, 10, 12–13": cell numbers with runs of neighbours shortened to a range.
std::string cellRanges(const std::vector<int>& positions);

} // namespace vemora
