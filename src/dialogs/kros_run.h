// The selection dialog: a puzzle by its number, or a saved puzzle file.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vemora {

class GameFlow;
class SpinControl;

class kros_run : public QDialog {
    Q_OBJECT
public:
    explicit kros_run(GameFlow& app);

    // The loading steps. False when they led straight to a puzzle (a file named on the command
    // line) or ended the program; the dialog is then not to be shown.
    bool Form_Load();

    void Command1_Click(); // confirm the number
    void Command2_Click(); // cancel
    void Command3_Click(); // open a saved puzzle
    void me1_GotFocus();
    void me1_KeyDown(int key);
    void me1_LostFocus();
    void UD1_Change();
    // Puts a number into the box and the spin control, as the reopening does.
    void setNumber(const QString& number);

    QLineEdit* me1 = nullptr;        // the puzzle number box
    SpinControl* UD1 = nullptr;      // its arrows
    QPushButton* Command1 = nullptr; // confirm
    QPushButton* Command2 = nullptr; // cancel
    QPushButton* Command3 = nullptr; // open a saved puzzle
    QLabel* L1 = nullptr;            // the prompt with the number of puzzles

    bool TextCorrected = false; // the box was just put right on leaving it: the next confirm waits
    bool LoadAborted = false;   // the last load was refused at the screen check

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override { Command2_Click(); }

private:
    void applyLanguage();
    // The text of the box as a whole number; false when it is not one.
    bool boxNumber(int& n) const;

    GameFlow& app_;
    bool writingSpin_ = false;
};

} // namespace vemora
