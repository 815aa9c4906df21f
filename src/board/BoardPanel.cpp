// What happens on the main window's board.
#include "board/BoardPanel.h"

// own
#include "board/BoardWidget.h"
#include "data/Clock.h"
#include "solver/LineCheck.h"
#include "state/GameRules.h"
#include "state/Moves.h"

// Qt
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

// Std
#include <algorithm>
#include <cmath>

namespace vemora {

using namespace BoardGeometry;

namespace {
// The palette list's labels stand at these tops while open; at 40 the list counts as closed.
constexpr int ListClosedTop = 40;
// Tops of palette labels 1 to 4 while the list is open: label i moves to ListTops[i - 1], 18 units
// apart. paletteBottom adds label 4's height to the last entry.
constexpr int ListTops[] = {58, 76, 94, 112};
// Index i is the colour of palette label i. LabCol_Click(i) makes it the current colour and paints
// label 0 with it.
constexpr Color PaletteColors[] = {Colors::Black, Colors::Yellow, Colors::Red, Colors::Green, Colors::Blue};
// The keypad digits 0 to 3 as the board's keys name them; the hidden code uses only these.
constexpr int Keypad0 = 96;
// Form_KeyDown takes only codes Keypad0..Keypad3 and turns each into the digit (code - Keypad0),
// so 98 becomes '2'.
constexpr int Keypad3 = 99;
} // namespace

// board_ draws on widget_'s canvas, so widget_ must already exist when board_ is built.
BoardPanel::BoardPanel(QWidget* host, Module1& m, const Clock& clock)
    : QObject(host), m_(m), clock_(clock), widget_(new BoardWidget(host)), board_(m, widget_->canvas()),
      play_(m)
{
    QWidget* b = widget_;
    // Side of each palette label, in board units.
    const int cell = twipsToPixels(270);
    // Label 0 stays at its own top and is the closed list. Labels 1 to 4 wait hidden at
    // ListClosedTop until the pointer moves over a palette label.
    for (int i = 0; i < 5; ++i) {
        auto* label = new QLabel(b);
        label->setFrameShape(QFrame::Box);
        label->setLineWidth(1);
        label->setAutoFillBackground(true);
        widget_->place(label,
                       QRect(twipsToPixels(75), i == 0 ? twipsToPixels(600) : ListClosedTop, cell, cell));
        label->hide();
        LabCol[size_t(i)] = label;
    }

    // L1 shows the absolute column and row readout. L2 shows the relative count or a drag's
    // length.
    for (QLabel** l : {&L1, &L2}) {
        *l = new QLabel(b);
        (*l)->setAutoFillBackground(true);
        QPalette p = (*l)->palette();
        p.setColor(QPalette::Window, toQColor(Colors::WindowBack));
        (*l)->setPalette(p);
        (*l)->hide();
    }
    // L2 may take L1's full width below it (Form_MouseMove), so its text is centred.
    L2->setAlignment(Qt::AlignCenter);
    QFont readoutFont("MS Sans Serif");
    readoutFont.setPixelSize(pointsToPixels(8.25));
    L1->setFont(readoutFont);
    L2->setFont(readoutFont);
    // Registered so that their font follows the zoom; they move with the pointer.
    widget_->place(L1, QRect(0, 0, 1, 1));
    widget_->place(L2, QRect(0, 0, 1, 1));

    Lab1 = new QLabel(b);
    clockFont_ = QFont("MS Serif");
    clockFont_.setPixelSize(pointsToPixels(9.75));
    Lab1->setFont(clockFont_);
    Lab1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The width fits "000:00" plus 4 units, room for three-digit minutes. Timer1_Timer widens it
    // when the text needs more.
    const QFontMetrics fm(clockFont_);
    clockUnits_ = QSize(fm.horizontalAdvance("000:00") + 4, fm.height());
    widget_->place(Lab1, QRect(QPoint(0, 0), clockUnits_));

    connect(widget_, &BoardWidget::mouseDown, this, &BoardPanel::Form_MouseDown);
    connect(widget_, &BoardWidget::mouseMove, this, &BoardPanel::Form_MouseMove);
    connect(widget_, &BoardWidget::mouseUp, this, &BoardPanel::Form_MouseUp);
    connect(&Timer1, &QTimer::timeout, this, &BoardPanel::Timer1_Timer);
    // A hint stays up for the time showHint passes, then clearHint removes it.
    hintTimer_.setSingleShot(true);
    connect(&hintTimer_, &QTimer::timeout, this, &BoardPanel::clearHint);
    // Mouse tracking lets moves without a held button reach eventFilter, which opens the list.
    for (QLabel* label : LabCol) {
        label->setMouseTracking(true);
        label->installEventFilter(this);
    }
    // The readouts and the clock are filtered so that mouse events over them never reach the board
    // beneath.
    for (QLabel* label : {L1, L2, Lab1})
        label->installEventFilter(this);
}

BoardPanel::~BoardPanel() = default;

Canvas& BoardPanel::canvas()
{
    return widget_->canvas();
}

// Only label 0 is shown in colour play. Labels 1 to 4 are hidden in both cases and open only on a
// later move.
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

// In colour play this is the open list's lowest edge, 112 plus label 4's height. Otherwise it is
// label 0's bottom line.
int BoardPanel::paletteBottom(bool colour) const
{
    return colour ? ListTops[3] + widget_->placeOf(LabCol[4]).height() : widget_->placeOf(LabCol[0]).bottom();
}

// The clock's right edge stands 5 units inside the board width, and its bottom is flush with the
// board height.
void BoardPanel::placeClock(int boardWidth, int boardHeight)
{
    widget_->place(
        Lab1,
        QRect(QPoint(boardWidth - clockUnits_.width() - 5, boardHeight - clockUnits_.height()), clockUnits_));
}

// ---- Presses and the solved test ----

void BoardPanel::Form_MouseDown(int button, int shift, double X, double Y)
{
    // A pointer press may go on into a drag. Keyboard presses pass false.
    press(button, shift, X, Y, true);
}

// Steps in order: a solved board only asks to load another. Then a grid press goes to play_ and is
// drawn. Then the same point is tested as a clue press. Last, endPress, told whether a clue was
// hit, decides whether the puzzle became solved.
void BoardPanel::press(int button, int shift, double X, double Y, bool mayDrag)
{
    if (play_.asksLoadAnother()) {
        emit solvedBoardPressed();
        return;
    }
    const Button b = static_cast<Button>(button);
    if (const std::optional<CellAt> cell = pressedCell(m_, X, Y)) {
        emit gridPressed();
        const Press p{*cell, b, static_cast<Modifiers>(shift),
                      codeOfColor(static_cast<Color>(m_.CurrentColor))};
        const PressOutcome out = play_.press(p, shown());
        draw(out.changes, out.repaint);
        if (out.line)
            emit lineOperationDone();
        emit movesChanged();
        // A real press may go on as a drag along its row or column.
        if (mayDrag && b != Button::None)
            drag_ = {true, b, p.mods, *cell, *cell};
    }
    // Beside the grid's right and bottom borders a grid press can be a clue press too.
    const std::optional<ClueAt> clue = cluePress(board_, b, X, Y);
    // Clues switched by hand are remembered, so showLineStates never redraws them over the
    // player's choice.
    if (clue)
        handClues_.insert(*clue);
    if (play_.endPress(clue.has_value()))
        emit solvedNow();
}

void BoardPanel::solvedTest()
{
    if (play_.solvedTest())
        emit solvedNow();
}

MarkingRecord BoardPanel::markingRecord() const
{
    return vemora::markingRecord(play_, resolveColor(widget_->canvas().backColor()));
}

// The callback reads each cell's shown code from board_ through this. It must not outlive the
// panel.
ShownCode BoardPanel::shown()
{
    return [this](CellAt at) { return shownCode(board_, at); };
}

// Each change is drawn with the colour of its new code. A code colorOfCode rejects keeps the back
// colour, which draws the cell as untouched. Any grid-area repaint follows, then the line aids.
void BoardPanel::draw(const std::vector<CellChange>& changes, Repaint repaint)
{
    const Color back = board_.backColor();
    for (const CellChange& c : changes) {
        Color colour = back; // untouched
        colorOfCode(c.after, colour);
        board_.drawMark(anchor(c.at.col), anchor(c.at.row), colour, back);
    }
    if (repaint == Repaint::WatermarkBack)
        board_.repaintGridArea(GridRepaint::MarksOverWatermark); // Rek, RedrawCells
    else if (repaint == Repaint::GridAgain)
        board_.repaintGridArea(GridRepaint::GridThenMarks); // Rek, Setka, RedrawCells
    checkLines(changes);
}

void BoardPanel::Undo()
{
    // Undo always repaints the grid area with the watermark. stepBack and stepForward do so only
    // when repaintFor finds a cell gone untouched.
    draw(play_.undo(), Repaint::WatermarkBack);
    emit movesChanged();
}

// ---- Play aids ----

namespace {
// A cell that became untouched needs the grid area again, so the watermark shows through it.
Repaint repaintFor(const std::vector<CellChange>& changes)
{
    // For example, changes with after codes {2, Untouched} give WatermarkBack. {2, 3} gives None.
    for (const CellChange& c : changes)
        if (c.after == Cell::Untouched)
            return Repaint::WatermarkBack;
    return Repaint::None;
}
} // namespace

void BoardPanel::stepBack()
{
    const std::vector<CellChange> changes = play_.stepBack();
    draw(changes, repaintFor(changes));
    emit movesChanged();
}

void BoardPanel::stepForward()
{
    const std::vector<CellChange> changes = play_.stepForward();
    draw(changes, repaintFor(changes));
    emit movesChanged();
}

// Every line is checked again. If an aid was just turned on, showLineStates builds the checker
// here.
void BoardPanel::setAids(const PlayAids& aids)
{
    aids_ = aids;
    showLineStates(true, {});
}

// The shown-done flags are sized to the current counts, all false. A negative count gives an empty
// vector.
void BoardPanel::cluesDrawn()
{
    // New clues are drawn plain: nothing is greyed by the aid or by hand any more.
    checker_.reset();
    handClues_.clear();
    rowsShownDone_.assign(size_t(std::max<int>(m_.RowCount, 0)), false);
    colsShownDone_.assign(size_t(std::max<int>(m_.ColCount, 0)), false);
    showLineStates(true, {});
}

// Only the cells that changed are checked again. With no checker (aids off, or no usable clues)
// nothing happens.
void BoardPanel::checkLines(const std::vector<CellChange>& changes)
{
    if (!checker_ || changes.empty())
        return;
    std::vector<CellAt> cells;
    cells.reserve(changes.size());
    for (const CellChange& c : changes)
        cells.push_back(c.at);
    checker_->check(m_.Board, cells);
    showLineStates(false, changes);
}

// The checker is built lazily, only when an aid is on and the clue tables cover every row and
// column. A fresh checker checks all cells and forces a pass over every line.
void BoardPanel::showLineStates(bool everyLine, const std::vector<CellChange>& changes)
{
    const int R = m_.RowCount;
    const int C = m_.ColCount;
    const bool clues = m_.RowClues.lineCount() >= R && m_.ColClues.lineCount() >= C && R > 0 && C > 0;
    if ((aids_.mistakes || aids_.finished) && clues && !checker_) {
        checker_ = std::make_unique<solver::LineChecker>(solver::cluesFromModule(m_));
        checker_->checkAll(m_.Board);
        everyLine = true;
    }
    if (checker_ && (checker_->rows() != R || checker_->cols() != C))
        checker_.reset(); // a board of another size than its clues: nothing to tell

    // Each broken line outlines its clue strip, covering at least one cell. For example, row 3
    // with 4 runs on a 10-column grid starts at (left(11), top(3)) = (177, 57) with size 61x16.
    std::vector<QRect> broken;
    if (aids_.mistakes && checker_) {
        for (int r = 1; r <= R; ++r)
            if (checker_->rowBroken(r)) {
                const int n = std::max(m_.RowClues.runCount(r), 1);
                broken.emplace_back(BoardGeometry::rowClueCorner(C, r, 1), QSize(Pitch * n + 1, Pitch + 1));
            }
        for (int c = 1; c <= C; ++c)
            if (checker_->colBroken(c)) {
                const int n = std::max(m_.ColClues.runCount(c), 1);
                broken.emplace_back(BoardGeometry::colClueCorner(R, c, 1), QSize(Pitch + 1, Pitch * n + 1));
            }
    }
    widget_->setMistakes(std::move(broken));

    // Until cluesDrawn has sized the flags for these counts, the clue cells are not touched.
    if (rowsShownDone_.size() != size_t(std::max(R, 0)) || colsShownDone_.size() != size_t(std::max(C, 0)))
        return; // the clues are not drawn yet
    // Greys or restores the clues of one line, leaving those the player switched by hand.
    const auto show = [&](uint8_t data, int line, bool done) {
        const ClueTable& table = data == 1 ? m_.RowClues : m_.ColClues;
        for (int k = 1; k <= table.runCount(line); ++k) {
            const ClueAt at{data, uint8_t(line - 1), uint8_t(k)};
            if (!handClues_.contains(at))
                board_.REDRAWpro(at.data, at.line, at.run, done ? 1 : 2);
        }
    };
    // A line is redrawn only when its wanted look differs from the one shown. With the finished
    // aid off or no checker, done is false and the plain look comes back.
    const auto follow = [&](uint8_t data, int line) {
        std::vector<bool>& shown = data == 1 ? rowsShownDone_ : colsShownDone_;
        const bool done = aids_.finished && checker_ &&
                          (data == 1 ? checker_->rowFinished(line) : checker_->colFinished(line));
        if (shown[size_t(line - 1)] != done) {
            show(data, line, done);
            shown[size_t(line - 1)] = done;
        }
    };
    if (everyLine) {
        for (int r = 1; r <= R; ++r)
            follow(1, r);
        for (int c = 1; c <= C; ++c)
            follow(2, c);
    } else {
        // Each change follows its own row and column. Repeats cost nothing, because follow
        // compares before drawing.
        for (const CellChange& ch : changes) {
            if (ch.at.row >= 1 && ch.at.row <= R)
                follow(1, ch.at.row);
            if (ch.at.col >= 1 && ch.at.col <= C)
                follow(2, ch.at.col);
        }
    }
    widget_->update();
}

// ---- Playing by keyboard ----

void BoardPanel::moveCursor(CellAt to)
{
    // With zero rows or columns the upper bound becomes 1, which keeps clamp's bounds in order.
    to.row = std::clamp(to.row, 1, std::max<int>(m_.RowCount, 1));
    to.col = std::clamp(to.col, 1, std::max<int>(m_.ColCount, 1));
    cursor_ = to;
    // 16 units a side, so the box covers the cell's outline on both sides.
    widget_->setCursorBox(QRect(left(to.col), top(to.row), Pitch + 1, Pitch + 1));
}

// Returns whether the key was used by play. False lets the caller handle it.
bool BoardPanel::keyPlay(int key, int shift)
{
    const Modifiers held = static_cast<Modifiers>(shift);
    const bool plain = held == Modifiers::None;
    if (m_.RowCount < 1 || m_.ColCount < 1)
        return false;
    // Before any arrow the cursor counts as standing on (1, 1).
    const CellAt at = cursor_.value_or(CellAt{1, 1});
    // On a Russian or Ukrainian layout the X key types Ч: the key is the same for the player.
    constexpr int CyrillicChe = 0x0427;
    if (key == CyrillicChe)
        key = Qt::Key_X;
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        if (!plain)
            return false;
        // The first arrow shows the cursor where it stands; the next ones move it.
        const int dc = !cursor_ ? 0 : key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : 0;
        const int dr = !cursor_ ? 0 : key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : 0;
        moveCursor({at.row + dr, at.col + dc});
        return true;
    }
    case Qt::Key_Home:
    case Qt::Key_End:
        if (!plain)
            return false;
        // Home goes to column 1 and End to the last column, on the same row.
        moveCursor({at.row, key == Qt::Key_Home ? 1 : m_.ColCount});
        return true;
    case Qt::Key_Space:
    case Qt::Key_X:
    case Qt::Key_Delete: {
        // Only a plain key or Shift plays a cell. Other modifiers leave the key to the caller.
        if (!plain && held != Modifiers::Shift)
            return false;
        // Space presses like the left button and X like the right. Delete is a left press with
        // Ctrl, which erases. A held Shift is added to each.
        const bool erase = key == Qt::Key_Delete;
        const Button button = key == Qt::Key_X ? Button::Right : Button::Left;
        Modifiers mods = erase ? Modifiers::Ctrl : Modifiers::None;
        if (held == Modifiers::Shift)
            mods = mods | Modifiers::Shift;
        moveCursor(at);
        // The middle of the cell, as a press of the pointer would land there.
        press(static_cast<int>(button), static_cast<int>(mods), left(at.col) + Pitch / 2.0,
              top(at.row) + Pitch / 2.0, false);
        return true;
    }
    case Qt::Key_1:
    case Qt::Key_2:
    case Qt::Key_3:
    case Qt::Key_4:
    case Qt::Key_5: {
        // Digit keys choose a colour only when m_.ColorFlag is 255 and no modifier is held.
        if (!plain || m_.ColorFlag != 255)
            return false;
        // Black, red, yellow, green, blue, as the palette lists them from its closed label on.
        static constexpr int PaletteIndex[] = {0, 2, 1, 3, 4};
        // Key 2 gives palette index 2, red, and key 3 gives index 1, yellow.
        LabCol_Click(PaletteIndex[key - Qt::Key_1]);
        return true;
    }
    default:
        return false;
    }
}

