// The main window's board events: marking presses, undo, the clock and the solved test, the
// palette, the coordinate readouts and the hidden shortcuts.
#include "windows/Form1.h"

// own
#include "board/BoardWidget.h"
#include "state/GameRules.h"
#include "ui/Platform.h"
#include "windows/App.h"

// Qt
#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

namespace vemora {

using namespace BoardGeometry;

namespace {
// The palette list's labels stand at these tops while open; at 40 the list counts as closed.
constexpr int ListClosedTop = 40;
constexpr int ListTops[] = {58, 76, 94, 112};
constexpr Color PaletteColors[] = {Colors::Black, Colors::Yellow, Colors::Red, Colors::Green, Colors::Blue};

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
    connect(boardWidget_, &BoardWidget::mouseDown, this, &Form1::Form_MouseDown);
    connect(boardWidget_, &BoardWidget::mouseMove, this, &Form1::Form_MouseMove);
    connect(&Timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);
    connect(Back, &QToolButton::clicked, this, &Form1::Back_Click);
    connect(mundo, &QAction::triggered, this, &Form1::mundo_Click);
    connect(mxya, &QAction::triggered, this, &Form1::mxya_Click);
    connect(mxyo, &QAction::triggered, this, &Form1::mxyo_Click);
    for (QLabel* label : LabCol) {
        label->setMouseTracking(true);
        label->installEventFilter(this);
    }
    Lab1->installEventFilter(this);
    L1->installEventFilter(this);
    L2->installEventFilter(this);
    for (QToolButton* button : {F1, c2}) {
        button->setMouseTracking(true);
        button->installEventFilter(this);
    }
}

void Form1::Form_MouseDown(int Button, int Shift, double X, double Y)
{
    App& app = app_;
    if (FlagEnd) {
        // Asked in Russian in every language.
        if (app.platform().MsgBox("Загрузить другую головоломку?", Msg::OKCancel) == Msg::OK)
            F1_Click();
        return;
    }
    if (marking_->isGridPress(X, Y)) {
        if (app.platform().settings().readTruth(Keys::Icon, false))
            startIconAnimation();
        if (marking_->gridPress(Button, Shift, X, Y)) {
            mundo->setEnabled(true);
            Back->setEnabled(true);
        }
    }
    if (marking_->rowCluePress(Button, X, Y) || marking_->colCluePress(Button, X, Y))
        return;
    solvedTest();
}

void Form1::solvedTest()
{
    FlagEnd = isSolved(app_.state());
    if (FlagEnd) {
        printfr->setEnabled(true);
        TOP1();
    }
}

void Form1::TOP1()
{
    // The results window and the recording of the time take over here; until they exist the
    // player is congratulated.
    app_.platform().MsgBox("Поздравляем! Вы разгадали головоломку!", Msg::OKOnly);
}

void Form1::Undo()
{
    marking_->Undo();
    Back->setEnabled(false);
}

void Form1::Timer1_Timer()
{
    const Module1& m = app_.state();
    const long long seconds =
        clockSeconds(m.StartTime, LoadTime, app_.platform().clock().secondsSinceMidnight());
    Lab1->setText(QString::fromStdString(timeText(seconds)));
}

// ---- Palette ----

void Form1::LabCol_MouseMove(int)
{
    for (int i = 1; i < 5; ++i) {
        QLabel* label = LabCol[size_t(i)];
        label->move(label->x(), ListTops[i - 1]);
        label->show();
        label->raise();
    }
}

void Form1::LabCol_Click(int Index)
{
    if (Index < 0 || Index > 4)
        return;
    const Color c = PaletteColors[Index];
    app_.state().CurrentColor = int32_t(c);
    QPalette p = LabCol[0]->palette();
    p.setColor(QPalette::Window, toQColor(c));
    LabCol[0]->setPalette(p);
}

void Form1::LabColSub()
{
    for (int i = 1; i < 5; ++i) {
        QLabel* label = LabCol[size_t(i)];
        label->hide();
        label->move(label->x(), ListClosedTop);
    }
}

// ---- Readouts ----

void Form1::Form_MouseMove(int, int, double X, double Y)
{
    if (LabCol[1]->y() != ListClosedTop)
        LabColSub();
    L1->hide();
    L2->hide();
    const Module1& m = app_.state();
    if (!(X > Origin && X < Pitch * m.ColCount + Origin && Y > Origin && Y < Pitch * m.RowCount + Origin))
        return;
    const int column = readoutCell(X);
    const int row = readoutCell(Y);
    if (mxya->isChecked()) {
        L1->setText("  " + QString::number(column) + "  :  " + QString::number(row) + "  ");
        L1->adjustSize();
        L1->move(int(X) + 15, int(Y) + 25);
        L1->show();
        L1->raise();
    }
    if (mxyo->isChecked()) {
        const int d = relativeCount(column, marking_->xL, X);
        const int e = relativeCount(row, marking_->yL, Y);
        int shown = 0;
        if (e == 1)
            shown = d;
        else if (d == 1)
            shown = e;
        else
            return;
        L2->setText("   " + QString::number(shown) + "   ");
        L2->adjustSize();
        if (mxya->isChecked())
            L2->setGeometry(L1->x(), L1->y() + L1->height(), L1->width(), L1->height());
        else
            L2->move(int(X) + 15, int(Y) + 25);
        L2->show();
        L2->raise();
    }
}

void Form1::F1_MouseMove()
{
    L1->hide();
    L2->hide();
}

void Form1::c2_MouseMove()
{
    L1->hide();
    L2->hide();
}

// ---- Hidden shortcuts ----

void Form1::Form_KeyDown(int KeyCode, int Shift)
{
    if (Shift == 7 && KeyCode == Command1Key)
        Command1->show();
    if (Shift != 6)
        return;
    if (KeyCode >= 96 && KeyCode <= 99)
        KeyBuf = (KeyBuf + QChar('0' + (KeyCode - 96))).right(4);
    else
        KeyBuf.clear();
    if (KeyBuf == "0213") {
        // The picture becomes the marks without drawing: the next repaint of the marks shows it
        // and the next press finds the puzzle solved.
        Module1& m = app_.state();
        for (int r = 1; r <= m.RowCount; ++r)
            for (int c = 1; c <= m.ColCount; ++c)
                if (m.Board.contains(r, c) && m.Solution.contains(r, c))
                    m.Board(r, c) = m.Solution(r, c);
    }
}

void Form1::keyPressEvent(QKeyEvent* event)
{
    // The window sees keys before its controls: the shortcuts first, then the default button
    // (Enter saves) and the cancel button (Esc undoes).
    const int key = event->key();
    if (!isModifierKey(key))
        Form_KeyDown(boardKeyCode(*event), shiftState(event->modifiers()));
    const int shift = shiftState(event->modifiers());
    if (shift == 0 && key == Qt::Key_Escape) {
        if (Back->isEnabled())
            Back_Click();
        return;
    }
    if (shift == 0 && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        if (c2->isEnabled() && c2->isVisible())
            C2_Click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void Form1::Lab1_MouseDown(int Button, int Shift)
{
    if (Button == MnewButton && Shift == 7)
        mnew->setEnabled(true);
}

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // The mouse over a label belongs to the label: neither its presses nor its moves reach the
    // board under it.
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                       type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
    for (int i = 0; i < 5; ++i)
        if (watched == LabCol[size_t(i)]) {
            if (type == QEvent::MouseMove)
                LabCol_MouseMove(i);
            else if (type == QEvent::MouseButtonRelease) {
                auto* e = static_cast<QMouseEvent*>(event);
                if (e->button() == Qt::LeftButton &&
                    LabCol[size_t(i)]->rect().contains(e->position().toPoint()))
                    LabCol_Click(i);
            }
            return press || QMainWindow::eventFilter(watched, event);
        }
    if (watched == L1 || watched == L2)
        return press || QMainWindow::eventFilter(watched, event);
    if (watched == Lab1) {
        if (type == QEvent::MouseButtonPress) {
            auto* e = static_cast<QMouseEvent*>(event);
            Lab1_MouseDown(buttonCode(e->button()), shiftState(e->modifiers()));
        }
        return press || QMainWindow::eventFilter(watched, event);
    }
    if (watched == F1 && type == QEvent::MouseMove) {
        F1_MouseMove();
    } else if (watched == c2 && type == QEvent::MouseMove) {
        c2_MouseMove();
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace vemora
