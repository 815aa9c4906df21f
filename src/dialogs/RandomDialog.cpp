// The random puzzle's dialog.
#include "dialogs/RandomDialog.h"

#include "ui/Languages.h"
#include "ui/Settings.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vemora {

namespace {

// Every setting of this dialog is kept under this one group.
const QString Group = QStringLiteral("random");

int storedNumber(const SettingsStore& settings, const QString& key, int def, int low, int high)
{
    bool ok = false;
    // A stored value that is not a number, or that falls outside low to high, gives the default
    // instead: "abc", or "0" where low is 1, both return def.
    const int value = settings.groupSetting(Group, key, QString::number(def)).toInt(&ok);
    return ok && value >= low && value <= high ? value : def;
}

} // namespace

RandomDialog::RandomDialog(QWidget* parent, SettingsStore& settings, Language language)
    : QDialog(parent), settings_(settings)
{
    const PlayAidTexts& t = playAidTexts(language);
    setWindowTitle(t.randomCaption);
    setWindowModality(Qt::WindowModal);

    rows = new QSpinBox(this);
    cols = new QSpinBox(this);
    // The range is set before the value; a spin box's own range of 0 to 99 would otherwise clamp
    // it.
    for (QSpinBox* side : {rows, cols})
        side->setRange(solver::MinGeneratedSide, solver::MaxGeneratedSide);
    rows->setValue(storedNumber(settings, "rows", 15, solver::MinGeneratedSide, solver::MaxGeneratedSide));
    cols->setValue(storedNumber(settings, "cols", 15, solver::MinGeneratedSide, solver::MaxGeneratedSide));
    auto* size = new QGroupBox(t.size, this);
    auto* sizeForm = new QFormLayout(size);
    sizeForm->addRow(t.rows, rows);
    sizeForm->addRow(t.cols, cols);

    auto* colours = new QGroupBox(t.inks, this);
    blackAndWhite = new QRadioButton(t.blackAndWhite, colours);
    colour = new QRadioButton(t.colour, colours);
    inks = new QSpinBox(colours);
    inks->setRange(2, 5);
    // A stored 1 means black and white, and the spin box then shows 3 for when colour is picked; a
    // stored 4 selects colour with 4 inks.
    const int storedInks = storedNumber(settings, "inks", 1, 1, 5);
    inks->setValue(storedInks > 1 ? storedInks : 3);
    (storedInks > 1 ? colour : blackAndWhite)->setChecked(true);
    // The ink count is editable only while colour is chosen, and the toggled connection keeps it
    // in step.
    inks->setEnabled(colour->isChecked());
    connect(colour, &QRadioButton::toggled, inks, &QWidget::setEnabled);
    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(colour);
    colourRow->addWidget(inks);
    colourRow->addStretch();
    auto* coloursBox = new QVBoxLayout(colours);
    coloursBox->addWidget(blackAndWhite);
    coloursBox->addLayout(colourRow);

    auto* difficulty = new QGroupBox(t.difficulty, this);
    lineLogic = new QRadioButton(t.lineLogic, difficulty);
    deeper = new QRadioButton(t.deeper, difficulty);
    (storedNumber(settings, "deep", 0, 0, 1) ? deeper : lineLogic)->setChecked(true);
    auto* difficultyBox = new QVBoxLayout(difficulty);
    difficultyBox->addWidget(lineLogic);
    difficultyBox->addWidget(deeper);

    // A fresh seed each time, short enough to read out to a friend.
    seed = new QLineEdit(QString::number(QRandomGenerator::global()->bounded(1, 1000000)), this);
    // At most 18 digits always fit the unsigned 64-bit value that toULongLong reads in choice.
    seed->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{1,18}"), seed));
    auto* seedRow = new QFormLayout;
    seedRow->addRow(t.seed, seed);

    auto* buttons = new QDialogButtonBox(this);
    ok = buttons->addButton(t.ok, QDialogButtonBox::AcceptRole);
    cancel = buttons->addButton(t.cancel, QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    // OK goes through accepted rather than straight to accept, so the choice is saved first.
    connect(ok, &QPushButton::clicked, this, &RandomDialog::accepted);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // OK stays disabled while the seed box holds no digits.
    connect(seed, &QLineEdit::textChanged, this, [this] { ok->setEnabled(seed->hasAcceptableInput()); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(size);
    layout->addWidget(colours);
    layout->addWidget(difficulty);
    layout->addLayout(seedRow);
    layout->addWidget(buttons);
    // The dialog takes the layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

solver::GeneratorOptions RandomDialog::choice() const
{
    solver::GeneratorOptions c;
    c.rows = rows->value();
    c.cols = cols->value();
    // Black and white always yields one ink, whatever the spin box shows.
    c.inks = colour->isChecked() ? inks->value() : 1;
    c.difficulty = deeper->isChecked() ? solver::Difficulty::Deep : solver::Difficulty::Line;
    c.seed = seed->text().toULongLong();
    return c;
}

void RandomDialog::accepted()
{
    if (!seed->hasAcceptableInput())
        return;
    const solver::GeneratorOptions c = choice();
    settings_.saveGroupSetting(Group, "rows", QString::number(c.rows));
    settings_.saveGroupSetting(Group, "cols", QString::number(c.cols));
    settings_.saveGroupSetting(Group, "inks", QString::number(c.inks));
    settings_.saveGroupSetting(Group, "deep", c.difficulty == solver::Difficulty::Deep ? "1" : "0");
    // The dialog is closed before chosen is emitted, so receivers see it already accepted.
    accept();
    emit chosen(c);
}

} // namespace vemora
