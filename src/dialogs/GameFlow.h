// The program as its dialogs see it: the shared game state, the platform, the files beside the
// program, and the moves from one window to the next. The main window lives a layer above the
// dialogs, so the moves that show or close it are left to the program (`App`).
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <filesystem>
#include <string>

#include "data/PuzzleFiles.h"
#include "results/Results.h"
#include "state/Module1.h"

namespace vemora {

class Platform;
class Form2;
class Form3;
class Form4;
class frmAbout;
class Par1;
class formnew;
class kros_run;

// Forgets a window, then closes it, so that its closing steps no longer find it loaded.
template <class W> void unloadWindow(QPointer<W>& window)
{
    if (W* w = window) {
        window = nullptr;
        w->close();
    }
}

class GameFlow : public QObject {
    Q_OBJECT
public:
    GameFlow(Platform& platform, Module1& state);
    ~GameFlow() override;

    Platform& platform() { return platform_; }
    Module1& state() { return m_; }

    // The program's first window: the language dialog, which leads to the selection dialog.
    void start();
    // True once the program has ended (for the scripted platform, which does not leave).
    bool ended() const { return ended_; }

    // Files beside the program.
    QString programFile(const QString& name) const;
    std::filesystem::path collectionPath() const;

    // The help file that F1 and the Help menu open.
    QString applicationHelpFile;
    // Opens a help file at a context; a missing file gets a message naming it, over `parent`.
    void showHelp(const QString& file, int context, QWidget* parent = nullptr);

    // Windows. Each unload runs the window's closing steps; a loaded window is not always shown.
    Form4* form4() const;
    kros_run* selection() const;
    Form2* loadingWindow() const;
    void unloadForm4();
    // Loads the selection dialog afresh (its loading steps run). Null when its loading led
    // straight to a puzzle or ended the program.
    kros_run* loadSelection();
    // Shows the loaded selection dialog; modal when reopened from the main window.
    void showSelection(bool modal);
    void unloadSelection();
    // The new-puzzle dialog, shown without waiting while the main window is hidden.
    void showNewPuzzleDialog();
    Form2* loadLoadingWindow();
    void unloadLoadingWindow();

    // The results window and the name-and-password dialog. Loading the results window disables
    // the main window and shows the current puzzle's table; null when that table was damaged (the
    // message has been shown).
    Form3* resultsWindow() const;
    Form3* loadResultsWindow();
    void unloadResultsWindow();
    void showLoginDialog();
    void unloadLoginDialog();

    // The about box, shown without waiting.
    void showAboutBox();
    void unloadAboutBox();

    // The results file; the results window's session reads and rewrites it.
    std::filesystem::path resultsPath() const;

    // The main window.
    // The main window as a widget, to enable, show and place it; null when there is none.
    virtual QWidget* mainWindowWidget() const = 0;
    void setMainWindowEnabled(bool enabled);
    // Shows the main window and brings it to the front.
    void bringMainWindowForward();
    // Closes the main window if it is open and shows a fresh one for the puzzle in the state.
    virtual void showMainWindow() = 0;
    virtual void unloadMainWindow() = 0;
    // Shows the hidden main window again, unchanged.
    virtual void reshowMainWindow() = 0;
    // A fresh main window for the new picture in the state, offering to add it to the collection.
    virtual void showAuthoringWindow() = 0;
    // True when `window` is the program's current main window.
    virtual bool isMainWindow(const QObject* window) const = 0;

    // Reading puzzles. `numberText` as the number box holds it.
    // Messages while loading speak over `parent` (the window the player is using when null).
    LoadResult openPuzzle(const std::string& numberText, QWidget* parent = nullptr);
    // A single-puzzle file; on success the main window shows it. Returns the core's result.
    LoadResult loadPuzzleFile(const QString& path, std::string* numberText, QWidget* parent = nullptr);
    // Tells the player about a failed load. A damaged or missing collection ends the program.
    void reportLoadFailure(const LoadResult& result, QWidget* parent = nullptr);

    void endProgram(int code);
    // Ends the program when none of its windows is left.
    void quitWhenNoWindows();

protected:
    // Deletes the windows still open, the main window among them, without their closing steps,
    // as when the program ends.
    void deleteWindows(QWidget* mainWindow);

private:
    // Widget tests reach the dialogs the flow holds through this peer only.
    friend class GameFlowTestPeer;

    // The window a message of the program belongs to: `asked` when given, otherwise the window
    // the player is using.
    QWidget* messageParent(QWidget* asked = nullptr) const;
    formnew* newPuzzleDialog() const;
    Par1* loginDialog() const;
    frmAbout* aboutBox() const;
    // Makes `dialog` a dialog of the main window for the desktop: kept above it and out of the
    // task bar, without the main window owning it (disabling the main window leaves it usable).
    void attachToMainWindow(QWidget* dialog);
    LoadContext loadContext(QWidget* parent = nullptr);

    Platform& platform_;
    Module1& m_;
    bool ended_ = false;
    QPointer<Form4> form4_;
    QPointer<kros_run> krosRun_;
    QPointer<Form2> form2_;
    QPointer<formnew> formnew_;
    QPointer<Form3> form3_;
    QPointer<Par1> par1_;
    QPointer<frmAbout> about_;
};

} // namespace vemora
