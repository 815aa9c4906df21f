// The main window: the board of the current puzzle with its menus, buttons and clock.
#include "shell/Form1.h"

// own
#include "board/BoardWidget.h"
#include "data/Messages.h"
#include "dialogs/Form2.h"
#include "dialogs/formnew.h"
#include "dialogs/kros_run.h"
#include "shell/App.h"
#include "shell/Icons.h"
#include "shell/Languages.h"
#include "shell/Platform.h"
#include "shell/Watermark.h"

// Qt
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

// Std
#include <cmath>

namespace vemora {

namespace {
QAction* item(QMenu* menu, const QString& text, const QKeySequence& shortcut = {})
{
    QAction* a = menu->addAction(text);
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    return a;
}

QString puzzleDigits(const std::string& PuzzleId)
{
    return PuzzleId.size() > 4 ? QString::fromStdString(PuzzleId.substr(4)).trimmed() : QString();
}
} // namespace

// The board widget is made first because the Board draws on its canvas, and the Marking is built
// on that Board, so these three lines keep their order. Tim1's timeout steps the icon animation in
// FormIco.
Form1::Form1(App& app) : QMainWindow(nullptr), app_(app)
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(ProgramTitle);
    // Im1 holds 14 frames, 0 to 13. Frame 0 is the resting window icon, and FormIco shows frames 1
    // to 13 one after another.
    for (int i = 0; i < int(Im1.size()); ++i)
        Im1[size_t(i)] = QIcon(QPixmap::fromImage(iconFrame(i)));
    setWindowIcon(Im1[0]);
    boardWidget_ = new BoardWidget(this);
    setCentralWidget(boardWidget_);
    // With a fixed-size constraint, the window follows the board widget's size, so each
    // setBoardSize call also resizes the window.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    board_ = std::make_unique<Board>(app_.state(), boardWidget_->canvas());
    marking_ = std::make_unique<Marking>(*board_);
    buildMenus();
    buildControls();
    connectBoard();
    connect(&Tim1, &QTimer::timeout, this, &Form1::FormIco);
}

Form1::~Form1() = default;

Canvas& Form1::canvas()
{
    return boardWidget_->canvas();
}
int Form1::ScaleWidth() const
{
    return boardWidget_->width();
}
int Form1::ScaleHeight() const
{
    return boardWidget_->height();
}

void Form1::buildMenus()
{
    // The menus are built with the captions of language 1. LengForm1 puts them into the current
    // language once the puzzle is sized.
    const Form1Texts& t = *form1Texts(1);
    mf = menuBar()->addMenu(t.mf);
    mL = item(mf, t.mL, Qt::Key_F3);
    mf->addSeparator();
    ms1 = item(mf, t.ms1, Qt::Key_F2);
    ms2 = item(mf, t.ms2);
    mf->addSeparator();
    print1 = mf->addMenu(t.print1);
    printf = item(print1, t.printf);
    printft = item(print1, t.printft);
    printfr = item(print1, t.printfr);
    printfr->setEnabled(false);
    mf->addSeparator();
    mq = item(mf, t.mq);

    mser = menuBar()->addMenu(t.mser);
    mundo = item(mser, t.mundo, QKeySequence(Qt::CTRL | Qt::Key_Z));
    mundo->setEnabled(false);
    sss = mser->addMenu(t.sss);
    mxya = item(sss, t.mxya);
    mxyo = item(sss, t.mxyo);
    // The two check marks are read from the settings in size() and written back in closeEvent.
    mxya->setCheckable(true);
    mxyo->setCheckable(true);
    mtop = item(mser, t.mtop);
    mser->addSeparator();
    mnleng = mser->addMenu(t.mnleng);
    // The five language items carry the same numbers 1 to 5 that their handlers pass to
    // chooseLanguage.
    mnlengrus = item(mnleng, languageItemCaption(1));
    mnlengukr = item(mnleng, languageItemCaption(2));
    mnlengengl = item(mnleng, languageItemCaption(3));
    mLengFran = item(mnleng, languageItemCaption(4));
    mLengGerm = item(mnleng, languageItemCaption(5));
    mnleng->addSeparator();
    mld = item(mnleng, t.mld);
    // The check mark mirrors the LengDialog setting. Form_Load reads it, and mld_Click writes it.
    mld->setCheckable(true);
    mser->addSeparator();
    mnew = item(mser, "Создание нового");
    mnew->setEnabled(false);

    mh = menuBar()->addMenu(t.mh);
    hm1 = item(mh, t.hm1);
    mh2 = item(mh, t.mh2);
    mh->addSeparator();
    minet = item(mh, makerWebAddress());

    connect(mL, &QAction::triggered, this, &Form1::ml_Click);
    connect(ms1, &QAction::triggered, this, &Form1::ms1_Click);
    connect(ms2, &QAction::triggered, this, &Form1::ms2_Click);
    connect(mnew, &QAction::triggered, this, &Form1::mnew_Click);
    connect(mq, &QAction::triggered, this, &Form1::mq_Click);
    connect(hm1, &QAction::triggered, this, &Form1::hm1_Click);
    connect(minet, &QAction::triggered, this, &Form1::minet_Click);
    connect(mnlengrus, &QAction::triggered, this, &Form1::mnlengrus_Click);
    connect(mnlengukr, &QAction::triggered, this, &Form1::mnlengukr_Click);
    connect(mnlengengl, &QAction::triggered, this, &Form1::mnlengengl_Click);
    connect(mLengFran, &QAction::triggered, this, &Form1::mLengFran_Click);
    connect(mLengGerm, &QAction::triggered, this, &Form1::mLengGerm_Click);
    connect(mld, &QAction::triggered, this, &Form1::mld_Click);

    // F1 opens help wherever the focus is in the window.
    auto* help = new QAction(this);
    help->setShortcut(Qt::Key_F1);
    // The action is added to the window and not to any menu, so F1 has no menu entry of its own;
    // hm1 stays the visible way to open help.
    help->setShortcutContext(Qt::WindowShortcut);
    addAction(help);
    connect(help, &QAction::triggered, this, &Form1::hm1_Click);
}

