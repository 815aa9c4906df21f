// The main window: the board of the current puzzle with its menus, buttons and clock.
// A fresh window is made for every puzzle.
#pragma once

#include <QMainWindow>
#include <QTimer>

#include <array>
#include <memory>

#include "board/Board.h"
#include "board/Marking.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;

namespace vemora {

class App;
class BoardWidget;

class Form1 : public QMainWindow {
    Q_OBJECT
public:
    explicit Form1(App& app);
    ~Form1() override;

    // The load steps: controls, palette, clock base, the first drawing, the colour notice.
    void Form_Load();

    // Sizes the window for the puzzle and repaints it without clues.
    void size();
    // The first drawing: size, grid, marks, every clue cell and both rulers, with the
    // loading window's bar.
    void DrawClues();
    // Captions in the current language, then the grid area, the marks and the grid again.
    void LengForm1();
    // The grid-area repaint with the watermark.
    void Rek();

    Board& board() { return *board_; }
    Canvas& canvas();
    BoardWidget* boardWidget() const { return boardWidget_; }
    // The board's size in units (ScaleWidth, ScaleHeight).
    int ScaleWidth() const;
    int ScaleHeight() const;

    // Menu and button commands.
    void ml_Click();
    void F1_Click() { ml_Click(); }
    void mq_Click();
    void hm1_Click();
    void minet_Click();
    void mnlengrus_Click() { chooseLanguage(1); }
    void mnlengukr_Click() { chooseLanguage(2); }
    void mnlengengl_Click() { chooseLanguage(3); }
    void mLengFran_Click() { chooseLanguage(4); }
    void mLengGerm_Click() { chooseLanguage(5); }
    void mld_Click();
    // Starts one run of the window-icon animation.
    void startIconAnimation();
    void FormIco();

    // The board's events (board units; Button 1 left, 2 right, 4 middle; Shift 1 Shift, 2 Ctrl,
    // 4 Alt, added together).
    void Form_MouseDown(int Button, int Shift, double X, double Y);
    void Form_MouseMove(int Button, int Shift, double X, double Y);
    // KeyCode: letters are their capital's code, keypad digits 96 to 105, other keys Qt's code.
    void Form_KeyDown(int KeyCode, int Shift);
    void Lab1_MouseDown(int Button, int Shift);
    void LabCol_MouseMove(int Index);
    void LabCol_Click(int Index);
    // Closes the palette's drop-down list.
    void LabColSub();
    void F1_MouseMove();
    void c2_MouseMove();
    void mxya_Click() {} // the check mark turns itself over; the readout follows at the next move
    void mxyo_Click() {}
    void Timer1_Timer();
    // Sets FlagEnd when Board matches the picture; a solved board enables printing it and
    // hands over to the recording of the result.
    void solvedTest();
    // The recording of a solved puzzle's time. Until the results window exists it only
    // congratulates the player.
    void TOP1();
    // Takes back the last line operation.
    void Undo();
    void Back_Click() { Undo(); }
    void mundo_Click() { Undo(); }

    // Saving (the toolbar button, F2, Save as).
    void C2_Click();
    void ms1_Click() { C2_Click(); }
    void ms2_Click();
    // Authoring: the marks become the picture, and the window is laid out for it again.
    void Command1_Click();
    // Opens the new-puzzle dialog in place of this window.
    void mnew_Click();
    // A window loaded for a new picture also offers adding it to the collection when saving.
    void enterAuthoring();

    Marking& marking() { return *marking_; }

    // Menus.
    QMenu *mf = nullptr, *print1 = nullptr, *mser = nullptr, *sss = nullptr, *mnleng = nullptr, *mh = nullptr;
    QAction *mL = nullptr, *ms1 = nullptr, *ms2 = nullptr, *printf = nullptr, *printft = nullptr,
            *printfr = nullptr, *mq = nullptr;
    QAction *mundo = nullptr, *mxya = nullptr, *mxyo = nullptr, *mtop = nullptr, *mnew = nullptr;
    QAction *mnlengrus = nullptr, *mnlengukr = nullptr, *mnlengengl = nullptr, *mLengFran = nullptr,
            *mLengGerm = nullptr, *mld = nullptr;
    QAction *hm1 = nullptr, *mh2 = nullptr, *minet = nullptr;

    // Controls on the board.
    QToolButton *F1 = nullptr, *c2 = nullptr, *Back = nullptr;
    QPushButton* Command1 = nullptr;
    std::array<QLabel*, 5> LabCol{};
    QLabel *L1 = nullptr, *L2 = nullptr, *Lab1 = nullptr;
    QTimer Timer1;
    QTimer Tim1;
    std::array<QIcon, 14> Im1;

    // Form-level values.
    bool FlagEnd = false;
    bool FlagExit = false;
    long LoadTime = 0;
    QString SavePath;
    QString CD1Filter;
    QString CD1InitDir;
    // The last four keypad digits typed with Ctrl and Alt.
    QString KeyBuf;

    // The letter that, with Shift, Ctrl and Alt, shows Command1; the mouse button that, with
    // Shift, Ctrl and Alt on the clock, enables mnew.
    static constexpr int Command1Key = 'G';
    static constexpr int MnewButton = 2;

protected:
    // Form_QueryUnload: stores the settings of a closing and stops the drawing loops.
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Mouse events of the palette, the clock label and the two picture buttons.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildControls();
    void connectBoard();
    // Saves to SavePath, asking for one when it is empty. A failed write tells the player and
    // puts back `before`.
    void save(QString before);
    void chooseLanguage(int language);
    // Unit of the clock label's size and the space the board needs, in units.
    QSize boardNeed() const;

    App& app_;
    BoardWidget* boardWidget_ = nullptr;
    std::unique_ptr<Board> board_;
    std::unique_ptr<Marking> marking_;
    int iconCounter_ = 0;
    bool drawing_ = false;
    bool deleteAfterDrawing_ = false;
};

} // namespace vemora
