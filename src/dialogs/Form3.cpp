// The results window.
#include "dialogs/Form3.h"

// own
#include "dialogs/GameFlow.h"
#include "state/GameRules.h"
#include "ui/FixedTexts.h"
#include "ui/Languages.h"
#include "ui/Platform.h"
#include "ui/Toolkit.h"

// Qt
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace vemora {

namespace {
// Empty names, times and points are filled with runs of this single character, taken as Dash[0].
const QString Dash = QStringLiteral("\u2014");
// Tops of the ten table rows in twips, measured inside each group box. Each row is RowHeight tall,
// which equals the smallest gap, so neighbouring rows touch but never overlap.
constexpr int RowTops[] = {300, 495, 705, 900, 1095, 1305, 1500, 1695, 1905, 2100};
constexpr int RowHeight = 195;

// The points column of a table: places 1 to 4 centred in eight characters, the rest in five.
QString tablePoints(int place)
{
    // For places 1 to 4 the number is right-aligned in a field of 5 and followed by three spaces.
    // Other places get two spaces on each side.
    const int points = placePoints(place);
    return place <= 4 ? QString("%1   ").arg(points, 5) : "  " + QString::number(points) + "  ";
}

// The arrow keys as the window counts them.
constexpr int KeyLeft = 37;
constexpr int KeyUp = 38;
constexpr int KeyRight = 39;
constexpr int KeyDown = 40;
// Any key other than an arrow maps to 0, which Form_KeyDown ignores.
int arrowCode(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Left:
        return KeyLeft;
    case Qt::Key_Up:
        return KeyUp;
    case Qt::Key_Right:
        return KeyRight;
    case Qt::Key_Down:
        return KeyDown;
    default:
        return 0;
    }
}
} // namespace

// session_ is built from the results file's path and the platform's password store. It holds the
// table of the puzzle shown.
Form3::Form3(GameFlow& app)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      app_(app), session_(app.resultsPath(), app.platform().passwords())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twipsToPixels(5175), twipsToPixels(3060));

    Label2 = new QLabel(this);
    Label2->setGeometry(twipsRect(945, 175, 1875, 285));
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont labelFont("MS Sans Serif");
    labelFont.setPixelSize(pointsToPixels(12));
    Label2->setFont(labelFont);

    TopNum = new QLineEdit(this);
    TopNum->setGeometry(twipsRect(2880, 120, 615, 400));
    // Read-only rather than disabled: the player cannot type in it, and the number stays readable.
    TopNum->setReadOnly(true);
    TopNum->setFocusPolicy(Qt::NoFocus);
    TopNum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont numberFont("MS Sans Serif");
    numberFont.setPixelSize(pointsToPixels(13.5));
    TopNum->setFont(numberFont);

    UD2 = new SpinControl(this);
    UD2->setGeometry(twipsRect(3496, 120, 240, 400));
    // These are placeholders until Form_Load sets the real range and value.
    UD2->setRange(0, 1);
    UD2->setValue(1);
    TopNum->setText("1");

    auto frame = [this](const QString& title, QRect place) {
        auto* f = new QGroupBox(title, this);
        f->setGeometry(place);
        return f;
    };
    // Four group boxes side by side, from left to right: place numbers, names, times and points.
    F1[0] = frame("№", twipsRect(60, 600, 400, 2415));
    F2 = frame({}, twipsRect(450, 600, 3165, 2415));
    Frame1 = frame({}, twipsRect(3600, 600, 870, 2415));
    F1[1] = frame({}, twipsRect(4440, 600, 675, 2415));

    QFont rowFont("MS Sans Serif");
    rowFont.setPixelSize(pointsToPixels(8.25));
    auto row = [&](QGroupBox* in, int left, int width, int k, Qt::Alignment align, const QString& text) {
        auto* l = new QLabel(text, in);
        l->setGeometry(twipsRect(left, RowTops[k], width, RowHeight));
        l->setAlignment(align | Qt::AlignVCenter);
        l->setFont(rowFont);
        return l;
    };
    // Row k fills L0[k] with its place, L1[k] and L2[k] with dashes, and L0[19 - k] with its
    // points. For example, k = 0 puts placePoints(1) into L0[19], so the points of slot i always
    // live at index 19 - i.
    for (int k = 0; k < TablePlaces; ++k) {
        // The place numbers end where the layout puts them; "10." needs a little more room on the left.
        L0[size_t(k)] = row(F1[0], 20, 275, k, Qt::AlignRight, QString::number(k + 1) + ".");
        L1[size_t(k)] = row(F2, 100, 2950, k, Qt::AlignLeft, QString(33, Dash[0]));
        L2[size_t(k)] = row(Frame1, 90, 690, k, Qt::AlignHCenter, QString(6, Dash[0]));
        L0[size_t(19 - k)] =
            row(F1[1], 50, 600, k, Qt::AlignHCenter, QString::number(placePoints(k + 1)) + ".");
    }

    connect(UD2, &SpinControl::changed, this, [this] { UD2_Change(); });
    // Every key reaches the window before its controls.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

