// What happens on the main window's board.
#include "board/BoardPanel.h"

// own
#include "board/BoardWidget.h"
#include "data/Clock.h"
#include "state/GameRules.h"
#include "state/Moves.h"

// Qt
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>

// Std
#include <cmath>

namespace vemora {

using namespace BoardGeometry;

namespace {
// The palette list's labels stand at these tops while open; at 40 the list counts as closed.
constexpr int ListClosedTop = 40;
constexpr int ListTops[] = {58, 76, 94, 112};
constexpr Color PaletteColors[] = {Colors::Black, Colors::Yellow, Colors::Red, Colors::Green, Colors::Blue};
// The keypad digits 0 to 3 as the board's keys name them; the hidden code uses only these.
constexpr int Keypad0 = 96;
constexpr int Keypad3 = 99;
} // namespace

BoardPanel::BoardPanel(QWidget* host, Module1& m, const Clock& clock)
    : QObject(host), m_(m), clock_(clock), widget_(new BoardWidget(host)), board_(m, widget_->canvas()),
      marking_(board_)
{
    QWidget* b = widget_;
    const int cell = twipsToPixels(270);
    for (int i = 0; i < 5; ++i) {
        auto* label = new QLabel(b);
        label->setFrameShape(QFrame::Box);
        label->setLineWidth(1);
        label->setAutoFillBackground(true);
        label->setGeometry(twipsToPixels(75), i == 0 ? twipsToPixels(600) : ListClosedTop, cell, cell);
        label->hide();
        LabCol[size_t(i)] = label;
    }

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
    const QFontMetrics fm(clockFont);
    Lab1->setFixedSize(fm.horizontalAdvance("000:00") + 4, fm.height());

    connect(widget_, &BoardWidget::mouseDown, this, &BoardPanel::Form_MouseDown);
    connect(widget_, &BoardWidget::mouseMove, this, &BoardPanel::Form_MouseMove);
    connect(&Timer1, &QTimer::timeout, this, &BoardPanel::Timer1_Timer);
    for (QLabel* label : LabCol) {
        label->setMouseTracking(true);
        label->installEventFilter(this);
    }
    for (QLabel* label : {L1, L2, Lab1})
        label->installEventFilter(this);
}

BoardPanel::~BoardPanel() = default;

Canvas& BoardPanel::canvas()
{
    return widget_->canvas();
}

void BoardPanel::setUpPalette(bool colour)
{
    if (colour) {
        for (int i = 0; i < 5; ++i) {
            QPalette p = LabCol[size_t(i)]->palette();
            p.setColor(QPalette::Window, toQColor(PaletteColors[i]));
            LabCol[size_t(i)]->setPalette(p);
        }
        LabCol[0]->show();
    } else {
        LabCol[0]->hide();
    }
    for (int i = 1; i < 5; ++i)
        LabCol[size_t(i)]->hide();
}

int BoardPanel::paletteBottom(bool colour) const
{
    return colour ? ListTops[3] + LabCol[4]->height() : LabCol[0]->geometry().bottom();
}

// ---- Presses and the solved test ----

void BoardPanel::Form_MouseDown(int Button, int Shift, double X, double Y)
{
    if (FlagEnd) {
        emit solvedBoardPressed();
        return;
    }
    if (marking_.isGridPress(X, Y)) {
        emit gridPressed();
        if (marking_.gridPress(Button, Shift, X, Y))
            emit lineOperationDone();
    }
    if (marking_.rowCluePress(Button, X, Y) || marking_.colCluePress(Button, X, Y))
        return;
    solvedTest();
}

void BoardPanel::solvedTest()
{
    FlagEnd = isSolved(m_);
    if (FlagEnd)
        emit solvedNow();
}

// ---- Clock ----

void BoardPanel::recordLoadTime()
{
    LoadTime = std::lround(clock_.secondsSinceMidnight());
}

void BoardPanel::Timer1_Timer()
{
    const long long seconds = clockSeconds(m_.StartTime, LoadTime, clock_.secondsSinceMidnight());
    Lab1->setText(QString::fromStdString(timeText(seconds)));
}

void BoardPanel::Lab1_MouseDown(int Button, int Shift)
{
    if (Button == MnewButton && Shift == Modifiers::ShiftCtrlAlt)
        emit newPuzzleUnlocked();
}

// ---- Palette ----

void BoardPanel::LabCol_MouseMove(int)
{
    for (int i = 1; i < 5; ++i) {
        QLabel* label = LabCol[size_t(i)];
        label->move(label->x(), ListTops[i - 1]);
        label->show();
        label->raise();
    }
}

void BoardPanel::LabCol_Click(int Index)
{
    if (Index < 0 || Index > 4)
        return;
    const Color c = PaletteColors[Index];
    chooseColor(m_, int32_t(c));
    QPalette p = LabCol[0]->palette();
    p.setColor(QPalette::Window, toQColor(c));
    LabCol[0]->setPalette(p);
}

void BoardPanel::LabColSub()
{
    for (int i = 1; i < 5; ++i) {
        QLabel* label = LabCol[size_t(i)];
        label->hide();
        label->move(label->x(), ListClosedTop);
    }
}

// ---- Readouts ----

void BoardPanel::Form_MouseMove(int, int, double X, double Y)
{
    if (LabCol[1]->y() != ListClosedTop)
        LabColSub();
    hideReadouts();
    if (!(X > Origin && X < Pitch * m_.ColCount + Origin && Y > Origin && Y < Pitch * m_.RowCount + Origin))
        return;
    const int column = readoutCell(X);
    const int row = readoutCell(Y);
    if (absolute_) {
        L1->setText("  " + QString::number(column) + "  :  " + QString::number(row) + "  ");
        L1->adjustSize();
        L1->move(int(X) + 15, int(Y) + 25);
        L1->show();
        L1->raise();
    }
    if (relative_) {
        const int d = relativeCount(column, marking_.xL, X);
        const int e = relativeCount(row, marking_.yL, Y);
        int shown = 0;
        if (e == 1)
            shown = d;
        else if (d == 1)
            shown = e;
        else
            return;
        L2->setText("   " + QString::number(shown) + "   ");
        L2->adjustSize();
        if (absolute_)
            L2->setGeometry(L1->x(), L1->y() + L1->height(), L1->width(), L1->height());
        else
            L2->move(int(X) + 15, int(Y) + 25);
        L2->show();
        L2->raise();
    }
}

void BoardPanel::hideReadouts()
{
    L1->hide();
    L2->hide();
}

// ---- Hidden shortcuts ----

void BoardPanel::Form_KeyDown(int KeyCode, int Shift)
{
    if (Shift == Modifiers::ShiftCtrlAlt && KeyCode == Command1Key)
        emit authoringButtonAsked();
    if (Shift != Modifiers::CtrlAlt)
        return;
    if (KeyCode >= Keypad0 && KeyCode <= Keypad3)
        KeyBuf = (KeyBuf + QChar('0' + (KeyCode - Keypad0))).right(4);
    else
        KeyBuf.clear();
    // The picture becomes the marks without drawing: the next repaint of the marks shows it
    // and the next press finds the puzzle solved.
    if (KeyBuf == "0213")
        revealPicture(m_);
}

bool BoardPanel::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // The mouse over a label belongs to the label: neither its presses nor its moves reach the
    // board under it.
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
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
            return mouse || QObject::eventFilter(watched, event);
        }
    if (watched == Lab1 && type == QEvent::MouseButtonPress) {
        auto* e = static_cast<QMouseEvent*>(event);
        Lab1_MouseDown(buttonCode(e->button()), shiftState(e->modifiers()));
    }
    if (watched == L1 || watched == L2 || watched == Lab1)
        return mouse || QObject::eventFilter(watched, event);
    return QObject::eventFilter(watched, event);
}

} // namespace vemora
