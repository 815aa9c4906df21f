// The shell: watermark, languages of the main window, help, the colour notice, the icon.
#include "UiFixture.h"

#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <QApplication>
#include <QDialog>

#include "board/Board.h"
#include "board/Watermark.h"
#include "ui/HelpViewer.h"
#include "ui/Icons.h"
#include "ui/Languages.h"
#include "ui/RealPlatform.h"
#include "windows/Form1.h"
#include "windows/Form1TestPeer.h"

namespace vemora::test {
namespace {

using namespace BoardGeometry;

// Compares every pixel of the canvas with `color` exactly and counts the matches. The tests use
// the count to tell whether the grey watermark was drawn.
int countPixels(Canvas& c, Color color)
{
    int n = 0;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            n += c.point(x, y) == color;
    return n;
}

// Adds nothing of its own: each test gets UiTest's temporary folder, settings store, scripted
// platform and state.
class ShellTest : public UiTest {};

TEST_F(ShellTest, WatermarkRules)
{
    // Each case is a puzzle number and a picture size, with whether the grey watermark is expected
    // on that board.
    struct Case {
        int number;
        int rows, cols;
        bool watermark;
    };
    const Case cases[] = {
        {1, 30, 30, true},   // the makers' credit
        {2, 30, 30, true},   // the magazine
        {3, 9, 19, true},    // large enough for the offer to advertisers
        {40, 20, 18, false}, // too narrow
        {41, 8, 30, false},  // too low
    };
    // Resolved once, outside both loops, and then compared pixel by pixel with the canvas.
    const Color grey = resolveColor(Colors::GrayText);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.number);
        // Every case is played in each language, since the rule for the watermark must not depend
        // on the language.
        for (Language language : EveryLanguage) {
            SCOPED_TRACE(languageNumber(language));
            // Three runs give every line three ink bands, so only the size and the number differ
            // between cases.
            Form1& f = showBoard(k.number, bandedPicture(k.rows, k.cols, 3), language);
            Canvas& c = peer(f).canvas();
            // The threshold of 50 pixels makes this ask only whether a watermark was drawn, not
            // how much of it shows.
            EXPECT_EQ(countPixels(c, grey) > 50, k.watermark);
            // The clue font is set afterwards, whatever the watermark used.
            EXPECT_EQ(c.font().family(), "ms serif");
            EXPECT_EQ(c.font().pixelSize(), pointsToPixels(10));
            EXPECT_FALSE(c.font().italic());
            EXPECT_FALSE(c.font().bold());
            EXPECT_EQ(c.foreColor(), Colors::Black);
            // Dropping the App here makes the next showBoard build a fresh one, because showBoard
            // calls makeApp only when `app` is null.
            app.reset();
        }
    }
}

TEST_F(ShellTest, WatermarkShowsOnlyThroughUntouchedCells)
{
    Form1& f = showBoard(1, bandedPicture(30, 30, 3), Language::English);
    const Color grey = resolveColor(Colors::GrayText);
    Canvas& c = peer(f).canvas();
    // Find a cell whose sample point shows the credit, paint it, and switch the language.
    int row = 0, col = 0;
    // Scans from row 1 and stops at the first cell whose sample point is grey. A row of 0 means
    // nothing is found yet, so `!row` ends both loops after the first hit.
    for (int r = 1; r <= 30 && !row; ++r)
        for (int cc = 1; cc <= 30 && !row; ++cc)
            if (c.point(sample(cc), sample(r)) == grey) {
                row = r;
                col = cc;
            }
    // Stops the test if the credit crossed no cell's sample point, since everything after needs
    // such a cell.
    ASSERT_GT(row, 0);
    // Paints the found cell black through the board at its anchor point, so the cell is no longer
    // untouched.
    peer(f).board().Full(anchor(col), anchor(row), Colors::Black);
    // The menu handler is called directly. Afterwards the painted cell must keep its black, while
    // more than 50 grey pixels still show elsewhere.
    peer(f).mnlengrus_Click();
    EXPECT_EQ(c.point(sample(col), sample(row)), Colors::Black);
    EXPECT_GT(countPixels(c, grey), 50);
}

