// The main window: the board of the current puzzle with its menus, buttons and clock.
#include "windows/Form1.h"

// own
#include "board/BoardWidget.h"
#include "board/Watermark.h"
#include "data/HintTexts.h"
#include "data/Messages.h"
#include "dialogs/Form2.h"
#include "dialogs/Form3.h"
#include "dialogs/formnew.h"
#include "dialogs/kros_run.h"
#include "solver/Generator.h"
#include "state/GameRules.h"
#include "state/Moves.h"
#include "ui/FixedTexts.h"
#include "ui/Icons.h"
#include "ui/Languages.h"
#include "ui/Platform.h"
#include "windows/App.h"

// Qt
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QSaveFile>
#include <QStyle>
#include <QToolButton>
#include <QWindow>

// Std
#include <cmath>
#include <optional>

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

Form1::Form1(App& app) : QMainWindow(nullptr), app_(app)
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(ProgramTitle);
    for (int i = 0; i < int(Im1.size()); ++i)
        Im1[size_t(i)] = QIcon(QPixmap::fromImage(iconFrame(i)));
    setWindowIcon(Im1[0]);
    panel_ = std::make_unique<BoardPanel>(this, app_.state(), app_.platform().clock());
    setCentralWidget(panel_->widget());
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    buildMenus();
    buildControls();
    connectBoard();
    connect(&Tim1, &QTimer::timeout, this, &Form1::FormIco);
}

Form1::~Form1() = default;

int Form1::ScaleWidth() const
{
    return boardWidget()->boardWidth();
}
int Form1::ScaleHeight() const
{
    return boardWidget()->boardHeight();
}

// ---- The menus, from one list ----

// Every menu and item of the main window in the order it shows: what it is (a Menu opens a
// submenu, which an End closes), the name its handler carries, its text in the catalogue, its keys
// and its command. The list
// builds the menus, connects them and relabels them when the language changes.
struct Form1::MenuEntry {
    enum Kind { Menu, Item, Check, Separator, End, ZoomSteps } kind = Item;
    QMenu* Form1Menu::*menu = nullptr;
    QAction* Form1Menu::*action = nullptr;
    std::optional<Text> text;       // relabelled with the language
    std::function<QString()> fixed; // without a text: the caption it keeps in every language
    QKeySequence keys;
    std::function<void(Form1&)> command;               // when chosen
    std::function<void(Form1&, bool checked)> toggled; // a check mark set, by the player or the program
    bool enabled = true;                               // at the start
    std::function<bool()> shown;                       // null: always
};

