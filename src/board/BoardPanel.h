// What happens on the main window's board: presses and the solved test, the board's keys, the
// palette, the coordinate readouts, the clock and the undo record. The window owns one panel
// and answers its signals with its own controls and commands.
#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <memory>
#include <optional>
#include <set>

#include "board/Board.h"
#include "board/Marking.h"
#include "solver/Hint.h"

class QEvent;
class QLabel;

namespace vemora {

class BoardWidget;
class Clock;
namespace solver {
class LineChecker;
}

// Comforts the player turns on; all off, the board plays exactly as it always has.
struct PlayAids {
    bool undoAll = false;  // undo and redo step through every move
    bool mistakes = false; // clues of lines whose marks cannot fit them framed in red
    bool finished = false; // clues of lines whose marks match them take the done look
};

class BoardPanel : public QObject {
    Q_OBJECT
public:
    // The board widget and the panel's labels are made as children of `host`.
    BoardPanel(QWidget* host, Module1& m, const Clock& clock);
    ~BoardPanel() override;

    BoardWidget* widget() const { return widget_; }
    Canvas& canvas();
    Board& board() { return board_; }
    // The rules of a press, and their record in board units.
    const Play& play() const { return play_; }
    MarkingRecord markingRecord() const;

    // The palette shows its closed list for a colour puzzle and hides for black and white.
    void setUpPalette(bool colour);
    QLabel* paletteLabel(int index) const { return LabCol[size_t(index)]; }
    // The lowest unit the palette reaches: its open list for a colour puzzle, else its one label.
    int paletteBottom(bool colour) const;
    QLabel* positionReadout() const { return L1; }
    QLabel* countReadout() const { return L2; }
    QLabel* clockLabel() const { return Lab1; }
    // The clock's size in board units, and its place at the bottom right of a board of that size.
    QSize clockUnits() const { return clockUnits_; }
    void placeClock(int boardWidth, int boardHeight);

    // The readouts that follow the pointer over the grid: cell position, count from the last press.
    void showPositionReadout(bool on) { absolute_ = on; }
    void showCountReadout(bool on) { relative_ = on; }

    // The clock: its base for a puzzle without a start time, its one-second tick.
    void recordLoadTime();
    void startClock() { Timer1.start(1000); }
    void stopClock() { Timer1.stop(); }
    const QTimer& clockTimer() const { return Timer1; }
    void Timer1_Timer();

    bool solved() const { return play_.solved(); }
    // The puzzle stops counting for the results (StartTime is dropped); the clock runs on.
    void stopTiming();

    // Shows what `hint` points at: an outline over the board, and `text` in a bubble just
    // outside the window where it hides nothing of the board; both stay for `ms` milliseconds,
    // until the bubble is clicked, or until the next hint. The board stays free to mark.
    void showHint(const solver::Hint& hint, const QString& text, int ms);
    void clearHint();
    QLabel* hintBubble() const { return hintBubble_; }
    const QTimer& hintTimer() const { return hintTimer_; }

    // The board's events, in board units, with buttons and modifiers numbered as Button and
    // Modifiers number them.
    void Form_MouseDown(int button, int shift, double X, double Y);
    void Form_MouseMove(int button, int shift, double X, double Y);
    // The end of a press: a press on a grid cell dragged along its row or column becomes the line
    // from the pressed cell to the one under the pointer.
    void Form_MouseUp(int button, int shift, double X, double Y);
    bool dragging() const { return drag_.active; }
    // KeyCode: letters are their capital's code, keypad digits 96 to 105, other keys Qt's code.
    void Form_KeyDown(int KeyCode, int Shift);
    // The solved test; a solved board is announced by `solvedNow`. Never while authoring.
    void solvedTest();
    // A picture being drawn (a new picture, or the marks made the picture) is no puzzle to solve:
    // the solved test and the results stay off for it.
    void setAuthoring(bool on) { play_.setAuthoring(on); }
    bool authoring() const { return play_.authoring(); }
    // Puts back the last line operation, then repaints the grid area and the marks.
    void Undo();

