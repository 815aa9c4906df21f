// The platform seam on the real desktop.
#include "ui/RealPlatform.h"

// own
#include "data/PuzzleFiles.h"
#include "ui/HelpViewer.h"
#include "ui/Toolkit.h"

// Qt
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>

// Std
#include <cstdlib>

namespace vemora {

RealPlatform::RealPlatform() = default;
RealPlatform::~RealPlatform()
{
    delete help_;
}

MsgResult RealPlatform::MsgBox(QWidget* parent, const QString& text, MsgFlags flags, const QString& title,
                               const QString& helpFile, int context)
{
    // A box belongs to a window the player can see; a hidden one would leave it to the desktop.
    QWidget* owner =
        parent && parent->window()->isVisible() ? parent->window() : QApplication::activeWindow();
    QMessageBox box(owner);
    box.setWindowTitle(title);
    // Texts break their lines with CR LF or a lone CR; the box shows both as a new line.
    box.setText(QString(text).replace("\r\n", "\n").replace('\r', '\n'));
    box.setIcon(hasOption(flags, MsgFlags::Information) ? QMessageBox::Information : QMessageBox::NoIcon);
    if (hasOption(flags, MsgFlags::RightToLeft))
        box.setLayoutDirection(Qt::RightToLeft);
    struct Choice {
        QAbstractButton* button;
        MsgResult result;
    };
    std::vector<Choice> choices;
    switch (buttonSet(flags)) {
    case MsgFlags::OkCancel:
        choices.push_back({box.addButton(QMessageBox::Ok), MsgResult::Ok});
        choices.push_back({box.addButton(QMessageBox::Cancel), MsgResult::Cancel});
        break;
    case MsgFlags::AbortRetryIgnore:
        choices.push_back({box.addButton(QMessageBox::Abort), MsgResult::Abort});
        choices.push_back({box.addButton(QMessageBox::Retry), MsgResult::Retry});
        choices.push_back({box.addButton(QMessageBox::Ignore), MsgResult::Ignore});
        break;
    default:
        choices.push_back({box.addButton(QMessageBox::Ok), MsgResult::Ok});
        break;
    }
    QPushButton* help = nullptr;
    if (hasOption(flags, MsgFlags::HelpButton)) {
        help = box.addButton(QMessageBox::Help);
        // The Help button opens help beside the box instead of closing it.
        help->disconnect();
        QObject::connect(help, &QPushButton::clicked, [this, helpFile, context] {
            if (onHelpButton)
                onHelpButton(helpFile, context);
            else if (QFileInfo::exists(helpFile))
                showHelp(helpFile, context);
        });
    }
    box.setDefaultButton(qobject_cast<QPushButton*>(choices.front().button));
    box.exec();
    for (const Choice& c : choices)
        if (box.clickedButton() == c.button)
            return c.result;
    // Closed by Esc or the close box: the box's cancel answer.
    return buttonSet(flags) == MsgFlags::OkCancel           ? MsgResult::Cancel
           : buttonSet(flags) == MsgFlags::AbortRetryIgnore ? MsgResult::Abort
                                                            : MsgResult::Ok;
}

QString RealPlatform::openFileName(QWidget* parent, const QString& filter, const QString& folder)
{
    return QFileDialog::getOpenFileName(parent, QString(), folder, qtFileFilter(filter));
}

QString RealPlatform::saveFileName(QWidget* parent, const QString& filter, const QString& folder,
                                   const QString& fileName)
{
    const QString start = fileName.isEmpty() ? folder : folder + "/" + fileName;
    return QFileDialog::getSaveFileName(parent, QString(), start, qtFileFilter(filter));
}

QSizeF RealPlatform::screenTwips() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {pixelsToTwips(1024), pixelsToTwips(768)};
    return {pixelsToTwips(screen->size().width()), pixelsToTwips(screen->size().height())};
}

QString findProgramFolder(const QString& executableFolder, const QString& installedData)
{
    const auto holdsCollection = [](const QString& folder) {
        return QFileInfo(QDir(folder).filePath(QString::fromLatin1(CollectionFileName))).isFile();
    };
    if (holdsCollection(executableFolder))
        return executableFolder;
    const QString installed = QDir::cleanPath(QDir(executableFolder).filePath(installedData));
    if (!installedData.isEmpty() && holdsCollection(installed))
        return installed;
    return executableFolder;
}

QString chooseDataFolder(const QString& programFolder, const QString& executableFolder,
                         bool programFolderWritable, const QString& perUser)
{
    if (programFolder == executableFolder && programFolderWritable)
        return programFolder;
    return perUser;
}

QString RealPlatform::programFolder() const
{
    return findProgramFolder(QCoreApplication::applicationDirPath(), QStringLiteral(VEMORA_INSTALLED_DATA));
}

QSize RealPlatform::availableScreen() const
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry().size() : QSize(1024, 768);
}

QString RealPlatform::dataFolder() const
{
    const QString program = programFolder();
    const QString executable = QCoreApplication::applicationDirPath();
    const QString chosen =
        chooseDataFolder(program, executable, QFileInfo(program).isWritable(),
                         QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    if (chosen != program)
        QDir().mkpath(chosen);
    return chosen;
}

QString RealPlatform::commandLine() const
{
    QStringList args = QCoreApplication::arguments();
    if (!args.isEmpty())
        args.removeFirst();
    return args.join(' ');
}

bool RealPlatform::printPage(const std::function<QImage(qreal)>& render)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return false;
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(ProgramTitle);
    printer.setFullPage(false);
    // A page unit is 14 twips on paper as on screen: the page prints at the size it shows.
    const qreal pixelsPerUnit = printer.resolution() * TwipsPerPixel / 1440.0;
    const QImage page = render(pixelsPerUnit);
    // A page too large to be drawn at the printer's resolution is not printed blank.
    if (page.isNull())
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // A page larger than the sheet is made smaller to fit; any other prints at its own size.
    QSizeF size(page.size());
    const QSizeF sheet = printer.pageRect(QPrinter::DevicePixel).size();
    if (size.width() > sheet.width() || size.height() > sheet.height())
        size.scale(sheet, Qt::KeepAspectRatio);
    painter.drawImage(QRectF(QPointF(0, 0), size), page);
    return painter.end() && printer.printerState() != QPrinter::Error;
}

QString RealPlatform::findProgram(const QString& name) const
{
    return QStandardPaths::findExecutable(name);
}

bool RealPlatform::startProgram(const QString& commandLine)
{
    QStringList parts = QProcess::splitCommand(commandLine);
    if (parts.isEmpty())
        return false;
    const QString program = parts.takeFirst();
    return QProcess::startDetached(program, parts);
}

bool RealPlatform::openUrl(const QString& url)
{
    return QDesktopServices::openUrl(QUrl(url));
}

void RealPlatform::showHelp(const QString& file, int context)
{
    if (!help_)
        help_ = new HelpViewer;
    // Help asked for from a message box would sit behind that box, unusable until it closes;
    // it takes its turn as the modal window instead. From the menu it stays beside the game.
    QWidget* modal = QApplication::activeModalWidget();
    const Qt::WindowModality wanted = modal && modal != help_ ? Qt::ApplicationModal : Qt::NonModal;
    if (help_->windowModality() != wanted) {
        help_->hide();
        help_->setWindowModality(wanted);
    }
    help_->showFile(file, context);
}

void RealPlatform::endProgram(int code)
{
    // No closing step of any window may run: leave without unwinding the windows.
    std::_Exit(code);
}

void RealPlatform::quit()
{
    QCoreApplication::quit();
}

} // namespace vemora
