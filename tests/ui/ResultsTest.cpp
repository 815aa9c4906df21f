// Recording a solving time and browsing the results: the name-and-password dialog, the results
// window with its tables and the overall ranking, driven by real clicks and keys.
#include "UiFixture.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "data/Cipher.h"
#include "dialogs/Form3.h"
#include "dialogs/GameFlowTestPeer.h"
#include "dialogs/Par1.h"
#include "results/Results.h"
#include "windows/Form1.h"
#include "windows/Form1TestPeer.h"

namespace vemora::test {
namespace {

// Solved by two presses: the black cells (1, 1) and (2, 2).
const Picture Tiny{"01", "10"};
constexpr double Start = 43200; // the clock started at noon

// Each test solves or opens puzzles against a results file named Vemora.res in the fixture's
// folder `dir`. It checks what is shown and stored through the main window, the login dialog, the
// results window and the platform's recorded messages.
class ResultsTest : public UiTest {
protected:
    std::filesystem::path resultsFile() const
    {
        return std::filesystem::path(dir.filePath("Vemora.res").toStdString());
    }

    // A board of puzzle `number`, timed from noon, solved `seconds` later.
    Form1& solveAfter(double seconds, int number = 1)
    {
        // Two copies of Tiny give the collection the two puzzles that PuzzleCount claims, so the
        // results window has a second table to step to.
        setCollection({Tiny, Tiny});
        Form1& f = showBoard(number, Tiny);
        m.PuzzleCount = 2;
        // With the start at Start and the clock at Start + seconds, the measured solving time is
        // exactly `seconds`; for example 75.4 gives 75 whole seconds, shown as "1:15".
        m.StartTime = Start;
        platform->clockValue.set(Start + seconds);
        // These two presses complete the picture, and that completion starts the recording flow
        // the tests observe.
        click(f, cellPoint(1, 1));
        click(f, cellPoint(2, 2));
        return f;
    }

    // Writes a table of puzzle `number` with the entries given as name and time; every password
    // is "pw".
    void writeTable(int number, const std::vector<std::pair<std::string, std::string>>& entries)
    {
        // Slots past the given entries keep their default contents, which the results window shows
        // as dashes.
        ResultsTable t;
        for (size_t i = 0; i < entries.size(); ++i)
            t.slot[i] = {entries[i].first, platform->hasher.hash("pw"), entries[i].second};
        // The table key has the same "tolv" + number form as PuzzleId, for example "tolv1".
        ASSERT_TRUE(SaveTop(resultsFile(), t, "tolv" + std::to_string(number), platform->hasher).ok);
    }

    void typeLogin(Par1& p, const QString& name, const QString& password)
    {
        p.txtUserName->setText(name);
        p.txtPassword->setText(password);
        // The fields are filled directly and only OK is clicked, so the dialog's own checks decide
        // what happens.
        QTest::mouseClick(p.cmdOK, Qt::LeftButton);
    }

    std::string fileBytes() const
    {
        QFile file(dir.filePath("Vemora.res"));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("<none>");
    }

    bool said(const QString& text) const
    {
        for (const auto& msg : platform->messages)
            if (msg.text == text)
                return true;
        return false;
    }
};

TEST_F(ResultsTest, ASolvedTimeIsRecordedUnderANameAndShownInTheResultsWindow)
{
    Form1& f = solveAfter(75.4);
    // Solving opens the name-and-password dialog at once.
    Par1* p = peer(*app).loginDialog();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->txtPassword->echoMode(), QLineEdit::Password);
    ASSERT_NE(app->resultsWindow(), nullptr);
    EXPECT_FALSE(app->resultsWindow()->isVisible()); // loaded to compare, not shown
    // The main window stays disabled while the dialog is open.
    EXPECT_FALSE(f.isEnabled());

    // The surrounding spaces are dropped: the table shows and stores "Ann".
    typeLogin(*p, "  Ann ", "secret");
    processEvents();
    EXPECT_EQ(peer(*app).loginDialog(), nullptr);
    Form3* results = app->resultsWindow();
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(results->isVisible());
    EXPECT_EQ(results->L1[0]->text(), "Ann");
    EXPECT_EQ(results->L2[0]->text(), "1:15");
    // An unused slot shows seven em dashes in place of a time.
    EXPECT_EQ(results->L2[1]->text(), QString(7, QChar(0x2014)));
    EXPECT_FALSE(f.isEnabled()); // until the results window closes

    // Reading the file back proves the entry was saved, not only displayed.
    const TableRead stored = readTable(resultsFile(), 1);
    ASSERT_EQ(stored.status, TableStatus::Loaded);
    EXPECT_EQ(stored.table.slot[0].name, "Ann");
    EXPECT_EQ(stored.table.slot[0].time, "1:15");
    // The password is stored in hashed form and still verifies against what was typed.
    EXPECT_TRUE(platform->hasher.isHashed(stored.table.slot[0].password));
    EXPECT_TRUE(platform->hasher.verify(stored.table.slot[0].password, "secret"));