// Spaces between prefix and digits are allowed; the prefix alone, or followed by a non-digit,
// gives 0.
TEST_F(ShellTest, PuzzleNumbers)
{
    EXPECT_EQ(puzzleNumber("tolv1"), 1);
    EXPECT_EQ(puzzleNumber("tolv 27"), 27);
    EXPECT_EQ(puzzleNumber("tolv"), 0);
    EXPECT_EQ(puzzleNumber("tolvx"), 0);
}

TEST_F(ShellTest, MainWindowRelabelsInEveryLanguage)
{
    Form1& f = showBoard(12, bandedPicture(10, 10, 2), Language::English);
    // The English title has no space before the number, while the German one below starts with a
    // space and reads "№ 12". The exact text of each language is pinned.
    EXPECT_EQ(f.windowTitle(), "Vemora №12");
    EXPECT_EQ(peer(f).menu().mundo->text(), "Undo");
    peer(f).mLengFran_Click();
    EXPECT_EQ(peer(f).menu().mld->text(), "La fenêtre à la mise en marche");
    EXPECT_EQ(peer(f).menu().printfr->text(), "Déviné");
    EXPECT_EQ(peer(f).menu().mtop->text(), "Résultats");
    // The choice is stored at once, with French as 4.
    EXPECT_EQ(setting("leng"), "4");
    // The menu points help at the language's own file, as the selection dialog does.
    EXPECT_EQ(app->applicationHelpFile, app->programFile("vemora-Fran.hlp"));
    {
        // The French help file must exist before F1 is pressed, or the key would show the
        // missing-file message instead. The braces close the QFile, so the empty file is on disk
        // first.
        QFile french(dir.filePath("vemora-Fran.hlp"));
        ASSERT_TRUE(french.open(QIODevice::WriteOnly));
    }
    // Cleared so the count below sees only the request made by F1.
    platform->helpShown.clear();
    key(f, Qt::Key_F1);
    ASSERT_EQ(platform->helpShown.size(), 1u);
    EXPECT_EQ(platform->helpShown[0].file, app->programFile("vemora-Fran.hlp"));
    peer(f).mLengGerm_Click();
    EXPECT_EQ(app->applicationHelpFile, app->programFile("vemora-Germ.hlp"));
    EXPECT_EQ(peer(f).menu().mundo->text(), "Rückgabe");
    EXPECT_EQ(peer(f).menu().mh2->text(), " Über das Programm... ");
    EXPECT_EQ(f.windowTitle(), " Vemora № 12");
    EXPECT_EQ(peer(f).buttons().c2->toolTip(), "Aufzusparen");
    peer(f).mnlengukr_Click();
    EXPECT_EQ(peer(f).buttons().F1->toolTip(), "Завантажити головоломку");
    EXPECT_EQ(app->applicationHelpFile, app->programFile("vemora-ukr.hlp"));
    EXPECT_EQ(peer(f).menu().mLengFran->text(), "Français ");
    // Outside 1 to 5 the captions stay as they are.
    m.Language = languageFromNumber(9);
    // The state is set to language 9 and the captions rebuilt directly; the Ukrainian caption of
    // mundo set before must survive.
    peer(f).LengForm1();
    EXPECT_EQ(peer(f).menu().mundo->text(), "Повернення");
}