const std::vector<Form1::MenuEntry>& Form1::menuEntries()
{
    using E = MenuEntry;
    using M = Form1Menu;
    using Caption = std::optional<Text>;
    const auto menu = [](QMenu* M::*slot, Caption caption) {
        E e;
        e.kind = E::Menu;
        e.menu = slot;
        e.text = caption;
        return e;
    };
    const auto item = [](QAction* M::*slot, Caption caption, QKeySequence keys,
                         std::function<void(Form1&)> command, bool enabled = true) {
        E e;
        e.kind = E::Item;
        e.action = slot;
        e.text = caption;
        e.keys = std::move(keys);
        e.command = std::move(command);
        e.enabled = enabled;
        return e;
    };
    const auto check = [&](QAction* M::*slot, Caption caption, std::function<void(Form1&)> command,
                           std::function<void(Form1&, bool)> toggled = nullptr) {
        E e = item(slot, caption, {}, std::move(command));
        e.kind = E::Check;
        e.toggled = std::move(toggled);
        return e;
    };
    const auto kind = [](E::Kind k) {
        E e;
        e.kind = k;
        return e;
    };
    const auto call = [](void (Form1::*handler)()) { return [handler](Form1& f) { (f.*handler)(); }; };
    const auto pdf = [](PrintMode mode) { return [mode](Form1& f) { f.savePdf(mode); }; };
    const auto keeps = [](E e, std::function<QString()> caption) {
        e.fixed = std::move(caption);
        return e;
    };
    const auto ownName = [](Language language) {
        return [language] { return languageItemCaption(language); };
    };
    const auto web = [](E e) {
        e.shown = [] { return !makerWebAddress().isEmpty(); };
        return e;
    };
    static const std::vector<MenuEntry> entries = {
        menu(&M::mf, Text::MenuFile),
        item(&M::mL, Text::MenuLoad, Qt::Key_F3, call(&Form1::ml_Click)),
        item(&M::mrandom, Text::MenuRandom, {}, call(&Form1::mrandom_Click)),
        kind(E::Separator),
        item(&M::ms1, Text::MenuSave, Qt::Key_F2, call(&Form1::ms1_Click)),
        item(&M::ms2, Text::MenuSaveAs, {}, call(&Form1::ms2_Click)),
        kind(E::Separator),
        menu(&M::print1, Text::MenuPrint),
        item(&M::printf_, Text::MenuPrintPure, {}, call(&Form1::printf_Click)),
        item(&M::printft, Text::MenuPrintCurrent, {}, call(&Form1::printft_Click)),
        item(&M::printfr, Text::MenuPrintSolved, {}, call(&Form1::printfr_Click), false),
        kind(E::Separator),
        menu(&M::pdf, Text::MenuSavePdf),
        item(&M::pdfBlank, Text::MenuPrintPure, {}, pdf(PrintMode::Blank)),
        item(&M::pdfCurrent, Text::MenuPrintCurrent, {}, pdf(PrintMode::Current)),
        item(&M::pdfSolved, Text::MenuPrintSolved, {}, pdf(PrintMode::Solved), false),
        kind(E::End),
        kind(E::End),
        kind(E::Separator),
        item(&M::mq, Text::MenuQuit, {}, call(&Form1::mq_Click)),
        kind(E::End),

        menu(&M::mser, Text::MenuOption),
        item(&M::mundo, Text::MenuUndo, QKeySequence(Qt::CTRL | Qt::Key_Z), call(&Form1::mundo_Click), false),
        item(&M::mredo, Text::MenuRedo, QKeySequence(Qt::CTRL | Qt::Key_Y), call(&Form1::mredo_Click), false),
        item(&M::mhint, Text::MenuHint, Qt::Key_F4, call(&Form1::mhint_Click)),
        menu(&M::sss, Text::MenuCoordinates),
        // mxya_Click, mxyo_Click: the readouts follow the check marks from the next move of the
        // pointer on.
        check(&M::mxya, Text::MenuAbsolute, nullptr,
              [](Form1& f, bool on) { f.panel_->showPositionReadout(on); }),
        check(&M::mxyo, Text::MenuRelative, nullptr,
              [](Form1& f, bool on) { f.panel_->showCountReadout(on); }),
        kind(E::End),
        menu(&M::aids, Text::MenuPlayAids),
        check(&M::aidUndoAll, Text::MenuUndoAll, call(&Form1::aidsChanged)),
        check(&M::aidMistakes, Text::MenuShowMistakes, call(&Form1::aidsChanged)),
        check(&M::aidFinished, Text::MenuFinishedLines, call(&Form1::aidsChanged)),
        kind(E::End),
        item(&M::mtop, Text::MenuTop10, {}, call(&Form1::mtop_Click)),
        menu(&M::zoom, Text::MenuZoom),
        kind(E::ZoomSteps),
        kind(E::Separator),
        check(&M::zoomFit, Text::MenuFitToScreen, [](Form1& f) { f.setZoom(0); }),
        kind(E::End),
        kind(E::Separator),
        menu(&M::mnleng, Text::MenuLanguage),
        // The five languages keep their captions in every language.
        keeps(item(&M::mnlengrus, std::nullopt, {}, call(&Form1::mnlengrus_Click)),
              ownName(Language::Russian)),
        keeps(item(&M::mnlengukr, std::nullopt, {}, call(&Form1::mnlengukr_Click)),
              ownName(Language::Ukrainian)),
        keeps(item(&M::mnlengengl, std::nullopt, {}, call(&Form1::mnlengengl_Click)),
              ownName(Language::English)),
        keeps(item(&M::mLengFran, std::nullopt, {}, call(&Form1::mLengFran_Click)),
              ownName(Language::French)),
        keeps(item(&M::mLengGerm, std::nullopt, {}, call(&Form1::mLengGerm_Click)),
              ownName(Language::German)),
        kind(E::Separator),
        check(&M::mld, Text::MenuStartDialog, call(&Form1::mld_Click)),
        kind(E::End),
        kind(E::Separator),
        keeps(item(&M::mnew, std::nullopt, {}, call(&Form1::mnew_Click), false),
              [] { return fixedText(Text::NewPuzzleItem); }),
        kind(E::End),

        menu(&M::mh, Text::MenuHelp),
        item(&M::hm1, Text::MenuHelpItem, {}, call(&Form1::hm1_Click)),
        item(&M::mh2, Text::MenuAbout, {}, call(&Form1::mh2_Click)),
        web(kind(E::Separator)),
        web(keeps(item(&M::minet, std::nullopt, {}, call(&Form1::minet_Click)), makerWebAddress)),
        kind(E::End),
    };
    return entries;
}

// The caption an entry is built with, before any language is applied.
QString Form1::builtCaption(const MenuEntry& e)
{
    if (e.text)
        return uiText(*e.text, Language::Russian);
    return e.fixed ? e.fixed() : QString();
}