    results->close();
    processEvents();
    // Only closing the results window gives the main window back.
    EXPECT_TRUE(f.isEnabled());
}

TEST_F(ResultsTest, CancelRecordsNothingAndGivesTheMainWindowBack)
{
    Form1& f = solveAfter(30);
    Par1* p = peer(*app).loginDialog();
    ASSERT_NE(p, nullptr);
    p->txtUserName->setText("Ann");
    QTest::mouseClick(p->cmdCancel, Qt::LeftButton);
    EXPECT_FALSE(p->isVisible());
    EXPECT_FALSE(p->LoginSucceeded);
    EXPECT_TRUE(f.isEnabled());
    // Cancel leaves no results file behind at all.
    EXPECT_EQ(fileBytes(), "<none>");
    ASSERT_NE(app->resultsWindow(), nullptr);
    EXPECT_FALSE(app->resultsWindow()->isVisible());
}

TEST_F(ResultsTest, AKnownNameWithTheWrongPasswordIsRefusedAndSelectedForRetyping)
{
    writeTable(1, {{"Ann", "1:00"}});
    // This snapshot lets the test show that a refused login writes no byte.
    const std::string before = fileBytes();
    solveAfter(50);
    Par1* p = peer(*app).loginDialog();
    ASSERT_NE(p, nullptr);
    typeLogin(*p, "Ann", "guess");
    // "guess" does not verify against the stored hash of "pw", so the wrong-password message
    // appears and the dialog stays open.
    EXPECT_TRUE(said("Ошибочный пароль!"));
    EXPECT_TRUE(p->isVisible());
    // The typed password is left selected, so the next keys replace it.
    EXPECT_EQ(p->txtPassword->selectedText(), "guess");
    EXPECT_EQ(fileBytes(), before);

    // Forbidden characters are refused the same way, with their own message.
    typeLogin(*p, "A{nn", "pw");
    // A name holding a brace gets the forbidden-characters message in place of the password one.
    EXPECT_TRUE(said("Имя или пароль не должны содержать\r\nследующих символов: |  {  }."));
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(ResultsTest, ATimeThatMissesAFullTableIsCongratulatedWithTheTime)
{
    struct Case {
        double elapsed;
        const char* message; // nullptr: the dialog opens
    } cases[] = {
        {120.0, nullptr},
        {120.5, "Поздравляем! Вы разгадали головоломку за 2 мин. 0 с."},
    };
    // The table is full and its last slot holds "2:00". An elapsed 120.0 still gets in and opens
    // the dialog. 120.5 also reads "2 min 0 s", yet it misses, so the comparison uses more than
    // the shown whole seconds.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.elapsed);
        std::vector<std::pair<std::string, std::string>> full;
        for (int i = 0; i < 10; ++i)
            full.push_back({"P" + std::to_string(i), i == 9 ? "2:00" : "1:0" + std::to_string(i)});
        writeTable(1, full);
        // Messages are cleared first, so `said` sees only this round's output.
        platform->messages.clear();
        Form1& f = solveAfter(k.elapsed);
        if (k.message) {
            EXPECT_TRUE(said(k.message));
            EXPECT_EQ(peer(*app).loginDialog(), nullptr);
            EXPECT_TRUE(f.isEnabled());
        } else {
            ASSERT_NE(peer(*app).loginDialog(), nullptr);
            EXPECT_TRUE(peer(*app).loginDialog()->isVisible());
        }
        // Resetting the application and flushing events between cases lets the next case start
        // with no leftover windows.
        app.reset();
        processEvents();
    }
}

TEST_F(ResultsTest, SpinZeroShowsTheOverallRankingAndArrowsStepBetweenTables)
{
    writeTable(1, {{"Bob", "1:20"}});
    writeTable(2, {{"Xena", "1:00"}, {"Yuri", "1:30"}, {"Bob", "2:05"}});
    setCollection({Tiny, Tiny});
    Form1& f = showBoard(1, Tiny);
    m.PuzzleCount = 2;
    // The results action opens the table of the puzzle on the board, number 1.
    peer(f).menu().mtop->trigger();
    Form3* results = app->resultsWindow();
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(results->isVisible());
    EXPECT_FALSE(f.isEnabled());
    EXPECT_EQ(results->TopNum->text(), "1");
    EXPECT_EQ(results->L1[0]->text(), "Bob");

    // Down from table 1 goes to 0, the overall ranking across all tables.
    QTest::keyClick(results, Qt::Key_Down);
    EXPECT_EQ(results->TopNum->text(), "0");
    const QString names[] = {"Bob", "Xena", "Yuri"};
    // Bob's 24 points are 15 for first place in table 1 plus the third-place points in table 2.
    // Xena's 15 and Yuri's 11 mean third place is worth 9. His time "3:25" is the sum of 1:20 and
    // 2:05.
    const QString points[] = {"24", "15", "11"};
    const QString times[] = {"3:25", "1:00", "1:30"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(results->L1[size_t(i)]->text(), names[i]);
        // Points labels run backwards: rank i's points sit in L0[19 - i].
        EXPECT_EQ(results->L0[size_t(19 - i)]->text(), points[i]);
        EXPECT_EQ(results->L2[size_t(i)]->text(), times[i]);
    }
    // The fourth rank is empty and shows four em dashes.
    EXPECT_EQ(results->L0[16]->text(), QString(4, QChar(0x2014)));
    // Browsing tables leaves the puzzle on the board unchanged.
    EXPECT_EQ(m.PuzzleId, "tolv1");

    QTest::keyClick(results, Qt::Key_Down); // stays at 0
    EXPECT_EQ(results->TopNum->text(), "0");
    QTest::keyClick(results, Qt::Key_Up);
    // Up and Left both step forward: 0 goes to 1 and then to 2.
    QTest::keyClick(results, Qt::Key_Left);
    EXPECT_EQ(results->TopNum->text(), "2");
    EXPECT_EQ(results->L1[0]->text(), "Xena");
    QTest::keyClick(results, Qt::Key_Up); // stays at the last puzzle
    EXPECT_EQ(results->TopNum->text(), "2");

    results->close();
    processEvents();
    EXPECT_TRUE(f.isEnabled());
}

// Closing the results window gives the main window back enabled, but never shows it when it was
// hidden meanwhile (the new-puzzle dialog stands in its place).
TEST_F(ResultsTest, ClosingTheResultsWindowLeavesAHiddenMainWindowHidden)
{
    setCollection({Tiny, Tiny});
    Form1& f = showBoard(1, Tiny);
    peer(f).menu().mtop->trigger();
    Form3* results = app->resultsWindow();
    ASSERT_NE(results, nullptr);
    // The new-puzzle flow hides the main window while the results window is still open.
    peer(f).mnew_Click();
    processEvents();
    ASSERT_FALSE(f.isVisible());
    results->close();
    processEvents();
    EXPECT_TRUE(f.isEnabled());
    EXPECT_FALSE(f.isVisible());
}

TEST_F(ResultsTest, TheWindowSpeaksThePlayersLanguageAndEnglishHasNoPointsCaption)
{
    struct Case {
        Language language;
        QString points, names, puzzle;
    } cases[] = {
        {Language::Russian, "Очки", "Имя", "Головоломка №"},
        {Language::English, "", "Name", "Puuzle №"},
        {Language::French, "Lunettes", "Nom", "le Casse-tête №"},
        {languageFromNumber(9), "Очки", "Имя", "Головоломка №"},
    };
    for (const Case& k : cases) {
        // Number 9 names no known language, and that case expects the Russian captions.
        SCOPED_TRACE(languageNumber(k.language));
        setCollection({Tiny});
        Form1& f = showBoard(1, Tiny, k.language);
        m.PuzzleCount = 1;
        peer(f).menu().mtop->trigger();
        Form3* results = app->resultsWindow();
        ASSERT_NE(results, nullptr);
        // The points caption is the title of group box F1[1]; English leaves it empty.
        EXPECT_EQ(results->F1[1]->title(), k.points);
        EXPECT_EQ(results->F2->title(), k.names);
        EXPECT_EQ(results->Label2->text(), k.puzzle);
        EXPECT_EQ(results->L0[19]->text(), "   15   "); // an empty table shows its points
        app.reset();
        processEvents();
    }
}

TEST_F(ResultsTest, ADamagedTableIsReportedAndNothingIsRecorded)
{
    QFile file(dir.filePath("Vemora.res"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file holds one hand-made line that the application rejects as damaged, as the message
    // checked below shows.
    file.write("tolv1|" + QByteArray::fromStdString(Cod("65|tolv2")) + "\r\n");
    file.close();
    const std::string before = fileBytes();
    Form1& f = solveAfter(40);
    processEvents();
    EXPECT_TRUE(said("Испорчен файл результатов"));
    EXPECT_EQ(peer(*app).loginDialog(), nullptr);
    // A damaged file stops the flow before any results window is created.
    EXPECT_EQ(app->resultsWindow(), nullptr);
    EXPECT_TRUE(f.isEnabled());
    // The damaged file is left byte for byte as it was.
    EXPECT_EQ(fileBytes(), before);
}

} // namespace
} // namespace vemora::test
