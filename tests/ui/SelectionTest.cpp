// The selection dialog's number entry and the loading window.
#include "UiFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "dialogs/Form2.h"
#include "dialogs/kros_run.h"
#include "windows/Form1.h"
#include "windows/Form1TestPeer.h"

namespace vemora::test {
namespace {

class SelectionTest : public UiTest {
protected:
    // Each test starts with 52 identical puzzles. The "leng" setting of 1 gives the Russian texts
    // expected below.
    void SetUp() override
    {
        UiTest::SetUp();
        setCollection(std::vector<Picture>(52, Picture{"01", "10"}));
        store->SaveSetting("LengDialog", "0");
        store->SaveSetting("leng", "1");
    }
    kros_run& open()
    {
        // Starting the application opens the selection dialog first. Making it the active window
        // lets key clicks reach it.
        makeApp().start();
        kros_run* d = app->selection();
        EXPECT_NE(d, nullptr);
        QApplication::setActiveWindow(d);
        return *d;
    }
};

TEST_F(SelectionTest, PromptCountsThePuzzles)
{
    kros_run& d = open();
    // The prompt quotes the collection's count, 52.
    EXPECT_EQ(d.L1->text(), "Введите номер голо- воломки, (от 1 до 52):");
    EXPECT_EQ(d.L1->x(), 15);
    EXPECT_EQ(d.UD1->maximum(), 52);
    // The spin control is sized to match the number box.
    EXPECT_EQ(d.UD1->height(), d.me1->height());
}

TEST_F(SelectionTest, ArrowKeysWrapAround)
{
    kros_run& d = open();
    d.setNumber("52");
    // Up from the last number, 52, wraps to 1; Down from 1 wraps back to 52.
    QTest::keyClick(d.me1, Qt::Key_Up);
    EXPECT_EQ(d.me1->text(), "1");
    QTest::keyClick(d.me1, Qt::Key_Down);
    EXPECT_EQ(d.me1->text(), "52");
    QTest::keyClick(d.me1, Qt::Key_Down);
    EXPECT_EQ(d.me1->text(), "51");
}

TEST_F(SelectionTest, TypedNumberMovesTheSpinControl)
{
    kros_run& d = open();
    d.me1->setFocus();
    d.me1->selectAll();
    QTest::keyClicks(d.me1, "7");
    // Typing a number moves the spin control to it, and the arrows then step from there: 7 goes to
    // 8.
    EXPECT_EQ(d.UD1->value(), 7);
    QTest::keyClick(d.me1, Qt::Key_Up);
    EXPECT_EQ(d.me1->text(), "8");
}

TEST_F(SelectionTest, LettersAreReplacedAndNothingLoadsUntilTheNextConfirm)
{
    kros_run& d = open();
    d.setNumber("5");
    d.me1->setFocus();
    d.me1->selectAll();
    QTest::keyClicks(d.me1, "ab");
    // The click moves the focus first: the box is corrected and that confirmation loads nothing.
    QTest::mouseClick(d.Command1, Qt::LeftButton);
    // The letters are replaced by the spin value, 5.
    EXPECT_EQ(d.me1->text(), "5");
    EXPECT_EQ(app->mainWindow(), nullptr);
    // A second confirmation, with a valid number, loads puzzle 5.
    QTest::mouseClick(d.Command1, Qt::LeftButton);
    ASSERT_NE(app->mainWindow(), nullptr);
    EXPECT_EQ(m.PuzzleId, "tolv5");
}

TEST_F(SelectionTest, LettersAndEnterShowTheSpinValue)
{
    kros_run& d = open();
    d.setNumber("9");
    d.me1->setFocus();
    d.me1->selectAll();
    QTest::keyClicks(d.me1, "x");
    QTest::keyClick(d.me1, Qt::Key_Return);
    // Enter also restores the spin value, and it loads nothing.
    EXPECT_EQ(d.me1->text(), "9");
    EXPECT_EQ(app->mainWindow(), nullptr);
}

TEST_F(SelectionTest, OutOfRangeNumbersGiveTheMessageOfTheLanguage)
{
    struct Case {
        int language;
        const char* number;
        QString text;
    };
    const Case cases[] = {
        {1, "0", "Введите номер головоломки от 1 до 52"},
        {1, "53", "Введите номер головоломки от 1 до 52"},
        {3, "999", "Insert Number Crossword  1 ... 52"},
        {4, "60", "Introduisent numéro du casse-tête de 1 jusqu'à52"},
        {5, "0", "Einsetzen Sie Nummer der Denkaufgabe von 1 bis zu52"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // The language is saved before the dialog opens, so the dialog picks it up.
        store->SaveSetting("leng", QString::number(c.language));
        platform->messages.clear();
        kros_run& d = open();
        d.me1->setText(c.number);
        // Numbers outside 1 to 52 give one message in the chosen language and load nothing.
        d.Command1_Click();
        ASSERT_EQ(platform->messages.size(), 1u);
        EXPECT_EQ(platform->messages[0].text, c.text);
        EXPECT_EQ(app->mainWindow(), nullptr);
        app.reset();
    }
}

TEST_F(SelectionTest, TwoSpacesDoNothing)
{
    kros_run& d = open();
    d.me1->setText("  ");
    d.Command1_Click();
    // Text of only spaces is left as typed, with no message and no load.
    EXPECT_EQ(d.me1->text(), "  ");
    EXPECT_TRUE(platform->messages.empty());
    EXPECT_EQ(app->mainWindow(), nullptr);
}

TEST_F(SelectionTest, ScreenTooSmallAsksAndAbortKeepsTheDialog)
{
    kros_run& d = open();
    // A 100 × 100 screen triggers the too-small question, and Abort is queued as its answer.
    platform->screens = {QSizeF(100, 100)};
    platform->answers = {MsgResult::Abort};
    d.me1->setText("3");
    d.Command1_Click();
    ASSERT_EQ(platform->messages.size(), 1u);
    EXPECT_EQ(platform->messages[0].flags, MsgFlags::AbortRetryIgnore);
    EXPECT_TRUE(d.LoadAborted);
    EXPECT_EQ(app->mainWindow(), nullptr);
    EXPECT_TRUE(d.isVisible());
}

TEST_F(SelectionTest, LoadButtonOpensTheChosenFile)
{
    kros_run& d = open();
    const QString file = dir.filePath("saved.krs");
    writePuzzleFile(file, 12, {"09", "11"});
    // The first queued answer is empty, which means a cancelled file dialog; the second names the
    // saved file.
    platform->fileAnswers = {QString(), file};
    d.Command3_Click(); // cancelled
    EXPECT_EQ(app->mainWindow(), nullptr);
    d.Command3_Click();
    ASSERT_NE(app->mainWindow(), nullptr);
    EXPECT_EQ(m.PuzzleId, "tolv12");
    // Loading the saved file adopts its puzzle number, 12, and PuzzleCount reads 12 afterwards.
    EXPECT_EQ(m.PuzzleCount, 12);
    EXPECT_EQ(platform->fileDialogFilters.back(), "Файлы кросвордов|*.krs");
}

// A save naming a puzzle the collection lacks, or a folder, is a bad save: told, and the game on
// the board stays, also when it is chosen through F3 in a running game.
TEST_F(SelectionTest, ForeignSaveOrFolderKeepsTheGameOnTheBoard)
{
    kros_run& d = open();
    const QString good = dir.filePath("good.krs");
    writePuzzleFile(good, 12, {"09", "11"});
    platform->fileAnswers = {good};
    d.Command3_Click();
    ASSERT_NE(app->mainWindow(), nullptr);
    // The board of the good load is kept to show that later refused loads leave it as it is.
    const CellGrid board = m.Board;

    const QString foreign = dir.filePath("foreign.krs");
    writePuzzleFile(foreign, 53, {"09", "11"}); // the collection holds 1 to 52
    // A folder with a save's name is the second bad choice.
    QDir(dir.path()).mkdir("folder.krs");
    for (const QString& file : {foreign, dir.filePath("folder.krs")}) {
        SCOPED_TRACE(file.toStdString());
        platform->messages.clear();
        peer(*app->mainWindow()).F1_Click();
        kros_run* again = app->selection();
        ASSERT_NE(again, nullptr);
        platform->fileAnswers = {file};
        again->Command3_Click();
        // The application keeps running after a bad save.
        EXPECT_FALSE(app->ended());
        ASSERT_EQ(platform->messages.size(), 1u);
        // The message names the chosen file.
        EXPECT_TRUE(platform->messages[0].text.contains(QFileInfo(file).fileName()));
        ASSERT_NE(app->mainWindow(), nullptr);
        EXPECT_EQ(m.PuzzleId, "tolv12");
        EXPECT_EQ(m.Board, board);
        // The reopened dialog is dismissed before the next case reopens it through F1.
        again->Command2_Click();
    }
}

TEST_F(SelectionTest, LoadingWindowTextsAndBar)
{
    // The application is built but not started, so the language can be set directly before the
    // loading window opens.
    makeApp();
    m.Language = Language::Ukrainian;
    Form2* f2 = app->loadLoadingWindow();
    EXPECT_EQ(f2->windowTitle(), "Завантаження");
    EXPECT_EQ(f2->Label1->text(), " Зачекайте! Завантаження...");
    // The bar starts one pixel wide.
    EXPECT_EQ(f2->Pic2->width(), 1);
    f2->Label1_Click();
    // Clicking the label puts the bar at the frame's left edge.
    EXPECT_EQ(f2->Pic2->x(), f2->Pic1->x());
}

} // namespace
} // namespace vemora::test
