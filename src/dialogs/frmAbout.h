// The about box: title, version, credits and the author of the current puzzle, and the
// desktop's system-information program.
#pragma once

#include <QDialog>

#include <array>
#include <functional>

class QFrame;
class QLabel;
class QPushButton;

namespace vemora {

class GameFlow;

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(GameFlow& app);

    // Fills the texts from the language and the current puzzle; any language outside 1 to 3
    // leaves them empty.
    void Form_Load();
    // OK, Enter, Esc and the close box all close the box.
    void cmdOK_Click() { QDialog::reject(); }
    void cmdSysInfo_Click() { StartSysInfo(); }
    // Starts the system-information program, or says that there is none.
    void StartSysInfo();

    QLabel* picIcon = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDescription = nullptr; // credits
    QLabel* lblDisclaimer = nullptr;  // the author of the current puzzle
    std::array<QFrame*, 2> Line1{};   // the etched separator: white under grey
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSysInfo = nullptr;

protected:
    void reject() override { cmdOK_Click(); }

private:
    GameFlow& app_;
};

// The registry's roots that the about box reads, as the system names them.
enum class KeyRoot { LocalMachine };
// Reads one value of the system registry, for reading only. True and the value's text (a
// number as its decimal text) in `KeyVal` when found; false and an empty `KeyVal` otherwise.
// Where there is no registry it finds nothing.
bool GetKeyValue(KeyRoot root, const QString& KeyName, const QString& SubKeyRef, QString& KeyVal);

// Reads one value of the registry's machine root, as GetKeyValue does.
using RegistryReader = std::function<bool(const QString& KeyName, const QString& SubKeyRef, QString& KeyVal)>;
class Platform;
// Starts the system-information program: the one the registry names (where the registry names one
// but it cannot be started, the search ends there), otherwise, where there is no registry entry,
// the first desktop program found. False when none was started.
bool startSystemInformation(Platform& platform, const RegistryReader& registry);

// Programs of the desktops that show the system's information, in the order they are tried
// where there is no registry.
inline constexpr std::array<const char*, 6> SystemInfoPrograms{
    "kinfocenter", "hardinfo", "gnome-system-monitor", "mate-system-monitor", "xfce4-taskmanager", "lxtask"};

} // namespace vemora
