#include "data/Messages.h"

#include <array>

namespace vemora {

namespace {

// Russian, Ukrainian, English, French, German.
using Texts = std::array<const char*, 5>;

Texts texts(FileMessage id)
{
    switch (id) {
    case FileMessage::CollectionMissing:
        return {"Не удаётся открыть файл головоломок '%1'. Программа будет закрыта.",
                "Не вдається відкрити файл головоломок '%1'. Програму буде закрито.",
                "The puzzle collection '%1' cannot be opened. The program will close.",
                "Impossible d'ouvrir la collection de casse-tête '%1'. Le programme va se fermer.",
                "Die Rätselsammlung '%1' kann nicht geöffnet werden. Das Programm wird beendet."};
    case FileMessage::CollectionNoEnd:
        return {"Файл головоломок '%1' неполон: в нём нет последней строки. Восстановите файл.",
                "Файл головоломок '%1' неповний: у ньому немає останнього рядка. Відновіть файл.",
                "The puzzle collection '%1' is incomplete: its end line is missing. Restore the file.",
                "La collection '%1' est incomplète : sa ligne de fin manque. Restaurez le fichier.",
                "Die Rätselsammlung '%1' ist unvollständig: die Schlusszeile fehlt. Stellen Sie die Datei "
                "wieder her."};
    case FileMessage::PuzzleFileMissing:
        return {"Не удаётся открыть файл '%1'.", "Не вдається відкрити файл '%1'.",
                "The file '%1' cannot be opened.", "Impossible d'ouvrir le fichier '%1'.",
                "Die Datei '%1' kann nicht geöffnet werden."};
    case FileMessage::NotAPuzzleFile:
        return {"Файл '%1' не является сохранённой головоломкой. Текущая головоломка не изменена.",
                "Файл '%1' не є збереженою головоломкою. Поточну головоломку не змінено.",
                "The file '%1' is not a saved puzzle. Your current puzzle is kept.",
                "Le fichier '%1' n'est pas un casse-tête enregistré. Le casse-tête en cours est conservé.",
                "Die Datei '%1' ist kein gespeichertes Rätsel. Das aktuelle Rätsel bleibt erhalten."};
    case FileMessage::PuzzleFileDamaged:
        return {"Файл '%1' повреждён: в нём не хватает строк или строка содержит посторонние знаки. Текущая "
                "головоломка не изменена.",
                "Файл '%1' пошкоджено: у ньому бракує рядків або рядок містить сторонні знаки. Поточну "
                "головоломку не змінено.",
                "The file '%1' is damaged: rows are missing or hold something other than cell marks. Your "
                "current puzzle is kept.",
                "Le fichier '%1' est endommagé : des lignes manquent ou contiennent autre chose que des "
                "cases. Le casse-tête en cours est conservé.",
                "Die Datei '%1' ist beschädigt: Zeilen fehlen oder enthalten fremde Zeichen. Das aktuelle "
                "Rätsel bleibt erhalten."};
    case FileMessage::WriteFailed:
        return {"Не удаётся записать файл '%1'. Прежний файл не изменён.",
                "Не вдається записати файл '%1'. Попередній файл не змінено.",
                "The file '%1' could not be written. Any earlier file of that name is unchanged.",
                "Impossible d'écrire le fichier '%1'. Le fichier précédent de ce nom n'a pas changé.",
                "Die Datei '%1' konnte nicht geschrieben werden. Eine frühere Datei dieses Namens bleibt "
                "unverändert."};
    case FileMessage::NotACollection:
        return {"Файл '%1' не является файлом головоломок: в нём нет последней строки 'tolvend'.",
                "Файл '%1' не є файлом головоломок: у ньому немає останнього рядка 'tolvend'.",
                "The file '%1' is not a puzzle collection: its end line 'tolvend' is missing.",
                "Le fichier '%1' n'est pas une collection de casse-tête : sa ligne de fin 'tolvend' manque.",
                "Die Datei '%1' ist keine Rätselsammlung: die Schlusszeile 'tolvend' fehlt."};
    case FileMessage::ReservedRow:
        return {"Строку %1 новой головоломки нельзя сохранить в файле головоломок. Измените в ней клетку и "
                "повторите.",
                "Рядок %1 нової головоломки не можна зберегти у файлі головоломок. Змініть у ньому клітинку "
                "й повторіть.",
                "Row %1 of the new puzzle cannot be stored in the collection. Change a cell in that row and "
                "try again.",
                "La ligne %1 du nouveau casse-tête ne peut pas être enregistrée. Modifiez une case de cette "
                "ligne et réessayez.",
                "Zeile %1 des neuen Rätsels kann nicht gespeichert werden. Ändern Sie ein Feld dieser Zeile "
                "und versuchen Sie es erneut."};
    case FileMessage::EmptyPicture:
        return {"Рисунок пуст: добавлять в файл головоломок нечего.",
                "Малюнок порожній: додавати до файлу головоломок нічого.",
                "The picture is empty: there is nothing to add to the collection.",
                "L'image est vide : il n'y a rien à ajouter à la collection.",
                "Das Bild ist leer: es gibt nichts, was der Sammlung hinzugefügt werden kann."};
    }
    return {"", "", "", "", ""};
}

} // namespace

std::string fileMessage(FileMessage id, int language, const std::string& arg)
{
    const Texts all = texts(id);
    std::string text = all[(language >= 1 && language <= 5) ? language - 1 : 2];
    const auto at = text.find("%1");
    if (at != std::string::npos)
        text.replace(at, 2, arg);
    return text;
}

} // namespace vemora
