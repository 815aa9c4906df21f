// Start-up order: language dialog, selection dialog, main window; and the settings it keeps.
#include "UiFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "data/PuzzleFiles.h"
#include "dialogs/Form4.h"
#include "dialogs/kros_run.h"
#include "windows/Form1.h"
#include "windows/Form1TestPeer.h"

namespace vemora::test {
namespace {

// Two tiny pictures; the fixture's collection is built from them.
const Picture Small{"010", "111", "010"};
const Picture Wide{"0011", "1100"};

class StartupTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // Small appears twice, so the collection holds three puzzles and the selection dialog
        // offers 1 to 3.
        setCollection({Small, Wide, Small});
    }
};

TEST_F(StartupTest, FirstRunAsksLanguageInEnglishAndStoresItOnHover)
{
    // With no stored settings, start opens the language dialog first. It is titled in English, its
    // show-next-time box is checked, and no selection dialog exists yet.
    makeApp().start();
    Form4* f4 = app->form4();
    ASSERT_NE(f4, nullptr);
    EXPECT_TRUE(f4->isVisible());
    EXPECT_EQ(f4->windowTitle(), "The language of dialogue");
    EXPECT_TRUE(f4->Check1->isChecked());
    EXPECT_EQ(app->selection(), nullptr);

    // Hovering flag 1 stores "leng" as 1 and relabels the dialog in Russian before any click.
    f4->Command1_MouseMove(1); // the Russian flag
    EXPECT_EQ(setting("leng"), "1");
    EXPECT_EQ(f4->windowTitle(), "Язык общения");
    EXPECT_EQ(f4->Check1->text(), "Показать это окно следующий раз");

    f4->Check1->setChecked(false);
    // The click stores LengDialog 0 from the unchecked box and closes the language dialog. It
    // opens the selection dialog in Russian with the Russian help file, and still no main window.
    f4->Command1_Click(1);
    EXPECT_EQ(setting("LengDialog"), "0");
    ASSERT_NE(app->selection(), nullptr);
    EXPECT_TRUE(app->selection()->isVisible());
    EXPECT_EQ(app->form4(), nullptr);
    EXPECT_EQ(app->selection()->L1->text(), "Введите номер голо- воломки, (от 1 до 3):");
    EXPECT_EQ(app->selection()->Command1->text(), "ДА");
    EXPECT_EQ(app->applicationHelpFile, app->programFile("vemora-rus.hlp"));
    EXPECT_EQ(app->mainWindow(), nullptr);
}

TEST_F(StartupTest, LanguageDialogSwitchedOffOpensSelectionInStoredLanguage)
{
    // LengDialog 0 skips the language dialog, leng 5 plays German, and number kros 2 fills both
    // the text box and the spin box.
    store->SaveSetting("LengDialog", "0");
    store->SaveSetting("leng", "5");
    store->SaveSetting("number kros", "2");
    makeApp().start();
    EXPECT_EQ(app->form4(), nullptr);
    kros_run* d = app->selection();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(m.Language, Language::German);
    EXPECT_EQ(d->Command1->text(), QString("J") + QChar(0x0410));
    EXPECT_EQ(d->me1->text(), "2");
    EXPECT_EQ(d->UD1->value(), 2);
    // The count comes from the three-puzzle collection.
    EXPECT_EQ(m.PuzzleCount, 3);

    d->Command1_Click();
    Form1* f1 = app->mainWindow();
    ASSERT_NE(f1, nullptr);
    EXPECT_TRUE(f1->isVisible());
    EXPECT_EQ(m.PuzzleId, "tolv2");
    EXPECT_EQ(f1->windowTitle(), " Vemora № 2");
    EXPECT_EQ(app->selection(), nullptr);
    // The start time is the platform clock's seconds since midnight at the moment the window
    // opens.
    EXPECT_DOUBLE_EQ(m.StartTime, platform->clockValue.secondsSinceMidnight());
    // Unchecked, matching the stored LengDialog 0.
    EXPECT_FALSE(peer(*f1).menu().mld->isChecked());
}

