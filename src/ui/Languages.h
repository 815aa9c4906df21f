// The texts of the windows, as views of the text catalogue (data/Texts.h) for one language. What
// Language::None or a stray number gets is the catalogue's mark of each text; a view whose texts
// are missing in a language is nullptr there, and the window keeps the captions it was built with.
#pragma once

#include <QString>

#include "data/Texts.h"

namespace vemora {

// The catalogue's text as the windows show it; a null QString when the language has none.
QString uiText(Text id, Language language);

struct Form4Texts {
    QString caption;
    QString check;
};
const Form4Texts& form4Texts(Language language);
// The language of each flag button, by button index (USA, RUS, UKR, FRAN, GERM).
Language flagLanguage(int index);

struct KrosRunTexts {
    QString confirm; // Command1
    QString cancel;  // Command2
    QString load;    // Command3
    QString loadTip; // tool tip of Command3
    QString promptFont;
    QString promptFirst; // followed by PuzzleCount and "):"
    int promptLeft;      // pixels
    QString helpFile;    // file name in the program's folder
};
const KrosRunTexts* krosRunTexts(Language language);
QString outOfRangeText(Language language);

struct Form2Texts {
    QString caption;
    QString label;
};
const Form2Texts* form2Texts(Language language);

struct Form1Texts {
    QString mf, mL, ms1, ms2, print1, printf, printft, printfr, mq;
    QString mser, mundo, sss, mxya, mxyo, mtop, mnleng, mld;
    QString mh, hm1, mh2;
    QString F1Tip, c2Tip;
    QString caption; // followed by the puzzle number
};
const Form1Texts* form1Texts(Language language);
// The help file that the Language menu chooses.
QString menuHelpFile(Language language);
// Captions of the five language items, the same in every language.
QString languageItemCaption(Language language);

// The results window.
struct Form3Texts {
    QString caption;
    QString names;  // F2
    QString times;  // Frame1
    QString points; // F1(1); empty in English
    QString puzzle; // Label2, followed by the number box
};
const Form3Texts& form3Texts(Language language);

// The Option menu's zoom: the submenu's caption and its item that fits the board to the screen.
QString zoomCaption(Language language);
QString fitToScreenCaption(Language language);

// The print menu's item that saves the page as a PDF file; its three pages take the captions
// of the print commands.
QString savePdfCaption(Language language);
// Help with the puzzle: the Option menu's hint and the File menu's random puzzle with its dialog.
struct PlayAidTexts {
    QString hint;        // Option › Hint
    QString hintConfirm; // asked before a timed puzzle's first hint
    QString random;      // File › Random puzzle
    QString randomCaption, size, rows, cols, inks, blackAndWhite, colour, difficulty, lineLogic, deeper, seed,
        ok, cancel;
    QString randomTitle; // the window's caption: %1 rows, %2 columns
    QString generating;  // shown while a puzzle is made
    QString generateFailed;
};
const PlayAidTexts& playAidTexts(Language language);
// "Random 15×20": a random puzzle's name in captions and on the printed page.
QString randomPuzzleCaption(Language language, int rows, int cols);

// The save dialog's file type for it.
QString pdfFilter(Language language);

// The caption prefix after saving a puzzle.
QString saveTitle(Language language);

// The board watermark.
struct CreditTexts {
    QString production;
    QString surname;
    QString firstName;
};
const CreditTexts* creditTexts(Language language);
struct MagazineTexts {
    QString first; // the whole invitation when `second` is empty
    QString second;
};
const MagazineTexts* magazineTexts(Language language);
QString magazineName();
struct AdvertTexts {
    QString line1, line2, line3;
};
const AdvertTexts* advertTexts(Language language);

// The about box, in Russian, Ukrainian and English only (nullptr for any other language).
struct AboutTexts {
    QString caption;
    QString title;
    QString versionPrefix;
    QString description;   // lines separated by CR LF
    QString authorOfFirst; // puzzle 1: made by the team that makes the game
    QString authorUnknown; // every other puzzle
};
const AboutTexts* aboutTexts(Language language);

// A help file that cannot be found; names the file.
QString missingHelpText(Language language, const QString& path);

// The maker's web page, the caption of its menu item: a setting of the build (VEMORA_WEB_ADDRESS);
// empty when the build names none, and the item is then hidden.
QString makerWebAddress();

} // namespace vemora
