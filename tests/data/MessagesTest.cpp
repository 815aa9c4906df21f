// The message table: every message has its words, arguments land in place, and the language
// rules hold.
#include <gtest/gtest.h>

#include <string>

#include "data/Messages.h"

using namespace vemora;

namespace {

// The last id of the enumeration; a message added after it must move this along.
constexpr auto LastId = MessageId::RunTooLongInRow;

} // namespace

TEST(Messages, EveryMessageHasATextInEveryLanguageWithItsArgumentsInPlace)
{
    const Message none;
    for (Language language : EveryLanguage) {
        EXPECT_EQ(messageText(none, language), "");
        EXPECT_FALSE(hasText(none, language));
        for (int id = static_cast<int>(MessageId::None) + 1; id <= static_cast<int>(LastId); ++id) {
            const Message message{static_cast<MessageId>(id), {"<first>", "<second>"}};
            const std::string text = messageText(message, language);
            SCOPED_TRACE("id " + std::to_string(id) + ", language " +
                         std::to_string(languageNumber(language)) + ": " + text);
            EXPECT_TRUE(hasText(message, language));
            EXPECT_FALSE(text.empty());
            EXPECT_EQ(text.find('%'), std::string::npos);
        }
    }
    // An id past the table says nothing rather than failing; a new id with a text lands here
    // until LastId names it.
    const Message unknown{static_cast<MessageId>(static_cast<int>(LastId) + 1), {"x"}};
    EXPECT_EQ(messageText(unknown, Language::English), "");
    EXPECT_FALSE(hasText(unknown, Language::English));
}

TEST(Messages, TextsByLanguageAndArgument)
{
    struct Case {
        Message message;
        int language; // as the settings hold it
        std::string text;
    } cases[] = {
        // Clue derivation and the damaged collection speak Russian in every language.
        {{MessageId::TooManyRunsInRow, {"2", "17"}},
         3,
         " В строке 2 головоломки 17 отрезков, а в подсказке помещается не больше 15!"},
        {{MessageId::TooManyRunsInColumn, {"40", "16"}},
         0,
         " В столбце 40 головоломки 16 отрезков, а в подсказке помещается не больше 15!"},
        {{MessageId::RunTooLongInColumn, {"3"}}, 5, " В столбце 3 головоломки отрезок длиннее 255 клеток!"},
        {{MessageId::RunTooLongInRow, {"7"}}, 2, " В строке 7 головоломки отрезок длиннее 255 клеток!"},
        {{MessageId::EmptyRows}, 4, " Головолома содержит пустые строки!"},
        {{MessageId::DamagedCollection},
         3,
         "  Повреждён файл 'Vemora.dat'. Загрузка головоломки невозможна. \n"
         "Программа будет закрыта. Восстановите файл и попробуйте ещё раз."},
        // File messages follow the language; any other number reads English.
        {{MessageId::ReservedRow, {"4"}},
         1,
         "Строку 4 новой головоломки нельзя сохранить в файле головоломок. Измените в ней клетку и "
         "повторите."},
        {{MessageId::PuzzleFileMissing, {"b.krs"}}, 5, "Die Datei 'b.krs' kann nicht geöffnet werden."},
        {{MessageId::PuzzleFileMissing, {"b.krs"}}, 0, "The file 'b.krs' cannot be opened."},
        {{MessageId::EmptyPicture}, 9, "The picture is empty: there is nothing to add to the collection."},
        // A file name is put in as it is, even when it looks like a placeholder.
        {{MessageId::PuzzleFileMissing, {"50%1 %2.krs"}}, 3, "The file '50%1 %2.krs' cannot be opened."},
        // The screen question exists only in the five languages.
        {{MessageId::ScreenTooSmall},
         3,
         "The given crossword puzzle does not hold on the screen! Try to change a mode of the screen "
         "(640*480>>800*600...)and press the button 'Retry'"},
        {{MessageId::ScreenTooSmall}, 0, ""},
        {{MessageId::ScreenTooSmall}, 6, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(messageText(c.message, languageFromNumber(c.language)), c.text);
        EXPECT_EQ(hasText(c.message, languageFromNumber(c.language)), !c.text.empty());
    }
}
