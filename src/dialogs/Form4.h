// The language dialog: the program's first window.
#pragma once

#include <QDialog>

#include <array>

class QCheckBox;
class QToolButton;

namespace vemora {

class GameFlow;

class Form4 : public QDialog {
    Q_OBJECT
public:
    explicit Form4(GameFlow& app);

    // Shows the dialog, or, when "LengDialog" is 0, goes on to the selection dialog at once.
    void Form_Load();
    // The pointer moved over flag button `index`: that language is chosen and stored at once.
    void Command1_MouseMove(int index);
    // A flag button was pressed: stores whether to ask again and opens the selection dialog.
    void Command1_Click(int index);

    std::array<QToolButton*, 5> Command1{}; // the five flag buttons
    QCheckBox* Check1 = nullptr;            // show this dialog at the next start

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override { close(); }

private:
    // Loads and shows the selection dialog. Static: this dialog may be deleted on the way.
    static void handOver(GameFlow& app);

    GameFlow& app_;
};

} // namespace vemora
