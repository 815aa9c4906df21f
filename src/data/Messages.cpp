// The message table: the one place where a Message becomes the words the player reads.
#include "data/Messages.h"

#include <array>
#include <string>
#include <vector>

namespace vemora {

namespace {

// Russian, Ukrainian, English, French, German.
using Texts = std::array<const char*, 5>;

// What a language number outside 1..5 gets.
enum class Elsewhere { English, Nothing };

struct Entry {
    Texts texts;
    Elsewhere elsewhere = Elsewhere::English;
};

Entry sameInEveryLanguage(const char* text)
{
    return {{text, text, text, text, text}};
}

Entry tableEntry(MessageId id)
{
    switch (id) {
    case MessageId::None:
        break;

    // ---- Shown in Russian in every language, on purpose ----
    // The player sees these words whatever interface language is chosen; they are deliberately
    // left untranslated.
    case MessageId::DamagedCollection:
        return sameInEveryLanguage("  Повреждён файл 'Vemora.dat'. Загрузка головоломки невозможна. \n"
                                   "Программа будет закрыта. Восстановите файл и попробуйте ещё раз.");
    case MessageId::EmptyColumns:
        return sameInEveryLanguage(" Головоломка содержит пустые столбцы!");
    case MessageId::EmptyRows:
        return sameInEveryLanguage(" Головолома содержит пустые строки!");
    case MessageId::TooManyRunsInColumn:
        return sameInEveryLanguage(
            " В столбце %1 головоломки %2 отрезков, а в подсказке помещается не больше 15!");
    case MessageId::TooManyRunsInRow:
        return sameInEveryLanguage(
            " В строке %1 головоломки %2 отрезков, а в подсказке помещается не больше 15!");
    case MessageId::RunTooLongInColumn:
        return sameInEveryLanguage(" В столбце %1 головоломки отрезок длиннее 255 клеток!");
    case MessageId::RunTooLongInRow:
        return sameInEveryLanguage(" В строке %1 головоломки отрезок длиннее 255 клеток!");

    // ---- In the player's language; any other language number gets the English text ----
    case MessageId::CollectionMissing:
        return {{"Не удаётся открыть файл головоломок '%1'. Программа будет закрыта.",
                 "Не вдається відкрити файл головоломок '%1'. Програму буде закрито.",
                 "The puzzle collection '%1' cannot be opened. The program will close.",
                 "Impossible d'ouvrir la collection de casse-tête '%1'. Le programme va se fermer.",
                 "Die Rätselsammlung '%1' kann nicht geöffnet werden. Das Programm wird beendet."}};
    case MessageId::CollectionNoEnd:
        return {{"Файл головоломок '%1' неполон: в нём нет последней строки. Восстановите файл.",
                 "Файл головоломок '%1' неповний: у ньому немає останнього рядка. Відновіть файл.",
                 "The puzzle collection '%1' is incomplete: its end line is missing. Restore the file.",
                 "La collection '%1' est incomplète : sa ligne de fin manque. Restaurez le fichier.",
                 "Die Rätselsammlung '%1' ist unvollständig: die Schlusszeile fehlt. Stellen Sie die Datei "
                 "wieder her."}};
    case MessageId::PuzzleFileMissing:
        return {{"Не удаётся открыть файл '%1'.", "Не вдається відкрити файл '%1'.",
                 "The file '%1' cannot be opened.", "Impossible d'ouvrir le fichier '%1'.",
                 "Die Datei '%1' kann nicht geöffnet werden."}};
    case MessageId::NotAPuzzleFile:
        return {{"Файл '%1' не является сохранённой головоломкой. Текущая головоломка не изменена.",
                 "Файл '%1' не є збереженою головоломкою. Поточну головоломку не змінено.",
                 "The file '%1' is not a saved puzzle. Your current puzzle is kept.",
                 "Le fichier '%1' n'est pas un casse-tête enregistré. Le casse-tête en cours est conservé.",
                 "Die Datei '%1' ist kein gespeichertes Rätsel. Das aktuelle Rätsel bleibt erhalten."}};
    case MessageId::PuzzleFileDamaged:
        return {{"Файл '%1' повреждён: в нём не хватает строк или строка содержит посторонние знаки. Текущая "
                 "головоломка не изменена.",
                 "Файл '%1' пошкоджено: у ньому бракує рядків або рядок містить сторонні знаки. Поточну "
                 "головоломку не змінено.",
                 "The file '%1' is damaged: rows are missing or hold something other than cell marks. Your "
                 "current puzzle is kept.",
                 "Le fichier '%1' est endommagé : des lignes manquent ou contiennent autre chose que des "
                 "cases. Le casse-tête en cours est conservé.",
                 "Die Datei '%1' ist beschädigt: Zeilen fehlen oder enthalten fremde Zeichen. Das aktuelle "
                 "Rätsel bleibt erhalten."}};
    case MessageId::WriteFailed:
        return {{"Не удаётся записать файл '%1'. Прежний файл не изменён.",
                 "Не вдається записати файл '%1'. Попередній файл не змінено.",
                 "The file '%1' could not be written. Any earlier file of that name is unchanged.",
                 "Impossible d'écrire le fichier '%1'. Le fichier précédent de ce nom n'a pas changé.",
                 "Die Datei '%1' konnte nicht geschrieben werden. Eine frühere Datei dieses Namens bleibt "
                 "unverändert."}};
    case MessageId::ReplaceExisting:
        return {{"Файл '%1' уже существует. Заменить его?", "Файл '%1' вже існує. Замінити його?",
                 "The file '%1' already exists. Replace it?", "Le fichier '%1' existe déjà. Le remplacer ?",
                 "Die Datei '%1' existiert bereits. Soll sie ersetzt werden?"}};
    case MessageId::NotACollection:
        return {{"Файл '%1' не является файлом головоломок: в нём нет последней строки 'tolvend'.",
                 "Файл '%1' не є файлом головоломок: у ньому немає останнього рядка 'tolvend'.",
                 "The file '%1' is not a puzzle collection: its end line 'tolvend' is missing.",
                 "Le fichier '%1' n'est pas une collection de casse-tête : sa ligne de fin 'tolvend' manque.",
                 "Die Datei '%1' ist keine Rätselsammlung: die Schlusszeile 'tolvend' fehlt."}};
    case MessageId::ReservedRow:
        return {{"Строку %1 новой головоломки нельзя сохранить в файле головоломок. Измените в ней клетку и "
                 "повторите.",
                 "Рядок %1 нової головоломки не можна зберегти у файлі головоломок. Змініть у ньому клітинку "
                 "й повторіть.",
                 "Row %1 of the new puzzle cannot be stored in the collection. Change a cell in that row and "
                 "try again.",
                 "La ligne %1 du nouveau casse-tête ne peut pas être enregistrée. Modifiez une case de cette "
                 "ligne et réessayez.",
                 "Zeile %1 des neuen Rätsels kann nicht gespeichert werden. Ändern Sie ein Feld dieser Zeile "
                 "und versuchen Sie es erneut."}};
    case MessageId::EmptyPicture:
        return {{"Рисунок пуст: добавлять в файл головоломок нечего.",
                 "Малюнок порожній: додавати до файлу головоломок нічого.",
                 "The picture is empty: there is nothing to add to the collection.",
                 "L'image est vide : il n'y a rien à ajouter à la collection.",
                 "Das Bild ist leer: es gibt nichts, was der Sammlung hinzugefügt werden kann."}};
    case MessageId::PuzzleFileUnreadable:
        return {{"Не удаётся прочитать файл головоломки.", "Не вдається прочитати файл головоломки.",
                 "The puzzle file cannot be read.", "Impossible de lire le fichier du casse-tête.",
                 "Die Rätseldatei kann nicht gelesen werden."}};
    case MessageId::PasswordNotStored:
        return {{"Не удалось надёжно сохранить пароль, поэтому результат не записан. Попробуйте ещё раз.",
                 "Не вдалося надійно зберегти пароль, тому результат не записано. Спробуйте ще раз.",
                 "The password could not be stored safely, so the result was not recorded. Please try "
                 "again.",
                 "Le mot de passe n'a pas pu être enregistré en sûreté : le résultat n'est pas enregistré. "
                 "Réessayez.",
                 "Das Passwort konnte nicht sicher gespeichert werden, daher wurde das Ergebnis nicht "
                 "eingetragen. Bitte versuchen Sie es erneut."}};

    // ---- Only in the five languages: for any other number nothing is asked ----
    case MessageId::ScreenTooSmall:
        return {
            {"Данная головоломка не вмещается на экран! Попробуйте изменить режим экрана(640x480 -> "
             "800х600 ->...) и нажмите кнопку 'Повтор'",
             "Ця головоломка не вмiщується на екран! Спробуйте змінити режим екрана(640x480 -> 800х600 "
             "->...) та натисніть кнопку 'Повтор'",
             "The given crossword puzzle does not hold on the screen! Try to change a mode of the screen "
             "(640*480>>800*600...)and press the button 'Retry'",
             "le casse-tête Donné n'entre pas pour l'écran! Essayez changer le régime de l'écran (640x480 "
             "- > 800х600 - >...) appuyez sur le bouton ' la Répétition '",
             " Die gegebene Denkaufgabe geht auf den Bildschirm nicht hinein! Versuchen Sie, das Regime "
             "des Bildschirmes (640x480 - > 800х600 - >...) drücken Sie den Knopf ' die Wiederholung ' "},
            Elsewhere::Nothing};
    }
    return {{"", "", "", "", ""}, Elsewhere::Nothing};
}

// The text of `entry` for `language`; null when there is none.
const char* pick(const Entry& entry, int language)
{
    if (language >= 1 && language <= 5)
        return entry.texts[static_cast<size_t>(language - 1)];
    return entry.elsewhere == Elsewhere::English ? entry.texts[2] : nullptr;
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

std::string messageText(const Message& message, int language)
{
    const char* text = pick(tableEntry(message.id), language);
    return text ? substituteArguments(text, message.args) : std::string();
}

bool hasText(const Message& message, int language)
{
    const char* text = pick(tableEntry(message.id), language);
    return text != nullptr && *text != '\0';
}

} // namespace vemora
