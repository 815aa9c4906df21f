// The interface languages. The settings store a language as its number, so the numbers stay
// fixed; a number read from there may be any value, and the state keeps it as read: a language
// outside Russian..German gets the text catalogue's fallback (data/Texts.h) and is written back
// unchanged.
#pragma once

#include <array>
#include <cstdint>

namespace vemora {

enum class Language : uint8_t {
    None = 0, // not chosen yet; the texts treat it as any number outside 1..5
    Russian = 1,
    Ukrainian = 2,
    English = 3,
    French = 4,
    German = 5,
};

inline constexpr int LanguageCount = 5;

// The five languages, in the order of their numbers.
inline constexpr std::array<Language, LanguageCount> EveryLanguage{
    Language::Russian, Language::Ukrainian, Language::English, Language::French, Language::German};

// Whether `language` is one of the five, not None or a stray number.
constexpr bool isLanguage(Language language)
{
    return language >= Language::Russian && language <= Language::German;
}

// The number the settings hold for a language, and back. A number is kept to its low byte, as
// the state has always stored it.
constexpr int languageNumber(Language language)
{
    return static_cast<int>(language);
}
constexpr Language languageFromNumber(int number)
{
    return static_cast<Language>(static_cast<uint8_t>(number));
}

} // namespace vemora
