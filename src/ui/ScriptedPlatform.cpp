// The platform seam for tests and benchmarks.
#include "ui/ScriptedPlatform.h"

#include "ui/Toolkit.h"

namespace vemora {

// Records the box first, presses Help only when the script asks and the box has one and a handler
// is set, then answers from `answers`; an empty queue gives Abort for AbortRetryIgnore and Ok
// otherwise, so an unscripted OkCancel box reports Ok.
MsgResult ScriptedPlatform::MsgBox(QWidget* parent, const QString& text, MsgFlags flags, const QString& title,
                                   const QString& helpFile, int context)
{
    messages.push_back({parent, text, flags, title, helpFile, context});
    if (pressHelp && hasOption(flags, MsgFlags::HelpButton) && onHelpButton)
        onHelpButton(helpFile, context);
    if (!answers.empty()) {
        const MsgResult a = answers.front();
        answers.pop_front();
        return a;
    }
    switch (buttonSet(flags)) {
    case MsgFlags::AbortRetryIgnore:
        return MsgResult::Abort;
    default:
        return MsgResult::Ok;
    }
}

QString ScriptedPlatform::openFileName(QWidget*, const QString& filter, const QString&)
{
    // Recorded even when the dialog is cancelled; an empty queue gives an empty path, the cancel
    // answer.
    fileDialogFilters.push_back(filter);
    if (fileAnswers.empty())
        return {};
    QString f = fileAnswers.front();
    fileAnswers.pop_front();
    return f;
}

QString ScriptedPlatform::saveFileName(QWidget* parent, const QString& filter, const QString& startFolder,
                                       const QString&)
{
    // Shares the open dialog's queue and record, so open and save answers come in one order; the
    // suggested file name is ignored.
    return openFileName(parent, filter, startFolder);
}

QSizeF ScriptedPlatform::screenTwips() const
{
    // Each measurement consumes a scripted size although the method is const; screens {A, B} give
    // A, then B, then B again.
    auto& self = const_cast<ScriptedPlatform&>(*this);
    if (self.screens.empty())
        return {pixelsToTwips(1920), pixelsToTwips(1080)};
    const QSizeF s = self.screens.front();
    if (self.screens.size() > 1)
        self.screens.pop_front();
    return s;
}

bool ScriptedPlatform::printPage(const std::function<QImage(qreal)>& render)
{
    // A failing printer returns before `render` runs, so no page is drawn.
    if (!printerWorks)
        return false;
    const QImage page = render(printPixelsPerUnit);
    // As the real printer: a page that could not be drawn is not printed.
    if (page.isNull())
        return false;
    printed.push_back(page);
    return true;
}

QString ScriptedPlatform::findProgram(const QString& name) const
{
    const auto found = programs.find(name);
    return found == programs.end() ? QString() : found->second;
}

bool ScriptedPlatform::startProgram(const QString& commandLine)
{
    started.push_back(commandLine);
    // The request is recorded even when it is scripted to fail.
    return programsStart;
}

bool ScriptedPlatform::openUrl(const QString& url)
{
    urls.push_back(url);
    return programsStart;
}

void ScriptedPlatform::endProgram(int code)
{
    // Only records the end; the caller goes on running after this returns.
    ended = true;
    endCode = code;
}

} // namespace vemora
