// Saving and resuming a puzzle, and authoring: the new-puzzle dialog, turning the marks into
// the picture, adding it to the collection.
#include "UiFixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "board/Board.h"
#include "data/PuzzleFiles.h"
#include "dialogs/GameFlowTestPeer.h"
#include "dialogs/formnew.h"
#include "dialogs/kros_run.h"
#include "ui/Languages.h"
#include "windows/Form1.h"
#include "windows/Form1TestPeer.h"

namespace vemora::test {
namespace {

using namespace BoardGeometry;

QByteArray bytes(const QString& path)
{
    QFile f(path);
    // An unreadable or missing file yields an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class SaveTest : public UiTest {
protected:
    Form1& openFirst()
    {
        setCollection({Ring, TwoColours});
        // The first puzzle, Ring, has three rows; later tests rely on that count as the unchanged
        // state.
        Form1& f = showBoard(1, Ring);
        m.PuzzleCount = 2;
        return f;
    }
    void save(Form1& f, const QString& answer)
    {
        platform->fileAnswers = {answer};
        // The queued answer is what the file dialog returns, if the Save button asks at all.
        clickOn(f, peer(f).buttons().c2);
    }
    // Save as, answered with `answer`.
    void ms2(Form1& f, const QString& answer)
    {
        platform->fileAnswers = {answer};
        // Save as always opens the file dialog, so it consumes `answer`.
        peer(f).menu().ms2->trigger();
    }
};

// Names are lower-cased and may get ".krs": a different existing file under the name written is
// replaced only when the player agrees; Cancel writes nothing and keeps the path as it was.
TEST_F(SaveTest, ReplacingAnotherFileUnderTheWrittenNameIsAsked)
{
    Form1& f = openFirst();
    const QString other = dir.filePath("myrandom.krs");
    const struct {
        const char* kind;
        QString answer;
        MsgResult reply;
        bool replaced;
    } cases[] = {
        {"capitals, cancelled", dir.filePath("MYRANDOM.krs"), MsgResult::Cancel, false},
        {"no extension, cancelled", dir.filePath("myrandom"), MsgResult::Cancel, false},
        {"capitals, agreed", dir.filePath("MyRandom.KRS"), MsgResult::Ok, true},
    };
    // Every case rewrites the other file, so an earlier replacement cannot affect the next check.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        QFile file(other);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("another game");
        file.close();
        platform->messages.clear();
        // The single queued reply answers the replace question.
        platform->answers = {c.reply};
        ms2(f, c.answer);
        ASSERT_EQ(platform->messages.size(), 1u);
        // The question names the lower-cased file, whatever case was typed and whether or not
        // ".krs" was given.
        EXPECT_EQ(platform->messages[0].text, "The file 'myrandom.krs' already exists. Replace it?");
        EXPECT_EQ(platform->messages[0].flags, MsgFlags::OkCancel);
        EXPECT_EQ(bytes(other) == "another game", !c.replaced);
        // A cancelled replace leaves the path empty as before; an agreed one adopts the
        // lower-cased file.
        EXPECT_EQ(peer(f).savePath(), c.replaced ? other : QString());
    }
    // The file the dialog itself confirmed is replaced without a second question, and so is the
    // player's own file at the next Save.
    platform->messages.clear();
    ms2(f, other);
    clickOn(f, peer(f).buttons().c2);
    // No question is asked, because the file is now the player's own save.
    EXPECT_TRUE(platform->messages.empty());
}

TEST_F(SaveTest, SavedMarksAndClockComeBackThroughTheLoadButton)
{
    Form1& f = openFirst();
    platform->clockValue.set(43200);
    // The puzzle started 125 seconds before the clock's current 43200.
    m.StartTime = 43200 - 125;
    click(f, cellPoint(1, 1));
    click(f, cellPoint(2, 1), Qt::RightButton);
    // "Game.KRS" is written as "game.krs", and the caption uses that name.
    save(f, dir.filePath("Game.KRS"));
    EXPECT_TRUE(QFile::exists(dir.filePath("game.krs")));
    EXPECT_EQ(f.windowTitle(), " Vemora game.krs");
    ASSERT_EQ(platform->fileDialogFilters.size(), 1u);
    // An ordinary game saves puzzle files only.
    EXPECT_EQ(platform->fileDialogFilters[0], "Файл головоломки|*.krs");

    // Later saves go to the same file without asking: F2, then Enter (the default button).
    click(f, cellPoint(3, 4));
    platform->clockValue.set(43205);
    key(f, Qt::Key_F2);
    click(f, cellPoint(1, 4));
    platform->clockValue.set(43210);
    key(f, Qt::Key_Return);
    // Later saves reuse the stored path, so no second file dialog opens.
    EXPECT_EQ(platform->fileDialogFilters.size(), 1u);
    EXPECT_TRUE(platform->messages.empty());

    peer(f).ml_Click();
    kros_run* d = app->selection();
    ASSERT_NE(d, nullptr);
    platform->fileAnswers = {dir.filePath("game.krs")};
    // Command3 of the selection dialog loads the file named by the queued answer into a new main
    // window.
    QTest::mouseClick(d->Command3, Qt::LeftButton);
    processEvents();
    Form1* g = app->mainWindow();
    ASSERT_NE(g, nullptr);
    EXPECT_NE(g, &f);
    EXPECT_EQ(boardRows(m), (Picture{"0990", "1999", "9990"}));
    EXPECT_EQ(peer(*g).canvas().point(sample(4), sample(3)), Colors::Black);
    EXPECT_EQ(peer(*g).canvas().point(sample(1), sample(2)), Colors::White);
    // 135 seconds were stored; the clock goes on from there.
    peer(*g).panel().Timer1_Timer();
    EXPECT_EQ(peer(*g).panel().clockLabel()->text(), "2:15");
    platform->clockValue.set(43215);
    peer(*g).panel().Timer1_Timer();
    EXPECT_EQ(peer(*g).panel().clockLabel()->text(), "2:20");
}

TEST_F(SaveTest, SaveAsAlwaysAsksAndACancelledDialogWritesNothing)
{
    Form1& f = openFirst();
    save(f, dir.filePath("a.krs"));
    platform->fileAnswers = {dir.filePath("b.krs")};
    // Save as asks even though a path is already stored: this is the second dialog.
    peer(f).menu().ms2->trigger();
    EXPECT_EQ(platform->fileDialogFilters.size(), 2u);
    EXPECT_TRUE(QFile::exists(dir.filePath("b.krs")));
    EXPECT_EQ(peer(f).savePath(), dir.filePath("b.krs"));

    const QStringList before = QDir(dir.path()).entryList(QDir::Files);
    // No queued answer means the dialog was cancelled: no file appears, and the stored path is
    // cleared.
    peer(f).menu().ms2->trigger(); // no answer: cancelled
    EXPECT_EQ(platform->fileDialogFilters.size(), 3u);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), before);
    EXPECT_TRUE(peer(f).savePath().isEmpty());
    // So the next save asks again.
    peer(f).menu().ms1->trigger();
    EXPECT_EQ(platform->fileDialogFilters.size(), 4u);
}