void Form1::buildControls()
{
    QWidget* b = boardWidget_;
    // The buttons are 330-twip squares whose left edges sit at 105, 450 and 795 twips. That puts
    // them 345 twips apart, leaving a 15-twip gap between neighbours. The icon is 6 pixels smaller
    // than the button, leaving 3 pixels on each side.
    const int side = twipsToPixels(330);
    auto pictureButton = [&](int leftTwips, QStyle::StandardPixmap icon) {
        auto* button = new QToolButton(b);
        button->setGeometry(twipsToPixels(leftTwips), 0, side, side);
        button->setIcon(style()->standardIcon(icon));
        button->setIconSize(QSize(side - 6, side - 6));
        button->setFocusPolicy(Qt::NoFocus);
        return button;
    };
    F1 = pictureButton(105, QStyle::SP_DialogOpenButton);
    c2 = pictureButton(450, QStyle::SP_DialogSaveButton);
    Back = pictureButton(795, QStyle::SP_ArrowBack);
    connect(F1, &QToolButton::clicked, this, &Form1::F1_Click);
    connect(c2, &QToolButton::clicked, this, &Form1::C2_Click);

    Command1 = new QPushButton("Готово", b);
    Command1->setGeometry(5, 140, 50, 20);
    // Keys stay with the window, so Enter keeps pressing the save button.
    Command1->setFocusPolicy(Qt::NoFocus);
    Command1->hide();
    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);

    // All five palette cells share one left edge. Only the first is placed 600 twips down; the
    // other four sit at y 40 in pixels. boardNeed reads the bottom of the first cell and the
    // height of the last.
    const int cell = twipsToPixels(270);
    for (int i = 0; i < 5; ++i) {
        auto* label = new QLabel(b);
        label->setFrameShape(QFrame::Box);
        label->setLineWidth(1);
        label->setAutoFillBackground(true);
        label->setGeometry(twipsToPixels(75), i == 0 ? twipsToPixels(600) : 40, cell, cell);
        label->hide();
        LabCol[size_t(i)] = label;
    }

    // Both readouts fill their background with the window's back colour, so they paint over
    // whatever the board drew beneath them.
    for (QLabel** l : {&L1, &L2}) {
        *l = new QLabel(b);
        (*l)->setAutoFillBackground(true);
        QPalette p = (*l)->palette();
        p.setColor(QPalette::Window, toQColor(Colors::WindowBack));
        (*l)->setPalette(p);
        (*l)->hide();
    }
    L2->setAlignment(Qt::AlignCenter);
    QFont readoutFont("MS Sans Serif");
    readoutFont.setPixelSize(pointsToPixels(8.25));
    L1->setFont(readoutFont);
    L2->setFont(readoutFont);

    Lab1 = new QLabel(b);
    QFont clockFont("MS Serif");
    clockFont.setPixelSize(pointsToPixels(9.75));
    Lab1->setFont(clockFont);
    Lab1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The clock is exactly wide enough for "000:00" plus 4 pixels. boardNeed and size() read this
    // size, so it must be set before either runs.
    const QFontMetrics fm(clockFont);
    Lab1->setFixedSize(fm.horizontalAdvance("000:00") + 4, fm.height());
}

