// The main window: the board of the current puzzle with its menus, buttons and clock.
// A fresh window is made for every puzzle. What happens on the board itself is the board
// panel's; the window keeps the menus, the commands and its own lifecycle.
#pragma once

#include <QIcon>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "board/BoardPanel.h"
#include "board/BoardWidget.h"
#include "dialogs/RandomDialog.h"
#include "print/printfor.h"

class QAction;
class QMenu;
class QPushButton;
class QToolButton;

namespace vemora {

class App;
class BoardWidget;

// The menus of the main window, by the names their commands' handlers carry.
struct Form1Menu {
    QMenu* mf = nullptr;        // File
    QAction* mL = nullptr;      // File › Load
    QAction* mrandom = nullptr; // File › Random puzzle
    QAction* ms1 = nullptr;     // File › Save
    QAction* ms2 = nullptr;     // File › Save as
    QMenu* print1 = nullptr;    // File › Print
    QAction* printf_ = nullptr; // Print › blank puzzle (the item "printf"; the name is C's)
    QAction* printft = nullptr; // Print › with the current marks
    QAction* printfr = nullptr; // Print › solved; enabled once the board is solved
    QMenu* pdf = nullptr;       // Print › Save page as PDF, with the same three pages
    QAction* pdfBlank = nullptr;
    QAction* pdfCurrent = nullptr;
    QAction* pdfSolved = nullptr; // enabled with printfr
    QAction* mq = nullptr;        // File › Quit
    QMenu* mser = nullptr;        // Option
    QAction* mundo = nullptr;     // Option › Undo
    QAction* mredo = nullptr;     // Option › Redo, with the aid that undoes every move
    QAction* mhint = nullptr;     // Option › Hint (F4)
    QMenu* sss = nullptr;         // Option › Coordinates
    QAction* mxya = nullptr;      // Coordinates › absolute readout
    QAction* mxyo = nullptr;      // Coordinates › relative readout
    QAction* mtop = nullptr;      // Option › Top 10
    QMenu* mnleng = nullptr;      // Option › Language
    QAction* mnlengrus = nullptr;
    QAction* mnlengukr = nullptr;
    QAction* mnlengengl = nullptr;
    QAction* mLengFran = nullptr;
    QAction* mLengGerm = nullptr;
    QAction* mld = nullptr; // Language › the language dialog at start
    QMenu* aids = nullptr;  // Option › Play aids
    QAction* aidUndoAll = nullptr;
    QAction* aidMistakes = nullptr;
    QAction* aidFinished = nullptr;
    QAction* mnew = nullptr; // Option › Create new (authoring), unlocked on the clock
    QMenu* zoom = nullptr;   // Option › Zoom: the steps, then fit to screen
    std::array<QAction*, 8> zoomSteps{};
    QAction* zoomFit = nullptr;
    QMenu* mh = nullptr;      // Help
    QAction* hm1 = nullptr;   // Help › Help
    QAction* mh2 = nullptr;   // Help › About
    QAction* minet = nullptr; // Help › the maker's web page
};

// The window's own buttons on the board.
struct Form1Buttons {
    QToolButton* F1 = nullptr;       // open a puzzle
    QToolButton* c2 = nullptr;       // save
    QToolButton* Back = nullptr;     // undo the last line operation
    QToolButton* redo = nullptr;     // with the aid that undoes every move: do the next again
    QPushButton* Command1 = nullptr; // authoring: the marks become the picture
};

class Form1 : public QMainWindow {
    Q_OBJECT
public:
    explicit Form1(App& app);
    ~Form1() override;

    // The load steps: controls, palette, clock base, the first drawing, the colour notice.
    void Form_Load();
    // A window loaded for a new picture also offers adding it to the collection when saving.
    void enterAuthoring();

private:
    // Widget tests and benchmarks reach the window's insides through this peer only.
    friend class Form1TestPeer;

    // Sizes the window for the puzzle and repaints it without clues.
    void size();
    // The first drawing: size, grid, marks, every clue cell and both rulers, with the
    // loading window's bar.
    void DrawClues();
    // Captions in the current language, then the grid area, the marks and the grid again.
    void LengForm1();
    // The grid-area repaint with the watermark.
    void Rek();

    BoardPanel& panel() { return *panel_; }
    Board& board() { return panel_->board(); }
    MarkingRecord marking() const { return panel_->markingRecord(); }
    Canvas& canvas() { return panel_->canvas(); }
    BoardWidget* boardWidget() const { return panel_->widget(); }
    // The board's size in units (ScaleWidth, ScaleHeight).
    int ScaleWidth() const;
    int ScaleHeight() const;

    const Form1Menu& menu() const { return menu_; }
    const Form1Buttons& buttons() const { return buttons_; }
    const QTimer& iconTimer() const { return Tim1; }
    // The file that Save writes; empty until the puzzle is saved or after Save as is cancelled.
    const QString& savePath() const { return SavePath; }
    const QString& saveFilter() const { return CD1Filter; }
    // True once the window is closing: long drawing loops stop.
    bool closing() const { return FlagExit; }

