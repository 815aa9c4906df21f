// The program as its dialogs see it.
#include "dialogs/GameFlow.h"

// own
#include "data/Messages.h"
#include "dialogs/Form2.h"
#include "dialogs/Form3.h"
#include "dialogs/Form4.h"
#include "dialogs/Par1.h"
#include "dialogs/formnew.h"
#include "dialogs/frmAbout.h"
#include "dialogs/kros_run.h"
#include "ui/HelpViewer.h"
#include "ui/Languages.h"
#include "ui/Platform.h"
#include "ui/Toolkit.h"

// Qt
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QWindow>

namespace vemora {

GameFlow::GameFlow(Platform& platform, Module1& state) : platform_(platform), m_(state)
{
    // A message box's Help button opens help as F1 does, so a missing file is named too.
    platform_.onHelpButton = [this](const QString& file, int context) { showHelp(file, context); };
}

GameFlow::~GameFlow()
{
    platform_.onHelpButton = nullptr;
}

void GameFlow::deleteWindows(QWidget* mainWindow)
{
    // Entries whose window is already deleted read as null through QPointer and are skipped.
    for (QWidget* w : std::initializer_list<QWidget*>{about_, par1_, form3_, formnew_, form2_, mainWindow,
                                                      krosRun_, form4_})
        if (w) {
            w->setAttribute(Qt::WA_DeleteOnClose, false);
            delete w;
        }
}

Form4* GameFlow::form4() const
{
    return form4_;
}
kros_run* GameFlow::selection() const
{
    return krosRun_;
}
Form2* GameFlow::loadingWindow() const
{
    return form2_;
}

void GameFlow::start()
{
    // Form_Load may hand over to the selection dialog at once, in which case the language dialog
    // is never shown.
    form4_ = new Form4(*this);
    form4_->Form_Load();
}

QString GameFlow::programFile(const QString& name) const
{
    QString folder = platform_.programFolder();
    // A separator is added only when the folder lacks one: "C:\Game" gives "C:\Game/name", while
    // "C:\Game\" is used as it is.
    if (!folder.endsWith('/') && !folder.endsWith('\\'))
        folder += '/';
    return folder + name;
}

std::filesystem::path GameFlow::collectionPath() const
{
    // Going through UTF-16 keeps non-ASCII folder names intact in the path.
    return std::filesystem::path(programFile(CollectionFileName).toStdU16String());
}

QWidget* GameFlow::messageParent(QWidget* asked) const
{
    if (asked)
        return asked;
    // The active window speaks unless it is a help viewer, so messages do not land over help;
    // otherwise the first visible of selection, main and language window is used.
    QWidget* active = QApplication::activeWindow();
    if (active && !qobject_cast<HelpViewer*>(active))
        return active;
    for (QWidget* w : std::initializer_list<QWidget*>{krosRun_, mainWindowWidget(), form4_})
        if (w && w->isVisible())
            return w;
    return nullptr;
}

void GameFlow::showHelp(const QString& file, int context, QWidget* parent)
{
    QWidget* speaker = messageParent(parent);
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        // With no file name given, the message names the menu help file for the current language
        // instead.
        const QString name = file.isEmpty() ? programFile(menuHelpFile(m_.Language)) : file;
        platform_.MsgBox(speaker, missingHelpText(m_.Language, name), MsgFlags::OkOnly);
        return;
    }
    platform_.showHelp(file, context);
}

void GameFlow::unloadForm4()
{
    unloadWindow(form4_);
}

kros_run* GameFlow::loadSelection()
{
    // Any earlier selection dialog is closed first, so at most one exists.
    unloadSelection();
    auto* d = new kros_run(*this);
    // The pointer is set before loading, and the result below is read from it rather than from d:
    // if loading unloaded the dialog, the pointer is null and so is the result.
    krosRun_ = d;
    // Loading can end the program through a failure report, which sets ended_.
    if (!d->Form_Load() || ended_)
        return nullptr;
    return krosRun_;
}