TEST_F(StartupTest, FileOnCommandLineOpensItWithoutTheDialogAndInTheStoredLanguage)
{
    store->SaveSetting("LengDialog", "0");
    store->SaveSetting("leng", "1");
    const QString file = dir.filePath("my game.krs");
    writePuzzleFile(file, 2, {"0999", "9911"});
    // The path contains a space and is passed quoted. Start opens the file directly in the stored
    // Russian, with no dialog and no message.
    platform->arguments = "\"" + file + "\"";
    makeApp().start();

    Form1* f1 = app->mainWindow();
    ASSERT_NE(f1, nullptr);
    EXPECT_EQ(app->selection(), nullptr);
    EXPECT_EQ(m.PuzzleId, "tolv2");
    EXPECT_EQ(m.Language, Language::Russian);
    EXPECT_EQ(f1->windowTitle(), "Vemora №2");
    EXPECT_EQ(m.Board(1, 1), Cell::Black);
    EXPECT_EQ(m.Board(2, 3), Cell::Blank);
    EXPECT_TRUE(platform->messages.empty());

    // Reopened from the main window, the dialog ignores the command line and counts afresh.
    peer(*f1).ml_Click();
    EXPECT_TRUE(m.ReloadFlag);
    kros_run* d = app->selection();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    // Reopened from the game, the dialog is modal and shows 2, the open puzzle. The count is read
    // again as 3.
    EXPECT_TRUE(d->isModal());
    EXPECT_EQ(d->me1->text(), "2");
    EXPECT_EQ(m.PuzzleCount, 3);

    // Cancel keeps the puzzle.
    d->Command2_Click();
    // Lets deferred deletion run, so selection() can read null.
    processEvents();
    EXPECT_EQ(app->selection(), nullptr);
    EXPECT_EQ(app->mainWindow(), f1);
    // With a game open, cancelling only closes the dialog and asks for no quit.
    EXPECT_FALSE(platform->quitRequested);
}

TEST_F(StartupTest, CancelAtStartEndsTheProgram)
{
    store->SaveSetting("LengDialog", "0");
    makeApp().start();
    // At start there is no main window, so cancelling asks the platform to quit.
    app->selection()->Command2_Click();
    processEvents();
    EXPECT_TRUE(platform->quitRequested);
    EXPECT_EQ(app->mainWindow(), nullptr);
}

TEST_F(StartupTest, MissingCollectionNamesTheFileAndEnds)
{
    // SetUp wrote the collection; removing it makes start fail with one message that holds the
    // full path.
    QFile::remove(dir.filePath("Vemora.dat"));
    store->SaveSetting("LengDialog", "0");
    makeApp().start();
    ASSERT_EQ(platform->messages.size(), 1u);
    EXPECT_TRUE(platform->messages[0].text.contains(dir.filePath("Vemora.dat")))
        << platform->messages[0].text.toStdString();
    EXPECT_TRUE(platform->ended);
    EXPECT_TRUE(app->ended());
}

TEST_F(StartupTest, DamagedCollectionShowsTheRussianMessageAndEnds)
{
    store->SaveSetting("LengDialog", "0");
    makeApp().start();
    // The text is kept as typed, leading zero included. Loading fails, and the fixed Russian
    // message appears in an OK-only box titled Vemora, though no language was stored.
    app->selection()->me1->setText("03"); // looks for tolv03, which no collection holds
    app->selection()->Command1_Click();
    ASSERT_EQ(platform->messages.size(), 1u);
    EXPECT_EQ(platform->messages[0].text, "  Повреждён файл 'Vemora.dat'. Загрузка головоломки невозможна. \n"
                                          "Программа будет закрыта. Восстановите файл и попробуйте ещё раз.");
    EXPECT_EQ(platform->messages[0].title, "Vemora");
    EXPECT_EQ(platform->messages[0].flags, MsgFlags::OkOnly);
    EXPECT_TRUE(platform->ended);
    EXPECT_EQ(app->mainWindow(), nullptr);
}

