// The platform seam on the real desktop.
#pragma once

#include <QPointer>

#include "passwords/SodiumHasher.h"
#include "ui/Platform.h"

namespace vemora {

class HelpViewer;

// Where the program's files lie for an executable in `executableFolder`: beside it when the
// collection is there (the build tree, a copied folder), else in the installed data folder
// `installedData` (relative to the executable) when the collection is there, else beside it, so
// that a missing collection is reported where a player would put it.
QString findProgramFolder(const QString& executableFolder, const QString& installedData);

// Where results and other written files go: the program folder when the program runs from its
// own writable folder; the per-user folder `perUser` for an installed program, whose data folder
// is shared by every user and belongs to the installer even when it can be written.
QString chooseDataFolder(const QString& programFolder, const QString& executableFolder,
                         bool programFolderWritable, const QString& perUser);

class RealPlatform final : public Platform {
public:
    RealPlatform();
    ~RealPlatform() override;

    MsgResult MsgBox(QWidget* parent, const QString& text, MsgFlags flags, const QString& title,
                     const QString& helpFile, int context) override;
    QString openFileName(QWidget* parent, const QString& filter, const QString& folder) override;
    QString saveFileName(QWidget* parent, const QString& filter, const QString& folder,
                         const QString& fileName) override;
    const Clock& clock() const override { return clock_; }
    QSizeF screenTwips() const override;
    QSize availableScreen() const override;
    QString programFolder() const override;
    QString commandLine() const override;
    bool startProgram(const QString& commandLine) override;
    bool openUrl(const QString& url) override;
    void showHelp(const QString& file, int context) override;
    SettingsStore& settings() override { return settings_; }
    bool printPage(const std::function<QImage(qreal pixelsPerUnit)>& render) override;
    QString findProgram(const QString& name) const override;
    QString dataFolder() const override;
    const PasswordHasher& passwords() const override { return hasher_; }
    void endProgram(int code) override;
    void quit() override;

private:
    SystemClock clock_;
    QSettingsStore settings_;
    SodiumHasher hasher_{SodiumHasher::Strength::Interactive};
    QPointer<HelpViewer> help_;
};

} // namespace vemora