void GameFlow::showSelection(bool modal)
{
    kros_run* d = krosRun_;
    if (!d)
        return;
    // Non-modal, as on the way from the language dialog, the selection dialog stays a free
    // top-level window.
    if (modal) {
        attachToMainWindow(d);
        d->setWindowModality(Qt::ApplicationModal);
    }
    d->show();
    d->raise();
    d->activateWindow();
}

void GameFlow::unloadSelection()
{
    unloadWindow(krosRun_);
}

formnew* GameFlow::newPuzzleDialog() const
{
    return formnew_;
}

void GameFlow::showNewPuzzleDialog()
{
    // Created once and reused; after the dialog is deleted the QPointer reads null and a fresh one
    // is made.
    if (!formnew_)
        formnew_ = new formnew(*this);
    formnew_->show();
    formnew_->raise();
    formnew_->activateWindow();
}

Form2* GameFlow::loadLoadingWindow()
{
    unloadLoadingWindow();
    form2_ = new Form2(*this);
    form2_->Form_Load();
    return form2_;
}

void GameFlow::unloadLoadingWindow()
{
    unloadWindow(form2_);
}

LoadContext GameFlow::loadContext(QWidget* parent)
{
    // The speaker is chosen once, when the context is built, and every message during that load
    // uses it.
    QWidget* speaker = messageParent(parent);
    LoadContext ctx;
    ctx.collection = collectionPath();
    ctx.clock = &platform_.clock();
    ctx.screen.measure = [this] {
        const QSizeF s = platform_.screenTwips();
        return ScreenTwips{s.width(), s.height()};
    };
    // Retry and Ignore map across; any other answer, including Abort, stops the load.
    ctx.screen.ask = [this, speaker](const Message& message) {
        switch (platform_.MsgBox(speaker, fromUtf8(messageText(message, m_.Language)),
                                 MsgFlags::AbortRetryIgnore)) {
        case MsgResult::Retry:
            return ScreenAnswer::Retry;
        case MsgResult::Ignore:
            return ScreenAnswer::Ignore;
        default:
            return ScreenAnswer::Abort;
        }
    };
    ctx.report = [this, speaker](const Message& message) {
        platform_.MsgBox(speaker, fromUtf8(messageText(message, m_.Language)), MsgFlags::OkOnly);
    };
    return ctx;
}

LoadResult GameFlow::openPuzzle(const std::string& numberText, QWidget* parent)
{
    LoadResult r = OpenData(m_, numberText, loadContext(parent));
    // The failure is reported here and the result is still returned, so callers only decide what
    // to do next.
    if (!r.ok())
        reportLoadFailure(r, parent);
    return r;
}

LoadResult GameFlow::loadPuzzleFile(const QString& path, std::string* numberText, QWidget* parent)
{
    LoadResult r =
        LoadFileSub(m_, std::filesystem::path(path.toStdU16String()), loadContext(parent), numberText);
    if (!r.ok()) {
        reportLoadFailure(r, parent);
        return r;
    }
    // The main window is shown only after a successful load.
    showMainWindow();
    return r;
}

void GameFlow::reportLoadFailure(const LoadResult& result, QWidget* parent)
{
    QWidget* speaker = messageParent(parent);
    switch (result.status) {
    // A finished load needs no message; an abort was already answered by the player in a message
    // box.
    case LoadStatus::Loaded:
    case LoadStatus::Aborted:
        return;
    case LoadStatus::Damaged:
        platform_.MsgBox(speaker, fromUtf8(messageText({MessageId::DamagedCollection}, m_.Language)),
                         MsgFlags::OkOnly);
        endProgram(1);
        return;
    case LoadStatus::Missing:
        // A missing puzzle with the collection file absent ends the program; with the file present
        // it is told as an unreadable puzzle.
        if (!std::filesystem::is_regular_file(collectionPath())) {
            platform_.MsgBox(speaker,
                             fromUtf8(messageText({MessageId::CollectionMissing,
                                                   {programFile(CollectionFileName).toStdString()}},
                                                  m_.Language)),
                             MsgFlags::OkOnly);
            endProgram(1);
            return;
        }
        [[fallthrough]];
    case LoadStatus::BadPuzzleFile:
        platform_.MsgBox(
            speaker,
            fromUtf8(messageText(result.message.empty() ? Message(MessageId::PuzzleFileUnreadable)
                                                        : result.message,
                                 m_.Language)),
            MsgFlags::OkOnly);
        return;
    }
}

