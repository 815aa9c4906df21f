// The text catalogue: every word a window, a message or a hint shows, by name and language, in
// one table (data/Texts.cpp). The core's messages and hints and the ui's windows all read it.
// Texts are UTF-8; %1, %2, ... mark where their arguments go.
#pragma once

#include <span>

#include "state/Language.h"

namespace vemora {

enum class Text {
    // The language dialog (Form4) and the Language menu.
    LanguageDialogCaption,
    LanguageDialogCheck, // show the dialog at the next start
    LanguageName,        // the language's own name: its item in the Language menu
    HelpFile,            // the manual of the language, a file in the program's folder

    // The selection dialog (kros_run) once its language is applied.
    SelectionConfirm,
    SelectionCancel,
    SelectionLoad,
    SelectionLoadTip,
    PuzzleNumberPrompt, // followed by the number of puzzles and "):"
    PuzzleOutOfRange,   // followed by the number of puzzles
    // The selection dialog and the loading window until their language is applied.
    SelectionConfirmAtStart,
    SelectionCancelAtStart,
    SelectionLoadAtStart,
    SelectionLoadTipAtStart,
    SavedPuzzleFilter, // the open dialog's file type

    // The loading window (Form2).
    LoadingCaption,
    LoadingLabel,
    LoadingCaptionAtStart,
    LoadingLabelAtStart,

    // The main window (Form1): menus, buttons, captions.
    MenuFile,
    MenuLoad,
    MenuSave,
    MenuSaveAs,
    MenuPrint,
    MenuPrintPure,
    MenuPrintCurrent,
    MenuPrintSolved,
    MenuSavePdf, // the print menu's item that saves the page as a PDF file
    MenuQuit,
    MenuOption,
    MenuUndo,
    MenuRedo,
    MenuPlayAids,      // the Option menu's submenu of the three play aids below, each checkable
    MenuUndoAll,       // undo and redo reach every move back to the puzzle's start
    MenuShowMistakes,  // outline the clues of a line whose marks cannot fit them
    MenuFinishedLines, // grey the clues of a line whose marks match them
    MenuCoordinates,
    MenuAbsolute,
    MenuRelative,
    MenuTop10,
    MenuLanguage,
    MenuStartDialog, // the Language menu's item that switches the language dialog at the start
    MenuZoom,
    MenuFitToScreen,
    MenuHelp,
    MenuHelpItem,
    MenuAbout,
    LoadButtonTip,
    SaveButtonTip,
    RedoButtonTip,   // the toolbar button beside the back arrow
    MainCaption,     // followed by the puzzle number
    SavedCaption,    // the caption's start after saving; the file name follows
    PdfFilter,       // the save dialog's file type for a PDF page
    MissingHelpFile, // %1 the file
    NewPuzzleItem,   // the Option menu's item that opens the new-puzzle dialog
    AuthoringDone,   // the authoring button: the marks become the picture
    PuzzleFileFilter,
    AuthoringFileFilter, // while authoring: a puzzle or the collection
    ColourPuzzle,        // notice on opening a colour puzzle
    ColourPuzzleTitle,
    AddedTitle,  // caption after adding the picture to the collection; the number follows
    LoadAnother, // question on pressing a solved board
    Congratulation,

    // Hints and random puzzles.
    MenuHint,
    HintConfirm, // asked before a timed puzzle's first hint
    MenuRandom,
    RandomCaption,
    RandomSize,
    RandomRows,
    RandomColumns,
    RandomInks,
    RandomBlackAndWhite,
    RandomColour,
    RandomDifficulty,
    RandomLineLogic,
    RandomDeeper,
    RandomSeed,
    RandomOk,
    RandomCancel,
    RandomTitle, // a random puzzle's name: %1 rows, %2 columns
    RandomGenerating,
    RandomFailed,

    // The new-puzzle dialog (formnew).
    NewPuzzleCaption,
    RowsPrompt,
    ColumnsPrompt,
    NewPuzzleCreate,
    NewPuzzleCancel,

    // The results window (Form3), the name-and-password dialog (Par1) and recording a result.
    ResultsCaption,
    ResultsNames,
    ResultsTimes,
    ResultsPoints,
    ResultsPuzzle, // followed by the number box
    LoginCaption,
    LoginInvitation,
    NameLabel,     // with its access key
    PasswordLabel, // with its access key
    LoginOk,
    LoginCancel,
    ForbiddenCharacters,
    WrongPassword,
    NameExists,
    SolvedIn,     // followed by the minutes or the seconds
    MinutesAnd,   // between the minutes and the seconds
    SecondsAfter, // after the seconds, when there are minutes (Cyrillic "с")
    SecondsOnly,  // after the seconds, when there are none (Latin "c")
    ResultsDamaged,