// Checks the state a freshly shown board starts in: the disabled items, the hidden controls, the
// shortcuts, and a clock ticking every 1000 ms while the icon timer waits.
TEST_F(ShellTest, DesignStatesOfTheMenusAndControls)
{
    Form1& f = showBoard(3, bandedPicture(10, 10, 2), Language::English);
    EXPECT_FALSE(peer(f).menu().printfr->isEnabled());
    EXPECT_FALSE(peer(f).menu().mundo->isEnabled());
    EXPECT_FALSE(peer(f).menu().mnew->isEnabled());
    EXPECT_FALSE(peer(f).buttons().Back->isEnabled());
    EXPECT_FALSE(peer(f).buttons().Command1->isVisible());
    EXPECT_FALSE(peer(f).panel().paletteLabel(0)->isVisible());
    EXPECT_EQ(peer(f).menu().mL->shortcut(), QKeySequence(Qt::Key_F3));
    EXPECT_EQ(peer(f).menu().ms1->shortcut(), QKeySequence(Qt::Key_F2));
    EXPECT_EQ(peer(f).menu().mundo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_TRUE(peer(f).panel().clockTimer().isActive());
    EXPECT_EQ(peer(f).panel().clockTimer().interval(), 1000);
    EXPECT_FALSE(peer(f).iconTimer().isActive());
    EXPECT_EQ(m.CurrentColor, 0);
}

TEST_F(ShellTest, ColourPuzzleNoticeWithHelpAtContext1200)
{
    makeApp();
    m.HelpFile = app->programFile("vemora-engl.hlp").toStdString();
    // The picture holds codes 2 to 5 besides 0 and 1. Showing its window must raise exactly one
    // notice, make the first palette label visible and keep the second hidden.
    loadPicture(3, {"0203", "4450", "0101"}, Language::English);
    // loadPicture replaces the whole state with a fresh Module1, so the help file is set after it
    // for the notice to carry it.
    m.HelpFile = app->programFile("vemora-engl.hlp").toStdString();
    app->showMainWindow();
    Form1& f = *app->mainWindow();
    ASSERT_EQ(platform->messages.size(), 1u);
    const auto& msg = platform->messages[0];
    EXPECT_EQ(msg.text, "Цветная головоломка!");
    EXPECT_EQ(msg.title, "Цветная головоломка");
    EXPECT_EQ(static_cast<int>(msg.flags), 1048576 + 16384 + 64);
    EXPECT_EQ(msg.helpFile, app->programFile("vemora-engl.hlp"));
    EXPECT_EQ(msg.context, 1200);
    EXPECT_TRUE(peer(f).panel().paletteLabel(0)->isVisible());
    EXPECT_FALSE(peer(f).panel().paletteLabel(1)->isVisible());

    // The notice's Help button: a missing file is named, an existing one opens at 1200.
    platform->pressHelp = true;
    // Cleared so that both messages counted next come from the second showing.
    platform->messages.clear();
    // With pressHelp set, the scripted platform answers the notice with Help. The file does not
    // exist yet, so a second message names it and no help opens.
    app->showMainWindow();
    ASSERT_EQ(platform->messages.size(), 2u);
    EXPECT_TRUE(platform->messages[1].text.contains("vemora-engl.hlp"));
    EXPECT_TRUE(platform->helpShown.empty());
    // An empty file is enough: once it exists, the same Help press opens it at context 1200.
    QFile file(app->programFile("vemora-engl.hlp"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    app->showMainWindow();
    ASSERT_EQ(platform->helpShown.size(), 1u);
    EXPECT_EQ(platform->helpShown[0].file, app->programFile("vemora-engl.hlp"));
    EXPECT_EQ(platform->helpShown[0].context, 1200);
}

TEST_F(ShellTest, HelpOpensTheLanguageFileOrNamesTheMissingOne)
{
    Form1& f = showBoard(3, bandedPicture(10, 10, 2), Language::English);
    // Points at a file not yet written, so the first click must name it in a message and open
    // nothing.
    app->applicationHelpFile = app->programFile("vemora-engl.hlp");
    peer(f).hm1_Click();
    ASSERT_EQ(platform->messages.size(), 1u);
    EXPECT_TRUE(platform->messages[0].text.contains("vemora-engl.hlp"));
    EXPECT_TRUE(platform->helpShown.empty());

    QFile file(app->applicationHelpFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file holds an anchor named 1200, yet the menu item must open it at context 0.
    file.write("<html><body><a name=\"1200\"></a>Colour</body></html>");
    file.close();
    peer(f).hm1_Click();
    ASSERT_EQ(platform->helpShown.size(), 1u);
    EXPECT_EQ(platform->helpShown[0].file, app->applicationHelpFile);
    EXPECT_EQ(platform->helpShown[0].context, 0);
}

// Help asked for from a message box must be usable while the box is still open.
TEST_F(ShellTest, HelpFromAMessageBoxIsNotBlockedByIt)
{
    const QString file = dir.filePath("vemora-engl.hlp");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("<html><body><a name=\"1200\"></a><p>Colour puzzles</p></body></html>");
    out.close();

    // Uses the real platform rather than the scripted one, so a real HelpViewer is made and its
    // modality can be checked.
    RealPlatform desktop;
    QDialog box;
    // While an application-modal dialog is showing, help must itself become the active modal
    // widget above it, or it could not take input.
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &box);
    desktop.showHelp(file, 1200);
    QWidget* help = QApplication::activeModalWidget();
    // qobject_cast gives null unless the top modal widget is a HelpViewer.
    ASSERT_NE(qobject_cast<HelpViewer*>(help), nullptr);
    EXPECT_TRUE(help->isVisible());

    // From the menu, with no box open, help stays beside the game.
    help->hide();
    box.hide();
    // With the dialog hidden, help asked for at context 0 must come up non-modal. The test expects
    // the same viewer to be reused, and no modal widget to remain.
    desktop.showHelp(file, 0);
    EXPECT_EQ(help->windowModality(), Qt::NonModal);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    help->hide();
}

TEST_F(ShellTest, WebPageGoesThroughTheDesktopAndAFailureIsSilent)
{
    Form1& f = showBoard(3, bandedPicture(10, 10, 2), Language::English);
    // Makes the scripted platform report that opening failed; no message may follow.
    platform->programsStart = false;
    peer(f).minet_Click();
    // The address is the build's setting; a build without one hides the item and opens nothing.
    EXPECT_EQ(peer(f).menu().minet->isVisible(), !makerWebAddress().isEmpty());
    if (makerWebAddress().isEmpty()) {
        EXPECT_TRUE(platform->urls.empty());
    } else {
        ASSERT_EQ(platform->urls.size(), 1u);
        // The address opened is the menu item's own text.
        EXPECT_EQ(platform->urls[0], peer(f).menu().minet->text());
    }
    EXPECT_TRUE(platform->messages.empty());
}

TEST_F(ShellTest, IconAnimationRunsThirteenFramesAndStops)
{
    Form1& f = showBoard(3, bandedPicture(10, 10, 2), Language::English);
    peer(f).startIconAnimation();
    EXPECT_TRUE(peer(f).iconTimer().isActive());
    // FormIco is called directly; thirteen frames end the animation and stop the timer.
    for (int i = 0; i < 13; ++i)
        peer(f).FormIco();
    EXPECT_FALSE(peer(f).iconTimer().isActive());
    // Frames scroll the picture down 4 pixels a frame; frame 13 shows the next copy 3 pixels
    // above its own place.
    EXPECT_EQ(iconFrame(0), iconFrame(1));
    const QImage f2 = iconFrame(2);
    // Pixel (10, 7) of frame 2 equals pixel (10, 3) of frame 0, one step of 4 pixels down.
    EXPECT_EQ(f2.pixel(10, 3 + 4), iconFrame(0).pixel(10, 3));
    const QImage f13 = iconFrame(13);
    // Row 3 of frame 13 matches row 6 of frame 0.
    EXPECT_EQ(f13.pixel(10, 3), iconFrame(0).pixel(10, 6));
}

} // namespace
} // namespace vemora::test
