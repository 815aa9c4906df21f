// The name-and-password dialog.
#include "dialogs/Par1.h"

// own
#include "data/Messages.h"
#include "dialogs/Form3.h"
#include "dialogs/GameFlow.h"
#include "state/GameRules.h"
#include "ui/FixedTexts.h"
#include "ui/Platform.h"
#include "ui/Toolkit.h"

// Qt
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>

namespace vemora {

namespace {
// A password box shows every character as "*", whatever the desktop's style would draw.
class StarPasswordStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        // Only the password character is changed; every other hint comes from the underlying
        // style.
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};
} // namespace

Par1::Par1(GameFlow& app)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      app_(app)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(fixedText(Text::LoginCaption));
    setFixedSize(twipsToPixels(3585), twipsToPixels(2145));
    // The dialog's texts fit their boxes at the size the layout was made for.
    QFont dialogFont("MS Sans Serif");
    // The font size is set in pixels converted from points, to keep the texts inside the
    // twip-sized boxes.
    dialogFont.setPixelSize(pointsToPixels(8.25));
    setFont(dialogFont);

    Label1 = new QLabel(fixedText(Text::LoginInvitation), this);
    Label1->setGeometry(twipsRect(150, 0, 3315, 615));
    Label1->setWordWrap(true);
    lblLabels[0] = new QLabel(fixedText(Text::NameLabel), this);
    lblLabels[0]->setGeometry(twipsRect(150, 750, 930, 270));
    txtUserName = new QLineEdit(this);
    txtUserName->setGeometry(twipsRect(1050, 750, 2325, 345));
    lblLabels[1] = new QLabel(fixedText(Text::PasswordLabel), this);
    lblLabels[1]->setGeometry(twipsRect(150, 1200, 930, 270));
    txtPassword = new QLineEdit(this);
    txtPassword->setGeometry(twipsRect(1050, 1200, 2325, 345));
    // QWidget::setStyle does not take ownership, so parenting the style to the box deletes it
    // along with the box.
    auto* stars = new StarPasswordStyle;
    stars->setParent(txtPassword);
    txtPassword->setStyle(stars);
    txtPassword->setEchoMode(QLineEdit::Password);
    // Buddies let the labels' shortcut keys move focus into the boxes.
    lblLabels[0]->setBuddy(txtUserName);
    lblLabels[1]->setBuddy(txtPassword);

    cmdOK = new QPushButton(fixedText(Text::LoginOk), this);
    cmdOK->setGeometry(twipsRect(495, 1650, 1140, 390));
    // Default, so pressing Enter in either box presses OK.
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(fixedText(Text::LoginCancel), this);
    cmdCancel->setGeometry(twipsRect(1950, 1650, 1140, 390));
    connect(cmdOK, &QPushButton::clicked, this, &Par1::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &Par1::cmdCancel_Click);

    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

void Par1::cmdOK_Click()
{
    const std::string name = txtUserName->text().toStdString();
    const std::string password = txtPassword->text().toStdString();
    switch (checkEntry(name, password)) {
    // An empty entry is ignored silently; forbidden characters get a message, and in both cases
    // the dialog stays open.
    case EntryCheck::Empty:
        return;
    case EntryCheck::Forbidden:
        app_.platform().MsgBox(this, fixedText(Text::ForbiddenCharacters), MsgFlags::OkOnly);
        return;
    case EntryCheck::Ok:
        break;
    }

    Form3* results = app_.resultsWindow();
    // Without a results window there is no table to record into, so the dialog just returns to the
    // main window.
    if (!results) {
        returnToMainWindow();
        return;
    }
    const Module1& m = app_.state();
    SolveTime time;
    time.minutes = m.SolveMinutes;
    time.seconds = m.SolveSeconds;
    // The elapsed time is in seconds: 2 minutes 5 seconds gives 125.0.
    time.elapsed = m.SolveMinutes * 60.0 + m.SolveSeconds;
    // The callback is asked only when the name already holds a time; OK answers true and allows
    // the replacement.
    const RecordOutcome outcome = results->session().record(name, password, time, [this] {
        return app_.platform().MsgBox(this, fixedText(Text::NameExists), MsgFlags::OkCancel) == MsgResult::Ok;
    });
    switch (outcome) {
    case RecordOutcome::WrongPassword:
        app_.platform().MsgBox(this, fixedText(Text::WrongPassword), MsgFlags::OkOnly);
        txtPassword->setFocus();
        // The whole password is selected, so what the player types next replaces it.
        txtPassword->home(false);
        txtPassword->end(true);
        return;
    case RecordOutcome::Declined:
    case RecordOutcome::StoredIsBetter:
        returnToMainWindow();
        return;
    case RecordOutcome::NoLongerEnters:
        // Another copy of the game filled the table with faster times while the name was typed.
        app_.platform().MsgBox(this, solvedInText(m.SolveMinutes, m.SolveSeconds), MsgFlags::OkOnly);
        returnToMainWindow();
        return;
    case RecordOutcome::HashFailed:
        // Nothing recorded; the dialog stays, so the player may try again.
        app_.platform().MsgBox(this, fromUtf8(messageText({MessageId::PasswordNotStored}, m.Language)),
                               MsgFlags::OkOnly);
        return;
    case RecordOutcome::Damaged:
        // The line was damaged meanwhile: told as on loading; the results window closes.
        hide();
        results->LoadTop2(results->session().number());
        returnToMainWindow();
        return;
    case RecordOutcome::WriteFailed:
        // The file keeps its old table; the player may try again.
        app_.platform().MsgBox(this, fromUtf8(messageText(results->session().failure(), m.Language)),
                               MsgFlags::OkOnly);
        return;
    case RecordOutcome::Recorded:
        break;
    }
    hide();
    results->showTable();
    results->setEnabled(true);
    if (QWidget* main = app_.mainWindowWidget())
        results->move(main->pos() + QPoint(twipsToPixels(400), twipsToPixels(600)));
    results->show();
    results->raise();
    results->activateWindow();
    // This closes and deletes this dialog for good, so it comes last and nothing touches members
    // afterwards.
    app_.unloadLoginDialog();
}

void Par1::cmdCancel_Click()
{
    LoginSucceeded = false;
    returnToMainWindow();
}

void Par1::returnToMainWindow()
{
    hide();
    // The main window is enabled again, having been disabled when the results window was loaded.
    app_.setMainWindowEnabled(true);
    app_.bringMainWindowForward();
}

void Par1::unload()
{
    // The flag is set before close so that closeEvent accepts instead of turning the close into
    // Cancel.
    unloading_ = true;
    close();
}

void Par1::closeEvent(QCloseEvent* event)
{
    // The close box is Cancel; an unload by the program just closes.
    if (!unloading_) {
        // Ignoring keeps the dialog alive, so WA_DeleteOnClose does not delete it; Cancel only
        // hides it.
        event->ignore();
        cmdCancel_Click();
        return;
    }
    event->accept();
}

} // namespace vemora