// DrawClues runs its loops with events allowed, so a close can arrive in the middle of loading.
// The clock only starts if the window is still open afterwards. The board is reset to 237 by 261
// first, so size() always starts from the same designed size.
void Form1::Form_Load()
{
    App& app = app_;
    Module1& m = app.state();
    SettingsStore& settings = app.platform().settings();

    canvas().setFontSize(7);
    app.unloadForm4();
    mld->setChecked(settings.readNumber(Keys::LengDialog, 1) != 0);
    Command1->hide();
    m.CurrentColor = 0;
    // A ColorFlag of 255 marks a colour puzzle. The five palette cells get black, yellow, red,
    // green and blue in that order, and only the first is shown.
    if (m.ColorFlag == 255) {
        static const Color colors[] = {Colors::Black, Colors::Yellow, Colors::Red, Colors::Green,
                                       Colors::Blue};
        for (int i = 0; i < 5; ++i) {
            QPalette p = LabCol[size_t(i)]->palette();
            p.setColor(QPalette::Window, toQColor(colors[i]));
            LabCol[size_t(i)]->setPalette(p);
        }
        LabCol[0]->show();
    } else {
        LabCol[0]->hide();
    }
    for (int i = 1; i < 5; ++i)
        LabCol[size_t(i)]->hide();
    Back->setEnabled(false);
    CD1Filter = "Файл головоломки|*.krs";
    printfr->setEnabled(false);
    FlagEnd = false;
    show();
    // The load time is whole seconds since midnight, rounded to the nearest second: 3600.6 becomes
    // 3601.
    LoadTime = std::lround(app.platform().clock().secondsSinceMidnight());
    boardWidget_->setBoardSize(237, 261);
    FlagExit = false;
    SavePath.clear();
    CD1InitDir = app.platform().programFolder();
    app.unloadSelection();
    show();
    DrawClues();
    // closeEvent sets FlagExit when the window closes during drawing. Returning here leaves the
    // clock stopped and skips the colour notice.
    if (FlagExit)
        return;
    Timer1.start(1000);
    if (m.ColorFlag == 255)
        app.platform().MsgBox("Цветная головоломка!", Msg::RightToLeft + Msg::HelpButton + Msg::Information,
                              "Цветная головоломка", fromUtf8(m.HelpFile), 1200);
}

// The width is the larger of two needs: room for MaxRowClues clue cells past the grid's right
// edge, or room for the clock there with 2 pixels before it and 5 after. The height takes the same
// choice with the column clues and the clock.
QSize Form1::boardNeed() const
{
    const Module1& m = app_.state();
    const int gridRight = BoardGeometry::Pitch * m.ColCount + BoardGeometry::Origin;
    const int gridBottom = BoardGeometry::Pitch * m.RowCount + BoardGeometry::Origin;
    // Room for the last clue's outline, and for the clock right of the column clues and below
    // the row clues.
    const int w =
        std::max(gridRight + BoardGeometry::Pitch * m.MaxRowClues + 3, gridRight + 2 + Lab1->width() + 5);
    const int h =
        std::max(gridBottom + BoardGeometry::Pitch * m.MaxColClues + 3, gridBottom + 2 + Lab1->height());
    // The picture buttons and the palette stay clear of each other on the smallest boards, and
    // a colour puzzle's open palette list fits in the window, so every colour can be chosen.
    const int paletteBottom = m.ColorFlag == 255 ? 112 + LabCol[4]->height() : LabCol[0]->geometry().bottom();
    return {std::max(w, Back->geometry().right() + 5), std::max(h, paletteBottom + 5)};
}

