// A player's whole way through the real windows: start, the selection dialog, the board, a
// puzzle of the collection solved by mouse presses, and the congratulation.
#include "UiFixture.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <filesystem>

#include "board/Board.h"
#include "data/HintTexts.h"
#include "data/PuzzleFiles.h"
#include "dialogs/GameFlowTestPeer.h"
#include "dialogs/Par1.h"
#include "dialogs/RandomDialog.h"
#include "dialogs/kros_run.h"
#include "solver/Hint.h"
#include "state/GameRules.h"
#include "ui/FixedTexts.h"
#include "ui/Languages.h"
#include "windows/Form1.h"
#include "windows/Form1TestPeer.h"

namespace vemora::test {
namespace {

using namespace BoardGeometry;

// The palette label that chooses each colour code.
int paletteIndex(uint8_t code)
{
    switch (code) {
    case Cell::Yellow:
        return 1;
    case Cell::Red:
        return 2;
    case Cell::Green:
        return 3;
    case Cell::Blue:
        return 4;
    default:
        return 0;
    }
}

class EndToEndTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        store->SaveSetting("LengDialog", "0");
        store->SaveSetting("leng", "3");
        // The shipped collection when the build made it; otherwise two small puzzles of our own.
#ifdef VEMORA_COLLECTION
        if (QFile::exists(VEMORA_COLLECTION))
            QFile::copy(VEMORA_COLLECTION, dir.filePath("Vemora.dat"));
#endif
        if (!QFile::exists(dir.filePath("Vemora.dat")))
            setCollection({{"01110", "10001", "11111", "10001", "10001"}, {"0220", "3113", "4554"}});
    }

    // The number of the smallest puzzle of the collection, colour or black-and-white.
    int smallestPuzzle(bool colour)
    {
        const int count = countPuzzles(dir.filePath("Vemora.dat").toStdString()).count;
        LoadContext ctx;
        ctx.collection = dir.filePath("Vemora.dat").toStdString();
        ctx.clock = &platform->clockValue;
        ctx.screen.measure = [] { return ScreenTwips{1e6, 1e6}; };
        ctx.report = [](const Message&) {};
        int best = 0, bestCells = 1 << 30;
        for (int n = 1; n <= count; ++n) {
            Module1 scratch;
            if (!OpenData(scratch, std::to_string(n), ctx).ok())
                continue;
            const int cells = scratch.RowCount * scratch.ColCount;
            if ((scratch.ColorFlag == 255) == colour && cells < bestCells) {
                best = n;
                bestCells = cells;
            }
        }
        return best;
    }

    // Starts the game and chooses puzzle `number` in the selection dialog, typed as a player does.
    void startWithPuzzle(int number)
    {
        makeApp().start();
        kros_run* d = app->selection();
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(d->isVisible());
        d->me1->selectAll();
        QTest::keyClicks(d->me1, QString::number(number));
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        processEvents();
    }

    // Paints every run of every row as a player does: the run's colour from the palette, a click
    // on its first cell and a Shift-click on its last.
    void solveByMouse(Form1& f)
    {
        for (int r = 1; r <= m.RowCount; ++r) {
            int c = 1;
            while (c <= m.ColCount) {
                const uint8_t code = m.Solution(r, c);
                int end = c;
                while (end < m.ColCount && m.Solution(r, end + 1) == code)
                    ++end;
                if (!isEmptyCode(code)) {
                    if (m.ColorFlag == 255) {
                        hover(f, peer(f).panel().paletteLabel(0));
                        clickOn(f, peer(f).panel().paletteLabel(size_t(paletteIndex(code))));
                    }
                    click(f, cellPoint(r, c));
                    if (end > c)
                        click(f, cellPoint(r, end), Qt::LeftButton, Qt::ShiftModifier);
                }
                c = end + 1;
            }
        }
    }
};

