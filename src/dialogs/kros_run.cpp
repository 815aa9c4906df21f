// The selection dialog: a puzzle by its number, or a saved puzzle file.
#include "dialogs/kros_run.h"

// own
#include "dialogs/GameFlow.h"
#include "state/Moves.h"
#include "ui/FixedTexts.h"
#include "ui/Icons.h"
#include "ui/Languages.h"
#include "ui/Platform.h"
#include "ui/Toolkit.h"

// Qt
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace vemora {

namespace {
QFont pixelFont(const QString& family, double points, bool bold)
{
    QFont f(family);
    f.setPixelSize(pointsToPixels(points));
    f.setBold(bold);
    return f;
}

// The command line names a file as it stands; quotes around it are the shell's, not the name's.
QString pathFromCommandLine(QString text)
{
    text = text.trimmed();
    // Example: "\"a b\"" becomes a b; a lone quote character stays as it is, since the text must
    // be at least 2 characters long.
    if (text.size() >= 2 && text.startsWith('"') && text.endsWith('"'))
        text = text.mid(1, text.size() - 2);
    return text;
}
} // namespace

kros_run::kros_run(GameFlow& app)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      app_(app)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(ProgramTitle);
    setWindowIcon(windowIcon());
    setFixedSize(twipsToPixels(4125), twipsToPixels(1455));
    setAcceptDrops(true); // declared a drop target; a dropped file does nothing

    L1 = new QLabel(this);
    L1->setGeometry(twipsRect(75, 150, 2775, 615));
    L1->setAlignment(Qt::AlignCenter);
    L1->setWordWrap(true);
    L1->setFont(pixelFont("MS Sans Serif", 12, true));
    QPalette lp = L1->palette();
    lp.setColor(QPalette::WindowText, toQColor(0xC00000));
    L1->setPalette(lp);

    me1 = new QLineEdit("1", this);
    me1->setGeometry(twipsRect(2940, 240, 708, 456));
    me1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    me1->setMaxLength(3);
    me1->setFont(pixelFont("Times New Roman", 18, true));
    // The filter below routes the box's focus, click and arrow-key events to the me1_ handlers.
    me1->installEventFilter(this);

    UD1 = new SpinControl(this);
    UD1->setGeometry(twipsRect(3675, 240, 225, 495));

    const QFont buttonFont = pixelFont("MS Sans Serif", 8.25, true);
    Command1 = new QPushButton(fixedText(Text::SelectionConfirmAtStart), this);
    Command1->setGeometry(twipsRect(120, 1080, 1170, 300));
    QPalette bp = Command1->palette();
    bp.setColor(QPalette::Button, toQColor(0x808080));
    Command1->setPalette(bp);
    Command1->setDefault(true);
    Command2 = new QPushButton(fixedText(Text::SelectionCancelAtStart), this);
    Command2->setGeometry(twipsRect(2940, 1080, 1170, 300));
    Command3 = new QPushButton(fixedText(Text::SelectionLoadAtStart), this);
    Command3->setGeometry(twipsRect(1365, 1080, 1440, 300));
    Command3->setToolTip(fixedText(Text::SelectionLoadTipAtStart));
    for (QPushButton* b : {Command1, Command2, Command3})
        b->setFont(buttonFont);

    connect(Command1, &QPushButton::clicked, this, &kros_run::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &kros_run::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &kros_run::Command3_Click);
    // The box follows the arrows unless the code itself is moving the spin control from the box
    // text; in both cases the pending correction is cleared.
    connect(UD1, &SpinControl::changed, this, [this](int value) {
        if (!writingSpin_)
            me1->setText(QString::number(value));
        UD1_Change();
    });
    // A number typed into the box also moves the spin control, so the arrows step from it.
    connect(me1, &QLineEdit::textEdited, this, [this] {
        int n = 0;
        if (boxNumber(n)) {
            // writingSpin_ stops the changed handler from rewriting the box the player is typing
            // in.
            writingSpin_ = true;
            UD1->setValue(n);
            writingSpin_ = false;
        }
    });

    const QSizeF screen = app_.platform().screenTwips();
    // Centres the dialog on the screen, whose size is measured in twips and converted to pixels.
    move((twipsToPixels(screen.width()) - width()) / 2, (twipsToPixels(screen.height()) - height()) / 2);
}