// The raised minimums of 3 row clues and 2 column clues are written into the shared state, so the
// drawing that follows sees them too. ScaleWidth and ScaleHeight here are read before
// setBoardSize, which is why callers reset the board to 237 by 261 first.
void Form1::size()
{
    Module1& m = app_.state();
    SettingsStore& settings = app_.platform().settings();
    mxya->setChecked(settings.readTruth(Keys::XyAbsolute, false));
    mxyo->setChecked(settings.readTruth(Keys::XyRelative, true));
    if (m.MaxRowClues < 3)
        m.MaxRowClues = 3;
    if (m.MaxColClues < 2)
        m.MaxColClues = 2;

    // The outer size of the window in twips, as the game has always sized it; the board's own
    // need wins where the two disagree, so no clue or ruler is ever cut off.
    const double outerW = (m.ColCount + m.MaxRowClues + 2) * ScaleWidth() / 1.1;
    const double outerH = (m.RowCount / 1.1 + m.MaxColClues + 2) * ScaleHeight();
    // The frame sizes are the difference between the outer and inner geometry. The height also
    // counts the menu bar, since the board sits below it.
    const int frameW = frameGeometry().width() - geometry().width();
    const int frameH = frameGeometry().height() - geometry().height() + menuBar()->sizeHint().height();
    const QSize need = boardNeed();
    const int w = std::max(twipsToPixels(outerW) - frameW, need.width());
    const int h = std::max(twipsToPixels(outerH) - frameH, need.height());
    boardWidget_->setBoardSize(w, h);
    canvas().setBackColor(Colors::WindowBack);
    canvas().clear();

    LengForm1();

    setEnabled(true);
    c2->setEnabled(true);
    c2->show();
    F1->show();
    // The clock is placed after resizing, at the board's bottom-right corner with a 5-pixel
    // margin, using the new board size.
    Lab1->move(ScaleWidth() - Lab1->width() - 5, ScaleHeight() - Lab1->height());
}

// drawing_ stays set while the loops let events run, so a close in that time only marks the window
// for deletion. The window is hidden while it is resized, and the loading window is centred on the
// screen in twips.
void Form1::DrawClues()
{
    App& app = app_;
    Module1& m = app.state();
    drawing_ = true;
    hide();
    size();

    Form2* f2 = app.loadLoadingWindow();
    const QSizeF screen = app.platform().screenTwips();
    f2->move(twipsToPixels((screen.width() - pixelsToTwips(f2->width())) / 2),
             twipsToPixels((screen.height() - pixelsToTwips(f2->height())) / 2));
    f2->show();
    const int trough = f2->Pic1->width();
    // A close can unload the loading window between steps, so each bar update looks for it again.
    // The width never drops below 1.
    auto setBar = [&](int width) {
        if (app.loadingWindow())
            app.loadingWindow()->Pic2->resize(std::max(width, 1), app.loadingWindow()->Pic1->height());
    };

    const int R = m.RowCount;
    const int C = m.ColCount;
    Color lastBox = Colors::Black;
    // A pass over a single line fills its third of the bar at once.
    for (int i = 0; i < R; ++i) {
        // The rows fill the first third of the trough and the columns the second. With a trough of
        // 300 and 10 rows, row index 9 gives 300 × 9 / 9 / 3 = 100. The last column then reaches
        // 100 + 100 = 200.
        setBar(R > 1 ? trough * i / (R - 1) / 3 : trough / 3);
        QCoreApplication::processEvents();
        canvas().setFontItalic(false);
        // Clue positions are 1-based. Each line stops at its first zero-length clue, at MaxRuns,
        // or as soon as a close has set FlagExit.
        for (int k = 1; k <= m.MaxRowClues && k <= MaxRuns; ++k) {
            if (FlagExit || m.RowClues.at(k, i + 1).length == 0)
                break;
            board_->drawRowClue(i + 1, k, lastBox);
        }
    }
    for (int j = 0; j < C; ++j) {
        setBar(trough / 3 + (C > 1 ? trough * j / (C - 1) / 3 : trough / 3));
        QCoreApplication::processEvents();
        for (int k = 1; k <= m.MaxColClues && k <= MaxRuns; ++k) {
            if (FlagExit || m.ColClues.at(k, j + 1).length == 0)
                break;
            board_->drawColClue(j + 1, k, lastBox);
        }
    }
    board_->drawRulers();
    app.unloadLoadingWindow();
    boardWidget_->update();
    drawing_ = false;
    // The deletion deferred by closeEvent happens here, after the loops are over, so the window is
    // not destroyed while this method is still running on it.
    if (deleteAfterDrawing_)
        deleteLater();
    else if (!FlagExit) {
        show();
        activateWindow();
    }
}

