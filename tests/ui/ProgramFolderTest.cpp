// Where the real program looks for its collection and help, and where it writes its results:
// beside the executable in the build tree or a copied folder, in ../share/vemora once installed.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ui/RealPlatform.h"

namespace vemora::test {
namespace {

void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

TEST(ProgramFolder, BesideTheExecutableFirstThenTheInstalledDataFolder)
{
    struct Case {
        const char* name;
        bool beside;
        bool installed;
        const char* expected; // relative to the prefix
    };
    const Case cases[] = {
        {"beside only", true, false, "bin"},
        {"installed only", false, true, "share/vemora"},
        {"both: a copy beside the program wins", true, true, "bin"},
        // Reported missing where a player would put it.
        {"neither", false, false, "bin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir prefix;
        const QString bin = prefix.filePath("bin");
        QDir().mkpath(bin);
        if (c.beside)
            touch(bin + "/Vemora.dat");
        if (c.installed)
            touch(prefix.filePath("share/vemora/Vemora.dat"));
        EXPECT_EQ(findProgramFolder(bin, "../share/vemora"), prefix.filePath(c.expected));
    }
    // A folder named like the collection is not one.
    QTemporaryDir prefix;
    QDir().mkpath(prefix.filePath("bin/Vemora.dat"));
    touch(prefix.filePath("share/vemora/Vemora.dat"));
    EXPECT_EQ(findProgramFolder(prefix.filePath("bin"), "../share/vemora"), prefix.filePath("share/vemora"));
}

TEST(ProgramFolder, ResultsStayBesideAWritableProgramAndGoPerUserWhenInstalled)
{
    EXPECT_EQ(chooseDataFolder("/p/bin", "/p/bin", true, "/home/u/data"), "/p/bin");
    EXPECT_EQ(chooseDataFolder("/p/bin", "/p/bin", false, "/home/u/data"), "/home/u/data");
    // An installed collection is shared by every user, writable or not.
    EXPECT_EQ(chooseDataFolder("/p/share/vemora", "/p/bin", true, "/home/u/data"), "/home/u/data");
    EXPECT_EQ(chooseDataFolder("/p/share/vemora", "/p/bin", false, "/home/u/data"), "/home/u/data");
}

} // namespace
} // namespace vemora::test
