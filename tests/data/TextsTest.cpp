// The text catalogue: every text is there in each language its mark promises, arguments agree
// across languages, each language number reads the column its entry's marks name, and items side by
// side in one menu read differently.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "data/Texts.h"

using namespace vemora;

namespace {

constexpr std::array<const char*, 5> LanguageNames{"Russian", "Ukrainian", "English", "French", "German"};

std::array<const char*, 5> columns(const TextEntry& e)
{
    return {e.ru, e.uk, e.en, e.fr, e.de};
}

// Which of the five columns an entry of this kind must fill; the others must stay empty.
std::array<bool, 5> filled(Shown shown)
{
    switch (shown) {
    case Shown::Translated:
        return {true, true, true, true, true};
    case Shown::RussianUkrainianEnglish:
        return {true, true, true, false, false};
    case Shown::RussianEverywhere:
        return {true, false, false, false, false};
    }
    return {};
}

// "#12 «Файл»": an entry named by its place and its Russian words.
std::string nameOf(const TextEntry& e)
{
    return "#" + std::to_string(static_cast<int>(e.id)) + " «" + (e.ru ? e.ru : "") + "»";
}

// The argument numbers a text puts in: "%1 ... %3" gives {1, 3}.
std::set<char> placeholders(const char* text)
{
    std::set<char> found;
    for (const char* p = text; *p != '\0'; ++p)
        if (p[0] == '%' && p[1] >= '1' && p[1] <= '9')
            found.insert(p[1]);
    return found;
}

} // namespace

TEST(Texts, EveryTextIsThereInEveryLanguageThatShowsIt)
{
    for (const TextEntry& e : textCatalogue()) {
        const std::array<const char*, 5> texts = columns(e);
        const std::array<bool, 5> wanted = filled(e.shown);
        for (size_t l = 0; l < texts.size(); ++l) {
            if (wanted[l]) {
                EXPECT_NE(texts[l], nullptr) << nameOf(e) << ": " << LanguageNames[l] << " has no text";
            } else {
                EXPECT_EQ(texts[l], nullptr) << nameOf(e) << ": " << LanguageNames[l] << " has a text \""
                                             << texts[l] << "\" that is never shown";
            }
        }
        // A text shown in Russian everywhere reads the same in all five languages and beyond.
        if (e.shown == Shown::RussianEverywhere && e.ru != nullptr) {
            for (int language = 0; language <= 6; ++language) {
                const char* text = textOf(e.id, languageFromNumber(language));
                EXPECT_TRUE(text != nullptr && std::strcmp(text, e.ru) == 0)
                    << nameOf(e) << ": language " << language << " reads \"" << (text ? text : "(none)")
                    << "\"";
            }
        }
    }
}

TEST(Texts, EveryLanguagePutsInTheSameArguments)
{
    for (const TextEntry& e : textCatalogue()) {
        if (e.ru == nullptr)
            continue;
        const std::set<char> russian = placeholders(e.ru);
        const std::array<const char*, 5> texts = columns(e);
        for (size_t l = 1; l < texts.size(); ++l) {
            if (texts[l] != nullptr) {
                EXPECT_EQ(placeholders(texts[l]), russian) << nameOf(e) << " in " << LanguageNames[l];
            }
        }
    }
}

TEST(Texts, EachLanguageNumberReadsWhatItsEntryMarks)
{
    struct Case {
        Text id;
        int language;     // as the settings hold it
        const char* text; // nullptr: none
    } cases[] = {
        // The five columns in order.
        {Text::MenuSaveAs, 1, "Сохранить как..."},
        {Text::MenuSaveAs, 2, "Зберегти як..."},
        {Text::MenuSaveAs, 3, "Save as..."},
        {Text::MenuSaveAs, 4, "Garder comme..."},
        {Text::MenuSaveAs, 5, " wie Aufzusparen(zu sichern)... "},
        // Outside 1..5: nothing, English or Russian, as the entry says.
        {Text::MenuSaveAs, 0, nullptr},
        {Text::MenuSaveAs, 6, nullptr},
        {Text::MenuFitToScreen, 0, "Fit to screen"},
        {Text::MenuFitToScreen, -3, "Fit to screen"},
        {Text::HintSolved, 9, "Every cell is right: the puzzle is solved."},
        {Text::ScreenTooSmall, 0, nullptr},
        {Text::ResultsNames, 6, "Имя"},
        {Text::HelpFile, 0, "vemora-rus.hlp"},
        {Text::HelpFile, 5, "vemora-Germ.hlp"},
        // The about box has no French or German.
        {Text::AboutCaption, 3, "About Vemora"},
        {Text::AboutCaption, 4, nullptr},
        {Text::AboutCaption, 0, nullptr},
        // Russian in every language, whatever the number.
        {Text::PrintTitle, 5, "Головоломка №"},
        {Text::EmptyRows, 0, " Головолома содержит пустые строки!"},
        // A text left blank on purpose is there, and empty.
        {Text::SelectionLoadTip, 3, ""},
        {Text::SelectionLoadTip, 0, nullptr},
        // Not a text.
        {Text::Count, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("text #" + std::to_string(static_cast<int>(c.id)) + ", language " +
                     std::to_string(c.language));
        const char* text = textOf(c.id, languageFromNumber(c.language));
        if (c.text == nullptr) {
            EXPECT_EQ(text, nullptr) << text;
        } else {
            EXPECT_STREQ(text, c.text);
        }
    }
}

// Items that stand side by side in one menu, or buttons side by side on the toolbar, read
// differently in every language, so no item passes for its neighbour (Redo for Undo, say).
TEST(Texts, NeighbouringItemsReadDifferentlyInEveryLanguage)
{
    const std::vector<std::vector<Text>> groups = {
        // The Option menu.
        {Text::MenuUndo, Text::MenuRedo, Text::MenuHint, Text::MenuPlayAids, Text::MenuCoordinates,
         Text::MenuTop10, Text::MenuZoom, Text::MenuLanguage},
        // Its Play aids submenu.
        {Text::MenuUndoAll, Text::MenuShowMistakes, Text::MenuFinishedLines},
        // The toolbar's tool tips.
        {Text::LoadButtonTip, Text::SaveButtonTip, Text::RedoButtonTip},
    };
    for (const std::vector<Text>& group : groups) {
        for (int language = 1; language <= 5; ++language) {
            std::set<std::string> seen;
            for (Text id : group) {
                const char* text = textOf(id, languageFromNumber(language));
                ASSERT_NE(text, nullptr)
                    << "text #" << static_cast<int>(id) << " in " << LanguageNames[size_t(language - 1)];
                EXPECT_TRUE(seen.insert(text).second) << "\"" << text << "\" stands twice in one menu in "
                                                      << LanguageNames[size_t(language - 1)];
            }
        }
    }
}