// form1Texts gives null for a language it has no texts for. The captions then stay as they were,
// but the repaint below still runs.
void Form1::LengForm1()
{
    const Module1& m = app_.state();
    if (const Form1Texts* t = form1Texts(m.Language)) {
        mf->setTitle(t->mf);
        mL->setText(t->mL);
        ms1->setText(t->ms1);
        ms2->setText(t->ms2);
        print1->setTitle(t->print1);
        printf->setText(t->printf);
        printft->setText(t->printft);
        printfr->setText(t->printfr);
        mq->setText(t->mq);
        mser->setTitle(t->mser);
        mundo->setText(t->mundo);
        sss->setTitle(t->sss);
        mxya->setText(t->mxya);
        mxyo->setText(t->mxyo);
        mtop->setText(t->mtop);
        mnleng->setTitle(t->mnleng);
        mld->setText(t->mld);
        mh->setTitle(t->mh);
        hm1->setText(t->hm1);
        mh2->setText(t->mh2);
        F1->setToolTip(t->F1Tip);
        c2->setToolTip(t->c2Tip);
        setWindowTitle(t->caption + puzzleDigits(m.PuzzleId));
    }
    // The repaint keeps the order the header gives: the grid area with its watermark, then the
    // cell marks, then the grid drawn again.
    Rek();
    board_->RedrawCells();
    board_->Setka();
    boardWidget_->update();
}

void Form1::Rek()
{
    vemora::Rek(*board_);
}

// ReloadFlag is set before the selection window is loaded. If loading fails, the method returns
// with the flag still set.
void Form1::ml_Click()
{
    App& app = app_;
    Module1& m = app.state();
    m.ReloadFlag = true;
    kros_run* d = app.loadSelection();
    if (!d)
        return;
    d->setNumber(puzzleDigits(m.PuzzleId));
    app.showSelection(true);
}

void Form1::mq_Click()
{
    app_.endProgram(0);
}

void Form1::hm1_Click()
{
    app_.showHelp(app_.applicationHelpFile, 0);
}

void Form1::minet_Click()
{
    // A missing browser is not the player's problem: nothing is said.
    app_.platform().openUrl(makerWebAddress());
}

// The language goes into the state and the settings. The help file switches to that language, and
// LengForm1 then renders every caption anew.
void Form1::chooseLanguage(int language)
{
    Module1& m = app_.state();
    m.Language = uint8_t(language);
    app_.platform().settings().writeNumber(Keys::Leng, language);
    app_.applicationHelpFile = app_.programFile(menuHelpFile(language));
    LengForm1();
}

// The setting is stored as the text "1" or "0". Form_Load reads it back as a number and treats any
// non-zero value as checked.
void Form1::mld_Click()
{
    // The action has already turned its check mark over.
    app_.platform().settings().SaveSetting(Keys::LengDialog, mld->isChecked() ? "1" : "0");
}

// ---- Saving ----

namespace {
// The collection's name in a save path takes the way that adds the picture to the collection.
bool namesCollection(const QString& fileName)
{
    // The name matches if it contains the collection name anywhere, in any letter case.
    return fileName.contains(QString::fromLatin1(CollectionFileName), Qt::CaseInsensitive);
}

// Either slash counts as a separator. With none, the result is -1, so the folder is empty and the
// whole path is the file name. For "C:\a/b.krs", the cut is at 4, giving "C:\a/" and "b.krs".
int lastSeparator(const QString& path)
{
    return std::max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
}
} // namespace

// With no path yet, save asks for one. The argument is a copy, so it keeps the old path even while
// save changes SavePath.
void Form1::C2_Click()
{
    save(SavePath);
}

// Clearing the path makes save ask for a new one. If the dialog is cancelled, SavePath stays
// empty; the old path is put back only when writing fails.
void Form1::ms2_Click()
{
    const QString before = SavePath;
    SavePath.clear();
    save(before);
}

