// The main window's drawing surface.
#include "board/BoardWidget.h"

#include "state/Module1.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QWheelEvent>

#include <cmath>

namespace vemora {

BoardWidget::BoardWidget(QWidget* parent) : QWidget(parent)
{
    // paintEvent fills every exposed rectangle from the canvas image, so Qt need not clear the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves with no button held still reach mouseMoveEvent; they are reported with buttons 0, so
    // the readouts can follow the pointer.
    setMouseTracking(true);
    canvas_.resize(DesignedBoardWidth, DesignedBoardHeight, devicePixelRatioF());
    // Any change drawn on the canvas schedules a repaint of the widget.
    canvas_.setOnChange([this] { update(); });
    setFixedSize(DesignedBoardWidth, DesignedBoardHeight);
}

BoardWidget::~BoardWidget()
{
    // The children go after this object's own parts: they must not report back to it.
    for (auto it = placements_.begin(); it != placements_.end(); ++it)
        disconnect(it.key(), nullptr, this, nullptr);
}

void BoardWidget::setBoardSize(int width, int height)
{
    // Never less than one image pixel per unit: the board reads colours back from single units.
    canvas_.resize(width, height, devicePixelRatioF() * std::max(zoom_, 1.0));
    // For example, 300 units at zoom 1.5 give a 450-pixel widget and a canvas at 1.5 times the
    // screen ratio; at zoom 0.5 the widget is 150 pixels wide but the canvas keeps the screen
    // ratio.
    setFixedSize(int(std::lround(width * zoom_)), int(std::lround(height * zoom_)));
    update();
}

void BoardWidget::setZoom(double zoom)
{
    // A zoom of zero or less is refused, and the same zoom does no work.
    if (zoom <= 0 || zoom == zoom_)
        return;
    zoom_ = zoom;
    setBoardSize(canvas_.width(), canvas_.height());
    // Each child is scaled again from its stored box in units, not from its current geometry, so
    // rounding does not build up over repeated zoom changes.
    for (auto it = placements_.begin(); it != placements_.end(); ++it)
        applyPlacement(const_cast<QWidget*>(it.key()), it.value());
}

void BoardWidget::place(QWidget* child, const QRect& units)
{
    auto it = placements_.find(child);
    // The first placement records the child's font pixel size and icon size as they are at 100%;
    // every later zoom scales from these. A font sized in points reports no pixel size, is
    // recorded as 0 and is never scaled.
    if (it == placements_.end()) {
        Placement p;
        p.fontPixels = child->font().pixelSize() > 0 ? child->font().pixelSize() : 0;
        if (auto* b = qobject_cast<QAbstractButton*>(child))
            p.iconSize = b->iconSize();
        it = placements_.insert(child, p);
        // The entry goes when the child is destroyed, so the hash never keeps a key for a dead
        // widget.
        connect(child, &QObject::destroyed, this, [this, child] { placements_.remove(child); });
    }
    it->units = units;
    applyPlacement(child, *it);
}

QRect BoardWidget::placeOf(const QWidget* child) const
{
    const auto it = placements_.find(child);
    // A child never placed gives its own geometry, which is in widget pixels, not units.
    return it == placements_.end() ? child->geometry() : it->units;
}

void BoardWidget::applyPlacement(QWidget* child, const Placement& p)
{
    // For example, at zoom 1.25 a box at x 10 and 3 units wide becomes x 13 (12.5 rounds away from
    // zero) and 4 pixels wide (3.75). Width and height are kept at least 1 so that no box
    // vanishes.
    auto scaled = [this](int v) { return int(std::lround(v * zoom_)); };
    const QRect& u = p.units;
    child->setGeometry(scaled(u.x()), scaled(u.y()), std::max(1, scaled(u.width())),
                       std::max(1, scaled(u.height())));
    if (p.fontPixels > 0) {
        QFont f = child->font();
        f.setPixelSize(std::max(1, scaled(p.fontPixels)));
        child->setFont(f);
    }
    if (p.iconSize.isValid())
        if (auto* b = qobject_cast<QAbstractButton*>(child))
            b->setIconSize(p.iconSize * zoom_);
}

void BoardWidget::setPreview(std::vector<QRect> boxes, const QColor& color)
{
    // Clearing a preview that is already empty skips the repaint; the colour is not stored either.
    if (boxes.empty() && preview_.empty())
        return;
    preview_ = std::move(boxes);
    previewColor_ = color;
    update();
}

void BoardWidget::setOutline(const QRect& line, std::vector<QRect> cells)
{
    outlineLine_ = line;
    outlineCells_ = std::move(cells);
    update();
}

void BoardWidget::setMistakes(std::vector<QRect> clues)
{
    // An unchanged list causes no repaint.
    if (clues == mistakes_)
        return;
    mistakes_ = std::move(clues);
    update();
}

void BoardWidget::setCursorBox(const QRect& box)
{
    cursor_ = box;
    update();
}

void BoardWidget::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    const QImage& img = canvas_.image();
    // From 100% up the image holds the screen's device pixels of the zoomed board, one to one;
    // below it the image keeps one pixel per unit and is shown smaller.
    const qreal perPixel = img.devicePixelRatio() / zoom_;
    // Smoothing is needed only when the image is shrunk.
    if (zoom_ < 1.0)
        p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(event->rect(), img,
                QRectF(event->rect().topLeft() * perPixel, event->rect().size() * perPixel));
    if (!preview_.empty()) {
        // Preview boxes are in units, so the painter is scaled to the zoom to draw them.
        p.scale(zoom_, zoom_);
        for (const QRect& box : preview_)
            p.fillRect(box, previewColor_);
    }
    if (hasOutline()) {
        // Drawn in widget pixels so the strokes keep their width at every zoom; a colour no ink
        // of the board has.
        p.resetTransform();
        const QColor outline(255, 120, 0);
        auto pixels = [this](const QRect& units) {
            return QRectF(units.x() * zoom_, units.y() * zoom_, units.width() * zoom_,
                          units.height() * zoom_);
        };
        if (!outlineLine_.isEmpty()) // the line, tinted, so the cells' own outlines stand out in it
            p.fillRect(pixels(outlineLine_), QColor(outline.red(), outline.green(), outline.blue(), 48));
        p.setPen(QPen(outline, 2));
        for (const QRect& cell : outlineCells_)
            p.drawRect(pixels(cell).adjusted(2, 2, -2, -2));
    }
    // The aids and the cursor, in widget pixels too, over the canvas: read-back and printing see
    // none of them.
    const auto pixels = [this](const QRect& units) {
        return QRectF(units.x() * zoom_, units.y() * zoom_, units.width() * zoom_, units.height() * zoom_);
    };
    p.resetTransform();
    if (!mistakes_.empty()) {
        p.setPen(QPen(QColor(230, 0, 0), 2));
        p.setBrush(Qt::NoBrush);
        for (const QRect& clues : mistakes_)
            p.drawRect(pixels(clues).adjusted(1, 1, -1, -1));
    }
    if (!cursor_.isEmpty()) {
        // Two rings, dark in light, so the cursor shows on every mark colour.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(255, 255, 255), 3));
        // The wider white pen is drawn first and the magenta one on the same rectangle over it,
        // each 2 pixels outside the cell, so the ring surrounds the cell's mark without covering
        // it.
        p.drawRect(pixels(cursor_).adjusted(-2, -2, 2, 2));
        p.setPen(QPen(QColor(200, 0, 160), 2));
        p.drawRect(pixels(cursor_).adjusted(-2, -2, 2, 2));
    }
}

