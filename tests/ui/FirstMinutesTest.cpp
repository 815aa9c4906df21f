// What a new player meets in the first minutes: the watermark stays in the grid and under the
// marks, saves can be found again, a double-click is one press, message boxes belong to the
// window that asks, help opens on the screen and a refused file still names its puzzle.
#include "UiFixture.h"

#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "board/Board.h"
#include "board/BoardWidget.h"
#include "dialogs/GameFlowTestPeer.h"
#include "dialogs/Par1.h"
#include "dialogs/kros_run.h"
#include "ui/HelpViewer.h"
#include "windows/Form1.h"
#include "windows/Form1TestPeer.h"

namespace vemora::test {
namespace {

using namespace BoardGeometry;

// A picture of `rows` x `cols` with ink in every line.
Picture diagonal(int rows, int cols)
{
    Picture p(size_t(rows), std::string(size_t(cols), '1'));
    for (int r = 0; r < rows; ++r)
        p[size_t(r)][size_t(r % cols)] = '0';
    for (int c = 0; c < cols; ++c)
        p[size_t(c % rows)][size_t(c)] = '0';
    return p;
}

class FirstMinutesTest : public UiTest {
protected:
    // Grey watermark pixels of the canvas inside and outside the grid box that Rek clears.
    std::pair<int, int> greyInsideOutside(Form1& f)
    {
        const QImage& img = peer(f).canvas().image();
        const QRgb grey = toQColor(resolveColor(Colors::GrayText)).rgb();
        const QRect grid(QPoint(25, 25), QPoint(15 * m.ColCount + 27, 15 * m.RowCount + 27));
        int inside = 0, outside = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) == grey)
                    ++(grid.contains(x, y) ? inside : outside);
        return {inside, outside};
    }
};

TEST_F(FirstMinutesTest, TheWatermarkStaysInsideTheGridAndCluesStillAnswer)
{
    struct Case {
        int number, rows, cols;
    } cases[] = {{1, 5, 5}, {2, 5, 5}, {1, 23, 20}, {2, 19, 20}, {7, 14, 22}};
    for (const Case& k : cases)
        for (Language language : EveryLanguage) {
            SCOPED_TRACE(testing::Message() << "puzzle " << k.number << " " << k.rows << "x" << k.cols
                                            << " language " << languageNumber(language));
            Form1& f = showBoard(k.number, diagonal(k.rows, k.cols), language);
            click(f, cellPoint(1, 1), Qt::LeftButton, Qt::ControlModifier); // repaints the grid area
            const auto [inside, outside] = greyInsideOutside(f);
            EXPECT_EQ(outside, 0);
            if (k.rows > 5) {
                EXPECT_GT(inside, 0); // the whole watermark has room in the grid
            }
            // A click on the last row's first clue switches it to its done look.
            const int x = left(m.ColCount + 1) + 7, y = top(m.RowCount) + 7;
            ASSERT_EQ(peer(f).canvas().point(x, y), Colors::White);
            click(f, QPoint(x, y));
            EXPECT_EQ(peer(f).canvas().point(x, y), peer(f).board().backColor());
            app.reset();
        }
}

TEST_F(FirstMinutesTest, MarksStayOverTheWatermarkAfterALineFillAndACoveredBoard)
{
    Form1& f = showBoard(7, diagonal(14, 22), Language::Russian);
    // Rows 3 and 4 hold the watermark's first line: row 3 painted cell by cell, row 4 by a fill.
    for (int c = 2; c <= 18; ++c)
        click(f, cellPoint(3, c));
    click(f, cellPoint(4, 1));
    click(f, cellPoint(4, 20), Qt::LeftButton, Qt::ShiftModifier);
    // No grey inside a painted cell, its margin up to the grid lines included.
    const QRgb watermark = toQColor(resolveColor(Colors::GrayText)).rgb();
    auto allBlack = [&](int row) {
        const QImage& img = peer(f).canvas().image();
        int grey = 0;
        for (int c = 2; c <= 18; ++c)
            for (int dy = -2; dy <= 11; ++dy)
                for (int dx = -2; dx <= 11; ++dx)
                    grey += img.pixel(anchor(c) + dx, anchor(row) + dy) == watermark;
        return grey;
    };
    EXPECT_EQ(allBlack(3), 0);
    EXPECT_EQ(allBlack(4), 0);
    // Covered by another window and shown again.
    app->showAboutBox();
    processEvents();
    f.hide();
    f.show();
    processEvents();
    EXPECT_EQ(allBlack(3), 0);
    EXPECT_EQ(allBlack(4), 0);
}

