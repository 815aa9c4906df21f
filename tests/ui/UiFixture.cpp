// A headless game for widget tests.
#include "UiFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QMouseEvent>
#include <QTest>

#include <cstdio>

#include "board/Board.h"
#include "board/BoardWidget.h"
#include "data/Cipher.h"
#include "data/Messages.h"
#include "ui/Toolkit.h"
#include "windows/Form1.h"
#include "windows/Form1TestPeer.h"

namespace vemora::test {

namespace {
// The offscreen platform warns about window features it has no use for; keep the output to
// what the tests say.
void quietHandler(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    // Drops the offscreen plugin's "does not support" warnings and all debug output; everything
    // else goes to stderr.
    if (text.startsWith("This plugin does not support"))
        return;
    if (type != QtDebugMsg)
        fprintf(stderr, "%s\n", qPrintable(text));
}

// One application for the whole test program, on the offscreen platform.
class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // A platform already set in the environment is kept; only an empty one becomes offscreen.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // Static because QApplication keeps references to argc and argv for its whole life.
        static int argc = 1;
        static char name[] = "vemora_ui_tests";
        static char* argv[] = {name, nullptr};
        qInstallMessageHandler(quietHandler);
        app_ = std::make_unique<QApplication>(argc, argv);
        // Closing a main window in one test must not quit the application the later tests share.
        // The tests read quitRequested from the platform instead.
        QApplication::setQuitOnLastWindowClosed(false);
        installFontSubstitutes();
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QApplication> app_;
};
// Registered at namespace scope, so gtest runs SetUp before the first test and TearDown after the
// last, and owns the object.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

void writeBytes(const QString& path, const std::string& text)
{
    QFile f(path);
    // An ASSERT in a void helper returns only from the helper. The calling test goes on with the
    // failure recorded.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.data(), qint64(text.size()));
}
} // namespace

// Each picture gets a header with its 1-based number, then its rows passed through Cod. Every line
// ends in CRLF, and a final tolvend line closes the file.
void writeCollection(const QString& path, const std::vector<Picture>& pictures)
{
    std::string text;
    for (size_t i = 0; i < pictures.size(); ++i) {
        text += "tolv" + std::to_string(i + 1) + "\r\n";
        for (const std::string& row : pictures[i])
            text += Cod(row) + "\r\n";
    }
    text += "tolvend\r\n";
    writeBytes(path, text);
}

void writePuzzleFile(const QString& path, int number, const Picture& board)
{
    // Same layout as a collection, with a single header carrying the given number.
    std::string text = "tolv" + std::to_string(number) + "\r\n";
    for (const std::string& row : board)
        text += Cod(row) + "\r\n";
    text += "tolvend\r\n";
    writeBytes(path, text);
}

Picture bandedPicture(int rows, int cols, int runs)
{
    Picture p(size_t(rows), std::string(size_t(cols), '1'));
    // 2 * runs bands across the line; a cell is ink when its row band and column band differ in
    // parity, so every line meets `runs` ink bands.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // With 10 rows and 2 runs, br = r * 4 / 10 gives bands 0,0,0,1,1,2,2,2,3,3. A row in
            // band 0 is ink where bc is 1 or 3, which makes two runs.
            const int br = r * 2 * runs / rows;
            const int bc = c * 2 * runs / cols;
            if ((br + bc) % 2 == 1)
                p[size_t(r)][size_t(c)] = '0';
        }
    return p;
}

QPoint cellPoint(int row, int col)
{
    // Offset 7 pixels right and down from the cell's top-left corner.
    return {BoardGeometry::left(col) + 7, BoardGeometry::top(row) + 7};
}

void clickOn(Form1& f, QWidget* w, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at)
{
    // A null point means the middle, so a click at the widget's own (0, 0) cannot be asked for.
    if (at.isNull())
        at = w->rect().center();
    // Mapped into the main window and sent to its window handle, so hit-testing picks the widget
    // under the point, as it would for a real click.
    QTest::mouseClick(f.windowHandle(), button, modifiers, w->mapTo(&f, at));
}

void click(Form1& f, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    clickOn(f, peer(f).boardWidget(), button, modifiers, at);
}

void hover(Form1& f, QWidget* w, QPoint at)
{
    if (at.isNull())
        at = w->rect().center();
    QTest::mouseMove(f.windowHandle(), w->mapTo(&f, at));
}

void pressAt(Form1& f, QPointF at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    QWidget* w = peer(f).boardWidget();
    // Sent straight to the board widget, so the fractional position arrives unrounded. The press
    // carries the button as held; the release carries none.
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), button, button, modifiers);
    QCoreApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), button, Qt::NoButton, modifiers);
    QCoreApplication::sendEvent(w, &release);
}

void key(Form1& f, Qt::Key k, Qt::KeyboardModifiers modifiers)
{
    // Menu shortcuts answer only in the active window, as on a desktop.
    if (!f.isActiveWindow()) {
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
    }
    QTest::keyClick(&f, k, modifiers);
}

Picture boardRows(const Module1& m)
{
    Picture rows;
    // Rows and columns start at 1, and each cell code is added to '0', so codes 0 to 9 become
    // digits.
    for (int r = 1; r <= m.Board.rows(); ++r) {
        std::string row;
        for (int c = 1; c <= m.Board.cols(); ++c)
            row += char('0' + m.Board(r, c));
        rows.push_back(row);
    }
    return rows;
}

void UiTest::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    store = std::make_unique<QSettingsStore>(dir.filePath("settings.ini"));
    platform = std::make_unique<ScriptedPlatform>(*store);
    platform->folder = dir.path();
}

void UiTest::TearDown()
{
    // The App goes first, so the deletions its windows post run before the next test.
    app.reset();
    processEvents();
}

void UiTest::setCollection(const std::vector<Picture>& pictures)
{
    writeCollection(dir.filePath("Vemora.dat"), pictures);
}

App& UiTest::makeApp()
{
    // Replaces any previous App, destroying it.
    app = std::make_unique<App>(*platform, m);
    return *app;
}

void UiTest::loadPicture(int number, const Picture& picture, Language language)
{
    // Resets the whole state first. Both clue maxima are set to 1 before DimData runs.
    m = Module1{};
    m.Language = language;
    m.PuzzleId = "tolv" + std::to_string(number);
    m.RowCount = int16_t(picture.size());
    m.ColCount = int16_t(picture.front().size());
    m.Solution.reset(m.RowCount, m.ColCount, Cell::Untouched);
    for (int r = 1; r <= m.RowCount; ++r)
        for (int c = 1; c <= m.ColCount; ++c)
            m.Solution(r, c) = uint8_t(picture[size_t(r - 1)][size_t(c - 1)] - '0');
    m.MaxRowClues = 1;
    m.MaxColClues = 1;
    // Any message DimData raises is shown through the scripted platform, in the state's language.
    DimData(m, [this](const Message& said) {
        platform->MsgBox(nullptr, QString::fromStdString(messageText(said, m.Language)), MsgFlags::OkOnly, {},
                         {}, 0);
    });
    // The playing board starts all untouched, the size of the solution.
    m.Board.reset(m.RowCount, m.ColCount, Cell::Untouched);
}

Form1& UiTest::showBoard(int number, const Picture& picture, Language language)
{
    loadPicture(number, picture, language);
    if (!app)
        makeApp();
    app->showMainWindow();
    return *app->mainWindow();
}

void UiTest::processEvents()
{
    // Several passes let events posted while handling events run too. Deferred deletions are then
    // sent explicitly, because processEvents does not run them outside an event loop.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace vemora::test