bool kros_run::Form_Load()
{
    Module1& m = app_.state();
    SettingsStore& settings = app_.platform().settings();
    app_.unloadForm4();

    const QString commandLine = app_.platform().commandLine();
    // A command line is treated as a file to open, unless this is a reload.
    if (!commandLine.isEmpty() && !m.ReloadFlag) {
        // The main window is unloaded and this dialog hidden while the file loads.
        app_.unloadMainWindow();
        hide();
        // The language is read here too, so a puzzle opened from the command line still speaks
        // the player's language.
        chooseLanguage(m, settings.readLanguage());
        if (const KrosRunTexts* t = krosRunTexts(m.Language)) {
            app_.applicationHelpFile = app_.programFile(t->helpFile);
            setHelpFile(m, app_.applicationHelpFile.toStdString());
        }
        LoadAborted = false;
        std::string number;
        // A puzzle that opens unloads this dialog, and a message the main window shows on the way
        // lets the deletion run: after the load, `app` is read before anything of this dialog.
        GameFlow& app = app_;
        const QPointer<kros_run> self(this);
        const LoadResult r = app.loadPuzzleFile(pathFromCommandLine(commandLine), &number, this);
        // Checking self after the load shows whether this dialog was deleted meanwhile; in that
        // case, on success, or once the program has ended, the caller must not show it.
        if (r.ok() || app.ended() || !self)
            return false;
        if (r.status == LoadStatus::Aborted)
            LoadAborted = true;
        // A file that cannot be opened leaves the player in this dialog to choose a puzzle.
    }

    UD1->setFixedHeight(me1->height());

    const CountResult counted = countPuzzles(app_.collectionPath());
    // A failed count is reported, but the dialog still opens with whatever count came back, unless
    // the report ended the program.
    if (!counted.result.ok()) {
        app_.reportLoadFailure(counted.result, this);
        if (app_.ended())
            return false;
    }
    setPuzzleCount(m, counted.count);

    QString number = settings.GetSetting(Keys::NumberKros, "1").trimmed();
    int n = 0;
    // The stored number goes into the box first only so boxNumber can test it; "abc" or "1234",
    // for example, falls back to "1".
    me1->setText(number);
    if (!boxNumber(n) || number.size() > 3)
        number = "1";
    chooseLanguage(m, settings.readLanguage());
    // The arrows run from 1 to the number of puzzles counted above.
    UD1->setRange(1, m.PuzzleCount);
    writingSpin_ = true;
    UD1->setValue(number.toInt());
    writingSpin_ = false;
    // This overwrites the checked text, so a rejected setting is replaced on screen by "1".
    me1->setText(number);

    applyLanguage();
    return true;
}

void kros_run::applyLanguage()
{
    Module1& m = app_.state();
    QFont promptFont = L1->font();
    // Arial is set before the language's texts are looked up, so an unknown language still leaves
    // the prompt in Arial.
    promptFont.setFamily("arial");
    L1->setFont(promptFont);
    const KrosRunTexts* t = krosRunTexts(m.Language);
    if (!t)
        return;
    Command1->setText(t->confirm);
    Command2->setText(t->cancel);
    Command3->setText(t->load);
    Command3->setToolTip(t->loadTip);
    promptFont.setFamily(t->promptFont);
    L1->setFont(promptFont);
    // With 150 puzzles, for example, the prompt ends in "150):".
    L1->setText(t->promptFirst + QString::number(m.PuzzleCount) + "):");
    // Each language places the prompt at its own left edge; its vertical position stays the same.
    L1->move(t->promptLeft, L1->y());
    app_.applicationHelpFile = app_.programFile(t->helpFile);
    setHelpFile(m, app_.applicationHelpFile.toStdString());
}

void kros_run::setNumber(const QString& number)
{
    me1->setText(number);
    writingSpin_ = true;
    UD1->setValue(number.toInt());
    writingSpin_ = false;
}

bool kros_run::boxNumber(int& n) const
{
    const QString t = me1->text().trimmed();
    if (t.isEmpty())
        return false;
    for (int i = 0; i < t.size(); ++i)
        if (!t[i].isDigit() && !(i == 0 && t[i] == '-' && t.size() > 1))
            return false;
    bool ok = false;
    // toInt still reports overflow through ok; a negative value passes here and is turned away by
    // the range test in Command1_Click.
    n = t.toInt(&ok);
    return ok;
}

