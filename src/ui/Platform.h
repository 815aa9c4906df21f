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

// A message box's buttons and options: one button set in the low four bits, with any options
// added by `|`. The values are the classic message box's, so a style reads as the same number.
enum class MsgFlags : int {
    // Button sets.
    OkOnly = 0,
    OkCancel = 1,
    AbortRetryIgnore = 2,
    // Options.
    Information = 64,
    HelpButton = 16384,
    RightToLeft = 1048576,
};

constexpr MsgFlags operator|(MsgFlags a, MsgFlags b)
{
    return static_cast<MsgFlags>(static_cast<int>(a) | static_cast<int>(b));
}
// The button set of `flags`, without its options.
constexpr MsgFlags buttonSet(MsgFlags flags)
{
    return static_cast<MsgFlags>(static_cast<int>(flags) & 0x0F);
}
// Whether `flags` carries `option`.
constexpr bool hasOption(MsgFlags flags, MsgFlags option)
{
    return (static_cast<int>(flags) & static_cast<int>(option)) != 0;
}

// The button a message box reports.
enum class MsgResult : int {
    Ok = 1,
    Cancel = 2,
    Abort = 3,
    Retry = 4,
    Ignore = 5,
};

inline const QString ProgramTitle = QStringLiteral("Vemora");

class Platform {
public:
    virtual ~Platform() = default;

    // A modal message box over `parent`, the window that asks (centred on it and kept above
    // it), with the buttons and options of `flags`. The Help button opens `helpFile` at `context`
    // and leaves the box open. Returns the button pressed.
    virtual MsgResult MsgBox(QWidget* parent, const QString& text, MsgFlags flags,
                             const QString& title = ProgramTitle, const QString& helpFile = {},
                             int context = 0) = 0;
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