// ---- Clock ----

void BoardPanel::recordLoadTime()
{
    // Seconds since midnight, rounded to whole seconds.
    LoadTime = std::lround(clock_.secondsSinceMidnight());
}

void BoardPanel::stopTiming()
{
    const double now = clock_.secondsSinceMidnight();
    // LoadTime is set so that it stands the shown time before now, and the start time is dropped
    // after this.
    const long long shown = clockSeconds(m_.StartTime, LoadTime, now);
    LoadTime = std::lround(now) - static_cast<long>(shown);
    dropStartTime(m_);
}

// The clock reads from the same clockSeconds as stopTiming, so a stopped and resumed game
// continues from the time shown.
void BoardPanel::Timer1_Timer()
{
    const long long seconds = clockSeconds(m_.StartTime, LoadTime, clock_.secondsSinceMidnight());
    const QString text = QString::fromStdString(timeText(seconds));
    // Past 999 minutes (a long game saved and resumed) the clock widens to the left, never cut.
    const int width = QFontMetrics(clockFont_).horizontalAdvance(text) + 4;
    if (width > clockUnits_.width()) {
        const QRect at = widget_->placeOf(Lab1);
        clockUnits_.setWidth(width);
        // The right edge stays put. For example, a label at x 300 and 52 wide ends at 351. At
        // width 60 it moves to x 292.
        widget_->place(Lab1, QRect(QPoint(at.right() + 1 - width, at.top()), clockUnits_));
    }
    Lab1->setText(text);
}