void Form1::save(QString before)
{
    App& app = app_;
    Module1& m = app.state();
    if (SavePath.isEmpty()) {
        SavePath = app.platform().saveFileName(this, CD1Filter, CD1InitDir, {});
        if (SavePath.isEmpty())
            return;
    }
    // The path is split at its last separator so that only the file name's case changes below.
    const int cut = lastSeparator(SavePath);
    const QString folder = SavePath.left(cut + 1);
    const QString fileName = SavePath.mid(cut + 1);

    if (namesCollection(fileName)) {
        // The chosen collection is read as it is named; the program's own one is replaced.
        const SaveResult r =
            appendToCollection(m, std::filesystem::path(SavePath.toStdU16String()), app.collectionPath());
        if (!r.ok) {
            SavePath = before;
            app.platform().MsgBox(fromUtf8(messageText(r.message, m.Language)), Msg::OKOnly);
            return;
        }
        // After an append, the title shows how many puzzles the collection holds.
        setWindowTitle("Головоломка №" + QString::number(m.PuzzleCount));
        return;
    }

    // Only the file name is lower-cased: the folder is the one the player chose, and on a
    // file system that tells capitals apart "Puzzles" is not "puzzles".
    SavePath = folder + fileName.toLower();
    const SaveResult r =
        savePuzzleFile(m, std::filesystem::path(SavePath.toStdU16String()), app.platform().clock());
    if (!r.ok) {
        // Nothing was replaced: the earlier file and the earlier path stay.
        SavePath = before;
        app.platform().MsgBox(fromUtf8(messageText(r.message, m.Language)), Msg::OKOnly);
        return;
    }
    // The title is only changed for a language that isSaveLanguage accepts; any other language
    // keeps the old title.
    if (isLanguage(m.Language))
        setWindowTitle(saveTitle(m.Language) + fileName.toLower());
}

// ---- Authoring ----

void Form1::Command1_Click()
{
    App& app = app_;
    // Each message from the authoring step is shown in the language current when it arrives.
    vemora::Command1_Click(app.state(), [&app](const Message& message) {
        app.platform().MsgBox(fromUtf8(messageText(message, app.state().Language)), Msg::OKOnly);
    });
    // Laid out again from the designed board, as a freshly loaded window is: sizing from the
    // current board would grow the window at every press.
    boardWidget_->setBoardSize(237, 261);
    DrawClues();
}

void Form1::mnew_Click()
{
    // The window hides before the new-puzzle dialog opens.
    hide();
    app_.showNewPuzzleDialog();
}

void Form1::enterAuthoring()
{
    // The filter lists label and pattern pairs. Adding the *.dat choice lets a save path name a
    // collection file and take the append branch in save.
    CD1Filter = "Файл головоломки|*.krs|Добавить к *.dat|*.dat|Все типы|*.krs;*.dat";
}

void Form1::startIconAnimation()
{
    // At a 1-millisecond interval, the run of 13 frames passes almost at once.
    Tim1.start(1);
}

void Form1::FormIco()
{
    ++iconCounter_;
    // The counter runs from 1 to 13. The min clamps the index to 13, the last of the 14 frames,
    // and after the frame for 13 the counter resets and the timer stops. The icon then keeps
    // showing that last frame.
    setWindowIcon(Im1[size_t(std::min(iconCounter_, 13))]);
    if (iconCounter_ > 12) {
        iconCounter_ = 0;
        Tim1.stop();
    }
}

// FlagExit stops both drawing loops and the Form_Load steps that follow them. Both timers stop,
// and the dependent windows are unloaded before the window goes. The program is asked to quit only
// when the main window closes.
void Form1::closeEvent(QCloseEvent* event)
{
    // Form_QueryUnload: never cancelled, nothing asked.
    App& app = app_;
    Module1& m = app.state();
    SettingsStore& settings = app.platform().settings();
    settings.SaveSetting(Keys::NumberKros, puzzleDigits(m.PuzzleId));
    settings.writeNumber(Keys::Leng, m.Language);
    settings.writeTruth(Keys::XyAbsolute, mxya->isChecked());
    settings.writeTruth(Keys::XyRelative, mxyo->isChecked());
    FlagExit = true;
    Timer1.stop();
    Tim1.stop();
    app.unloadLoadingWindow();
    app.unloadForm4();
    event->accept();
    // A window closed while its first drawing lets events run goes once the drawing is done.
    if (drawing_)
        deleteAfterDrawing_ = true;
    else
        deleteLater();
    if (app.mainWindow() == this)
        app.quitWhenNoWindows();
}

} // namespace vemora
