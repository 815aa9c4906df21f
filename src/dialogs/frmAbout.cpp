// The about box.
#include "dialogs/frmAbout.h"

// own
#include "dialogs/GameFlow.h"
#include "state/GameRules.h"
#include "ui/FixedTexts.h"
#include "ui/Languages.h"
#include "ui/Platform.h"
#include "ui/Toolkit.h"

// Qt
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#ifdef _WIN32
#include <windows.h>
#endif

namespace vemora {

namespace {
// Makes a label aligned to the top left at place; with black, its text colour is set to black in
// the palette instead of being left to the style.
QLabel* label(QWidget* parent, QRect place, bool black)
{
    auto* l = new QLabel(parent);
    l->setGeometry(place);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (black) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(p);
    }
    return l;
}
} // namespace

frmAbout::frmAbout(GameFlow& app)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      app_(app)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twipsToPixels(6000), twipsToPixels(3510));
    QFont small("MS Sans Serif");
    small.setPixelSize(pointsToPixels(8.25));
    setFont(small);

    picIcon = new QLabel(this);
    picIcon->setGeometry(twipsRect(360, 240, 540, 540));
    lblTitle = label(this, twipsRect(1050, 240, 3975, 480), true);
    QFont titleFont("MS Sans Serif");
    titleFont.setPixelSize(pointsToPixels(18));
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblVersion = label(this, twipsRect(1050, 780, 3930, 225), false);
    lblDescription = label(this, twipsRect(1080, 1128, 4332, 1176), true);
    lblDisclaimer = label(this, twipsRect(255, 2625, 3870, 825), true);
    lblDisclaimer->setWordWrap(true);

    // An etched line: a grey line over a white one two units wide, one unit lower.
    Line1[1] = new QFrame(this);
    // Both lines end at 5660 twips; the white one starts a little further right and sits one pixel
    // lower, under the grey one.
    Line1[1]->setGeometry(twipsToPixels(90), twipsToPixels(2447), twipsToPixels(5660 - 90), 1);
    Line1[0] = new QFrame(this);
    Line1[0]->setGeometry(twipsToPixels(105), twipsToPixels(2447) + 1, twipsToPixels(5660 - 105), 2);
    for (auto [frame, colour] : {std::pair{Line1[1], 0x808080}, std::pair{Line1[0], 0xFFFFFF}}) {
        frame->setAutoFillBackground(true);
        QPalette p = frame->palette();
        p.setColor(QPalette::Window, QColor::fromRgb(QRgb(colour)));
        frame->setPalette(p);
    }

    cmdOK = new QPushButton("OK", this);
    cmdOK->setGeometry(twipsRect(4245, 2625, 1260, 345));
    cmdOK->setDefault(true);
    cmdSysInfo = new QPushButton("&System Info...", this);
    cmdSysInfo->setGeometry(twipsRect(4260, 3075, 1245, 345));
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);
}

void frmAbout::Form_Load()
{
    // The icon comes from the main window, when there is one, scaled to the label's size;
    // otherwise the label stays empty.
    if (QWidget* main = app_.mainWindowWidget())
        picIcon->setPixmap(main->windowIcon().pixmap(picIcon->size()));
    const Module1& m = app_.state();
    const AboutTexts* t = aboutTexts(m.Language);
    // With no texts for this language, the caption, title, version, description and disclaimer all
    // stay empty.
    if (!t)
        return;
    setWindowTitle(t->caption);
    lblTitle->setText(t->title);
    lblVersion->setText(t->versionPrefix + VEMORA_VERSION);
    // Line breaks stored as CR LF become single newlines for the label.
    lblDescription->setText(QString(t->description).replace("\r\n", "\n"));
    // The named author is shown only when puzzleNumber gives 1 for the current puzzle; every other
    // puzzle gets the unknown-author text.
    lblDisclaimer->setText(puzzleNumber(m.PuzzleId) == 1 ? t->authorOfFirst : t->authorUnknown);
}

void frmAbout::StartSysInfo()
{
    // The reader fixes the machine root, so startSystemInformation supplies only the key and value
    // names.
    const RegistryReader registry = [](const QString& key, const QString& value, QString& out) {
        return GetKeyValue(KeyRoot::LocalMachine, key, value, out);
    };
    if (!startSystemInformation(app_.platform(), registry))
        app_.platform().MsgBox(this, fixedText(Text::SysInfoUnavailable), MsgFlags::OkOnly);
}

bool startSystemInformation(Platform& platform, const RegistryReader& registry)
{
    QString path;
    // First choice is the PATH value, passed in quotes; when it is found but cannot be started,
    // the function returns false at once.
    if (registry("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", path))
        return platform.startProgram('"' + path + '"');
    // Second choice is a folder whose MSINFO32.EXE must exist on disk before it is started; a
    // missing file also ends the search with false.
    if (registry("SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO", path)) {
        const QString program = path + "\\MSINFO32.EXE";
        return QFileInfo::exists(program) && platform.startProgram('"' + program + '"');
    }
    // Without a registry entry, the desktop's own program, the first one found on the search path.
    for (const char* name : SystemInfoPrograms) {
        // An empty result means the program was not found, so the next one in SystemInfoPrograms
        // is tried.
        const QString found = platform.findProgram(name);
        if (!found.isEmpty() && platform.startProgram('"' + found + '"'))
            return true;
    }
    return false;
}

bool GetKeyValue(KeyRoot root, const QString& KeyName, const QString& SubKeyRef, QString& KeyVal)
{
    // The caller's incoming text is kept so that a value of an unread kind can be handed back
    // unchanged.
    const QString passed = KeyVal;
    KeyVal.clear();
#ifdef _WIN32
    HKEY base = HKEY_LOCAL_MACHINE;
    (void)root;
    HKEY key = nullptr;
    // Reading a value needs nothing more than the right to read.
    if (RegOpenKeyExW(base, reinterpret_cast<LPCWSTR>(KeyName.utf16()), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    wchar_t buffer[1024] = {};
    // The size is in bytes; a value longer than the 1024-character buffer makes the query fail,
    // and the function returns false.
    DWORD size = sizeof(buffer);
    DWORD type = 0;
    const LONG read = RegQueryValueExW(key, reinterpret_cast<LPCWSTR>(SubKeyRef.utf16()), nullptr, &type,
                                       reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    if (read != ERROR_SUCCESS)
        return false;
    if (type == REG_SZ || type == REG_EXPAND_SZ) {
        // The byte count becomes a character count, and a trailing NUL is dropped: "ab" stored in
        // 6 bytes gives n = 3, then 2.
        qsizetype n = qsizetype(size / sizeof(wchar_t));
        if (n > 0 && buffer[n - 1] == L'\0')
            --n;
        KeyVal = QString::fromWCharArray(buffer, n);
    } else if (type == REG_DWORD && size >= sizeof(DWORD)) {
        // A DWORD becomes its decimal text, so 1 gives "1"; a value shorter than a DWORD falls to
        // the next branch.
        KeyVal = QString::number(*reinterpret_cast<const DWORD*>(buffer));
    } else {
        // Any other kind still returns true, with KeyVal as the caller passed it in.
        KeyVal = passed; // a kind it does not read
    }
    return true;
#else
    // No registry here: nothing is found.
    (void)root;
    (void)passed;
    (void)KeyName;
    (void)SubKeyRef;
    // Without the Windows registry every lookup fails, so startSystemInformation goes straight to
    // the desktop programs.
    return false;
#endif
}

} // namespace vemora