// ---- Hints ----

void BoardPanel::showHint(const solver::Hint& hint, const QString& text, int ms)
{
    using namespace BoardGeometry;
    // 16 units a side, taking in the outline on both sides.
    auto cellBox = [](const CellAt& at) { return QRect(left(at.col), top(at.row), Pitch + 1, Pitch + 1); };
    QRect line;
    // A line number outside the rows or columns leaves the line outline empty; only the cells are
    // outlined.
    if (hint.line > 0 && hint.line <= (hint.row ? m_.RowCount : m_.ColCount))
        line = hint.row ? QRect(left(1), top(hint.line), Pitch * m_.ColCount + 1, Pitch + 1)
                        : QRect(left(hint.line), top(1), Pitch + 1, Pitch * m_.RowCount + 1);
    std::vector<QRect> cells;
    for (const CellAt& at : hint.boardCells())
        cells.push_back(cellBox(at));
    widget_->setOutline(line, std::move(cells));

    if (!hintBubble_) {
        // A tool window of the board's: no frame, above the game, gone with the panel.
        hintBubble_ = new QLabel(widget_, Qt::ToolTip | Qt::FramelessWindowHint);
        hintBubble_->setWordWrap(true);
        hintBubble_->setMargin(8);
        hintBubble_->setFrameStyle(QFrame::Box | QFrame::Plain);
        hintBubble_->setStyleSheet(
            "QLabel { background: #fff8e6; color: black; border: 2px solid #ff7800; }");
        hintBubble_->installEventFilter(this);
    }
    hintBubble_->setText(text);
    QWidget* window = widget_->window();
    const QRect frame = window->frameGeometry();
    // The bubble is as wide as the window's frame, and never narrower than 360 pixels.
    const int width = std::max(frame.width(), 360);
    hintBubble_->setFixedWidth(width);
    hintBubble_->adjustSize();
    // Below the window when the screen has room there, else above it, else over its bottom.
    const QRect screen =
        window->screen() ? window->screen()->availableGeometry() : QRect(frame.topLeft(), QSize(4000, 4000));
    const int height = hintBubble_->height();
    int y = frame.bottom() + 4;
    // For example, with a frame from y 100 to 700, a bubble 120 high and a screen bottom at 760: y
    // = 704 overflows, and 100 - 124 < 0 also fails. The bubble then goes to 640, over the
    // window's bottom.
    if (y + height > screen.bottom())
        y = frame.top() - height - 4 >= screen.top() ? frame.top() - height - 4 : screen.bottom() - height;
    // The max keeps the upper bound at least the lower one when the screen is narrower than the
    // bubble.
    const int x = std::clamp(frame.left(), screen.left(), std::max(screen.left(), screen.right() - width));
    hintBubble_->move(x, y);
    hintBubble_->show();
    hintTimer_.start(ms);
}

