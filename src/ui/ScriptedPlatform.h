// The platform seam for tests and benchmarks: records every message and request and answers
// from queues, so no dialog ever waits for a person.
#pragma once

#include <deque>
#include <map>
#include <vector>

#include "passwords/SodiumHasher.h"
#include "ui/Platform.h"

namespace vemora {

class ScriptedPlatform final : public Platform {
public:
    struct Message {
        const QWidget* parent = nullptr; // compared only, never used
        QString text;
        MsgFlags flags = MsgFlags::OkOnly;
        QString title;
        QString helpFile;
        int context = 0;
    };
    struct HelpRequest {
        QString file;
        int context = 0;
    };

    // `settings` is the store the program reads and writes; the platform does not own it.
    explicit ScriptedPlatform(SettingsStore& settings) : settings_(settings) {}

    MsgResult MsgBox(QWidget* parent, const QString& text, MsgFlags flags, const QString& title,
                     const QString& helpFile, int context) override;
    QString openFileName(QWidget*, const QString& filter, const QString& folder) override;
    QString saveFileName(QWidget*, const QString& filter, const QString& folder,
                         const QString& fileName) override;
    const Clock& clock() const override { return clockValue; }
    QSizeF screenTwips() const override;
    QSize availableScreen() const override { return available; }
    QString programFolder() const override { return folder; }
    QString commandLine() const override { return arguments; }
    bool startProgram(const QString& commandLine) override;
    bool openUrl(const QString& url) override;
    void showHelp(const QString& file, int context) override { helpShown.push_back({file, context}); }
    SettingsStore& settings() override { return settings_; }
    bool printPage(const std::function<QImage(qreal pixelsPerUnit)>& render) override;
    QString findProgram(const QString& name) const override;
    QString dataFolder() const override { return dataPath.isEmpty() ? folder : dataPath; }
    const PasswordHasher& passwords() const override { return hasher; }
    void endProgram(int code) override;
    void quit() override { quitRequested = true; }

    // Script.
    std::deque<MsgResult> answers;   // message box answers; when empty, the first button
    bool pressHelp = false;          // press the Help button of a box that has one, then answer
    std::deque<QString> fileAnswers; // file dialog answers; when empty, cancel
    std::deque<QSizeF> screens;      // one screen size per measurement; the last one stays
    FixedClock clockValue{12 * 3600.0};
    QString folder;
    QString dataPath; // the results file's folder; the program's folder when empty
    SodiumHasher hasher{SodiumHasher::Strength::Minimal}; // cheap enough for tests
    QString arguments;
    bool programsStart = true;
    bool printerWorks = true;
    QSize available{10000, 10000}; // the screen's free area for windows: any board fits
    qreal printPixelsPerUnit = 1.0;
    std::map<QString, QString> programs; // found on the search path: name to path

    // Record.
    std::vector<Message> messages;
    std::vector<QString> fileDialogFilters;
    std::vector<QString> started;
    std::vector<QString> urls;
    std::vector<HelpRequest> helpShown;
    std::vector<QImage> printed;
    bool ended = false;
    int endCode = 0;
    bool quitRequested = false;

private:
    SettingsStore& settings_;
};

} // namespace vemora
