// The printed page, the print and PDF commands, the about box and the help files.
#include "UiFixture.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <cmath>

#include "board/Board.h"
#include "dialogs/GameFlowTestPeer.h"
#include "dialogs/frmAbout.h"
#include "print/printfor.h"
#include "ui/HelpViewer.h"
#include "windows/Form1.h"
#include "windows/Form1TestPeer.h"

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

// A black-and-white page as a short hash of its pixels, with the text blanked: the inside of every
// clue cell and the band above the grid that holds the title. The grid, the outlines, the marks
// and the page's size then count pixel for pixel, whatever face the fonts come from. `inkOnly`
// turns false when the blanked text holds a pixel other than black or white.
std::string fontFreeHash(const QImage& page, const Module1& m, bool& inkOnly)
{
    QImage img = page.convertToFormat(QImage::Format_RGB32);
    const qreal d = img.devicePixelRatio();
    auto blank = [&](int x1, int y1, int x2, int y2) { // units, the cell's inside up to its lines
        for (int y = int(std::ceil(y1 * d)); y < int(y2 * d) && y < img.height(); ++y)
            for (int x = int(std::ceil(x1 * d)); x < int(x2 * d) && x < img.width(); ++x) {
                const QRgb p = img.pixel(x, y);
                inkOnly = inkOnly && (p == qRgb(0, 0, 0) || p == qRgb(255, 255, 255));
                img.setPixel(x, y, qRgb(255, 255, 255));
            }
    };
    inkOnly = true;
    blank(0, 0, int(img.width() / d) + 1, 26);
    for (int j = 0; j < m.RowCount; ++j)
        for (int k = 0; k < m.MaxRowClues && m.RowClues.at(k + 1, j + 1).length; ++k) {
            const int x = 15 * (m.ColCount + k) + 27, y = 15 * j + 27;
            blank(x + 1, y + 1, x + 15, y + 15);
        }
    for (int i = 0; i < m.ColCount; ++i)
        for (int k = 0; k < m.MaxColClues && m.ColClues.at(k + 1, i + 1).length; ++k) {
            const int x = 15 * i + 27, y = 15 * (m.RowCount + k) + 27;
            blank(x + 1, y + 1, x + 15, y + 15);
        }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArray::number(img.width()) + "x" + QByteArray::number(img.height()));
    for (int y = 0; y < img.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(img.constScanLine(y)), img.width() * 4));
    return hash.result().toHex().left(16).toStdString();
}