TEST_F(EndToEndTest, APlayerSolvesCollectionPuzzlesWithTheMouse)
{
    for (bool colour : {false, true}) {
        SCOPED_TRACE(colour ? "colour" : "black and white");
        const int number = smallestPuzzle(colour);
        ASSERT_GT(number, 0);
        SCOPED_TRACE(number);
        platform->messages.clear();

        ASSERT_NO_FATAL_FAILURE(startWithPuzzle(number));

        Form1* f = app->mainWindow();
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(f->isVisible());
        EXPECT_EQ(m.PuzzleId, "tolv" + std::to_string(number));
        EXPECT_EQ(f->windowTitle(), "Vemora №" + QString::number(number));

        solveByMouse(*f);
        EXPECT_TRUE(peer(*f).panel().solved());
        EXPECT_TRUE(peer(*f).menu().printfr->isEnabled());
        // Chosen by number, the puzzle ran against the clock: its empty table asks for a name.
        ASSERT_NE(peer(*app).loginDialog(), nullptr);
        EXPECT_TRUE(peer(*app).loginDialog()->isVisible());
        // What the player sees is the picture: every ink cell in its colour, the rest untouched.
        for (int r = 1; r <= m.RowCount; ++r)
            for (int c = 1; c <= m.ColCount; ++c) {
                const uint8_t code = m.Solution(r, c);
                Color want = peer(*f).board().backColor();
                if (!isEmptyCode(code))
                    colorOfCode(code, want);
                const Color seen = peer(*f).canvas().point(sample(c), sample(r));
                // A blank cell may show the watermark's grey through it.
                if (!isEmptyCode(code) || seen != resolveColor(Colors::GrayText)) {
                    ASSERT_EQ(seen, want) << "row " << r << " column " << c;
                }
            }
        app.reset();
        processEvents();
    }
}

// A hint outlines its cells over the board, not on it, and makes the puzzle untimed: once it is
// solved there is a congratulation and no name to enter.
TEST_F(EndToEndTest, AHintOutlinesItsCellsAndTheSolveGoesUntimed)
{
    const int number = smallestPuzzle(false);
    ASSERT_GT(number, 0);
    ASSERT_NO_FATAL_FAILURE(startWithPuzzle(number));
    Form1* f = app->mainWindow();
    ASSERT_NE(f, nullptr);
    ASSERT_NE(m.StartTime, 0);

    platform->messages.clear();
    key(*f, Qt::Key_F4);
    processEvents();
    ASSERT_EQ(platform->messages.size(), 1u);
    EXPECT_EQ(platform->messages[0].text, playAidTexts(Language::English).hintConfirm);
    EXPECT_EQ(platform->messages[0].parent, f);
    const solver::Hint hint = solver::findHint(m); // the board is unchanged, so it is the same hint
    ASSERT_NE(peer(*f).panel().hintBubble(), nullptr);
    EXPECT_TRUE(peer(*f).panel().hintBubble()->isVisible());
    EXPECT_EQ(peer(*f).panel().hintBubble()->text(), fromUtf8(hintText(hint, Language::English)));
    // It hides nothing of the window.
    EXPECT_FALSE(peer(*f).panel().hintBubble()->frameGeometry().intersects(f->frameGeometry()));
    EXPECT_EQ(m.StartTime, 0);

    // The outline is on the widget's picture, in a colour of its own, and not on the canvas.
    ASSERT_FALSE(hint.boardCells().empty());
    const CellAt at = hint.boardCells().front();
    const QImage shown = peer(*f).boardWidget()->grab().toImage();
    const qreal scale = shown.width() / qreal(peer(*f).boardWidget()->boardWidth());
    const QPoint edge(qRound((left(at.col) + 2) * scale), qRound((top(at.row) + Pitch / 2) * scale));
    EXPECT_EQ(shown.pixelColor(edge), QColor(255, 120, 0));
    EXPECT_NE(toQColor(peer(*f).canvas().point(left(at.col) + 2, top(at.row) + Pitch / 2)),
              QColor(255, 120, 0));
    EXPECT_TRUE(peer(*f).panel().hintTimer().isActive());

    // A second hint asks nothing: the puzzle is no longer timed. A click on the words puts the
    // hint away.
    platform->messages.clear();
    key(*f, Qt::Key_F4);
    processEvents();
    EXPECT_TRUE(platform->messages.empty());
    QTest::mouseClick(peer(*f).panel().hintBubble(), Qt::LeftButton);
    EXPECT_FALSE(peer(*f).panel().hintBubble()->isVisible());
    EXPECT_FALSE(peer(*f).boardWidget()->hasOutline());

    platform->messages.clear();
    solveByMouse(*f);
    EXPECT_TRUE(peer(*f).panel().solved());
    EXPECT_TRUE(peer(*app).loginDialog() == nullptr || !peer(*app).loginDialog()->isVisible());
    ASSERT_FALSE(platform->messages.empty());
    EXPECT_EQ(platform->messages.back().text, fixedText(Text::Congratulation));
}

