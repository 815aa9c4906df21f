// The program: the dialogs' flow from window to window, and the main window they lead to.
#pragma once

#include <QPointer>

#include "dialogs/GameFlow.h"

namespace vemora {

class Form1;

// The one game state of the program; tests give an App a state of their own instead.
Module1& sharedState();

class App final : public GameFlow {
    Q_OBJECT
public:
    App(Platform& platform, Module1& state);
    ~App() override;

    Form1* mainWindow() const;
    void showMainWindow() override;
    void unloadMainWindow() override;
    void reshowMainWindow() override;
    void showAuthoringWindow() override;
    bool isMainWindow(const QObject* window) const override;
    QWidget* mainWindowWidget() const override;

private:
    QPointer<Form1> form1_;
};

} // namespace vemora