TEST_F(StartupTest, SettingsDefaultsAndTheWritesOfAClosing)
{
    makeApp().start();
    // Button 0 plays English.
    app->form4()->Command1_Click(0);
    kros_run* d = app->selection();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->me1->text(), "1");
    EXPECT_EQ(m.Language, Language::English);
    d->Command1_Click();
    Form1* f1 = app->mainWindow();
    ASSERT_NE(f1, nullptr);
    EXPECT_FALSE(peer(*f1).menu().mxya->isChecked());
    EXPECT_TRUE(peer(*f1).menu().mxyo->isChecked());
    EXPECT_TRUE(peer(*f1).menu().mld->isChecked());
    // Nothing about the puzzle number is written before the window closes.
    EXPECT_EQ(setting("number kros"), "<absent>");

    peer(*f1).mnlengukr_Click();
    EXPECT_EQ(setting("leng"), "2");
    EXPECT_EQ(peer(*f1).menu().mf->title(), "Файл");
    peer(*f1).menu().mxya->setChecked(true);
    // Closing writes the number, the language and both x*y flags, then asks to quit. Icon stays
    // unwritten.
    f1->close();
    processEvents();
    EXPECT_EQ(setting("number kros"), "1");
    EXPECT_EQ(setting("leng"), "2");
    EXPECT_EQ(setting("x*y Absolute"), "True");
    EXPECT_EQ(setting("x*y Relative"), "True");
    EXPECT_EQ(setting("Icon"), "<absent>");
    EXPECT_TRUE(platform->quitRequested);
}

TEST_F(StartupTest, AStoredLanguageNumberIsPlayedAndWrittenBackAsItWasRead)
{
    // Only a missing or unreadable number becomes English; any other stays, kept to its low byte.
    struct Case {
        const char* stored;
        Language played;
        const char* written;
    };
    // "300" keeps its low byte: 300 - 256 = 44. "abc" is unreadable, so it plays English and is
    // written back as 3.
    const Case cases[] = {
        {"4", Language::French, "4"},          {"9", languageFromNumber(9), "9"}, {"0", Language::None, "0"},
        {"300", languageFromNumber(44), "44"}, {"abc", Language::English, "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Each case writes its own settings and builds a fresh App, which is dropped at the end of
        // the loop.
        store->SaveSetting("LengDialog", "0");
        store->SaveSetting("leng", c.stored);
        makeApp().start();
        ASSERT_NE(app->selection(), nullptr);
        app->selection()->Command1_Click();
        Form1* f1 = app->mainWindow();
        ASSERT_NE(f1, nullptr);
        EXPECT_EQ(m.Language, c.played);
        f1->close();
        processEvents();
        EXPECT_EQ(setting("leng"), c.written);
        app.reset();
    }
}

TEST_F(StartupTest, ExitWritesNothingButLanguageChoicesAreAlreadyStored)
{
    store->SaveSetting("LengDialog", "0");
    store->SaveSetting("number kros", "3");
    makeApp().start();
    app->selection()->me1->setText("2");
    app->selection()->Command1_Click();
    Form1* f1 = app->mainWindow();
    ASSERT_NE(f1, nullptr);
    peer(*f1).mLengFran_Click();
    EXPECT_FALSE(peer(*f1).menu().mld->isChecked());
    // Triggering the item stores LengDialog 1 at once.
    peer(*f1).menu().mld->trigger();
    // Quitting this way skips the closing writes. number kros stays 3 though puzzle 2 was played,
    // and x*y Absolute is never written.
    peer(*f1).mq_Click();
    EXPECT_TRUE(platform->ended);
    EXPECT_EQ(setting("leng"), "4");
    EXPECT_EQ(setting("LengDialog"), "1");
    EXPECT_EQ(setting("number kros"), "3");
    EXPECT_EQ(setting("x*y Absolute"), "<absent>");
}

TEST(SettingsReading, TruthAndNumberTexts)
{
    struct Case {
        const char* text;
        bool truth;
        int number;
    };
    // truthOf reads "True", "true" and nonzero numbers as true, and "False" and "0" as false;
    // other text gives the default. numberOf parses only numeric text, otherwise it gives -7.
    const Case cases[] = {
        {"True", true, -7}, {"False", false, -7}, {"true", true, -7}, {"1", true, 1},
        {"-1", true, -1},   {"0", false, 0},      {"abc", true, -7},  {"", true, -7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(truthOf(c.text, true), c.truth);
        EXPECT_EQ(numberOf(c.text, -7), c.number);
    }
}

} // namespace
} // namespace vemora::test