    // Printing.
    PrintQuestion,
    PrintFailed,
    PrintTitle, // the page's title; the puzzle number follows

    // The board's watermark: puzzle 1's credit, puzzle 2's magazine, the advertisement.
    CreditProduction,
    CreditSurname,
    CreditFirstName,
    MagazineFirst, // the whole invitation when MagazineSecond is empty
    MagazineSecond,
    MagazineName,
    AdvertLine1,
    AdvertLine2,
    AdvertLine3,

    // The about box (frmAbout).
    AboutCaption,
    AboutTitle,
    AboutVersion, // followed by the version
    AboutDescription,
    AboutAuthorOfFirst, // puzzle 1: made by the team that makes the game
    AboutAuthorUnknown, // every other puzzle
    SysInfoUnavailable,

    // Messages of the core (MessageId); %1 is the file unless said otherwise.
    CollectionMissing,
    CollectionNoEnd,
    PuzzleFileMissing,
    NotAPuzzleFile,
    PuzzleFileDamaged,
    WriteFailed,
    ReplaceExisting,
    NotACollection,
    ReservedRow, // %1 the row
    EmptyPicture,
    DamagedCollection,
    PuzzleFileUnreadable,
    PasswordNotStored,
    ScreenTooSmall,
    EmptyColumns,
    EmptyRows,
    TooManyRunsInColumn, // %1 the column, %2 the runs found
    TooManyRunsInRow,    // %1 the row, %2 the runs found
    RunTooLongInColumn,  // %1 the column
    RunTooLongInRow,     // %1 the row

    // Hints: the pieces a hint's sentence is made of (data/HintTexts.cpp).
    HintRow,       // "Row %1"
    HintColumn,    // "Column %1"
    HintCellOne,   // %1 the cell, %2 its colour (HintOne...)
    HintCellsMany, // %1 the cells, %2 their colour (HintMany...)
    // Said of one cell: "is black".
    HintOneBlack,
    HintOneRed,
    HintOneYellow,
    HintOneGreen,
    HintOneBlue,
    HintOneEmpty,
    // Said of several cells: "are black".
    HintManyBlack,
    HintManyRed,
    HintManyYellow,
    HintManyGreen,
    HintManyBlue,
    HintManyEmpty,
    // After "must (not) be": Russian and Ukrainian want another case.
    HintMustBlack,
    HintMustRed,
    HintMustYellow,
    HintMustGreen,
    HintMustBlue,
    HintMustEmpty,
    // In a clue and in a list of what a line allows.
    HintNameBlack,
    HintNameRed,
    HintNameYellow,
    HintNameGreen,
    HintNameBlue,
    HintNameEmpty,
    HintLastJoin, // before the last item of a list
    HintOrJoin,
    // %1 the line, %2 its clue, %3 its length, %4 what it settles.
    HintLineComplete,
    HintExactFit,
    HintExactFitOne, // a single run as long as the line
    HintOverlapOne,
    HintOverlapMany,
    HintUnreachable,
    HintDeduction,
    HintWrongMark, // %1 row, %2 column, %3 the colour (HintMust...) the mark should not have
    // %1 row, %2 what the row allows, %3 column, %4 what the column allows, %5 the colour (HintMust...).
    HintCrossing,
    HintStalled, // %1 row, %2 column, %3 the colour (HintOne...)
    HintSolved,

    Count // not a text: how many there are
};

// Which languages have their own words for a text.
enum class Shown {
    Translated = 1, // each of the five languages has its words
    // The Russian words in every language, on purpose; only .ru is written. A few are Latin in the
    // Russian program too ("Login", "OK", the magazine "Bit").
    RussianEverywhere,
    RussianUkrainianEnglish, // the about box: French and German have none
};

// What a language number outside 1..5 gets (a damaged or foreign setting); for a text shown
// in Russian everywhere, the Russian.
enum class Elsewhere {
    English,
    Russian,
    Nothing,
};

struct TextEntry {
    Text id;
    const char* ru = nullptr;
    const char* uk = nullptr;
    const char* en = nullptr;
    const char* fr = nullptr;
    const char* de = nullptr;
    Shown shown; // every entry says it: the catalogue refuses to build without
    Elsewhere elsewhere = Elsewhere::English;
};

// The words of `id` in `language`, by the entry's marks; nullptr when that language has none.
const char* textOf(Text id, Language language);

// The whole catalogue, in the order of Text.
std::span<const TextEntry> textCatalogue();

} // namespace vemora