Form3* GameFlow::resultsWindow() const
{
    return form3_;
}

Form3* GameFlow::loadResultsWindow()
{
    unloadResultsWindow();
    auto* f = new Form3(*this);
    form3_ = f;
    // The window is attached before its loading steps run, so any message they show already sits
    // above the main window.
    attachToMainWindow(f);
    if (!f->Form_Load())
        return nullptr;
    return form3_;
}

void GameFlow::unloadResultsWindow()
{
    unloadWindow(form3_);
}

Par1* GameFlow::loginDialog() const
{
    return par1_;
}

void GameFlow::showLoginDialog()
{
    if (!par1_) {
        par1_ = new Par1(*this);
        attachToMainWindow(par1_);
    }
    par1_->show();
    par1_->raise();
    par1_->activateWindow();
}

void GameFlow::unloadLoginDialog()
{
    if (Par1* p = par1_) {
        // The pointer is cleared before unloading, so the dialog's closing steps no longer find it
        // loaded.
        par1_ = nullptr;
        p->unload();
    }
}

frmAbout* GameFlow::aboutBox() const
{
    return about_;
}

void GameFlow::showAboutBox()
{
    if (!about_) {
        about_ = new frmAbout(*this);
        attachToMainWindow(about_);
        // The loading steps run only when the box is created; later calls just bring it forward
        // again.
        about_->Form_Load();
    }
    about_->show();
    about_->raise();
    about_->activateWindow();
}

void GameFlow::unloadAboutBox()
{
    unloadWindow(about_);
}

std::filesystem::path GameFlow::resultsPath() const
{
    QString folder = platform_.dataFolder();
    // Same separator rule as programFile, but in the data folder.
    if (!folder.endsWith('/') && !folder.endsWith('\\'))
        folder += '/';
    return std::filesystem::path((folder + ResultsFileName).toStdU16String());
}

void GameFlow::setMainWindowEnabled(bool enabled)
{
    if (QWidget* w = mainWindowWidget())
        w->setEnabled(enabled);
}

void GameFlow::attachToMainWindow(QWidget* dialog)
{
    QWidget* main = mainWindowWidget();
    if (!dialog || !main)
        return;
    // winId forces native windows to exist; without it a widget not yet shown has no windowHandle
    // and the attachment would be skipped.
    dialog->winId();
    main->winId();
    if (dialog->windowHandle() && main->windowHandle())
        dialog->windowHandle()->setTransientParent(main->windowHandle());
}

void GameFlow::bringMainWindowForward()
{
    if (QWidget* w = mainWindowWidget()) {
        w->show();
        w->raise();
        w->activateWindow();
    }
}

void GameFlow::endProgram(int code)
{
    // Set before asking the platform to end, because a platform that does not leave returns here
    // and callers such as loadSelection check ended_.
    ended_ = true;
    platform_.endProgram(code);
}

void GameFlow::quitWhenNoWindows()
{
    // Deferred to the next pass of the event loop, so the window whose close triggered this has
    // been hidden before the check.
    QTimer::singleShot(0, this, [this] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !qobject_cast<HelpViewer*>(w) && w->windowType() != Qt::Popup &&
                w->windowType() != Qt::ToolTip)
                return;
        platform_.quit();
    });
}

} // namespace vemora
