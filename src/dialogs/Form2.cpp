// The loading window, whose bar follows the first drawing of a puzzle.
#include "dialogs/Form2.h"

// own
#include "dialogs/GameFlow.h"
#include "ui/FixedTexts.h"
#include "ui/Languages.h"
#include "ui/Toolkit.h"

// Qt
#include <QEvent>
#include <QFrame>
#include <QLabel>

namespace vemora {

// Builds the window with the start-up texts, which Form_Load replaces once a language is known.
// Every size is given in twips and converted to pixels, so the layout follows the screen's
// resolution.
Form2::Form2(GameFlow& app)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint), app_(app)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(fixedText(Text::LoadingCaptionAtStart));
    setFixedSize(twipsToPixels(3060), twipsToPixels(1020));
    Label1 = new QLabel(fixedText(Text::LoadingLabelAtStart), this);
    Label1->setGeometry(twipsToPixels(156), twipsToPixels(156), twipsToPixels(2736), twipsToPixels(300));
    Label1->setAlignment(Qt::AlignCenter);
    // Routes the label's mouse events through eventFilter, which is how a click reaches
    // Label1_Click.
    Label1->installEventFilter(this);
    Pic1 = new QFrame(this);
    Pic1->setGeometry(twipsToPixels(120), twipsToPixels(600), twipsToPixels(2772), twipsToPixels(240));
    Pic1->setFrameShape(QFrame::Panel);
    Pic1->setFrameShadow(QFrame::Sunken);
    Pic1->setAutoFillBackground(true);
    QPalette p1 = Pic1->palette();
    p1.setColor(QPalette::Window, toQColor(Colors::WindowColor));
    Pic1->setPalette(p1);
    Pic2 = new QWidget(Pic1);
    Pic2->setAutoFillBackground(true);
    QPalette p2 = Pic2->palette();
    p2.setColor(QPalette::Window, toQColor(Colors::Highlight));
    Pic2->setPalette(p2);
    // The bar is a child of the trough, so its coordinates are relative to the trough. It starts 1
    // pixel wide and as tall as the trough.
    Pic2->setGeometry(0, 0, 1, Pic1->height());
}

void Form2::Form_Load()
{
    // form2Texts gives null for a language without its own texts, and then the start-up caption
    // and label stay.
    if (const Form2Texts* t = form2Texts(app_.state().Language)) {
        setWindowTitle(t->caption);
        Label1->setText(t->label);
    }
    // Keeps the bar's horizontal position but puts it back to 1 pixel wide at the top, whatever
    // width it reached before.
    Pic2->setGeometry(Pic2->x(), 0, 1, Pic1->height());
}

void Form2::Label1_Click()
{
    Pic2->move(Pic1->x(), Pic2->y());
}

bool Form2::eventFilter(QObject* watched, QEvent* event)
{
    // A release counts as the click. The event is still passed on rather than consumed, so the
    // label handles it as usual.
    if (watched == Label1 && event->type() == QEvent::MouseButtonRelease)
        Label1_Click();
    return QDialog::eventFilter(watched, event);
}

} // namespace vemora
