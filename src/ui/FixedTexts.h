// Texts the program shows in Russian whatever the player's language: the catalogue's entries
// marked RussianEverywhere (data/Texts.h), for the windows.
#pragma once

#include <QString>

#include "data/Texts.h"

namespace vemora {

// The words of a catalogue entry that every language shows alike.
QString fixedText(Text id);

// "Поздравляем! Вы разгадали головоломку за " and the time, for a time that does not enter the
// table: "2 мин. 0 с." with minutes, "45 c." without.
QString solvedInText(int minutes, int seconds);

} // namespace vemora
