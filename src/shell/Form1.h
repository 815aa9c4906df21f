// The main window: the board of the current puzzle with its menus, buttons and clock.
// A fresh window is made for every puzzle.
#pragma once

#include <QMainWindow>
#include <QTimer>

#include <array>
#include <memory>

#include "board/Board.h"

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

protected:
    // Form_QueryUnload: stores the settings of a closing and stops the drawing loops.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildControls();
    void chooseLanguage(int language);
    // Unit of the clock label's size and the space the board needs, in units.
    QSize boardNeed() const;

    App& app_;
    BoardWidget* boardWidget_ = nullptr;
    std::unique_ptr<Board> board_;
    int iconCounter_ = 0;
    bool drawing_ = false;
    bool deleteAfterDrawing_ = false;
};

}  // namespace vemora