TEST_F(SaveTest, OnlyTheFileNameIsLowerCasedAndTheCaptionFollowsTheLanguage)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("Puzzles"));
    const QString chosen = dir.filePath("Puzzles/My.KRS");
    struct Case {
        Language language;
        const char* caption;
    };
    const Case cases[] = {
        {Language::Russian, " Vemora my.krs"}, {Language::Ukrainian, " Vemora my.krs"},
        {Language::English, " Vemora my.krs"}, {Language::French, "Vemoramy.krs"},
        {Language::German, "Vemoramy.krs"},    {Language::None, "Vemora"},
    };
    setCollection({Ring});
    for (const Case& k : cases) {
        SCOPED_TRACE(languageNumber(k.language));
        Form1& f = showBoard(1, Ring, k.language);
        save(f, chosen);
        // Only the file name is lower-cased; the folder "Puzzles" keeps its capital.
        EXPECT_EQ(peer(f).savePath(), dir.filePath("Puzzles/my.krs"));
        EXPECT_TRUE(QFile::exists(dir.filePath("Puzzles/my.krs")));
        // Russian, Ukrainian and English captions put a space before and after "Vemora". French
        // and German join it to the file name. Language::None shows only "Vemora".
        EXPECT_EQ(f.windowTitle(), k.caption);
        app.reset();
    }
    // No file is ever written under the name as typed.
    EXPECT_FALSE(QFile::exists(chosen));
}

TEST_F(SaveTest, AFailedSaveSaysSoAndKeepsTheEarlierFileAndPath)
{
    Form1& f = openFirst();
    click(f, cellPoint(1, 1));
    save(f, dir.filePath("a.krs"));
    const QByteArray earlier = bytes(dir.filePath("a.krs"));
    ASSERT_FALSE(earlier.isEmpty());

    click(f, cellPoint(1, 4));
    // The folder does not exist, so the save fails.
    platform->fileAnswers = {dir.filePath("no such folder/b.krs")};
    peer(f).menu().ms2->trigger();
    ASSERT_EQ(platform->messages.size(), 1u);
    EXPECT_TRUE(platform->messages[0].text.contains("b.krs")) << platform->messages[0].text.toStdString();
    // The failed Save as keeps the earlier path and leaves that file untouched.
    EXPECT_EQ(peer(f).savePath(), dir.filePath("a.krs"));
    EXPECT_EQ(bytes(dir.filePath("a.krs")), earlier);

    // A first save that fails leaves no path behind either.
    app.reset();
    Form1& g = showBoard(1, Ring);
    save(g, dir.filePath("no such folder/c.krs"));
    EXPECT_TRUE(peer(g).savePath().isEmpty());
    // The earlier failure's message was not cleared, so this failure makes two.
    EXPECT_EQ(platform->messages.size(), 2u);
}

