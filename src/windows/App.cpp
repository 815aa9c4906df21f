// The program: the dialogs' flow from window to window, and the main window they lead to.
#include "windows/App.h"

// own
#include "windows/Form1.h"

namespace vemora {

Module1& sharedState()
{
    static Module1 state;
    return state;
}

App::App(Platform& platform, Module1& state) : GameFlow(platform, state) {}

App::~App()
{
    deleteWindows(form1_);
}

Form1* App::mainWindow() const
{
    return form1_;
}

void App::showMainWindow()
{
    unloadMainWindow();
    form1_ = new Form1(*this);
    form1_->Form_Load();
}

void App::unloadMainWindow()
{
    unloadWindow(form1_);
}

void App::reshowMainWindow()
{
    if (Form1* f = form1_)
        f->show();
}

void App::showAuthoringWindow()
{
    showMainWindow();
    if (Form1* f = form1_)
        f->enterAuthoring();
}

QWidget* App::mainWindowWidget() const
{
    return form1_;
}

bool App::isMainWindow(const QObject* window) const
{
    return window && window == form1_.data();
}

} // namespace vemora