void Form1::buildMenus()
{
    std::vector<QMenu*> open; // the submenus being filled, innermost last
    for (const MenuEntry& e : menuEntries()) {
        QMenu* into = open.empty() ? nullptr : open.back();
        switch (e.kind) {
        case MenuEntry::Menu: {
            QMenu* menu = into ? into->addMenu(builtCaption(e)) : menuBar()->addMenu(builtCaption(e));
            menu_.*e.menu = menu;
            open.push_back(menu);
            break;
        }
        case MenuEntry::End:
            open.pop_back();
            break;
        case MenuEntry::Separator: {
            QAction* separator = into->addSeparator();
            if (e.shown)
                separator->setVisible(e.shown());
            break;
        }
        case MenuEntry::Item:
        case MenuEntry::Check: {
            QAction* a = item(into, builtCaption(e), e.keys);
            menu_.*e.action = a;
            a->setCheckable(e.kind == MenuEntry::Check);
            a->setEnabled(e.enabled);
            if (e.shown)
                a->setVisible(e.shown());
            if (e.command)
                connect(a, &QAction::triggered, this, [this, command = e.command] { command(*this); });
            if (e.toggled)
                connect(a, &QAction::toggled, this,
                        [this, toggled = e.toggled](bool on) { toggled(*this, on); });
            break;
        }
        case MenuEntry::ZoomSteps: {
            auto* zoomGroup = new QActionGroup(this);
            for (size_t i = 0; i < std::size(ZoomSteps); ++i) {
                const int step = ZoomSteps[i];
                QAction* a = item(into, QString::number(step) + " %",
                                  step == 100 ? QKeySequence(Qt::CTRL | Qt::Key_0) : QKeySequence());
                a->setCheckable(true);
                zoomGroup->addAction(a);
                connect(a, &QAction::triggered, this, [this, step] { setZoom(step); });
                menu_.zoomSteps[i] = a;
            }
            zoomGroup->setObjectName("zoom");
            break;
        }
        }
    }
    // Redo answers both keys the desktops use for it.
    menu_.mredo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    menu_.mredo->setVisible(false);

    // Fit to screen belongs to the steps' group: one zoom is checked at a time.
    if (auto* group = findChild<QActionGroup*>("zoom"))
        group->addAction(menu_.zoomFit);

    // Keys that are no menu item's. Ctrl+Plus and Ctrl+Minus step through the zoom wherever the
    // focus is in the window. One sequence each: the desktop finds Ctrl+Plus however the keyboard
    // makes "+", and a second sequence for the same keys would make the shortcut ambiguous.
    for (auto [keys, direction] : {std::pair{QKeySequence(Qt::CTRL | Qt::Key_Plus), 1},
                                   std::pair{QKeySequence(Qt::CTRL | Qt::Key_Minus), -1}}) {
        auto* a = new QAction(this);
        a->setShortcut(keys);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        connect(a, &QAction::triggered, this, [this, direction] { zoomStep(direction); });
    }
    // F1 opens help wherever the focus is in the window.
    auto* help = new QAction(this);
    help->setShortcut(Qt::Key_F1);
    help->setShortcutContext(Qt::WindowShortcut);
    addAction(help);
    connect(help, &QAction::triggered, this, &Form1::hm1_Click);
}

