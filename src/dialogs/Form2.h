// The loading window, whose bar follows the first drawing of a puzzle.
#pragma once

#include <QDialog>

class QLabel;
class QFrame;
class QWidget;

namespace vemora {

class GameFlow;

class Form2 : public QDialog {
    Q_OBJECT
public:
    explicit Form2(GameFlow& app);
    // Applies the texts of the current language; the bar starts 1 pixel wide.
    void Form_Load();
    void Label1_Click();

    QLabel* Label1 = nullptr; // "Wait! Loading..."
    QFrame* Pic1 = nullptr;   // the trough
    QWidget* Pic2 = nullptr;  // the bar, inside the trough

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    GameFlow& app_;
};

} // namespace vemora