TEST_F(FirstMinutesTest, ASaveNamedWithoutAnExtensionGetsKrs)
{
    struct Case {
        QString typed, written;
    } cases[] = {
        {"p105-Progress", "p105-progress.krs"}, {"mine.KRS", "mine.krs"}, {"notes.txt", "notes.txt"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed.toStdString());
        Form1& f = showBoard(3, diagonal(5, 5));
        platform->fileAnswers = {dir.filePath(k.typed)};
        peer(f).C2_Click();
        EXPECT_EQ(peer(f).savePath(), dir.filePath(k.written));
        EXPECT_TRUE(QFile::exists(dir.filePath(k.written)));
        app.reset();
    }
}

TEST_F(FirstMinutesTest, AShiftDoubleClickKeepsItsLinesUndoRecord)
{
    Form1& f = showBoard(3, diagonal(6, 10));
    click(f, cellPoint(2, 1));
    QTest::mouseDClick(f.windowHandle(), Qt::LeftButton, Qt::ShiftModifier,
                       peer(f).boardWidget()->mapTo(&f, cellPoint(2, 6)));
    ASSERT_EQ(boardRows(m)[1], "0000009999");
    peer(f).Undo();
    EXPECT_EQ(boardRows(m)[1], "0999999999");
}

TEST_F(FirstMinutesTest, EveryMessageBoxBelongsToTheWindowThatAsks)
{
    setCollection({diagonal(5, 5)});
    store->SaveSetting("LengDialog", "0");
    makeApp().start();
    kros_run* d = app->selection();
    ASSERT_NE(d, nullptr);
    d->me1->setText("7");
    d->Command1_Click(); // out of range
    ASSERT_FALSE(platform->messages.empty());
    EXPECT_EQ(platform->messages.back().parent, d);

    Form1& f = showBoard(3, {"0220", "3113"});
    ASSERT_FALSE(platform->messages.empty());
    EXPECT_EQ(platform->messages.back().text, "Цветная головоломка!");
    EXPECT_EQ(platform->messages.back().parent, &f);
    platform->answers = {MsgResult::Cancel};
    peer(f).menu().printf_->trigger();
    EXPECT_EQ(platform->messages.back().parent, &f);
    peer(f).hm1_Click(); // no help file in the test's folder: the message names it
    EXPECT_EQ(platform->messages.back().parent, &f);

    // The name dialog's refusals speak over the dialog.
    m.StartTime = 43200;
    platform->clockValue.set(43260);
    for (int r = 1; r <= m.RowCount; ++r)
        for (int c = 1; c <= m.ColCount; ++c)
            m.Board(r, c) = m.Solution(r, c);
    peer(f).panel().solvedTest();
    Par1* p = peer(*app).loginDialog();
    ASSERT_NE(p, nullptr);
    p->txtUserName->setText("A|n");
    p->txtPassword->setText("pw");
    p->cmdOK_Click();
    EXPECT_EQ(platform->messages.back().parent, p);
}

TEST_F(FirstMinutesTest, HelpOpensInsideTheScreen)
{
    QFile file(dir.filePath("help.hlp"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html><body><p>Help</p></body></html>");
    file.close();
    HelpViewer viewer;
    viewer.move(5000, 5000);
    ASSERT_TRUE(viewer.showFile(dir.filePath("help.hlp"), 0));
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(free.contains(viewer.frameGeometry()))
        << viewer.frameGeometry().x() << "," << viewer.frameGeometry().y();
}

TEST_F(FirstMinutesTest, AFileRefusedAtTheScreenCheckStillNamesItsPuzzle)
{
    setCollection({diagonal(5, 5), diagonal(30, 40)});
    writePuzzleFile(dir.filePath("big.krs"), 2, Picture(30, std::string(40, '9')));
    store->SaveSetting("LengDialog", "0");
    makeApp().start();
    kros_run* d = app->selection();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->me1->text(), "1");
    platform->screens = {QSizeF(pixelsToTwips(320), pixelsToTwips(240))};
    platform->answers = {MsgResult::Abort};
    platform->fileAnswers = {dir.filePath("big.krs")};
    d->Command3_Click();
    EXPECT_TRUE(d->LoadAborted);
    EXPECT_EQ(d->me1->text(), "2");
}

} // namespace
} // namespace vemora::test