void BoardPanel::clearHint()
{
    // The timer is stopped so that a hint closed by a click does not close a later hint early.
    hintTimer_.stop();
    widget_->setOutline({}, {});
    if (hintBubble_)
        hintBubble_->hide();
}

void BoardPanel::Lab1_MouseDown(int button, int shift)
{
    // Only this button, with Shift, Ctrl and Alt all held, unlocks the new-puzzle command.
    if (static_cast<Button>(button) == MnewButton && static_cast<Modifiers>(shift) == Modifiers::ShiftCtrlAlt)
        emit newPuzzleUnlocked();
}

// ---- Palette ----

void BoardPanel::LabCol_MouseMove(int)
{
    // Opening the list moves each of labels 1 to 4 to its open top and raises it over the board.
    for (int i = 1; i < 5; ++i) {
        QLabel* label = LabCol[size_t(i)];
        QRect at = widget_->placeOf(label);
        at.moveTop(ListTops[i - 1]);
        widget_->place(label, at);
        label->show();
        label->raise();
    }
    listOpen_ = true;
}

void BoardPanel::LabCol_Click(int Index)
{
    // An index outside the five colours is ignored.
    if (Index < 0 || Index > 4)
        return;
    const Color c = PaletteColors[Index];
    // The choice goes into the game state, and label 0 shows it. The list stays open until the
    // pointer moves on the board.
    chooseColor(m_, int32_t(c));
    QPalette p = LabCol[0]->palette();
    p.setColor(QPalette::Window, toQColor(c));
    LabCol[0]->setPalette(p);
}

