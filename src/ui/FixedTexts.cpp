// Texts the program shows in Russian whatever the player's language.
//
// The authoring mode, the save and open dialogs' file types, a few notices of the main window
// and the recording of a result speak Russian in every language on purpose; the selection dialog and the
// loading window start with these captions and show them for a language outside 1 to 5. The texts stand
// exactly as the program shows them, their odd spellings ("столюцов", "кросвордов") included.
#include "ui/FixedTexts.h"

namespace vemora {

QString fixedText(FixedText id)
{
    switch (id) {
    case FixedText::NewPuzzleItem:
        return "Создание нового";
    case FixedText::AuthoringDone:
        return "Готово";
    case FixedText::PuzzleFileFilter:
        return "Файл головоломки|*.krs";
    case FixedText::AuthoringFileFilter:
        return "Файл головоломки|*.krs|Добавить к *.dat|*.dat|Все типы|*.krs;*.dat";
    case FixedText::ColourPuzzle:
        return "Цветная головоломка!";
    case FixedText::ColourPuzzleTitle:
        return "Цветная головоломка";
    case FixedText::AddedTitle:
        return "Головоломка №";
    case FixedText::LoadAnother:
        return "Загрузить другую головоломку?";
    case FixedText::Congratulation:
        return "Поздравляем! Вы разгадали головоломку!";
    case FixedText::SelectionConfirm:
        return "ДА";
    case FixedText::SelectionCancel:
        return "Отмена";
    case FixedText::SelectionLoad:
        return "Загрузить...";
    case FixedText::SelectionLoadTip:
        return "Вызов сохранённого кроссворда";
    case FixedText::SavedPuzzleFilter:
        return "Файлы кросвордов|*.krs";
    case FixedText::LoadingCaption:
        return "   Загрузка кроссворда";
    case FixedText::LoadingLabel:
        return "Подождите! Идет загрузка...";
    case FixedText::NewPuzzleCaption:
        return "Создание нового";
    case FixedText::RowsPrompt:
        return "Введите количество строк";
    case FixedText::ColumnsPrompt:
        return "Введите количество столюцов";
    case FixedText::Create:
        return "Создать";
    case FixedText::Cancel:
        return "Отменить";
    case FixedText::LoginCaption:
        return "Login";
    case FixedText::LoginInvitation:
        return "Поздравляем! Вы разгадали кроссворд. Для сохранения результата введите  Ваше имя и пароль";
    case FixedText::NameLabel:
        return "&Ваше имя:";
    case FixedText::PasswordLabel:
        return "&Пароль:";
    case FixedText::LoginOk:
        return "OK";
    case FixedText::LoginCancel:
        return "Cancel";
    case FixedText::ForbiddenCharacters:
        return "Имя или пароль не должны содержать\r\nследующих символов: |  {  }.";
    case FixedText::WrongPassword:
        return "Ошибочный пароль!";
    case FixedText::NameExists:
        return "Запись с таким именем существует.\r\n" + QString(18, ' ') + "Сохранить лучший?";
    case FixedText::SolvedIn:
        return "Поздравляем! Вы разгадали головоломку за ";
    case FixedText::MinutesAnd:
        return " мин. ";
    case FixedText::SecondsAfter:
        return " с.";
    case FixedText::SecondsOnly:
        return " c.";
    case FixedText::ResultsDamaged:
        return "Испорчен файл результатов";
    case FixedText::PrintQuestion:
        return "Печатать на ''Принтер по умолчанию''?";
    case FixedText::PrintFailed:
        return "Печать невозможна!!! Устраните неисправность \r''Принтера по умолчанию'' и попробуйте ещё "
               "раз!";
    case FixedText::PrintTitle:
        return "Головоломка №";
    case FixedText::SysInfoUnavailable:
        return "System Information Is Unavailable At This Time";
    }
    return {};
}

QString solvedInText(int minutes, int seconds)
{
    return fixedText(FixedText::SolvedIn) +
           (minutes != 0 ? QString::number(minutes) + fixedText(FixedText::MinutesAnd) +
                               QString::number(seconds) + fixedText(FixedText::SecondsAfter)
                         : QString::number(seconds) + fixedText(FixedText::SecondsOnly));
}

} // namespace vemora