void kros_run::Command1_Click()
{
    Module1& m = app_.state();
    // Clicking confirm from the box first moves the focus, and me1_LostFocus may correct the text;
    // that click then only clears the flag, so the player sees the correction before anything
    // loads.
    if (TextCorrected || me1->text() == "  ") {
        TextCorrected = false;
        return;
    }
    int n = 0;
    if (!boxNumber(n)) {
        // Text that is not a number is replaced by the arrows' value, and nothing loads.
        me1->setText(QString::number(UD1->value()));
        return;
    }
    // With 150 puzzles, for example, 150 loads, while 151 or -7 shows the out-of-range message.
    if (n > 0 && n <= m.PuzzleCount) {
        LoadAborted = false;
        // The puzzle is opened by the box's own text, not by n.
        const LoadResult r = app_.openPuzzle(me1->text().toStdString(), this);
        if (r.status == LoadStatus::Aborted)
            LoadAborted = true;
        if (!r.ok())
            return;
        app_.unloadMainWindow();
        // The clock starts from the seconds since midnight before the main window is shown.
        startClock(m, app_.platform().clock().secondsSinceMidnight());
        app_.showMainWindow();
        return;
    }
    // Without a known language no message appears, and the dialog simply stays open.
    if (isLanguage(m.Language))
        app_.platform().MsgBox(this, outOfRangeText(m.Language) + QString::number(m.PuzzleCount),
                               MsgFlags::OkOnly);
}

void kros_run::Command2_Click()
{
    close();
}

void kros_run::Command3_Click()
{
    const QString path =
        app_.platform().openFileName(this, fixedText(Text::SavedPuzzleFilter), app_.platform().dataFolder());
    if (path.isEmpty())
        return;
    LoadAborted = false;
    std::string number;
    const LoadResult r = app_.loadPuzzleFile(path, &number, this);
    if (r.status == LoadStatus::Aborted)
        LoadAborted = true;
    // When a load fails but yields a puzzle number, that number is shown in the box and in the
    // arrows.
    if (!r.ok() && !number.empty() && !app_.ended())
        setNumber(QString::fromStdString(number));
}

void kros_run::me1_GotFocus()
{
    me1->home(false);
    // Home, then End with selection, marks the whole text, so typing replaces it.
    me1->end(true);
    TextCorrected = false;
}

void kros_run::me1_KeyDown(int key)
{
    const int count = app_.state().PuzzleCount;
    int v = UD1->value();
    if (key == Qt::Key_Up)
        v = v == count ? 1 : v + 1;
    else if (key == Qt::Key_Down)
        v = v == 1 ? count : v - 1;
    else
        return;
    me1->home(false);
    me1->end(true);
    // setValue also fires the changed handler, which rewrites the box; the text is then set again
    // and fully selected.
    UD1->setValue(v);
    me1->setText(QString::number(UD1->value()));
    me1->selectAll();
}

void kros_run::me1_LostFocus()
{
    int n = 0;
    if (!boxNumber(n)) {
        me1->setText(QString::number(UD1->value()));
        // Setting the flag makes Command1_Click ignore the click that caused this loss of focus.
        TextCorrected = true;
    }
}

void kros_run::UD1_Change()
{
    TextCorrected = false;
}

bool kros_run::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == me1) {
        switch (event->type()) {
        case QEvent::FocusIn:
            me1_GotFocus();
            break;
        case QEvent::MouseButtonRelease:
            me1_GotFocus(); // me1_Click
            break;
        case QEvent::FocusOut:
            me1_LostFocus();
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                me1_KeyDown(key);
                // Returning true keeps the line edit from also handling the arrow key.
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void kros_run::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        app_.showHelp(app_.applicationHelpFile, 0, this);
        return;
    }
    QDialog::keyPressEvent(event);
}

void kros_run::closeEvent(QCloseEvent* event)
{
    // Form_QueryUnload
    event->accept();
    app_.unloadForm4();
    // Closing leads to quitting only when this dialog is the application's current selection
    // dialog.
    if (app_.selection() == this)
        app_.quitWhenNoWindows();
}

} // namespace vemora