// Each held key adds its flag; for example, Shift with Ctrl gives the value of Shift | Ctrl.
int shiftState(Qt::KeyboardModifiers modifiers)
{
    Modifiers held = Modifiers::None;
    if (modifiers & Qt::ShiftModifier)
        held = held | Modifiers::Shift;
    if (modifiers & Qt::ControlModifier)
        held = held | Modifiers::Ctrl;
    if (modifiers & Qt::AltModifier)
        held = held | Modifiers::Alt;
    return static_cast<int>(held);
}

int buttonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return static_cast<int>(Button::Left);
    case Qt::RightButton:
        return static_cast<int>(Button::Right);
    case Qt::MiddleButton:
        return static_cast<int>(Button::Middle);
    default:
        // Any other button, including none, reports 0.
        return 0;
    }
}

void BoardWidget::mousePressEvent(QMouseEvent* event)
{
    // Pixels become units by dividing by the zoom: pixel 150 at zoom 1.5 is unit 100.
    const QPointF at = toUnits(event->position());
    emit mouseDown(buttonCode(event->button()), shiftState(event->modifiers()), at.x(), at.y());
}

void BoardWidget::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF at = toUnits(event->position());
    emit mouseUp(buttonCode(event->button()), shiftState(event->modifiers()), at.x(), at.y());
}

void BoardWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}

void BoardWidget::mouseMoveEvent(QMouseEvent* event)
{
    int buttons = 0;
    // The codes of all held buttons are added together into the one value the signal carries.
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        if (event->buttons() & b)
            buttons += buttonCode(b);
    const QPointF at = toUnits(event->position());
    emit mouseMove(buttons, shiftState(event->modifiers()), at.x(), at.y());
}

void BoardWidget::wheelEvent(QWheelEvent* event)
{
    // Without Ctrl, or with a purely horizontal turn, the event goes to QWidget's handler, which
    // ignores it so that a parent can scroll.
    if (!(event->modifiers() & Qt::ControlModifier) || event->angleDelta().y() == 0) {
        QWidget::wheelEvent(event);
        return;
    }
    // One step for each wheel event, whatever the size of its delta.
    emit zoomStep(event->angleDelta().y() > 0 ? 1 : -1);
    event->accept();
}

} // namespace vemora