// File › Random puzzle: the dialog's choice makes a puzzle named by its size, untimed; the same
// seed makes the same picture; solved, it is congratulated without a name to enter.
TEST_F(EndToEndTest, ARandomPuzzleIsMadeFromTheDialogAndPlayedUntimed)
{
    makeApp().start();
    kros_run* d = app->selection();
    ASSERT_NE(d, nullptr);
    QTest::mouseClick(d->Command1, Qt::LeftButton);
    processEvents();
    ASSERT_NE(app->mainWindow(), nullptr);

    CellGrid first;
    for (int round = 0; round < 2; ++round) {
        Form1* f = app->mainWindow();
        peer(*f).menu().mrandom->trigger();
        RandomDialog* r = peer(*f).randomDialog();
        ASSERT_NE(r, nullptr);
        ASSERT_TRUE(r->isVisible());
        r->rows->setValue(10);
        r->cols->setValue(12);
        r->colour->setChecked(true);
        r->inks->setValue(3);
        r->seed->setText("4242");
        QTest::mouseClick(r->ok, Qt::LeftButton);
        processEvents();
        f = app->mainWindow();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8("Random 10×12"));
        EXPECT_TRUE(isRandomPuzzle(m));
        EXPECT_EQ(m.StartTime, 0);
        EXPECT_EQ(m.ColorFlag, 255);
        if (round == 0)
            first = m.Solution;
        else
            EXPECT_EQ(m.Solution, first);
    }
    // The dialog remembers the choice for next time.
    peer(*app->mainWindow()).mrandom_Click();
    EXPECT_EQ(peer(*app->mainWindow()).randomDialog()->choice().rows, 10);
    EXPECT_EQ(peer(*app->mainWindow()).randomDialog()->choice().inks, 3);
    peer(*app->mainWindow()).randomDialog()->close();

    // Saved and loaded again, it keeps its picture and its marks, whatever the collection holds.
    {
        Form1& before = *app->mainWindow();
        click(before, cellPoint(1, 1), Qt::RightButton);
        const Module1 saved = m;
        ASSERT_NE(saved.Board(1, 1), Cell::Untouched);
        const QString path = dir.filePath("random.krs");
        platform->fileAnswers.push_back(path);
        peer(before).ms2_Click();
        ASSERT_TRUE(QFile::exists(path));
        ASSERT_TRUE(app->loadPuzzleFile(path, nullptr).ok());
        processEvents();
        EXPECT_EQ(app->mainWindow()->windowTitle(), QString::fromUtf8("Random 10×12"));
        EXPECT_EQ(m.Solution, saved.Solution);
        EXPECT_EQ(m.Board, saved.Board);
        EXPECT_EQ(m.StartTime, 0);
    }

    platform->messages.clear();
    Form1& f = *app->mainWindow();
    key(f, Qt::Key_F4); // untimed already: the hint asks nothing first
    processEvents();
    EXPECT_TRUE(platform->messages.empty());
    EXPECT_TRUE(peer(f).panel().hintBubble()->isVisible());
    platform->messages.clear();
    solveByMouse(f);
    EXPECT_TRUE(peer(f).panel().solved());
    EXPECT_TRUE(peer(*app).loginDialog() == nullptr || !peer(*app).loginDialog()->isVisible());
    ASSERT_FALSE(platform->messages.empty());
    EXPECT_EQ(platform->messages.back().text, fixedText(Text::Congratulation));
}

} // namespace
} // namespace vemora::test
