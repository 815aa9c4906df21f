// The main window's drawing surface: shows the persistent canvas and reports the mouse in
// board units.
#pragma once

#include <QWidget>

#include "board/Board.h"
#include "ui/Toolkit.h"

namespace vemora {

class BoardWidget : public QWidget {
    Q_OBJECT
public:
    explicit BoardWidget(QWidget* parent = nullptr);
    Canvas& canvas() { return canvas_; }
    // Resizes the widget and its canvas together, keeping what is drawn.
    void setBoardSize(int width, int height);

signals:
    // Button and shift as MouseButton and Modifiers count them.
    void mouseDown(int button, int shift, double x, double y);
    void mouseMove(int button, int shift, double x, double y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // The second click of a double-click is no new press: a Shift double-click must not run its
    // line step twice and lose the line's undo record.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    Canvas canvas_;
};

// The platform's modifier state as the board counts it.
int shiftState(Qt::KeyboardModifiers modifiers);
int buttonCode(Qt::MouseButton button);

} // namespace vemora