void BoardPanel::LabColSub()
{
    // Closing the list hides labels 1 to 4 and parks them at the closed top again.
    for (int i = 1; i < 5; ++i) {
        QLabel* label = LabCol[size_t(i)];
        label->hide();
        QRect at = widget_->placeOf(label);
        at.moveTop(ListClosedTop);
        widget_->place(label, at);
    }
    listOpen_ = false;
}

// ---- Readouts ----

void BoardPanel::Form_MouseMove(int button, int, double X, double Y)
{
    // Any move on the board closes an open palette list.
    if (listOpen_)
        LabColSub();
    // A drag with no button held means the release was missed, so the drag ends without painting.
    if (drag_.active && static_cast<Button>(button) == Button::None)
        endDrag(); // the release happened elsewhere
    if (drag_.active) {
        followDrag(X, Y);
        return;
    }
    // Both readouts are hidden on each move and shown again only while the pointer is inside the
    // grid.
    hideReadouts();
    if (!insideGrid(m_, X, Y))
        return;
    const int column = readoutCell(X);
    const int row = readoutCell(Y);
    if (absolute_) {
        L1->setText("  " + QString::number(column) + "  :  " + QString::number(row) + "  ");
        L1->adjustSize();
        L1->move(readoutPlace(X, Y));
        L1->show();
        L1->raise();
    }
    if (relative_) {
        // Counts are taken from the last move's cell. The readout shows only when one axis counts
        // 1, that is, when the pointer is on that cell's row or column.
        const int d = relativeCount(column, anchor(play_.last().cell.col), X);
        const int e = relativeCount(row, anchor(play_.last().cell.row), Y);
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
            L2->move(readoutPlace(X, Y));
        L2->show();
        L2->raise();
    }
}