class AuthoringTest : public SaveTest {
protected:
    formnew* openNewPuzzleDialog(Form1& f)
    {
        // New puzzle stays disabled until a right click on the clock label with Shift, Control and
        // Alt held.
        EXPECT_FALSE(peer(f).menu().mnew->isEnabled());
        clickOn(f, peer(f).panel().clockLabel(), Qt::RightButton,
                Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        EXPECT_TRUE(peer(f).menu().mnew->isEnabled());
        peer(f).menu().mnew->trigger();
        // This is null when the dialog did not open.
        return peer(*app).newPuzzleDialog();
    }
    static void type(QLineEdit* box, const QString& text)
    {
        // The old text is replaced through real key presses, so the field's input checks see every
        // character.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
};

TEST_F(AuthoringTest, NewPuzzleSizesFromElevenRowsAndOneColumnToNinetyNineEach)
{
    struct Case {
        const char* rows;
        const char* cols;
        bool accepted;
    };
    const Case cases[] = {
        {"20", "20", true},   {"10", "20", false}, {"11", "1", true},    {"99", "99", true},
        {"100", "5", false},  {"20", "0", false},  {"20", "100", false}, {"abc", "20", false},
        {"256", "20", false}, {"", "20", false},   {"-5", "20", false},  {"20", "2x", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.rows << " x " << k.cols);
        Form1& f = openFirst();
        // The QPointer turns null if the old main window is deleted.
        QPointer<Form1> old(&f);
        formnew* d = openNewPuzzleDialog(f);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->isVisible());
        // The main window hides while the dialog is open.
        EXPECT_FALSE(f.isVisible());
        type(d->MB1, k.rows);
        type(d->MB2, k.cols);
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        processEvents();
        if (!k.accepted) {
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(app->mainWindow(), &f);
            EXPECT_FALSE(f.isVisible());
            EXPECT_EQ(m.PuzzleId, "tolv1");
            // A refused size leaves puzzle tolv1 with its 3 rows in place.
            EXPECT_EQ(m.RowCount, 3);
        } else {
            const int rows = QString(k.rows).toInt(), cols = QString(k.cols).toInt();
            EXPECT_EQ(peer(*app).newPuzzleDialog(), nullptr);
            EXPECT_TRUE(old.isNull());
            Form1* g = app->mainWindow();
            ASSERT_NE(g, nullptr);
            EXPECT_TRUE(g->isVisible());
            // The new puzzle takes the number after the collection's two: tolv3.
            EXPECT_EQ(m.PuzzleId, "tolv3");
            EXPECT_EQ(m.RowCount, rows);
            EXPECT_EQ(m.ColCount, cols);
            // Both the picture and the board of a new puzzle start with every cell black.
            EXPECT_EQ(m.Solution, CellGrid(rows, cols, Cell::Black));
            EXPECT_EQ(m.Board, CellGrid(rows, cols, Cell::Black));
            // No clue of the previous puzzle shows on the new picture.
            EXPECT_EQ(m.RowClues.runCount(1), 0);
            // No green clue pixel remains in the clue area beside the new picture.
            EXPECT_NE(peer(*g).canvas().point(left(cols + 1) + 15, top(1) + 5), Colors::Green);
            EXPECT_EQ(peer(*g).canvas().point(sample(cols), sample(rows)), Colors::Black);
            // The author's save offers adding to the collection.
            EXPECT_TRUE(peer(*g).saveFilter().contains("*.dat"));
        }
        app.reset();
        processEvents();
    }
}

TEST_F(AuthoringTest, CancelAndTheCloseBoxReturnToTheUnchangedPuzzle)
{
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox);
        Form1& f = openFirst();
        click(f, cellPoint(2, 2));
        // This snapshot of the whole state is what Cancel must leave unchanged.
        const Module1 before = m;
        formnew* d = openNewPuzzleDialog(f);
        ASSERT_NE(d, nullptr);
        type(d->MB1, "30");
        if (closeBox)
            d->close();
        else
            QTest::mouseClick(d->Command2, Qt::LeftButton);
        processEvents();
        EXPECT_EQ(peer(*app).newPuzzleDialog(), nullptr);
        EXPECT_EQ(app->mainWindow(), &f);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(m.PuzzleId, before.PuzzleId);
        EXPECT_EQ(m.Board, before.Board);
        EXPECT_EQ(m.Solution, before.Solution);
        app.reset();
        processEvents();
    }
}