class PrintTest : public UiTest {
protected:
    // The page of the board shown, in one mode, at one device pixel per unit.
    QImage page(Form1& f, PrintMode mode)
    {
        printfor p(m, peer(f).canvas(), mode);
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
        const QImage img = page(f, PrintMode::Blank);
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
    const QImage img = page(f, PrintMode::Blank);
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
    // A black-and-white puzzle prints black only, whatever colour a mark has.
    setCollection({{"0110", "1001"}});
    Form1& f = showBoard(3, {"0110", "1001"});
    peer(f).board().Full(anchor(1), anchor(1), Colors::Black);
    peer(f).board().Full(anchor(2), anchor(1), Colors::Red);
    peer(f).board().Full(anchor(3), anchor(1), Colors::White);
    peer(f).board().Full(anchor(1), anchor(2), Colors::Yellow);
    auto cell = [](int c, int r) { return QPoint(15 * (c - 1), 15 * (r - 1)); };

    const QImage blank = page(f, PrintMode::Blank);
    EXPECT_TRUE(white(blank, cell(1, 1).x() + 34, cell(1, 1).y() + 34));

    const QImage current = page(f, PrintMode::Current);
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

    const QImage solved = page(f, PrintMode::Solved);
    EXPECT_TRUE(black(solved, b.x() + 28, b.y() + 28) && black(solved, b.x() + 41, b.y() + 41));
    EXPECT_TRUE(white(solved, cross.x() + 34, cross.y() + 30));
}

// Every run colour in every row and column, one cell each.
const Picture ColourPicture{"02345", "23450", "34502", "45023", "50234"};

TEST_F(PrintTest, AColourPuzzlesCluesPrintInTheBoardsClueColours)
{
    Form1& f = showBoard(3, ColourPicture);
    ASSERT_EQ(m.ColorFlag, 255);
    const QImage img = page(f, PrintMode::Blank);
    // Row 1's clues to the right of the grid, column 1's below it; k = 0 nearest the grid.
    struct Clue {
        const char* where;
        int x, y;
        uint8_t code;
    };
    std::vector<Clue> clues;
    for (int k = 0; k < 5; ++k) {
        clues.push_back({"row 1", 15 * (5 + k) + 27, 27, m.RowClues.at(k + 1, 1).code});
        clues.push_back({"column 1", 27, 15 * (5 + k) + 27, m.ColClues.at(k + 1, 1).code});
    }
    for (const Clue& c : clues) {
        SCOPED_TRACE(testing::Message() << c.where << ", run colour " << int(c.code));
        const ClueLook look = clueLook(c.code);
        const QRgb box = toQColor(look.box).rgb(), number = toQColor(look.number).rgb();
        // The box fills the outline's inside (its first unit lies under a thick border here); the
        // number is the only other colour in it.
        EXPECT_EQ(img.pixel(c.x + 2, c.y + 14), box);
        EXPECT_EQ(img.pixel(c.x + 14, c.y + 2), box);
        bool numberSeen = false;
        for (int y = c.y + 2; y <= c.y + 14; ++y)
            for (int x = c.x + 2; x <= c.x + 14; ++x) {
                const QRgb p = img.pixel(x, y);
                ASSERT_TRUE(p == box || p == number) << x << "," << y;
                numberSeen = numberSeen || (p == number && p != box);
            }
        EXPECT_TRUE(numberSeen);
        // The outline stays black.
        EXPECT_TRUE(black(img, c.x + 15, c.y + 7) && black(img, c.x + 7, c.y + 15));
    }
}

TEST_F(PrintTest, AColourPuzzlesMarksAndSolvedPicturePrintInTheirColours)
{
    Form1& f = showBoard(3, ColourPicture);
    const Color ink[] = {Colors::Black,  Colors::White, Colors::Red,
                         Colors::Yellow, Colors::Green, Colors::Blue};
    auto at = [](int c, int r) { return QPoint(15 * (c - 1), 15 * (r - 1)); };
    auto rgb = [](Color c) { return toQColor(c).rgb(); };

    // Row 1 marked as the picture has it, a blank mark in row 2, the rest untouched.
    for (int c = 1; c <= 5; ++c)
        peer(f).board().Full(anchor(c), anchor(1), ink[ColourPicture[0][size_t(c - 1)] - '0']);
    peer(f).board().Full(anchor(1), anchor(2), Colors::White);
    const QImage current = page(f, PrintMode::Current);
    for (int c = 1; c <= 5; ++c) {
        SCOPED_TRACE(c);
        const QPoint p = at(c, 1);
        const QRgb colour = rgb(ink[ColourPicture[0][size_t(c - 1)] - '0']);
        EXPECT_EQ(current.pixel(p.x() + 30, p.y() + 30), colour);
        EXPECT_EQ(current.pixel(p.x() + 39, p.y() + 39), colour);
        EXPECT_TRUE(white(current, p.x() + 29, p.y() + 34)); // the box leaves a margin
    }
    EXPECT_TRUE(black(current, at(1, 2).x() + 30, at(1, 2).y() + 30)); // the cross
    EXPECT_TRUE(white(current, at(2, 2).x() + 34, at(2, 2).y() + 34)); // untouched

    // The whole picture on the board: the solved page fills each cell in its colour, under the grid.
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c)
            peer(f).board().Full(anchor(c), anchor(r),
                                 ink[ColourPicture[size_t(r - 1)][size_t(c - 1)] - '0']);
    const QImage solved = page(f, PrintMode::Solved);
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c) {
            SCOPED_TRACE(testing::Message() << "row " << r << ", column " << c);
            const QPoint p = at(c, r);
            const QRgb colour = rgb(ink[ColourPicture[size_t(r - 1)][size_t(c - 1)] - '0']);
            EXPECT_EQ(solved.pixel(p.x() + 29, p.y() + 29), colour);
            EXPECT_EQ(solved.pixel(p.x() + 40, p.y() + 40), colour);
            EXPECT_TRUE(black(solved, p.x() + 42, p.y() + 34) && black(solved, p.x() + 34, p.y() + 42));
        }
}