void Form1::buildControls()
{
    QWidget* b = boardWidget();
    const int side = twipsToPixels(330);
    auto pictureButton = [&](int leftTwips, QStyle::StandardPixmap icon) {
        auto* button = new QToolButton(b);
        button->setIcon(style()->standardIcon(icon));
        button->setIconSize(QSize(side - 6, side - 6));
        button->setFocusPolicy(Qt::NoFocus);
        boardWidget()->place(button, QRect(twipsToPixels(leftTwips), 0, side, side));
        return button;
    };
    buttons_.F1 = pictureButton(105, QStyle::SP_DialogOpenButton);
    buttons_.c2 = pictureButton(450, QStyle::SP_DialogSaveButton);
    buttons_.Back = pictureButton(795, QStyle::SP_ArrowBack);
    buttons_.redo = pictureButton(1140, QStyle::SP_ArrowForward);
    buttons_.redo->hide();
    connect(buttons_.redo, &QToolButton::clicked, this, &Form1::mredo_Click);
    connect(buttons_.F1, &QToolButton::clicked, this, &Form1::F1_Click);
    connect(buttons_.c2, &QToolButton::clicked, this, &Form1::C2_Click);

    buttons_.Command1 = new QPushButton(fixedText(Text::AuthoringDone), b);
    boardWidget()->place(buttons_.Command1, QRect(5, 140, 50, 20));
    // Keys stay with the window, so Enter keeps pressing the save button.
    buttons_.Command1->setFocusPolicy(Qt::NoFocus);
    buttons_.Command1->hide();
    connect(buttons_.Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
}

void Form1::Form_Load()
{
    App& app = app_;
    Module1& m = app.state();
    SettingsStore& settings = app.platform().settings();

    canvas().setFontSize(7);
    app.unloadForm4();
    menu_.mld->setChecked(settings.readNumber(Keys::LengDialog, 1) != 0);
    // The aids as stored, without storing them again.
    for (auto [action, key] : aidItems())
        action->setChecked(settings.groupSetting(Keys::PlayGroup, key, "false") == "true");
    applyAids();
    buttons_.Command1->hide();
    startPlay(m);
    panel_->setUpPalette(m.ColorFlag == 255);
    buttons_.Back->setEnabled(false);
    CD1Filter = fixedText(Text::PuzzleFileFilter);
    enableSolvedPrinting(false);
    show();
    panel_->recordLoadTime();
    boardWidget()->setBoardSize(DesignedBoardWidth, DesignedBoardHeight);
    FlagExit = false;
    SavePath.clear();
    // The program's folder, or for an installed program (whose folder is not the player's to
    // write) the per-user folder where its results go too.
    CD1InitDir = app.platform().dataFolder();
    app.unloadSelection();
    show();
    waitUntilShown();
    DrawClues();
    if (FlagExit)
        return;
    panel_->startClock();
    if (m.ColorFlag == 255)
        app.platform().MsgBox(this, fixedText(Text::ColourPuzzle),
                              MsgFlags::RightToLeft | MsgFlags::HelpButton | MsgFlags::Information,
                              fixedText(Text::ColourPuzzleTitle), fromUtf8(m.HelpFile), 1200);
}

QSize Form1::boardNeed() const
{
    const Module1& m = app_.state();
    const int gridRight = BoardGeometry::Pitch * m.ColCount + BoardGeometry::Origin;
    const int gridBottom = BoardGeometry::Pitch * m.RowCount + BoardGeometry::Origin;
    // Room for the last clue's outline, and for the clock right of the column clues and below
    // the row clues.
    const QSize clock = panel_->clockUnits();
    const int w =
        std::max(gridRight + BoardGeometry::Pitch * m.MaxRowClues + 3, gridRight + 2 + clock.width() + 5);
    const int h =
        std::max(gridBottom + BoardGeometry::Pitch * m.MaxColClues + 3, gridBottom + 2 + clock.height());
    // The picture buttons and the palette stay clear of each other on the smallest boards, and
    // a colour puzzle's open palette list fits in the window, so every colour can be chosen.
    const int paletteBottom = panel_->paletteBottom(m.ColorFlag == 255);
    return {std::max(w, boardWidget()->placeOf(buttons_.Back).right() + 5), std::max(h, paletteBottom + 5)};
}

void Form1::size()
{
    Module1& m = app_.state();
    SettingsStore& settings = app_.platform().settings();
    menu_.mxya->setChecked(settings.readTruth(Keys::XyAbsolute, false));
    menu_.mxyo->setChecked(settings.readTruth(Keys::XyRelative, true));
    reserveClueRoom(m);

    // The outer size of the window in twips from the puzzle's size in cells; the board's own
    // need wins where the two disagree, so no clue or ruler is ever cut off.
    const double outerW = (m.ColCount + m.MaxRowClues + 2) * ScaleWidth() / 1.1;
    const double outerH = (m.RowCount / 1.1 + m.MaxColClues + 2) * ScaleHeight();
    const int frameW = frameGeometry().width() - geometry().width();
    const int frameH = frameGeometry().height() - geometry().height() + menuBar()->sizeHint().height();
    const QSize need = boardNeed();
    const int w = std::max(twipsToPixels(outerW) - frameW, need.width());
    const int h = std::max(twipsToPixels(outerH) - frameH, need.height());
    // The board opens at the player's zoom, or at the largest step at which the window still fits
    // the screen.
    boardWidget()->setZoom(openingZoom(w, h) / 100.0);
    boardWidget()->setBoardSize(w, h);
    canvas().setBackColor(Colors::WindowBack);
    canvas().clear();

    LengForm1();

    setEnabled(true);
    buttons_.c2->setEnabled(true);
    buttons_.c2->show();
    buttons_.F1->show();
    panel_->placeClock(ScaleWidth(), ScaleHeight());
    checkZoomItem();
}

void Form1::waitUntilShown()
{
    // The drawing hides the window at once. Hidden before the desktop has finished showing it, a
    // window manager may drop the window for good, and it never comes back after the drawing.
    QElapsedTimer waited;
    waited.start();
    while (windowHandle() && !windowHandle()->isExposed() && waited.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void Form1::DrawClues()
{
    App& app = app_;
    drawing_ = true;
    hide();
    size();

    Form2* f2 = app.loadLoadingWindow();
    const QSizeF screen = app.platform().screenTwips();
    f2->move(twipsToPixels((screen.width() - pixelsToTwips(f2->width())) / 2),
             twipsToPixels((screen.height() - pixelsToTwips(f2->height())) / 2));
    f2->show();
    const int trough = f2->Pic1->width();
    auto setBar = [&](int width) {
        if (app.loadingWindow())
            app.loadingWindow()->Pic2->resize(std::max(width, 1), app.loadingWindow()->Pic1->height());
    };

    panel_->board().forgetClueLooks();
    drawClueCells([&](bool rows, int index, int count) {
        // A pass over a single line fills its third of the bar at once.
        const int third = count > 1 ? trough * index / (count - 1) / 3 : trough / 3;
        setBar(rows ? third : trough / 3 + third);
        QCoreApplication::processEvents();
    });
    app.unloadLoadingWindow();
    panel_->cluesDrawn();
    boardWidget()->update();
    drawing_ = false;
    if (deleteAfterDrawing_)
        deleteLater();
    else if (!FlagExit) {
        show();
        activateWindow();
    }
}

void Form1::drawClueCells(const std::function<void(bool rows, int index, int count)>& eachLine)
{
    const Module1& m = app_.state();
    Board& board = panel_->board();
    const int R = m.RowCount;
    const int C = m.ColCount;
    Color lastBox = Colors::Black;
    for (int i = 0; i < R; ++i) {
        if (eachLine)
            eachLine(true, i, R);
        canvas().setFontItalic(false);
        for (int k = 1; k <= m.MaxRowClues && k <= MaxRuns; ++k) {
            if (FlagExit || m.RowClues.at(k, i + 1).length == 0)
                break;
            board.drawRowClue(i + 1, k, lastBox);
        }
    }
    for (int j = 0; j < C; ++j) {
        if (eachLine)
            eachLine(false, j, C);
        for (int k = 1; k <= m.MaxColClues && k <= MaxRuns; ++k) {
            if (FlagExit || m.ColClues.at(k, j + 1).length == 0)
                break;
            board.drawColClue(j + 1, k, lastBox);
        }
    }
    board.drawRulers();
}

// ---- Zoom ----

int Form1::chosenZoom() const
{
    const QString stored =
        app_.platform().settings().groupSetting(Keys::ViewGroup, Keys::Zoom, "100").trimmed();
    if (stored.compare("fit", Qt::CaseInsensitive) == 0)
        return 0;
    const int percent = stored.toInt();
    for (int step : ZoomSteps)
        if (step == percent)
            return percent;
    return 100;
}

int Form1::largestFittingZoom(int boardWidth, int boardHeight, int atMost) const
{
    const QSize free = app_.platform().availableScreen();
    // The window's frame and menu bar around the board.
    const int frameW = std::max(0, frameGeometry().width() - geometry().width());
    const int frameH =
        std::max(0, frameGeometry().height() - geometry().height()) + menuBar()->sizeHint().height();
    int best = ZoomSteps[0];
    for (int step : ZoomSteps)
        if (step <= atMost && boardWidth * step / 100 + frameW <= free.width() &&
            boardHeight * step / 100 + frameH <= free.height())
            best = step;
    return best;
}

int Form1::openingZoom(int boardWidth, int boardHeight) const
{
    const int chosen = chosenZoom();
    return largestFittingZoom(boardWidth, boardHeight,
                              chosen == 0 ? ZoomSteps[std::size(ZoomSteps) - 1] : chosen);
}

void Form1::setZoom(int percent)
{
    app_.platform().settings().saveGroupSetting(Keys::ViewGroup, Keys::Zoom,
                                                percent == 0 ? QString("fit") : QString::number(percent));
    const int shown =
        percent == 0 ? largestFittingZoom(ScaleWidth(), ScaleHeight(), ZoomSteps[std::size(ZoomSteps) - 1])
                     : percent;
    if (std::lround(boardWidget()->zoom() * 100) != shown) {
        boardWidget()->setZoom(shown / 100.0);
        redrawBoard();
    }
    checkZoomItem();
}

void Form1::zoomStep(int direction)
{
    const int now = int(std::lround(boardWidget()->zoom() * 100));
    int next = now;
    if (direction > 0) {
        for (int step : ZoomSteps)
            if (step > now) {
                next = step;
                break;
            }
    } else {
        for (int step : ZoomSteps)
            if (step < now)
                next = step;
    }
    if (next != now)
        setZoom(next);
}

void Form1::checkZoomItem()
{
    const bool fit = chosenZoom() == 0;
    const int now = int(std::lround(boardWidget()->zoom() * 100));
    for (size_t i = 0; i < std::size(ZoomSteps); ++i)
        menu_.zoomSteps[i]->setChecked(!fit && ZoomSteps[i] == now);
    menu_.zoomFit->setChecked(fit);
}

void Form1::redrawBoard()
{
    canvas().setBackColor(Colors::WindowBack);
    canvas().clear();
    LengForm1();
    drawClueCells({});
    panel_->board().restoreClueLooks();
    boardWidget()->update();
}

void Form1::LengForm1()
{
    const Module1& m = app_.state();
    if (const Form1Texts* t = form1Texts(m.Language)) {
        for (const MenuEntry& e : menuEntries()) {
            if (!e.text)
                continue;
            if (e.menu)
                (menu_.*e.menu)->setTitle(uiText(*e.text, m.Language));
            else
                (menu_.*e.action)->setText(uiText(*e.text, m.Language));
        }
        buttons_.F1->setToolTip(t->F1Tip);
        buttons_.c2->setToolTip(t->c2Tip);
        buttons_.redo->setToolTip(uiText(Text::RedoButtonTip, m.Language));
        setWindowTitle(isRandomPuzzle(m) ? randomPuzzleCaption(m.Language, m.RowCount, m.ColCount)
                                         : t->caption + puzzleDigits(m.PuzzleId));
    }
    panel_->board().repaintGridArea(GridRepaint::GridOverAll); // Rek, RedrawCells, Setka
    boardWidget()->update();
}

void Form1::Rek()
{
    vemora::Rek(panel_->board());
}

void Form1::ml_Click()
{
    App& app = app_;
    Module1& m = app.state();
    markReload(m);
    kros_run* d = app.loadSelection();
    if (!d)
        return;
    if (!isRandomPuzzle(m))
        d->setNumber(puzzleDigits(m.PuzzleId));
    app.showSelection(true);
}

void Form1::mq_Click()
{
    app_.endProgram(0);
}

void Form1::hm1_Click()
{
    app_.showHelp(app_.applicationHelpFile, 0, this);
}

void Form1::minet_Click()
{
    // A missing browser is not the player's problem: nothing is said.
    if (!makerWebAddress().isEmpty())
        app_.platform().openUrl(makerWebAddress());
}

void Form1::chooseLanguage(Language language)
{
    Module1& m = app_.state();
    vemora::chooseLanguage(m, language);
    app_.platform().settings().writeLanguage(language);
    app_.applicationHelpFile = app_.programFile(menuHelpFile(language));
    LengForm1();
}

void Form1::mld_Click()
{
    // The action has already turned its check mark over.
    app_.platform().settings().SaveSetting(Keys::LengDialog, menu_.mld->isChecked() ? "1" : "0");
}

// ---- Saving ----

namespace {
// The collection's name in a save path takes the way that adds the picture to the collection.
bool namesCollection(const QString& fileName)
{
    return fileName.contains(QString::fromLatin1(CollectionFileName), Qt::CaseInsensitive);
}

int lastSeparator(const QString& path)
{
    return std::max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
}
} // namespace

void Form1::C2_Click()
{
    save(SavePath);
}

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
    QString chosen; // the path the file dialog confirmed, when it was asked this time
    if (SavePath.isEmpty()) {
        SavePath = app.platform().saveFileName(this, CD1Filter, CD1InitDir, {});
        if (SavePath.isEmpty())
            return;
        chosen = SavePath;
    }
    const int cut = lastSeparator(SavePath);
    const QString folder = SavePath.left(cut + 1);
    QString fileName = SavePath.mid(cut + 1);

    if (namesCollection(fileName)) {
        // The chosen collection is read as it is named; the program's own one is replaced.
        const SaveResult r =
            appendToCollection(m, std::filesystem::path(SavePath.toStdU16String()), app.collectionPath());
        if (!r.ok) {
            SavePath = before;
            app.platform().MsgBox(this, fromUtf8(messageText(r.message, m.Language)), MsgFlags::OkOnly);
            return;
        }
        setWindowTitle(fixedText(Text::AddedTitle) + QString::number(m.PuzzleCount));
        return;
    }

    // Only the file name is lower-cased: the folder is the one the player chose, and on a
    // file system that tells capitals apart "Puzzles" is not "puzzles". A name typed without an
    // extension gets ".krs", so the Load dialog finds it again.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += ".krs";
    SavePath = folder + fileName.toLower();
    // The dialog asked before replacing the name it was given; a lower-cased name or one with
    // ".krs" added may be another file, which the player never agreed to lose.
    const QFileInfo target(SavePath);
    if (!chosen.isEmpty() && target.exists() &&
        !(QFileInfo::exists(chosen) && QFileInfo(chosen).canonicalFilePath() == target.canonicalFilePath())) {
        const Message question(MessageId::ReplaceExisting, {fileName.toLower().toStdString()});
        if (app.platform().MsgBox(this, fromUtf8(messageText(question, m.Language)), MsgFlags::OkCancel) !=
            MsgResult::Ok) {
            SavePath = before;
            return;
        }
    }
    const SaveResult r =
        savePuzzleFile(m, std::filesystem::path(SavePath.toStdU16String()), app.platform().clock());
    if (!r.ok) {
        // Nothing was replaced: the earlier file and the earlier path stay.
        SavePath = before;
        app.platform().MsgBox(this, fromUtf8(messageText(r.message, m.Language)), MsgFlags::OkOnly);
        return;
    }
    if (isLanguage(m.Language))
        setWindowTitle(saveTitle(m.Language) + fileName.toLower());
}

// ---- Authoring ----

void Form1::Command1_Click()
{
    App& app = app_;
    vemora::Command1_Click(app.state(), [this, &app](const Message& message) {
        app.platform().MsgBox(this, fromUtf8(messageText(message, app.state().Language)), MsgFlags::OkOnly);
    });
    // Laid out again from the designed board, as a freshly loaded window is: sizing from the
    // current board would grow the window at every press.
    boardWidget()->setBoardSize(DesignedBoardWidth, DesignedBoardHeight);
    DrawClues();
    // The picture now equals the marks: the next press must not count as solving it.
    panel_->setAuthoring(true);
}

void Form1::mnew_Click()
{
    panel_->clearHint();
    hide();
    app_.showNewPuzzleDialog();
}

void Form1::enterAuthoring()
{
    panel_->setAuthoring(true);
    CD1Filter = fixedText(Text::AuthoringFileFilter);
}

void Form1::startIconAnimation()
{
    Tim1.start(1);
}

void Form1::FormIco()
{
    ++iconCounter_;
    setWindowIcon(Im1[size_t(std::min(iconCounter_, 13))]);
    if (iconCounter_ > 12) {
        iconCounter_ = 0;
        Tim1.stop();
    }
}

void Form1::closeEvent(QCloseEvent* event)
{
    // Form_QueryUnload: never cancelled, nothing asked.
    App& app = app_;
    Module1& m = app.state();
    SettingsStore& settings = app.platform().settings();
    // A random puzzle has no number: the number offered next time stays the last real one.
    if (!isRandomPuzzle(m))
        settings.SaveSetting(Keys::NumberKros, puzzleDigits(m.PuzzleId));
    settings.writeLanguage(m.Language);
    settings.writeTruth(Keys::XyAbsolute, menu_.mxya->isChecked());
    settings.writeTruth(Keys::XyRelative, menu_.mxyo->isChecked());
    FlagExit = true;
    panel_->stopClock();
    panel_->clearHint();
    Tim1.stop();
    app.unloadLoadingWindow();
    app.unloadResultsWindow();
    app.unloadLoginDialog();
    app.unloadAboutBox();
    app.unloadForm4();
    event->accept();
    // A window closed while its first drawing lets events run goes once the drawing is done.
    if (drawing_)
        deleteAfterDrawing_ = true;
    else
        deleteLater();
    if (app.isMainWindow(this))
        app.quitWhenNoWindows();
}

// ---- The board's events ----

namespace {
// The key code as the board's shortcuts name keys: a letter is its capital, a keypad digit
// 96 to 105; any other key keeps Qt's code.
int boardKeyCode(const QKeyEvent& e)
{
    const int key = e.key();
    if ((e.modifiers() & Qt::KeypadModifier) && key >= Qt::Key_0 && key <= Qt::Key_9)
        return 96 + (key - Qt::Key_0);
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 'A' + (key - Qt::Key_A);
    return key;
}

// Holding Ctrl and Alt, or switching Num Lock on to reach the keypad digits, is no key of the
// shortcuts: it must not break a code being typed.
bool isModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr || key == Qt::Key_NumLock || key == Qt::Key_CapsLock ||
           key == Qt::Key_ScrollLock;
}
} // namespace

void Form1::connectBoard()
{
    BoardPanel* p = panel_.get();
    connect(p, &BoardPanel::solvedBoardPressed, this, &Form1::offerAnotherPuzzle);
    connect(p, &BoardPanel::gridPressed, this, [this] {
        if (app_.platform().settings().readTruth(Keys::Icon, false))
            startIconAnimation();
    });
    connect(p, &BoardPanel::lineOperationDone, this, [this] {
        backWithoutAid_ = mundoWithoutAid_ = true;
        showUndoState();
    });
    connect(p, &BoardPanel::movesChanged, this, &Form1::showUndoState);
    connect(p, &BoardPanel::solvedNow, this, &Form1::onSolved);
    connect(p, &BoardPanel::authoringButtonAsked, buttons_.Command1, &QPushButton::show);
    connect(p, &BoardPanel::newPuzzleUnlocked, this, [this] { menu_.mnew->setEnabled(true); });
    connect(boardWidget(), &BoardWidget::zoomStep, this, &Form1::zoomStep);
    p->showPositionReadout(menu_.mxya->isChecked());
    p->showCountReadout(menu_.mxyo->isChecked());
    connect(buttons_.Back, &QToolButton::clicked, this, &Form1::Back_Click);
    for (QToolButton* button : {buttons_.F1, buttons_.c2}) {
        button->setMouseTracking(true);
        button->installEventFilter(this);
    }
}

void Form1::offerAnotherPuzzle()
{
    if (app_.platform().MsgBox(this, fixedText(Text::LoadAnother), MsgFlags::OkCancel) == MsgResult::Ok)
        F1_Click();
}

void Form1::onSolved()
{
    enableSolvedPrinting(true);
    TOP1();
}

void Form1::TOP1()
{
    App& app = app_;
    Module1& m = app.state();
    if (m.StartTime == 0) {
        app.platform().MsgBox(this, fixedText(Text::Congratulation), MsgFlags::OkOnly);
        return;
    }
    const SolveTime time = solveTime(m.StartTime, app.platform().clock().secondsSinceMidnight());
    recordSolveTime(m, time.minutes, time.seconds);
    // Loaded afresh, so that it holds this puzzle's table whatever it showed before.
    Form3* results = app.loadResultsWindow();
    if (!results)
        return; // a damaged table: told, the main window enabled, nothing recorded
    if (results->session().enters(time.elapsed)) {
        app.showLoginDialog();
        return;
    }
    app.platform().MsgBox(this, solvedInText(time.minutes, time.seconds), MsgFlags::OkOnly);
    setEnabled(true);
}

// ---- Printing ----

void Form1::enableSolvedPrinting(bool on)
{
    menu_.printfr->setEnabled(on);
    menu_.pdfSolved->setEnabled(on);
}

void Form1::printCommand(PrintMode PrintMode)
{
    Platform& platform = app_.platform();
    if (platform.MsgBox(this, fixedText(Text::PrintQuestion), MsgFlags::OkCancel) != MsgResult::Ok)
        return;
    const Module1& m = app_.state();
    const Canvas& board = canvas();
    const bool printed = platform.printPage(
        [&](qreal pixelsPerUnit) { return vemora::printPage(m, board, PrintMode, pixelsPerUnit); });
    if (!printed)
        platform.MsgBox(this, fixedText(Text::PrintFailed), MsgFlags::OkOnly);
}

void Form1::savePdf(PrintMode PrintMode)
{
    App& app = app_;
    const Module1& m = app.state();
    QString path = app.platform().saveFileName(
        this, pdfFilter(m.Language), CD1InitDir,
        isRandomPuzzle(m) ? QString("vemora-random-%1x%2.pdf").arg(m.RowCount).arg(m.ColCount)
                          : "vemora-" + QString::number(puzzleNumber(m.PuzzleId)) + ".pdf");
    if (path.isEmpty())
        return;
    if (!path.endsWith(".pdf", Qt::CaseInsensitive))
        path += ".pdf";
    // The page goes to a temporary file that replaces the named one only when it is whole.
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok) {
        constexpr int Resolution = 600;
        const qreal pixelsPerUnit = Resolution * TwipsPerPixel / 1440.0;
        const QImage image = printPage(m, canvas(), PrintMode, pixelsPerUnit);
        QPdfWriter writer(&file);
        writer.setResolution(Resolution);
        writer.setCreator(ProgramTitle);
        writer.setTitle(isRandomPuzzle(m)
                            ? randomPuzzleCaption(m.Language, m.RowCount, m.ColCount)
                            : fixedText(Text::PrintTitle) + QString::number(puzzleNumber(m.PuzzleId)));
        // An A4 sheet when the page fits on it, otherwise a sheet of the page's own size.
        const QSizeF inches(image.width() / pixelsPerUnit * TwipsPerPixel / 1440.0 + 1.0,
                            image.height() / pixelsPerUnit * TwipsPerPixel / 1440.0 + 1.0);
        const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Inch);
        writer.setPageSize(inches.width() <= a4.width() && inches.height() <= a4.height()
                               ? QPageSize(QPageSize::A4)
                               : QPageSize(inches, QPageSize::Inch, "Vemora"));
        writer.setPageMargins(QMarginsF(0.5, 0.5, 0.5, 0.5), QPageLayout::Inch);
        QPainter painter;
        // A page too large to be drawn at this resolution is not written as a blank one.
        ok = !image.isNull() && painter.begin(&writer);
        if (ok) {
            painter.drawImage(QRectF(QPointF(0, 0), QSizeF(image.size())), image);
            ok = painter.end();
        }
        ok = ok && file.commit();
    }
    if (!ok)
        app.platform().MsgBox(
            this, fromUtf8(messageText({MessageId::WriteFailed, {path.toStdString()}}, m.Language)),
            MsgFlags::OkOnly);
}

