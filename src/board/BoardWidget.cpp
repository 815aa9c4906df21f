// The main window's drawing surface.
#include "board/BoardWidget.h"

#include "state/Module1.h"

#include <QMouseEvent>
#include <QPainter>

namespace vemora {

BoardWidget::BoardWidget(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    canvas_.resize(DesignedBoardWidth, DesignedBoardHeight, devicePixelRatioF());
    canvas_.setOnChange([this] { update(); });
    setFixedSize(DesignedBoardWidth, DesignedBoardHeight);
}

void BoardWidget::setBoardSize(int width, int height)
{
    canvas_.resize(width, height, devicePixelRatioF());
    setFixedSize(width, height);
    update();
}

void BoardWidget::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    const QImage& img = canvas_.image();
    p.drawImage(event->rect(), img,
                QRectF(event->rect().topLeft() * img.devicePixelRatio(),
                       event->rect().size() * img.devicePixelRatio()));
}

int shiftState(Qt::KeyboardModifiers modifiers)
{
    return ((modifiers & Qt::ShiftModifier) ? Modifiers::Shift : 0) +
           ((modifiers & Qt::ControlModifier) ? Modifiers::Ctrl : 0) +
           ((modifiers & Qt::AltModifier) ? Modifiers::Alt : 0);
}

int buttonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return MouseButton::Left;
    case Qt::RightButton:
        return MouseButton::Right;
    case Qt::MiddleButton:
        return MouseButton::Middle;
    default:
        return 0;
    }
}

void BoardWidget::mousePressEvent(QMouseEvent* event)
{
    emit mouseDown(buttonCode(event->button()), shiftState(event->modifiers()), event->position().x(),
                   event->position().y());
}

void BoardWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}

void BoardWidget::mouseMoveEvent(QMouseEvent* event)
{
    int buttons = 0;
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        if (event->buttons() & b)
            buttons += buttonCode(b);
    emit mouseMove(buttons, shiftState(event->modifiers()), event->position().x(), event->position().y());
}

} // namespace vemora
