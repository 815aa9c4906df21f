// Vemora: starts the game with the language dialog.
#include <QApplication>

#include "ui/RealPlatform.h"
#include "ui/Toolkit.h"
#include "windows/App.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName("Vemora");
    QApplication::setOrganizationName("Vemora");
    // Ties the windows to the installed desktop entry, so the desktop shows its name and icon.
    QGuiApplication::setDesktopFileName(VEMORA_APP_ID);
    // The windows decide when the program ends: the loading steps hide and close windows
    // between one and the next.
    QApplication::setQuitOnLastWindowClosed(false);
    vemora::installFontSubstitutes();

    vemora::RealPlatform platform;
    vemora::App app(platform, vemora::sharedState());
    app.start();
    if (app.ended())
        return 1;
    return application.exec();
}
