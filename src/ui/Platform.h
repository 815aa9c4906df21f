// The platform seam: every outside service the windows depend on, so that tests can script
// message boxes, dialogs, the clock, the screen and the settings.
#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>

#include <functional>

#include "data/Clock.h"
#include "ui/Settings.h"

class QWidget;

namespace vemora {
class PasswordHasher;
}

namespace vemora {

// Message box buttons and options, and the buttons it reports.
namespace Msg {
inline constexpr int OKOnly = 0;
inline constexpr int OKCancel = 1;
inline constexpr int AbortRetryIgnore = 2;
inline constexpr int Information = 64;
inline constexpr int HelpButton = 16384;
inline constexpr int RightToLeft = 1048576;

inline constexpr int OK = 1;
inline constexpr int Cancel = 2;
inline constexpr int Abort = 3;
inline constexpr int Retry = 4;
inline constexpr int Ignore = 5;
} // namespace Msg

inline const QString ProgramTitle = QStringLiteral("Vemora");

class Platform {
public:
    virtual ~Platform() = default;

    // A modal message box over `parent`, the window that asks (centred on it and kept above
    // it); `flags` combines the Msg values. The Help button opens `helpFile` at `context` and
    // leaves the box open. Returns the button pressed.
    virtual int MsgBox(QWidget* parent, const QString& text, int flags, const QString& title = ProgramTitle,
                       const QString& helpFile = {}, int context = 0) = 0;
    // The chosen path, or empty when the player cancels. `filter` is "Description|*.ext|...".
    virtual QString openFileName(QWidget* parent, const QString& filter, const QString& folder) = 0;
    virtual QString saveFileName(QWidget* parent, const QString& filter, const QString& folder,
                                 const QString& fileName) = 0;

    virtual const Clock& clock() const = 0;
    // The screen's size in twips.
    virtual QSizeF screenTwips() const = 0;
    // The part of the screen that windows may take (without panels and docks), in logical pixels.
    virtual QSize availableScreen() const = 0;
    // The folder of the program, where the collection and the help files lie.
    virtual QString programFolder() const = 0;
    // The whole argument text of the command line.
    virtual QString commandLine() const = 0;
    // Starts a program by command line; false when it cannot be started.
    virtual bool startProgram(const QString& commandLine) = 0;
    // Opens a web address with the desktop's handler; false when it cannot.
    virtual bool openUrl(const QString& url) = 0;
    // Shows an existing help file at a context number (0: its beginning).
    virtual void showHelp(const QString& file, int context) = 0;
    virtual SettingsStore& settings() = 0;
    // Prints one page on the default printer at the size it shows on screen. `render` draws the
    // page at the printer's resolution, given in device pixels per page unit. False, with nothing
    // printed, when there is no default printer or the printer fails.
    virtual bool printPage(const std::function<QImage(qreal pixelsPerUnit)>& render) = 0;
    // The full path of a program found on the search path; empty when there is none.
    virtual QString findProgram(const QString& name) const = 0;
    // The folder of the results file, where the file dialogs start too: the program's folder when
    // it can be written, otherwise (and for an installed program) the per-user data folder, so an
    // installed copy still keeps results and saves.
    virtual QString dataFolder() const = 0;
    // How the passwords of the results tables are hashed.
    virtual const PasswordHasher& passwords() const = 0;

    // Ends the program at once, without any window's closing steps.
    virtual void endProgram(int code) = 0;
    // Ends the program normally: no window of it is left.
    virtual void quit() = 0;

    // What the Help button of a message box does with its file and context. The program sets
    // it to its own help, which names a file that is missing.
    std::function<void(const QString& file, int context)> onHelpButton;
};

} // namespace vemora
