// Texts the program shows in Russian whatever the player's language.
#include "ui/FixedTexts.h"

#include "ui/Languages.h"

namespace vemora {

QString fixedText(Text id)
{
    // Every language shows these words alike; the Russian slot names them.
    return uiText(id, Language::Russian);
}

QString solvedInText(int minutes, int seconds)
{
    return fixedText(Text::SolvedIn) + (minutes != 0
                                            ? QString::number(minutes) + fixedText(Text::MinutesAnd) +
                                                  QString::number(seconds) + fixedText(Text::SecondsAfter)
                                            : QString::number(seconds) + fixedText(Text::SecondsOnly));
}

} // namespace vemora