void Form1::mh2_Click()
{
    // The about box has words in these three only.
    const Language language = app_.state().Language;
    if (language == Language::Russian || language == Language::Ukrainian || language == Language::English)
        app_.showAboutBox();
}

void Form1::LoadTop2(int NUM)
{
    if (Form3* results = app_.resultsWindow())
        results->LoadTop2(NUM);
}

void Form1::mrandom_Click()
{
    if (randomDialog_) {
        randomDialog_->raise();
        return;
    }
    auto* d = new RandomDialog(this, app_.platform().settings(), app_.state().Language);
    d->setAttribute(Qt::WA_DeleteOnClose);
    connect(d, &RandomDialog::chosen, this, &Form1::playRandom);
    randomDialog_ = d;
    d->open();
}

void Form1::playRandom(const solver::GeneratorOptions& choice)
{
    App& app = app_;
    Module1& m = app.state();
    // A large puzzle that needs search can take a moment: the caption says what is happening.
    const QString title = windowTitle();
    setWindowTitle(playAidTexts(m.Language).generating);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const solver::Generated made = solver::generate(choice);
    QApplication::restoreOverrideCursor();
    if (!made.ok() || !loadRandomPicture(m, made.picture, {})) {
        setWindowTitle(title);
        app.platform().MsgBox(this, playAidTexts(m.Language).generateFailed, MsgFlags::OkOnly);
        return;
    }
    app.showMainWindow(); // this window closes; a fresh one shows the new puzzle
}

