// The random puzzle's dialog: size, black and white or colour, difficulty and seed. It remembers
// the player's last choice; the seed starts new every time, and the same seed with the same
// choice makes the same puzzle again.
#pragma once

#include <QDialog>

#include "solver/Generator.h"
#include "state/Language.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace vemora {

class SettingsStore;

class RandomDialog : public QDialog {
    Q_OBJECT
public:
    // Texts in `language`; the last choice comes from `settings`, which also keeps the next one.
    RandomDialog(QWidget* parent, SettingsStore& settings, Language language);

    // The choice as the generator takes it.
    solver::GeneratorOptions choice() const;

    QSpinBox* rows = nullptr;
    QSpinBox* cols = nullptr;
    QRadioButton* blackAndWhite = nullptr;
    QRadioButton* colour = nullptr;
    QSpinBox* inks = nullptr;
    QRadioButton* lineLogic = nullptr;
    QRadioButton* deeper = nullptr;
    QLineEdit* seed = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;

signals:
    // OK with a valid choice; the dialog then closes.
    void chosen(const vemora::solver::GeneratorOptions& choice);

private:
    void accepted();
    SettingsStore& settings_;
};

} // namespace vemora
