// The new-puzzle dialog.
#include "dialogs/formnew.h"

// own
#include "dialogs/GameFlow.h"
#include "state/Moves.h"
#include "ui/FixedTexts.h"
#include "ui/Toolkit.h"

// Qt
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace vemora {

namespace {
// A size box read as a byte: false for text that is not a whole number from 0 to 255.
bool byteOf(const QString& text, int& value)
{
    // Surrounding spaces are ignored, so " 42 " reads as 42.
    const QString t = text.trimmed();
    // More than three characters can never be a byte, and the cap keeps toInt well inside int
    // before the range test.
    if (t.isEmpty() || t.size() > 3)
        return false;
    // Only the digits 0 to 9 pass, so a sign is refused: "-1" and "+5" both give false.
    for (QChar ch : t)
        if (ch < '0' || ch > '9')
            return false;
    value = t.toInt();
    // Three digits can still exceed a byte: "256" sets value to 256 but returns false.
    return value <= 255;
}

// A text box and its spin control move together.
void bind(QLineEdit* box, SpinControl* spin)
{
    QObject::connect(spin, &SpinControl::changed, box, [box](int v) {
        // Writing only when the number differs leaves an equal text such as " 20" untouched, while
        // "07" at value 7 is rewritten as "7".
        if (box->text().trimmed() != QString::number(v))
            box->setText(QString::number(v));
    });
    // Typing moves the arrows' value without writing back: a partly typed number stays as typed.
    QObject::connect(box, &QLineEdit::textEdited, spin, [box, spin] {
        int v = 0;
        if (byteOf(box->text(), v)) {
            // Blocking the spin's signals keeps the changed handler above from rewriting the box
            // while the player is still typing.
            const QSignalBlocker quiet(spin);
            spin->setValue(v);
        }
    });
}
} // namespace

formnew::formnew(GameFlow& app)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      app_(app)
{
    // The dialog is deleted once it closes; closeEvent below runs first.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(fixedText(Text::NewPuzzleCaption));
    setFixedSize(twipsToPixels(3615), twipsToPixels(2175));

    Frame1 = new QFrame(this);
    Frame1->setFrameShape(QFrame::NoFrame);
    Frame1->setGeometry(twipsRect(120, 240, 3495, 975));
    Label1 = new QLabel(fixedText(Text::RowsPrompt), Frame1);
    Label1->setGeometry(twipsRect(120, 150, 2295, 255));
    MB1 = new QLineEdit("20", Frame1);
    MB1->setGeometry(twipsRect(2650, 100, 500, 300));
    UD1 = new SpinControl(Frame1);
    UD1->setGeometry(twipsRect(3150, 105, 195, 300));
    Label2 = new QLabel(fixedText(Text::ColumnsPrompt), Frame1);
    Label2->setGeometry(twipsRect(120, 650, 2415, 255));
    MB2 = new QLineEdit("20", Frame1);
    MB2->setGeometry(twipsRect(2650, 600, 500, 300));
    UD2 = new SpinControl(Frame1);
    UD2->setGeometry(twipsRect(3150, 600, 195, 300));
    // The arrows stay within the sizes that Create accepts.
    UD1->setRange(11, 99);
    UD2->setRange(1, 99);
    UD1->setValue(20);
    UD2->setValue(20);
    bind(MB1, UD1);
    bind(MB2, UD2);

    Command1 = new QPushButton(fixedText(Text::NewPuzzleCreate), this);
    Command1->setGeometry(twipsRect(240, 1680, 1455, 375));
    Command1->setDefault(true);
    Command2 = new QPushButton(fixedText(Text::NewPuzzleCancel), this);
    Command2->setGeometry(twipsRect(2040, 1680, 1335, 375));
    connect(Command1, &QPushButton::clicked, this, &formnew::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &formnew::Command2_Click);
}

void formnew::Command1_Click()
{
    int rows = 0;
    int cols = 0;
    if (!byteOf(MB1->text(), rows) || !byteOf(MB2->text(), cols))
        return;
    // Example: rows "10" passes byteOf but fails here, which matches the arrows' lower limit of
    // 11; columns "0" fails here too.
    if (rows <= 10 || rows >= 100 || cols == 0 || cols >= 100)
        return;

    // The new picture is built in the game state before the authoring window is shown; close()
    // then runs closeEvent, which also reshows the main window.
    newPicture(app_.state(), rows, cols);

    app_.showAuthoringWindow();
    close();
}

void formnew::closeEvent(QCloseEvent* event)
{
    // Accepting lets every close, whether Create, Cancel, Esc or the close box, go through the
    // same reshow of the main window.
    event->accept();
    app_.reshowMainWindow();
}

} // namespace vemora
