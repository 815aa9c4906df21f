// A small window that shows a help file (HTML) at a context number.
#include "ui/HelpViewer.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "ui/Icons.h"

namespace vemora {

// Parenting with Qt::Window keeps the viewer a separate top-level window that is still destroyed
// with its parent. The browser fills it edge to edge, and links to outside pages open in the
// system's browser.
HelpViewer::HelpViewer(QWidget* parent) : QWidget(parent, Qt::Window), browser_(new QTextBrowser(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    browser_->setOpenExternalLinks(true);
    setWindowIcon(windowIcon());
    resize(520, 440);
}

// A file that cannot be opened leaves the current file, text and title untouched. The search path
// is the file's own folder, so images and pages the HTML names relatively are found beside it.
bool HelpViewer::showFile(const QString& file, int context)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    file_ = file;
    browser_->setSearchPaths({QFileInfo(file).absolutePath()});
    browser_->setHtml(QString::fromUtf8(f.readAll()));
    setWindowTitle(browser_->documentTitle().isEmpty() ? QFileInfo(file).fileName()
                                                       : browser_->documentTitle());
    // Only a hidden window is fitted and centred. One already open keeps the size and place the
    // player gave it.
    if (!isVisible()) {
        // The window opens whole inside the screen's free area, beside the game's windows.
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect free = screen->availableGeometry();
            resize(size().boundedTo(free.size() - QSize(40, 60)));
            move(free.center() - QPoint(width() / 2, height() / 2));
        }
    }
    show();
    raise();
    activateWindow();
    // Going to the start first makes context 0 show the top. Any other context then scrolls to the
    // anchor named by its decimal number, so context 12 goes to anchor "12".
    browser_->moveCursor(QTextCursor::Start);
    if (context != 0)
        browser_->scrollToAnchor(QString::number(context));
    return true;
}

int HelpViewer::scrollPosition() const
{
    return browser_->verticalScrollBar()->value();
}

QString HelpViewer::html() const
{
    return browser_->toHtml();
}

} // namespace vemora
