// The new-puzzle dialog: a blank picture of a chosen size for the author to paint.
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vemora {

class GameFlow;
class SpinControl;

class formnew : public QDialog {
    Q_OBJECT
public:
    explicit formnew(GameFlow& app);

    // Create: rows 11 to 99 and columns 1 to 99 replace the puzzle by a picture of black
    // cells in a freshly loaded main window. Any other size, text that is not a whole number,
    // or a number above 255, does nothing and leaves the dialog open.
    void Command1_Click();
    // Cancel: back to the unchanged puzzle.
    void Command2_Click() { close(); }

    QFrame* Frame1 = nullptr;        // holds the two size rows
    QLabel* Label1 = nullptr;        // rows prompt
    QLineEdit* MB1 = nullptr;        // rows
    SpinControl* UD1 = nullptr;      // rows' arrows
    QLabel* Label2 = nullptr;        // columns prompt
    QLineEdit* MB2 = nullptr;        // columns
    SpinControl* UD2 = nullptr;      // columns' arrows
    QPushButton* Command1 = nullptr; // create
    QPushButton* Command2 = nullptr; // cancel

protected:
    // Form_Unload, however the dialog closes: the main window shows again.
    void closeEvent(QCloseEvent* event) override;
    void reject() override { close(); }

private:
    GameFlow& app_;
};

} // namespace vemora