    // Menu and button commands.
    void ml_Click();
    void F1_Click() { ml_Click(); }
    void mq_Click();
    void hm1_Click();
    void minet_Click();
    void mnlengrus_Click() { chooseLanguage(Language::Russian); }
    void mnlengukr_Click() { chooseLanguage(Language::Ukrainian); }
    void mnlengengl_Click() { chooseLanguage(Language::English); }
    void mLengFran_Click() { chooseLanguage(Language::French); }
    void mLengGerm_Click() { chooseLanguage(Language::German); }
    void mld_Click();
    // Printing on the default printer after a confirmation: blank, with the marks, solved.
    void printf_Click() { printCommand(PrintMode::Blank); }
    void printft_Click() { printCommand(PrintMode::Current); }
    void printfr_Click() { printCommand(PrintMode::Solved); }
    // The same page into a PDF file the player names.
    void savePdf(PrintMode PrintMode);
    // The about box, in Russian, Ukrainian and English; French and German have none.
    void mh2_Click();
    // The board's zoom in percent (0: fit to the screen), kept in the settings; the window follows.
    void setZoom(int percent);
    // One step in (+1) or out (-1).
    void zoomStep(int direction);
    // Starts one run of the window-icon animation.
    void startIconAnimation();
    void FormIco();
    // The recording of a solved puzzle's time: a time that enters the puzzle's table opens the
    // name-and-password dialog, any other is congratulated with the time.
    void TOP1();
    // Fills the results window's table with the table of puzzle NUM.
    void LoadTop2(int NUM);
    // Shows the results window, loading it first when it is not loaded.
    void mtop_Click();
    // File › Random puzzle: its dialog, then a fresh window on the puzzle made from the choice.
    void mrandom_Click();
    RandomDialog* randomDialog() const { return randomDialog_; }
    // Makes the puzzle of `choice` and shows it in place of this window; a choice that gives no
    // puzzle is told and changes nothing.
    void playRandom(const solver::GeneratorOptions& choice);
    // A hint: outlines what it points at and explains it beside the window, while the board
    // stays free to mark. A timed puzzle's first hint asks first, for the puzzle then no longer
    // counts for the results.
    void mhint_Click();
    // How long a hint's outline and words stay.
    static constexpr int HintShowMs = 12000;
    // Takes back the last line operation.
    void Undo();
    void Back_Click() { Undo(); }
    void mundo_Click() { Undo(); }
    void mredo_Click();

    // Saving (the toolbar button, F2, Save as).
    void C2_Click();
    void ms1_Click() { C2_Click(); }
    void ms2_Click();
    // Authoring: the marks become the picture, and the window is laid out for it again.
    void Command1_Click();
    // Opens the new-puzzle dialog in place of this window.
    void mnew_Click();

    // Form_QueryUnload: stores the settings of a closing and stops the drawing loops.
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The pointer over the two picture buttons hides the readouts.
    bool eventFilter(QObject* watched, QEvent* event) override;

    struct MenuEntry;
    static const std::vector<MenuEntry>& menuEntries();
    static QString builtCaption(const MenuEntry& entry);
    // The menus from their list, connected, in the captions they are built with.
    void buildMenus();
    void buildControls();
    void connectBoard();
    // A solved board: printing it solved becomes possible and the time is recorded.
    void onSolved();
    // A press on the solved board offers another puzzle.
    void offerAnotherPuzzle();
    // Saves to SavePath, asking for one when it is empty. A failed write tells the player and
    // puts back `before`.
    void save(QString before);
    void chooseLanguage(Language language);
    // The play aids as their menu items stand: stored when the player changes them, then given to
    // the board, with undo and redo enabled as the aid has them.
    void aidsChanged();
    // Each aid's menu item with its settings key.
    std::array<std::pair<QAction*, QString>, 3> aidItems() const;
    void applyAids();
    void showUndoState();
    bool backWithoutAid_ = false; // the back button's state by the one-level undo's rules
    bool mundoWithoutAid_ = false;
    // Every clue cell and both rulers; `eachLine` is told of each line before it is drawn.
    void drawClueCells(const std::function<void(bool rows, int index, int count)>& eachLine);
    // The whole board drawn again after the zoom changed: grid area, marks, clues and their
    // done looks, rulers.
    void redrawBoard();
    // The zoom the player chose (0: fit to screen); the largest step not above `atMost` at which
    // the window fits the screen, never below the smallest step; the zoom a board opens at.
    int chosenZoom() const;
    int largestFittingZoom(int boardWidth, int boardHeight, int atMost) const;
    int openingZoom(int boardWidth, int boardHeight) const;
    void checkZoomItem();
    // Lets the desktop show the window before anything hides it again.
    void waitUntilShown();
    void printCommand(PrintMode PrintMode);
    // Enables printing the solved picture, on paper and as a PDF.
    void enableSolvedPrinting(bool on);
    // Unit of the clock label's size and the space the board needs, in units.
    QSize boardNeed() const;

    App& app_;
    std::unique_ptr<BoardPanel> panel_;
    Form1Menu menu_;
    Form1Buttons buttons_;
    QTimer Tim1;               // the window-icon animation's frames
    std::array<QIcon, 14> Im1; // the animation's frames, Im1[0] at rest
    bool FlagExit = false;     // the window is closing
    QString SavePath;          // the file Save writes
    QString CD1Filter;         // the save dialog's file types
    QString CD1InitDir;        // the save dialog's first folder
    int iconCounter_ = 0;
    bool drawing_ = false;
    bool deleteAfterDrawing_ = false;
    QPointer<RandomDialog> randomDialog_;
};

} // namespace vemora