bool Form3::Form_Load()
{
    Module1& m = app_.state();
    app_.setMainWindowEnabled(false);
    // A new picture numbered after the collection is still shown by its own number.
    const int current = puzzleNumber(m.PuzzleId);
    // Signals are blocked so that the range and value changes do not run UD2_Change. The table is
    // then loaded once, by the showSpinValue call below, whose result is returned.
    UD2->blockSignals(true);
    // The upper bound covers both the collection and the current number, so a number past
    // PuzzleCount can still be selected.
    UD2->setRange(0, std::max<int>(m.PuzzleCount, current));
    UD2->setValue(current);
    UD2->blockSignals(false);
    applyLanguage();
    return showSpinValue();
}

void Form3::applyLanguage()
{
    const Form3Texts& t = form3Texts(app_.state().Language);
    setWindowTitle(t.caption);
    F2->setTitle(t.names);
    Frame1->setTitle(t.times);
    F1[1]->setTitle(t.points);
    Label2->setText(t.puzzle);
}

void Form3::UD2_Change()
{
    showSpinValue();
}

bool Form3::showSpinValue()
{
    const int value = UD2->value();
    TopNum->setText(QString::number(value));
    // A value of 0 shows the overall ranking, and any value of 1 or more shows that puzzle's
    // table.
    return value >= 1 ? LoadTop2(value) : showRanking();
}

bool Form3::LoadTop2(int NUM)
{
    if (session_.load(NUM) == TableStatus::Damaged) {
        reportDamaged();
        return false;
    }
    // holdsTable_ becomes true only after a load that was not damaged. showRanking sets it back to
    // false.
    holdsTable_ = true;
    showTable();
    return true;
}

void Form3::showTable()
{
    for (int i = 0; i < TablePlaces; ++i) {
        const Entry& e = session_.table().slot[size_t(i)];
        // Every slot gets its points, even an empty one, while only filled slots show a name and a
        // time.
        L1[size_t(i)]->setText(e.empty() ? QString(30, Dash[0]) : fromUtf8(displayName(e.name)));
        L2[size_t(i)]->setText(e.empty() ? QString(7, Dash[0]) : fromUtf8(e.time));
        L0[size_t(19 - i)]->setText(tablePoints(i + 1));
    }
}

void Form3::TopClear()
{
    for (int i = 0; i < TablePlaces; ++i) {
        L1[size_t(i)]->setText(QString(33, Dash[0]));
        L2[size_t(i)]->setText(QString(6, Dash[0]));
        L0[size_t(19 - i)]->setText(QString(4, Dash[0]));
    }
}

bool Form3::showRanking()
{
    // Clears all labels first, then fills at most ten players. Any places beyond the players read
    // keep their dashes.
    const Ranking r = overallRanking(app_.resultsPath());
    if (!r.ok) {
        reportDamaged();
        return false;
    }
    holdsTable_ = false;
    TopClear();
    for (size_t i = 0; i < r.players.size() && i < size_t(TablePlaces); ++i) {
        const RankedPlayer& p = r.players[i];
        L1[i]->setText(fromUtf8(displayName(p.name)));
        L0[19 - i]->setText(QString::number(p.points));
        L2[i]->setText(QString::fromStdString(timeText(p.seconds)));
    }
    return true;
}

void Form3::reportDamaged()
{
    // Loaded hidden to compare a new time, the window speaks over the main window.
    app_.platform().MsgBox(isVisible() ? static_cast<QWidget*>(this) : app_.mainWindowWidget(),
                           fixedText(Text::ResultsDamaged), MsgFlags::OkOnly);
    // Runs after the message box, so the player sees the message before the window goes.
    app_.unloadResultsWindow();
}

void Form3::Form_KeyDown(int KeyCode)
{
    if (KeyCode == KeyLeft || KeyCode == KeyUp)
        UD2->stepUp();
    else if (KeyCode == KeyRight || KeyCode == KeyDown)
        UD2->stepDown();
}

void Form3::keyPressEvent(QKeyEvent* event)
{
    Form_KeyDown(arrowCode(event->key()));
}

bool Form3::eventFilter(QObject* watched, QEvent* event)
{
    // Consumes every key press in the window and its children, so controls such as TopNum never
    // receive keys. Non-arrow keys are dropped.
    if (event->type() == QEvent::KeyPress) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Form3::closeEvent(QCloseEvent* event)
{
    event->accept();
    // Re-enables what Form_Load disabled. The close is always accepted, whereas reject is
    // overridden to do nothing, so Escape does not close the window.
    app_.setMainWindowEnabled(true);
    // A main window hidden meanwhile (the new-puzzle dialog is open) stays hidden.
    if (QWidget* main = app_.mainWindowWidget(); main && main->isVisible()) {
        main->raise();
        main->activateWindow();
    }
}

} // namespace vemora
