// Vemora: starts the game.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Vemora");
    window.show();
    return app.exec();
}