QPoint BoardPanel::readoutPlace(double X, double Y) const
{
    return BoardGeometry::readoutPlace(X, Y, widget_->zoom());
}

// ---- Painting by dragging ----

void BoardPanel::followDrag(double X, double Y)
{
    // The cell under the pointer, kept on the grid.
    const auto within = [](double v, int count) {
        // The index under the pointer is kept between 1 and the count, so a drag past the edge
        // stops at the last cell.
        return std::clamp(pressedIndex(v), 1, std::max(count, 1));
    };
    const int col = within(X, m_.ColCount);
    const int row = within(Y, m_.RowCount);
    // Along the pressed cell's row or column: the axis the pointer has moved along most.
    drag_.to = drag_.from;
    // Ties go to the column. For example, from (4, 4) with the pointer over (6, 7), the column
    // distance 3 is at least the row distance 2, so the line ends at (4, 7).
    if (std::abs(col - drag_.from.col) >= std::abs(row - drag_.from.row))
        drag_.to.col = col;
    else
        drag_.to.row = row;

    std::vector<QRect> boxes;
    // Cells from the start to the end inclusive. A single cell shows no preview, since the press
    // has already drawn it.
    const int count = std::abs(drag_.to.col - drag_.from.col) + std::abs(drag_.to.row - drag_.from.row) + 1;
    if (count > 1) {
        const int dc = drag_.to.col > drag_.from.col ? 1 : drag_.to.col < drag_.from.col ? -1 : 0;
        const int dr = drag_.to.row > drag_.from.row ? 1 : drag_.to.row < drag_.from.row ? -1 : 0;
        boxes.reserve(size_t(count));
        for (int i = 0; i < count; ++i)
            boxes.push_back(markBox({drag_.from.row + dr * i, drag_.from.col + dc * i}));
    }
    const bool erase = holds(drag_.mods, Modifiers::Ctrl);
    // Ctrl previews the back colour at alpha 200. The left button previews the current colour and
    // any other button white, both at alpha 150.
    const Color paint = erase                          ? board_.backColor()
                        : drag_.button == Button::Left ? static_cast<Color>(m_.CurrentColor)
                                                       : Colors::White;
    QColor shade = toQColor(paint);
    shade.setAlpha(erase ? 200 : 150);
    widget_->setPreview(std::move(boxes), shade);

    // The readout tells the line's length.
    L1->hide();
    if (count > 1) {
        L2->setText("   " + QString::number(count) + "   ");
        L2->adjustSize();
        L2->move(readoutPlace(X, Y));
        L2->show();
        L2->raise();
    } else {
        L2->hide();
    }
}