    void setAids(const PlayAids& aids);
    const PlayAids& aids() const { return aids_; }
    // Every move in turn, with the aid: back one, forward one.
    void stepBack();
    void stepForward();
    bool canStepBack() const { return play_.history().canUndo(); }
    bool canStepForward() const { return play_.history().canRedo(); }
    // The clues are drawn (afresh, or after authoring changed them): the aids look at every line.
    void cluesDrawn();

    // Playing by keyboard: the arrows move a cell cursor; Space, X and Delete press its cell as
    // the left button, the right button and Ctrl would, Shift with them as a Shift press; 1 to 5
    // choose a palette colour; Home and End go to the ends of the row. True when the key was one
    // of them.
    bool keyPlay(int key, int shift);
    std::optional<CellAt> cursor() const { return cursor_; }
    // The pointer left the board for a control: the readouts hide.
    void hideReadouts();

    void Lab1_MouseDown(int Button, int Shift);
    void LabCol_MouseMove(int Index);
    void LabCol_Click(int Index);
    // Closes the palette's drop-down list.
    void LabColSub();

    // The letter that, with Shift, Ctrl and Alt, asks for the authoring button; the mouse
    // button that, with Shift, Ctrl and Alt on the clock, unlocks creating a new puzzle.
    static constexpr int Command1Key = 'G';
    static constexpr Button MnewButton = Button::Right;

signals:
    // A press on a board already solved.
    void solvedBoardPressed();
    // A press inside the grid, before it marks anything.
    void gridPressed();
    // A press reached a line fill or erase: it can be undone.
    void lineOperationDone();
    // A move was made, taken back or made again: what undo and redo can reach has changed.
    void movesChanged();
    void solvedNow();
    void authoringButtonAsked();
    void newPuzzleUnlocked();

protected:
    // Mouse events of the palette, the readouts and the clock label.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A press on a grid cell that may become a drag: its button, modifiers, cell, and the cell
    // the line would end at.
    struct Drag {
        bool active = false;
        Button button = Button::None;
        Modifiers mods = Modifiers::None;
        CellAt from;
        CellAt to;
    };
    void followDrag(double X, double Y);
    void endDrag();
    // Draws the cells a press or undo changed, then repaints what the press asks for; the aids
    // then look at the lines of those cells.
    void draw(const std::vector<CellChange>& changes, Repaint repaint);
    // A press at (X, Y) as the board's press event makes it; `mayDrag` when the pointer holds it.
    void press(int button, int shift, double X, double Y, bool mayDrag);
    void checkLines(const std::vector<CellChange>& changes);
    void showLineStates(bool everyLine, const std::vector<CellChange>& changes);
    void moveCursor(CellAt to);
    ShownCode shown();
    // Where a readout stands for the pointer at (X, Y), in widget pixels.
    QPoint readoutPlace(double X, double Y) const;

    Module1& m_;
    const Clock& clock_;
    BoardWidget* widget_ = nullptr;
    Board board_;
    Play play_;

    std::array<QLabel*, 5> LabCol{}; // the palette: the chosen colour, then the list of four
    QLabel* L1 = nullptr;            // absolute readout: column and row under the pointer
    QLabel* L2 = nullptr;            // relative readout: cells counted from the last press
    QLabel* Lab1 = nullptr;          // the clock
    QTimer Timer1;                   // the clock's one-second tick
    QTimer hintTimer_;               // takes a hint's outline and bubble away
    QLabel* hintBubble_ = nullptr;   // the hint's words, a window of its own
    long LoadTime = 0;               // clock base of a puzzle loaded without a start time
    QString KeyBuf;                  // the last four keypad digits typed with Ctrl and Alt
    bool absolute_ = false;
    bool relative_ = false;
    bool listOpen_ = false;
    QSize clockUnits_;
    QFont clockFont_; // the clock's face at 100%, for its width
    Drag drag_;
    PlayAids aids_;
    std::unique_ptr<solver::LineChecker> checker_;
    std::set<ClueAt> handClues_; // clues the player switched by hand: the aids leave them be
    std::optional<CellAt> cursor_;
    std::vector<bool> rowsShownDone_, colsShownDone_; // lines the finished-lines aid greyed
};

} // namespace vemora
