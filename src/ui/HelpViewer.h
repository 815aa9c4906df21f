// A small window that shows a help file (HTML) at a context number.
#pragma once

#include <QWidget>

class QTextBrowser;

namespace vemora {

class HelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* parent = nullptr);
    // Loads `file` and scrolls to the topic whose anchor is the context number; context 0
    // shows the beginning. False when the file cannot be read.
    bool showFile(const QString& file, int context);
    QString currentFile() const { return file_; }
    QString html() const;
    // How far the text is scrolled down, in pixels; 0 at its beginning.
    int scrollPosition() const;

private:
    QTextBrowser* browser_;
    QString file_;
};

} // namespace vemora
