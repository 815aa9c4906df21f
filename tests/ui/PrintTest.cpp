// The printed page, the print and PDF commands, the about box and the help files.
#include "UiFixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "board/Board.h"
#include "dialogs/frmAbout.h"
#include "print/printfor.h"
#include "ui/HelpViewer.h"
#include "windows/Form1.h"

namespace vemora::test {
namespace {

using namespace BoardGeometry;

const QString PrintQuestion = "Печатать на ''Принтер по умолчанию''?";
const QString PrintFailed =
    "Печать невозможна!!! Устраните неисправность \r''Принтера по умолчанию'' и попробуйте ещё раз!";

// A picture of `rows` x `cols` whose first row is ink from the left for `firstRun` cells and
// whose other rows hold one ink cell each, so every line has ink.
Picture picture(int rows, int cols, int firstRun)
{
    Picture p(size_t(rows), std::string(size_t(cols), '1'));
    for (int c = 0; c < cols; ++c)
        p[0][size_t(c)] = c < firstRun ? '0' : '1';
    for (int r = 1; r < rows; ++r)
        p[size_t(r)][size_t((r - 1) % cols)] = '0';
    for (int c = firstRun; c < cols; ++c)
        p[size_t(1 + (c % (rows - 1)))][size_t(c)] = '0';
    return p;
}

class PrintTest : public UiTest {
protected:
    // The page of the board shown, in one mode, at one device pixel per unit.
    QImage page(Form1& f, int mode)
    {
        printfor p(m, f.canvas(), mode);
        p.Form_Load();
        return p.canvas().image().copy();
    }
    static bool black(const QImage& img, int x, int y) { return img.pixel(x, y) == qRgb(0, 0, 0); }
    static bool white(const QImage& img, int x, int y) { return img.pixel(x, y) == qRgb(255, 255, 255); }
    static QRect inkBox(const QImage& img, QRgb ink, QRect within)
    {
        QRect box;
        for (int y = within.top(); y <= within.bottom(); ++y)
            for (int x = within.left(); x <= within.right(); ++x)
                if (img.pixel(x, y) == ink)
                    box |= QRect(x, y, 1, 1);
        return box;
    }
    int count(const QString& text) const
    {
        int n = 0;
        for (const auto& msg : platform->messages)
            n += msg.text == text;
        return n;
    }
};

TEST_F(PrintTest, EveryFifthGridLineIsThreeUnitsWideAndTheBorderFollowsTheCount)
{
    struct Case {
        int cols;
        std::vector<int> thick, thin; // grid line numbers
    } cases[] = {{12, {5, 10}, {1, 4, 6, 11, 12}}, {20, {5, 10, 15, 20}, {1, 9, 19}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.cols);
        Form1& f = showBoard(3, picture(6, k.cols, 3));
        const QImage img = page(f, PrintModes::Blank);
        const int y = 27 + 15 * 3 + 7; // inside row 4, away from any horizontal line
        for (int line : k.thick) {
            const int x = 15 * line + 27;
            EXPECT_TRUE(black(img, x - 1, y) && black(img, x, y) && black(img, x + 1, y)) << line;
        }
        for (int line : k.thin) {
            const int x = 15 * line + 27;
            EXPECT_TRUE(black(img, x, y) && white(img, x - 1, y) && white(img, x + 1, y)) << line;
        }
        // Horizontal lines count afresh: line 5 is thick whatever the columns.
        EXPECT_TRUE(black(img, 40, 15 * 5 + 26) && black(img, 40, 15 * 5 + 28));
        app.reset();
    }
}

TEST_F(PrintTest, CluesStandInOutlinedCellsAndOneDigitSitsFourUnitsFurtherRight)
{
    // Row 1 holds a run of 11, row 2 a run of 1: both numbers begin with the same digit.
    Form1& f = showBoard(3, picture(4, 12, 11));
    ASSERT_EQ(m.RowClues.at(1, 1).length, 11);
    ASSERT_EQ(m.RowClues.at(1, 2).length, 1);
    const QImage img = page(f, PrintModes::Blank);
    const int x = 15 * 12 + 27;
    const QRect eleven = inkBox(img, qRgb(0, 0, 0), QRect(x + 1, 27 + 2, 13, 12));
    const QRect one = inkBox(img, qRgb(0, 0, 0), QRect(x + 1, 42 + 2, 13, 12));
    ASSERT_FALSE(eleven.isNull());
    ASSERT_FALSE(one.isNull());
    EXPECT_EQ(one.left() - eleven.left(), 4);
    // The row clue's cell is outlined top, bottom and right; the column clue's left, right, bottom.
    EXPECT_TRUE(black(img, x + 7, 27) && black(img, x + 7, 42) && black(img, x + 15, 35));
    const int y = 15 * 4 + 27;
    EXPECT_TRUE(black(img, 27, y + 7) && black(img, 42, y + 7) && black(img, 35, y + 15));
    // The title is black ink at the top left.
    EXPECT_FALSE(inkBox(img, qRgb(0, 0, 0), QRect(2, 2, 80, 10)).isNull());
}

TEST_F(PrintTest, TheCurrentPageShowsBlackMarksAndCrossesAndTheSolvedPageFillsBlackCells)
{
    setCollection({{"0222", "3111"}});
    Form1& f = showBoard(3, {"0222", "3111"});
    f.board().Full(anchor(1), anchor(1), Colors::Black);
    f.board().Full(anchor(2), anchor(1), Colors::Red);
    f.board().Full(anchor(3), anchor(1), Colors::White);
    f.board().Full(anchor(1), anchor(2), Colors::Yellow);
    auto cell = [](int c, int r) { return QPoint(15 * (c - 1), 15 * (r - 1)); };

    const QImage blank = page(f, PrintModes::Blank);
    EXPECT_TRUE(white(blank, cell(1, 1).x() + 34, cell(1, 1).y() + 34));

    const QImage current = page(f, PrintModes::Current);
    const QPoint b = cell(1, 1);
    EXPECT_TRUE(black(current, b.x() + 30, b.y() + 30) && black(current, b.x() + 39, b.y() + 39));
    EXPECT_TRUE(white(current, b.x() + 29, b.y() + 34)); // the box leaves a margin
    const QPoint cross = cell(3, 1);
    EXPECT_TRUE(black(current, cross.x() + 30, cross.y() + 30) &&
                black(current, cross.x() + 39, cross.y() + 30));
    EXPECT_TRUE(white(current, cross.x() + 34, cross.y() + 30));
    for (QPoint colour : {cell(2, 1), cell(1, 2), cell(4, 2)})
        EXPECT_TRUE(white(current, colour.x() + 34, colour.y() + 34) &&
                    white(current, colour.x() + 30, colour.y() + 30));

    const QImage solved = page(f, PrintModes::Solved);
    EXPECT_TRUE(black(solved, b.x() + 28, b.y() + 28) && black(solved, b.x() + 41, b.y() + 41));
    EXPECT_TRUE(white(solved, cross.x() + 34, cross.y() + 30));
}

TEST_F(PrintTest, TheWatermarkDependsOnThePuzzleNumberAndSize)
{
    const QRgb grey = toQColor(resolveColor(Colors::GrayText)).rgb();
    struct Case {
        int number, rows, cols;
        bool mark;
    } cases[] = {
        {7, 14, 22, true}, {7, 14, 18, false}, {7, 8, 22, false}, {2, 14, 22, false}, {1, 6, 6, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.number << " " << k.rows << "x" << k.cols);
        Form1& f = showBoard(k.number, picture(k.rows, k.cols, 2));
        const QImage img = page(f, PrintModes::Blank);
        const QRect ink = inkBox(img, grey, img.rect());
        EXPECT_EQ(!ink.isNull(), k.mark);
        if (k.number == 7 && k.mark) {
            // "Здесь могла бы" starts at (57, 64): a = 2, b = 6.
            EXPECT_GE(ink.left(), 57);
            EXPECT_LE(ink.left(), 57 + 6);
            EXPECT_GE(ink.top(), 64);
            EXPECT_LE(ink.top(), 64 + 12);
        }
        app.reset();
    }
}

TEST_F(PrintTest, PrintCommandsAskFirstAndAFailingPrinterPrintsNothing)
{
    Form1& f = showBoard(3, picture(5, 5, 2));
    EXPECT_FALSE(f.menu().printfr->isEnabled());
    EXPECT_FALSE(f.menu().pdfSolved->isEnabled());

    platform->answers = {Msg::Cancel};
    f.menu().printf_->trigger();
    EXPECT_EQ(count(PrintQuestion), 1);
    EXPECT_TRUE(platform->printed.empty());

    platform->printPixelsPerUnit = 4; // a printer of about 400 dots per inch
    f.menu().printft->trigger();
    ASSERT_EQ(platform->printed.size(), 1u);
    EXPECT_EQ(platform->printed[0].devicePixelRatio(), 4);
    EXPECT_EQ(platform->printed[0].width(), page(f, PrintModes::Current).width() * 4);

    platform->printerWorks = false;
    f.menu().printf_->trigger();
    EXPECT_EQ(platform->printed.size(), 1u);
    EXPECT_EQ(count(PrintFailed), 1);
    EXPECT_TRUE(f.isEnabled());
}

TEST_F(PrintTest, APdfPageIsWrittenWholeOrNotAtAll)
{
    Form1& f = showBoard(3, picture(5, 5, 2));
    platform->fileAnswers = {dir.filePath("page")};
    f.menu().pdfCurrent->trigger();
    QFile pdf(dir.filePath("page.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");

    platform->fileAnswers = {dir.filePath("no such folder/page.pdf")};
    f.menu().pdfBlank->trigger();
    ASSERT_FALSE(platform->messages.empty());
    EXPECT_TRUE(platform->messages.back().text.contains("no such folder/page.pdf"));
    EXPECT_FALSE(QFile::exists(dir.filePath("no such folder")));
}

TEST_F(PrintTest, TheAboutBoxSpeaksThreeLanguagesAndNamesTheAuthorOfPuzzleOne)
{
    struct Case {
        int language, number;
        QString caption, version, author;
    } cases[] = {
        {1, 1, "О программе Vemora", "Версия 1.5.0", "Текущую головоломку придумала команда Вемора"},
        {2, 4, "Про програму Vemora", "Версия 1.5.0", "Цю головоломку вигадав НЕВІДОМИЙ"},
        {3, 9, "About Vemora", "Version 1.5.0", "This crossword puzzle has thought up - Unknown"},
        {4, 1, "", "", ""},
        {5, 1, "", "", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.language);
        Form1& f = showBoard(k.number, picture(5, 5, 2), k.language);
        f.menu().mh2->trigger();
        frmAbout* about = app->aboutBox();
        if (k.caption.isEmpty()) {
            EXPECT_EQ(about, nullptr);
        } else {
            ASSERT_NE(about, nullptr);
            EXPECT_TRUE(about->isVisible());
            EXPECT_EQ(about->windowTitle(), k.caption);
            EXPECT_EQ(about->lblVersion->text(), k.version);
            EXPECT_EQ(about->lblDisclaimer->text(), k.author);
            EXPECT_EQ(about->cmdSysInfo->text(), "&System Info...");
        }
        app.reset();
        processEvents();
    }
}

TEST_F(PrintTest, SystemInformationStartsTheFirstProgramFoundOrSaysItIsUnavailable)
{
    showBoard(1, picture(5, 5, 2));
    app->showAboutBox();
    frmAbout* about = app->aboutBox();
    ASSERT_NE(about, nullptr);
    QTest::mouseClick(about->cmdSysInfo, Qt::LeftButton);
    EXPECT_TRUE(platform->started.empty());
    ASSERT_FALSE(platform->messages.empty());
    EXPECT_EQ(platform->messages.back().text, "System Information Is Unavailable At This Time");

    platform->programs = {{"gnome-system-monitor", "/usr/bin/gnome-system-monitor"},
                          {"hardinfo", "/usr/bin/hardinfo"}};
    about->StartSysInfo();
    ASSERT_EQ(platform->started.size(), 1u);
    EXPECT_EQ(platform->started[0], "\"/usr/bin/hardinfo\"");

    QString value = "kept";
    EXPECT_FALSE(GetKeyValue(KeyRoot::LocalMachine, "SOFTWARE\\Nothing", "PATH", value));
    EXPECT_TRUE(value.isEmpty());
}

TEST_F(PrintTest, EveryHelpFileOpensAtItsBeginningAndAtTheColourPuzzlePage)
{
    const QDir help(QStringLiteral(VEMORA_TEST_DATA) + "/../../help");
    const QStringList files = help.entryList({"vemora-*.hlp"});
    ASSERT_EQ(files.size(), 5);
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        HelpViewer viewer;
        viewer.resize(520, 440);
        ASSERT_TRUE(viewer.showFile(help.filePath(name), 0));
        processEvents();
        EXPECT_EQ(viewer.scrollPosition(), 0);
        ASSERT_TRUE(viewer.showFile(help.filePath(name), 1200));
        processEvents();
        EXPECT_GT(viewer.scrollPosition(), 0);
    }
}

} // namespace
} // namespace vemora::test