void BoardPanel::endDrag()
{
    // Ending clears the flag, the preview and the length readout. It draws no cells.
    drag_.active = false;
    widget_->setPreview({}, {});
    L2->hide();
}

void BoardPanel::Form_MouseUp(int button, int, double X, double Y)
{
    // Only the release of the button that began the drag ends it here.
    if (!drag_.active || static_cast<Button>(button) != drag_.button)
        return;
    followDrag(X, Y);
    // A copy is kept because endDrag resets the drag state.
    const Drag d = drag_;
    endDrag();
    // A drag that never left its cell was fully handled by its press.
    if (d.to == d.from)
        return;
    // The line ends a press on the grid like any other: a solved board asks, a fresh line can be
    // undone, and the solved test follows.
    if (play_.asksLoadAnother()) {
        emit solvedBoardPressed();
        return;
    }
    emit gridPressed();
    // play_.drag itself reports whether the puzzle became solved. press needs endPress for that.
    const PressOutcome out = play_.drag(d.from, d.to, shown());
    draw(out.changes, out.repaint);
    if (out.line)
        emit lineOperationDone();
    emit movesChanged();
    if (out.solvedNow)
        emit solvedNow();
}

void BoardPanel::hideReadouts()
{
    L1->hide();
    L2->hide();
}

