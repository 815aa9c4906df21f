// The name-and-password dialog that records a solving time in the puzzle's table.
#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vemora {

class GameFlow;

class Par1 : public QDialog {
    Q_OBJECT
public:
    explicit Par1(GameFlow& app);

    // Checks the name and password, places the time in the results window's table, sorts it,
    // rewrites the results file and shows the results window. A refused input leaves the dialog
    // open; a kept better time or a declined replacement returns to the main window.
    void cmdOK_Click();
    // Records nothing and returns to the main window.
    void cmdCancel_Click();

    QLabel* Label1 = nullptr;           // the invitation
    std::array<QLabel*, 2> lblLabels{}; // "Your name:", "Password:"
    QLineEdit* txtUserName = nullptr;
    QLineEdit* txtPassword = nullptr; // shows every character as "*"
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    bool LoginSucceeded = true; // false after Cancel; read by nothing

    // Closes the dialog for good, as the program does when the main window closes or a result
    // has been recorded; the close box only hides it.
    void unload();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override { cmdCancel_Click(); }

private:
    // Back to the main window, enabled and shown; the dialog hides.
    void returnToMainWindow();

    GameFlow& app_;
    bool unloading_ = false;
};

} // namespace vemora
