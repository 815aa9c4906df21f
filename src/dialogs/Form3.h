// The results window: the ten best times of one puzzle, paged with a spin control, and at 0
// the overall ranking of all players. While it is loaded the main window is disabled.
#pragma once

#include <QDialog>

#include <array>

#include "results/Results.h"

class QGroupBox;
class QLabel;
class QLineEdit;

namespace vemora {

class GameFlow;
class SpinControl;

class Form3 : public QDialog {
    Q_OBJECT
public:
    explicit Form3(GameFlow& app);

    // Disables the main window, sets the spin's range and value to the current puzzle, applies the
    // language and shows that puzzle's table. False when the table was damaged: the message has
    // been shown and the window unloaded.
    bool Form_Load();
    // Fills the table of puzzle `NUM` from the results file (`LoadTop2` of the main window).
    // False for a damaged line: the message, then the window unloads.
    bool LoadTop2(int NUM);
    // The spin moved: a puzzle's table, or at 0 the overall ranking.
    void UD2_Change();
    // Arrow keys step the spin: left and up add 1, right and down take 1.
    void Form_KeyDown(int KeyCode);
    // Puts dashes in every name, time and points label.
    void TopClear();

    // The table of the puzzle shown, and the recording of a result into the file.
    ResultsSession& session() { return session_; }
    const ResultsTable& table() const { return session_.table(); }
    // Shows the table held in the labels.
    void showTable();
    // True when the window holds a puzzle's table, false while it shows the overall ranking.
    bool holdsTable() const { return holdsTable_; }

    QLabel* Label2 = nullptr;       // the word for puzzle, before the number
    QLineEdit* TopNum = nullptr;    // the number shown, following the spin
    SpinControl* UD2 = nullptr;     // 0: the overall ranking; 1 and up: a puzzle
    std::array<QGroupBox*, 2> F1{}; // place numbers, then points
    QGroupBox* F2 = nullptr;        // names
    QGroupBox* Frame1 = nullptr;    // times
    std::array<QLabel*, 20> L0{};   // 0..9 place numbers; 19 - i the points of slot i
    std::array<QLabel*, 10> L1{};   // names
    std::array<QLabel*, 10> L2{};   // times
    // The passwords (l3 of the table) stay in `table()`; no widget ever holds them.

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Form_QueryUnload and Form_Unload: the main window is enabled again and comes to the front.
    void closeEvent(QCloseEvent* event) override;
    void reject() override {}

private:
    void applyLanguage();
    // The table or the ranking that the spin's value selects. False when it was damaged.
    bool showSpinValue();
    // The overall ranking in the labels. False for a damaged line.
    bool showRanking();
    // The damaged-table message, then the window unloads.
    void reportDamaged();

    GameFlow& app_;
    ResultsSession session_;
    bool holdsTable_ = false;
};

} // namespace vemora