// ---- Hidden shortcuts ----

void BoardPanel::Form_KeyDown(int KeyCode, int Shift)
{
    const Modifiers held = static_cast<Modifiers>(Shift);
    // The authoring request does not return early. The key is then checked again against Ctrl+Alt
    // below.
    if (held == Modifiers::ShiftCtrlAlt && KeyCode == Command1Key)
        emit authoringButtonAsked();
    if (held != Modifiers::CtrlAlt)
        return;
    // Under Ctrl+Alt, keypad digits 0 to 3 build a buffer of at most the last four digits. Any
    // other key under Ctrl+Alt empties it.
    if (KeyCode >= Keypad0 && KeyCode <= Keypad3)
        KeyBuf = (KeyBuf + QChar('0' + (KeyCode - Keypad0))).right(4);
    else
        KeyBuf.clear();
    // The picture becomes the marks without drawing: the next repaint of the marks shows it
    // and the next press finds the puzzle solved.
    if (KeyBuf == "0213")
        revealPicture(m_);
}

// The hint bubble closes on a press and still gets the event. Palette labels act on moves and
// releases, and no mouse event over a label reaches the board.
bool BoardPanel::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == hintBubble_) {
        if (type == QEvent::MouseButtonPress)
            clearHint();
        return false;
    }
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
    // Clock presses are passed on as button and modifier codes to Lab1_MouseDown, then swallowed
    // below.
    if (watched == Lab1 && type == QEvent::MouseButtonPress) {
        auto* e = static_cast<QMouseEvent*>(event);
        Lab1_MouseDown(buttonCode(e->button()), shiftState(e->modifiers()));
    }
    if (watched == L1 || watched == L2 || watched == Lab1)
        return mouse || QObject::eventFilter(watched, event);
    return QObject::eventFilter(watched, event);
}

} // namespace vemora