TEST_F(PrintTest, APageTooLargeToDrawIsAFailedPrintNotABlankOne)
{
    Form1& f = showBoard(3, picture(5, 5, 2));
    // Device pixels past what an image can hold, and past the range of a pixel count.
    for (qreal pixelsPerUnit : {1e6, 1e12}) {
        SCOPED_TRACE(pixelsPerUnit);
        EXPECT_TRUE(printPage(m, peer(f).canvas(), PrintMode::Current, pixelsPerUnit).isNull());

        Canvas canvas;
        ASSERT_TRUE(canvas.resize(20, 10));
        canvas.box(2, 2, 4, 4, Colors::Red);
        EXPECT_FALSE(canvas.resize(20, 10, pixelsPerUnit));
        EXPECT_EQ(canvas.width(), 20); // the canvas stays as it was
        EXPECT_EQ(canvas.point(3, 3), Colors::Red);
    }

    platform->printPixelsPerUnit = 1e6;
    peer(f).menu().printft->trigger();
    EXPECT_TRUE(platform->printed.empty());
    EXPECT_EQ(count(PrintFailed), 1);
    EXPECT_TRUE(f.isEnabled());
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
        const QImage img = page(f, PrintMode::Blank);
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

TEST_F(PrintTest, BlackAndWhitePagesStayAsTheyWerePrinted)
{
    // Hashes of the pages as they were printed before colour puzzles printed in colour: two-digit
    // clues, thick lines inside and at the border, black marks, crosses and untouched cells.
    Form1& f = showBoard(3, picture(6, 12, 11));
    for (auto [c, r] : {std::pair{1, 1}, {2, 1}, {5, 1}, {6, 3}, {10, 5}})
        peer(f).board().Full(anchor(c), anchor(r), Colors::Black);
    for (auto [c, r] : {std::pair{12, 1}, {3, 2}, {11, 6}})
        peer(f).board().Full(anchor(c), anchor(r), Colors::White);
    struct Case {
        PrintMode mode;
        qreal pixelsPerUnit;
        std::string hash;
    } cases[] = {
        {PrintMode::Blank, 1, "c0f360b00c170c3b"},
        {PrintMode::Current, 1, "75926ba7581bcb12"},
        {PrintMode::Solved, 1, "d1a3e76fc8f47a15"},
        {PrintMode::Blank, 300 * TwipsPerPixel / 1440, "ea05c8b7741f1b22"},
        {PrintMode::Current, 300 * TwipsPerPixel / 1440, "2559e5f9337710a3"},
        {PrintMode::Solved, 300 * TwipsPerPixel / 1440, "da55f134fbb7b3dd"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(k.mode) << " at " << k.pixelsPerUnit);
        bool inkOnly = false;
        EXPECT_EQ(fontFreeHash(printPage(m, peer(f).canvas(), k.mode, k.pixelsPerUnit), m, inkOnly), k.hash);
        EXPECT_TRUE(inkOnly);
    }
}

TEST_F(PrintTest, PrintCommandsAskFirstAndAFailingPrinterPrintsNothing)
{
    Form1& f = showBoard(3, picture(5, 5, 2));
    EXPECT_FALSE(peer(f).menu().printfr->isEnabled());
    EXPECT_FALSE(peer(f).menu().pdfSolved->isEnabled());

    platform->answers = {MsgResult::Cancel};
    peer(f).menu().printf_->trigger();
    EXPECT_EQ(count(PrintQuestion), 1);
    EXPECT_TRUE(platform->printed.empty());

    platform->printPixelsPerUnit = 4; // a printer of about 400 dots per inch
    peer(f).menu().printft->trigger();
    ASSERT_EQ(platform->printed.size(), 1u);
    EXPECT_EQ(platform->printed[0].devicePixelRatio(), 4);
    EXPECT_EQ(platform->printed[0].width(), page(f, PrintMode::Current).width() * 4);

    platform->printerWorks = false;
    peer(f).menu().printf_->trigger();
    EXPECT_EQ(platform->printed.size(), 1u);
    EXPECT_EQ(count(PrintFailed), 1);
    EXPECT_TRUE(f.isEnabled());
}

TEST_F(PrintTest, APdfPageIsWrittenWholeOrNotAtAll)
{
    Form1& f = showBoard(3, picture(5, 5, 2));
    platform->fileAnswers = {dir.filePath("page")};
    peer(f).menu().pdfCurrent->trigger();
    QFile pdf(dir.filePath("page.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");

    platform->fileAnswers = {dir.filePath("no such folder/page.pdf")};
    peer(f).menu().pdfBlank->trigger();
    ASSERT_FALSE(platform->messages.empty());
    EXPECT_TRUE(platform->messages.back().text.contains("no such folder/page.pdf"));
    EXPECT_FALSE(QFile::exists(dir.filePath("no such folder")));
}

TEST_F(PrintTest, TheAboutBoxSpeaksThreeLanguagesAndNamesTheAuthorOfPuzzleOne)
{
    struct Case {
        Language language;
        int number;
        QString caption, version, author;
    } cases[] = {
        {Language::Russian, 1, "О программе Vemora", "Версия " VEMORA_VERSION,
         "Текущую головоломку придумала команда Вемора"},
        {Language::Ukrainian, 4, "Про програму Vemora", "Версия " VEMORA_VERSION,
         "Цю головоломку вигадав НЕВІДОМИЙ"},
        {Language::English, 9, "About Vemora", "Version " VEMORA_VERSION,
         "This crossword puzzle has thought up - Unknown"},
        {Language::French, 1, "", "", ""},
        {Language::German, 1, "", "", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(languageNumber(k.language));
        Form1& f = showBoard(k.number, picture(5, 5, 2), k.language);
        peer(f).menu().mh2->trigger();
        frmAbout* about = peer(*app).aboutBox();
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
    frmAbout* about = peer(*app).aboutBox();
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
