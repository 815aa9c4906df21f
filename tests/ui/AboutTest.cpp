// The about box: closed by its button and keys, and its system-information command.
#include "UiFixture.h"

#include <QPushButton>
#include <QTest>

#include "dialogs/GameFlowTestPeer.h"
#include "dialogs/frmAbout.h"

namespace vemora::test {
namespace {

using AboutTest = UiTest;

TEST_F(AboutTest, OkEnterAndEscCloseTheBox)
{
    showBoard(1, bandedPicture(5, 5, 2));
    const struct {
        const char* how;
        std::function<void(frmAbout&)> close;
    } cases[] = {
        {"OK clicked", [](frmAbout& a) { QTest::mouseClick(a.cmdOK, Qt::LeftButton); }},
        {"Enter", [](frmAbout& a) { QTest::keyClick(&a, Qt::Key_Return); }},
        {"Esc", [](frmAbout& a) { QTest::keyClick(&a, Qt::Key_Escape); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        app->showAboutBox();
        processEvents();
        QPointer<frmAbout> about = peer(*app).aboutBox();
        ASSERT_TRUE(about);
        ASSERT_TRUE(about->isVisible());
        c.close(*about);
        processEvents();
        EXPECT_TRUE(!about || !about->isVisible());
    }
    // And it shows again after being closed.
    app->showAboutBox();
    processEvents();
    ASSERT_NE(peer(*app).aboutBox(), nullptr);
    EXPECT_TRUE(peer(*app).aboutBox()->isVisible());
}

// A program the registry names but that cannot be started ends the search with the message,
// rather than starting some other program.
TEST_F(AboutTest, SystemInformationStopsAtAProgramTheRegistryNames)
{
    platform->programs = {{"hardinfo", "/usr/bin/hardinfo"}};
    const struct {
        const char* kind;
        QString pathValue;     // "PATH" of the first key; empty: not found
        QString locationValue; // "MSINFO" of the second key; empty: not found
        bool started;
        std::vector<QString> tried;
    } cases[] = {
        {"first key names a program", "C:\\msinfo.exe", "", true, {"\"C:\\msinfo.exe\""}},
        {"second key names a folder without the program", "", "C:\\none", false, {}},
        {"no key: the desktop's program", "", "", true, {"\"/usr/bin/hardinfo\""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        platform->started.clear();
        const RegistryReader registry = [&](const QString& key, const QString& value, QString& out) {
            out = key.endsWith("MSINFO") && value == "PATH" ? c.pathValue
                  : value == "MSINFO"                       ? c.locationValue
                                                            : QString();
            return !out.isEmpty();
        };
        startSystemInformation(*platform, registry);
        EXPECT_EQ(platform->started, c.tried);
    }

    // The registry's program fails to start: the message, and no other program.
    platform->programsStart = false;
    platform->started.clear();
    const RegistryReader named = [](const QString&, const QString& value, QString& out) {
        out = value == "PATH" ? "C:\\broken.exe" : QString();
        return !out.isEmpty();
    };
    EXPECT_FALSE(startSystemInformation(*platform, named));
    EXPECT_EQ(platform->started, std::vector<QString>{"\"C:\\broken.exe\""});
}

} // namespace
} // namespace vemora::test
