// The language dialog: the program's first window.
#include "dialogs/Form4.h"

// own
#include "dialogs/GameFlow.h"
#include "state/Moves.h"
#include "ui/Icons.h"
#include "ui/Languages.h"
#include "ui/Platform.h"
#include "ui/Toolkit.h"

// Qt
#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QToolButton>

namespace vemora {

Form4::Form4(GameFlow& app)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      app_(app)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(windowIcon());
    // The layout numbers throughout are twips, turned into pixels here, so the dialog keeps the
    // proportions it was laid out in.
    setFixedSize(twipsToPixels(4815), twipsToPixels(1305));
    static const char* captions[] = {"USA", "RUS", "UKR", "FRAN", "GERM"};
    // Left edges are 945 twips apart and each button is 800 wide, so the last one spans 3885 to
    // 4685, inside the 4815-twip width.
    static const int lefts[] = {105, 1050, 1995, 2940, 3885};
    for (int i = 0; i < 5; ++i) {
        auto* b = new QToolButton(this);
        b->setGeometry(twipsToPixels(lefts[i]), twipsToPixels(120), twipsToPixels(800), twipsToPixels(600));
        b->setText(captions[i]);
        b->setIcon(flagPicture(i, QSize(30, 20)));
        b->setIconSize(QSize(30, 20));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setMouseTracking(true);
        // Hover events on the buttons reach eventFilter through this; they choose the language
        // without a click.
        b->installEventFilter(this);
        // Each button captures its own index; the click handler ignores it, since any flag leads
        // on the same way.
        connect(b, &QToolButton::clicked, this, [this, i] { Command1_Click(i); });
        Command1[size_t(i)] = b;
    }
    Check1 = new QCheckBox(this);
    Check1->setGeometry(twipsToPixels(105), twipsToPixels(840), twipsToPixels(4500), twipsToPixels(375));
    // Checked by default, so the dialog appears again at the next start unless the player unticks
    // it.
    Check1->setChecked(true);
    // The dialog is centred on the primary screen's usable area; with no screen it stays where Qt
    // puts it.
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect g = s->availableGeometry();
        move(g.center() - QPoint(width() / 2, height() / 2));
    }
}

void Form4::Form_Load()
{
    SettingsStore& s = app_.platform().settings();
    // A missing setting reads as 1, so the dialog shows on a first run; only a stored 0 skips it.
    if (s.readNumber(Keys::LengDialog, 1) == 0) {
        hide();
        // Nothing of this dialog is touched after the hand-over, hence the immediate return.
        handOver(app_);
        return;
    }
    // The stored language is read back into the shared state, so a language just written by a
    // hover takes effect here.
    chooseLanguage(app_.state(), s.readLanguage());
    const Form4Texts& t = form4Texts(app_.state().Language);
    setWindowTitle(t.caption);
    Check1->setText(t.check);
    // Calls made by hovering while the dialog is already shown skip this.
    if (!isVisible())
        show();
}

void Form4::Command1_MouseMove(int index)
{
    const Language language = flagLanguage(index);
    // Writing first lets the Form_Load call below read this same language back and retitle the
    // dialog and check box.
    app_.platform().settings().writeLanguage(language);
    setWindowTitle(form4Texts(language).caption);
    Form_Load();
}

void Form4::Command1_Click(int)
{
    hide();
    // These are the values read at the start of Form_Load: unticked stores 0, so the next start
    // goes straight to the selection dialog.
    app_.platform().settings().SaveSetting(Keys::LengDialog, Check1->isChecked() ? "1" : "0");
    handOver(app_);
}

void Form4::handOver(GameFlow& app)
{
    // The selection dialog unloads this dialog, and a message it shows while loading lets the
    // deletion run: from here on only `app`, never this dialog.
    if (app.loadSelection())
        app.showSelection(false);
}

bool Form4::eventFilter(QObject* watched, QEvent* event)
{
    // Enter counts as well as MouseMove, so reaching a flag picks its language even before the
    // pointer moves on it; events from any other object match no button.
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter)
        for (int i = 0; i < 5; ++i)
            if (watched == Command1[size_t(i)])
                Command1_MouseMove(i);
    // The event is never swallowed, so the buttons still get their own hover and click handling.
    return QDialog::eventFilter(watched, event);
}

void Form4::closeEvent(QCloseEvent* event)
{
    // Accepting lets the close go on, and with WA_DeleteOnClose the dialog is deleted.
    event->accept();
    // Closed by the player before choosing: nothing else is open.
    if (app_.form4() == this)
        app_.quitWhenNoWindows();
}

} // namespace vemora