void Form1::mhint_Click()
{
    App& app = app_;
    const Module1& m = app.state();
    const solver::Hint hint = solver::findHint(m);
    if (hint.kind != solver::HintKind::Solved && m.StartTime != 0) {
        if (app.platform().MsgBox(this, playAidTexts(m.Language).hintConfirm, MsgFlags::OkCancel) !=
            MsgResult::Ok)
            return;
        panel_->stopTiming();
    }
    panel_->showHint(hint, fromUtf8(hintText(hint, m.Language)), HintShowMs);
}

void Form1::mtop_Click()
{
    Form3* results = app_.resultsWindow();
    if (!results)
        results = app_.loadResultsWindow();
    if (!results)
        return;
    results->move(pos() + QPoint(twipsToPixels(200), twipsToPixels(400)));
    results->show();
    results->raise();
    results->activateWindow();
}

void Form1::Undo()
{
    if (panel_->aids().undoAll) {
        panel_->stepBack();
        return;
    }
    panel_->Undo();
    backWithoutAid_ = false;
    showUndoState();
}

void Form1::mredo_Click()
{
    if (panel_->aids().undoAll)
        panel_->stepForward();
}

void Form1::aidsChanged()
{
    SettingsStore& settings = app_.platform().settings();
    for (auto [action, key] : aidItems())
        settings.saveGroupSetting(Keys::PlayGroup, key, action->isChecked() ? "true" : "false");
    applyAids();
}

