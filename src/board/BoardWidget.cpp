// The main window's drawing surface.
#include "board/BoardWidget.h"

#include <QMouseEvent>
#include <QPainter>

namespace vemora {

BoardWidget::BoardWidget(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    canvas_.resize(237, 261, devicePixelRatioF());
    canvas_.setOnChange([this] { update(); });
    setFixedSize(237, 261);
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
    return ((modifiers & Qt::ShiftModifier) ? 1 : 0) + ((modifiers & Qt::ControlModifier) ? 2 : 0) +
           ((modifiers & Qt::AltModifier) ? 4 : 0);
}

int buttonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

void BoardWidget::mousePressEvent(QMouseEvent* event)
{
    emit mouseDown(buttonCode(event->button()), shiftState(event->modifiers()), event->position().x(),
                   event->position().y());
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
