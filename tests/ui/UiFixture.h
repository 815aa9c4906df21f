// A headless game for widget tests: its own settings file, program folder, collection and a
// scripted platform that answers every dialog.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "state/Module1.h"
#include "ui/ScriptedPlatform.h"
#include "ui/Settings.h"
#include "windows/App.h"

namespace vemora {
class Form1;

// A failed expectation shows these as the numbers they stand for.
inline void PrintTo(MsgFlags flags, std::ostream* os)
{
    *os << static_cast<int>(flags);
}
inline void PrintTo(Language language, std::ostream* os)
{
    *os << languageNumber(language);
}
} // namespace vemora

namespace vemora::test {

// A picture as rows of cell-code digits, top row first.
using Picture = std::vector<std::string>;

// Pictures several test files play. The ring (0 is ink): rows 1 and 3 hold two single cells, row
// 2 a run of two. Two colours over black; and a plain 10x6 of black runs.
inline const Picture Ring{"0110", "1001", "0110"};
inline const Picture TwoColours{"0220", "3113"};
inline const Picture Plain{
    "0011100110", "0111110011", "1100011100", "0000000001", "1010101010", "1111100000",
};

// Writes a collection of the pictures, numbered from 1, as the game reads it.
void writeCollection(const QString& path, const std::vector<Picture>& pictures);
// Writes a single-puzzle file for puzzle `number` with the given board rows and no time.
void writePuzzleFile(const QString& path, int number, const Picture& board);

// A picture of `rows` x `cols` whose every line holds `runs` runs (runs <= 15), bands of ink
// alternating with gaps in both directions.
Picture bandedPicture(int rows, int cols, int runs);

// The middle of a cell of the board, in board units (one unit is one pixel).
QPoint cellPoint(int row, int col);
// A real mouse click on the board at a position, through the window system as a player's.
void click(Form1& f, QPoint at, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers modifiers = {});
// A real click, or the pointer moved, over any control of the main window (its middle when
// `at` is null), delivered to whatever lies under that point.
void clickOn(Form1& f, QWidget* w, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = {}, QPoint at = {});
void hover(Form1& f, QWidget* w, QPoint at = {});
// A press at a position between pixels, which only a mouse event built by hand can carry.
void pressAt(Form1& f, QPointF at, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = {});
// A key typed to the main window.
void key(Form1& f, Qt::Key k, Qt::KeyboardModifiers modifiers = {});
// Board rows as digit strings, top row first.
Picture boardRows(const Module1& m);

class UiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString folder() const { return dir.path(); }
    void setCollection(const std::vector<Picture>& pictures);
    // A fresh App over the fixture's state and platform.
    App& makeApp();
    // Puts a picture straight into the state, as a loaded puzzle.
    void loadPicture(int number, const Picture& picture, Language language = Language::English);
    // The state loaded and a main window shown for it.
    Form1& showBoard(int number, const Picture& picture, Language language = Language::English);
    QString setting(const QString& key) const { return store->GetSetting(key, "<absent>"); }
    void processEvents();

    QTemporaryDir dir;
    std::unique_ptr<QSettingsStore> store;
    std::unique_ptr<ScriptedPlatform> platform;
    Module1 m;
    std::unique_ptr<App> app;
};

} // namespace vemora::test