std::array<std::pair<QAction*, QString>, 3> Form1::aidItems() const
{
    return {{{menu_.aidUndoAll, Keys::UndoAll},
             {menu_.aidMistakes, Keys::Mistakes},
             {menu_.aidFinished, Keys::Finished}}};
}

void Form1::applyAids()
{
    PlayAids aids;
    aids.undoAll = menu_.aidUndoAll->isChecked();
    aids.mistakes = menu_.aidMistakes->isChecked();
    aids.finished = menu_.aidFinished->isChecked();
    panel_->setAids(aids);
    menu_.mredo->setVisible(aids.undoAll);
    buttons_.redo->setVisible(aids.undoAll);
    showUndoState();
}

void Form1::showUndoState()
{
    if (panel_->aids().undoAll) {
        buttons_.Back->setEnabled(panel_->canStepBack());
        menu_.mundo->setEnabled(panel_->canStepBack());
        buttons_.redo->setEnabled(panel_->canStepForward());
        menu_.mredo->setEnabled(panel_->canStepForward());
    } else {
        // Undo reaches the last line operation only: the button until it is used, the menu item
        // from the first line operation on.
        buttons_.Back->setEnabled(backWithoutAid_);
        menu_.mundo->setEnabled(mundoWithoutAid_);
    }
}

void Form1::keyPressEvent(QKeyEvent* event)
{
    // The window sees keys before its controls: the board's shortcuts first, then the default
    // button (Enter saves) and the cancel button (Esc undoes).
    const int key = event->key();
    const int shift = shiftState(event->modifiers());
    if (!isModifierKey(key))
        panel_->Form_KeyDown(boardKeyCode(*event), shift);
    if (panel_->keyPlay(key, shift))
        return;
    if (Modifiers(shift) == Modifiers::None && key == Qt::Key_Escape) {
        if (buttons_.Back->isEnabled())
            Back_Click();
        return;
    }
    if (Modifiers(shift) == Modifiers::None && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        if (buttons_.c2->isEnabled() && buttons_.c2->isVisible())
            C2_Click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove && (watched == buttons_.F1 || watched == buttons_.c2))
        panel_->hideReadouts(); // F1_MouseMove, c2_MouseMove
    return QMainWindow::eventFilter(watched, event);
}

} // namespace vemora
