// Texts the program shows in Russian whatever the player's language; their words are the text
// catalogue's (data/Texts.cpp).
#pragma once

#include <QString>

namespace vemora {

enum class FixedText {
    // The main window.
    NewPuzzleItem,       // Option menu item that opens the new-puzzle dialog
    AuthoringDone,       // the authoring button: the marks become the picture
    PuzzleFileFilter,    // the save dialog's file type
    AuthoringFileFilter, // the save dialog's file types while authoring: a puzzle or the collection
    ColourPuzzle,        // notice on opening a colour puzzle
    ColourPuzzleTitle,   // its title
    AddedTitle,          // window title after adding the picture to the collection; the number follows
    LoadAnother,         // question on pressing a solved board
    Congratulation,      // a solved puzzle
    // The selection dialog, until its language is applied.
    SelectionConfirm,
    SelectionCancel,
    SelectionLoad,
    SelectionLoadTip,
    SavedPuzzleFilter, // the open dialog's file type
    // The loading window, until its language is applied.
    LoadingCaption,
    LoadingLabel,
    // The new-puzzle dialog, which speaks only Russian.
    NewPuzzleCaption,
    RowsPrompt,
    ColumnsPrompt,
    Create,
    Cancel,
    // The name-and-password dialog and the recording of a result.
    LoginCaption,
    LoginInvitation,
    NameLabel,     // with its access key
    PasswordLabel, // with its access key
    LoginOk,
    LoginCancel,
    ForbiddenCharacters,
    WrongPassword,
    NameExists,
    SolvedIn,       // followed by the minutes or the seconds
    MinutesAnd,     // between the minutes and the seconds
    SecondsAfter,   // after the seconds, when there are minutes (Cyrillic "с")
    SecondsOnly,    // after the seconds, when there are none (Latin "c")
    ResultsDamaged, // a damaged table of the results file
    // Printing.
    PrintQuestion, // asked before printing
    PrintFailed,   // no default printer, or a printer error
    PrintTitle,    // the page's title; the puzzle number follows
    SysInfoUnavailable,
};

QString fixedText(FixedText id);

// "Поздравляем! Вы разгадали головоломку за " and the time, for a time that does not enter the
// table: "2 мин. 0 с." with minutes, "45 c." without.
QString solvedInText(int minutes, int seconds);

} // namespace vemora