TEST_F(AuthoringTest, DrawnPictureIsAddedToTheCollectionAndLoadsByItsNumber)
{
    Form1& f = openFirst();
    formnew* d = openNewPuzzleDialog(f);
    ASSERT_NE(d, nullptr);
    type(d->MB1, "11");
    type(d->MB2, "4");
    QTest::mouseClick(d->Command1, Qt::LeftButton);
    processEvents();
    Form1& g = *app->mainWindow();

    // Every cell starts black, as the picture does; pressing one is no solving.
    click(g, cellPoint(1, 1));
    // Every cell is black in both the picture and the board, so the press leaves them equal, yet
    // nothing counts as solved.
    ASSERT_EQ(m.Solution, m.Board);
    EXPECT_FALSE(peer(g).panel().solved());
    EXPECT_TRUE(platform->messages.empty());
    EXPECT_EQ(peer(*app).loginDialog(), nullptr);

    // The author marks the blank ones.
    Picture drawn;
    for (int r = 1; r <= 11; ++r)
        drawn.push_back(r % 2 ? "0101" : "0010");
    for (int r = 1; r <= 11; ++r)
        for (int c = 1; c <= 4; ++c)
            if (drawn[size_t(r - 1)][size_t(c - 1)] == '1')
                click(g, cellPoint(r, c), Qt::RightButton);
    ASSERT_EQ(boardRows(m), drawn);

    // Shift+Control+Alt+G reveals the button that turns the marks into the picture.
    key(g, Qt::Key_G, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    ASSERT_TRUE(peer(g).buttons().Command1->isVisible());
    clickOn(g, peer(g).buttons().Command1);
    EXPECT_EQ(m.Solution, m.Board);
    // Row 1, "0101", holds two separate black runs, so it gets two clues.
    EXPECT_EQ(m.RowClues.runCount(1), 2);
    EXPECT_EQ(peer(g).canvas().point(left(4 + 2) + 15, top(1) + 5), Colors::Green); // row 1's second clue
    EXPECT_TRUE(platform->messages.empty());
    // The marks are now the picture; a press on the board solves nothing and records nothing.
    click(g, cellPoint(1, 1));
    EXPECT_FALSE(peer(g).panel().solved());
    EXPECT_TRUE(platform->messages.empty());
    EXPECT_EQ(peer(*app).loginDialog(), nullptr);
    EXPECT_EQ(app->resultsWindow(), nullptr);
    EXPECT_FALSE(QFile::exists(dir.filePath("Vemora.res")));

    // Saving into Vemora.dat appends the picture to the collection as puzzle 3 and updates the
    // count, the id and the caption.
    save(g, dir.filePath("Vemora.dat"));
    EXPECT_TRUE(platform->fileDialogFilters.back().contains("*.dat"));
    EXPECT_EQ(countPuzzles(app->collectionPath()).count, 3);
    EXPECT_EQ(m.PuzzleCount, 3);
    EXPECT_EQ(m.PuzzleId, "tolv3");
    EXPECT_EQ(g.windowTitle(), "Головоломка №3");
    // The temporary file used while writing is gone afterwards.
    EXPECT_TRUE(QDir(dir.path()).entryList({"*.tmp"}).isEmpty()); // no temporary file left

    // The selection dialog counts the new puzzle and opens it by its number.
    peer(g).F1_Click();
    kros_run* k = app->selection();
    ASSERT_NE(k, nullptr);
    EXPECT_TRUE(k->L1->text().contains("3"));
    k->me1->setText("3");
    QTest::mouseClick(k->Command1, Qt::LeftButton);
    processEvents();
    ASSERT_NE(app->mainWindow(), &g);
    Picture loaded;
    for (int r = 1; r <= m.RowCount; ++r) {
        std::string row;
        for (int c = 1; c <= m.ColCount; ++c)
            row += char('0' + m.Solution(r, c));
        loaded.push_back(row);
    }
    EXPECT_EQ(loaded, drawn);
    // A freshly loaded puzzle starts with every cell untouched.
    EXPECT_EQ(m.Board, CellGrid(11, 4, Cell::Untouched));
    // The earlier puzzles are still there.
    k = nullptr;
    peer(*app->mainWindow()).F1_Click();
    app->selection()->me1->setText("2");
    QTest::mouseClick(app->selection()->Command1, Qt::LeftButton);
    processEvents();
    EXPECT_EQ(m.RowCount, 2);
    // Puzzle 2, TwoColours, has two rows and a red cell at (1, 2), so it came through intact.
    EXPECT_EQ(m.Solution(1, 2), Cell::Red);
}

} // namespace
} // namespace vemora::test
