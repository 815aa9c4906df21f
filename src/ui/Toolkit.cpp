// The toolkit adapter: units, colours, the persistent canvas and a spin control.
#include "ui/Toolkit.h"

// Qt
#include <QApplication>
#include <QFontMetrics>
#include <QPalette>
#include <QStringList>
#include <QToolButton>

// Std
#include <algorithm>
#include <cmath>

namespace vemora {

int twipsToPixels(double twips)
{
    return static_cast<int>(std::lround(twips / TwipsPerPixel));
}
double pixelsToTwips(double pixels)
{
    return pixels * TwipsPerPixel;
}
int pointsToPixels(double points)
{
    return std::max(1, static_cast<int>(std::lround(points * 20.0 / TwipsPerPixel)));
}

QColor toQColor(Color c)
{
    c = resolveColor(c);
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

Color fromQColor(const QColor& c)
{
    return Color(c.red()) | (Color(c.green()) << 8) | (Color(c.blue()) << 16);
}

Color resolveColor(Color c)
{
    if ((c & 0xFF000000u) != 0x80000000u)
        return c & 0xFFFFFF;
    const QPalette pal = QApplication::palette();
    switch (c & 0xFF) {
    case 0x05:
        return fromQColor(pal.color(QPalette::Base));
    case 0x0D:
        return fromQColor(pal.color(QPalette::Highlight));
    case 0x11:
        return fromQColor(pal.color(QPalette::Disabled, QPalette::WindowText));
    case 0x0F:
    default: {
        Color back = fromQColor(pal.color(QPalette::Window));
        // A theme whose windows are pure white or black would make untouched cells look
        // marked; move such a back colour by one step.
        for (Color mark :
             {Colors::Black, Colors::White, Colors::Red, Colors::Yellow, Colors::Green, Colors::Blue})
            if (back == mark)
                return back ^ 0x010101;
        return back;
    }
    }
}

void installFontSubstitutes()
{
    const QStringList serif{"Liberation Serif", "DejaVu Serif"};
    const QStringList sans{"Liberation Sans", "DejaVu Sans"};
    // The board's numbers (clues, rulers, clock) are drawn in "MS Serif": a narrow face keeps
    // every two-digit clue inside its 15-unit box, clear of the lines on either side.
    const QStringList narrow{"Liberation Sans Narrow", "DejaVu Sans Condensed", "Liberation Sans"};
    for (const char* name : {"MS Serif", "ms serif"})
        QFont::insertSubstitutions(name, narrow);
    for (const char* name :
         {"Times New Roman", "times new roman", "Times New Roman cyr", "Times New Roman Cyr"})
        QFont::insertSubstitutions(name, serif);
    for (const char* name : {"MS Sans Serif", "arial", "Arial"})
        QFont::insertSubstitutions(name, sans);
}

// ---- Canvas ----

Canvas::Canvas()
{
    font_.setFamily("MS Serif");
    font_.setPixelSize(pointsToPixels(10));
    font_.setStyleStrategy(QFont::NoAntialias);
}

Canvas::~Canvas()
{
    endPainting();
}

void Canvas::resize(int width, int height, qreal devicePixelRatio)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == width_ && height == height_ && devicePixelRatio == dpr_ && !image_.isNull())
        return;
    endPainting();
    QImage next(int(std::ceil(width * devicePixelRatio)), int(std::ceil(height * devicePixelRatio)),
                QImage::Format_RGB32);
    next.setDevicePixelRatio(devicePixelRatio);
    next.fill(toQColor(backColor_));
    if (!image_.isNull()) {
        QPainter p(&next);
        p.drawImage(QPoint(0, 0), image_);
    }
    image_ = next;
    width_ = width;
    height_ = height;
    dpr_ = devicePixelRatio;
}

QPainter& Canvas::painter()
{
    if (!painter_) {
        if (image_.isNull())
            resize(1, 1);
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setRenderHint(QPainter::Antialiasing, false);
        painter_->setRenderHint(QPainter::TextAntialiasing, false);
    }
    return *painter_;
}

void Canvas::endPainting()
{
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
}

void Canvas::setFontName(const QString& name)
{
    font_.setFamily(name);
}
void Canvas::setFontSize(double points)
{
    font_.setPixelSize(pointsToPixels(points));
}
void Canvas::setFontBold(bool bold)
{
    font_.setBold(bold);
}
void Canvas::setFontItalic(bool italic)
{
    font_.setItalic(italic);
}

void Canvas::line(int x1, int y1, int x2, int y2, Color c)
{
    if (x1 == x2 || y1 == y2) {
        box(x1, y1, x2, y2, c);
        return;
    }
    QPainter& p = painter();
    p.setPen(QPen(toQColor(c), 1));
    p.drawLine(x1, y1, x2, y2);
    touch();
}

void Canvas::box(int x1, int y1, int x2, int y2, Color c)
{
    // Boxes and lines are most of what the board draws (a full board repaints ten thousand
    // cells), so they are written straight into the image's rows.
    if (image_.isNull())
        resize(1, 1);
    const int left = std::max(int(std::min(x1, x2) * dpr_), 0);
    const int top = std::max(int(std::min(y1, y2) * dpr_), 0);
    const int right = std::min(int(std::ceil((std::max(x1, x2) + 1) * dpr_)), image_.width());
    const int bottom = std::min(int(std::ceil((std::max(y1, y2) + 1) * dpr_)), image_.height());
    if (left >= right || top >= bottom)
        return;
    touch();
    // Straight to the pixel value: a QColor per box is a sixth of a full repaint's time.
    const Color rc = resolveColor(c);
    const QRgb pixel = qRgb(int(rc & 0xFF), int((rc >> 8) & 0xFF), int((rc >> 16) & 0xFF));
    const qsizetype stride = image_.bytesPerLine() / qsizetype(sizeof(QRgb));
    QRgb* row = reinterpret_cast<QRgb*>(image_.bits()) + top * stride;
    for (int y = top; y < bottom; ++y, row += stride)
        std::fill(row + left, row + right, pixel);
}

void Canvas::setCurrentPoint(int x, int y)
{
    curX_ = x;
    curY_ = y;
}

void Canvas::print(const QString& text)
{
    QPainter& p = painter();
    if (textClip_.isNull())
        p.setClipping(false);
    else
        p.setClipRect(textClip_);
    p.setFont(font_);
    p.setPen(toQColor(foreColor_));
    const QFontMetrics fm(font_);
    p.drawText(QPoint(curX_, curY_ + fm.ascent()), text);
    curY_ += fm.height();
    touch();
}

int Canvas::textWidth(const QString& text) const
{
    return QFontMetrics(font_).horizontalAdvance(text);
}

Color Canvas::point(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return resolveColor(backColor_);
    const int px = std::min(int(x * dpr_), image_.width() - 1);
    const int py = std::min(int(y * dpr_), image_.height() - 1);
    return fromQColor(QColor(image_.pixel(px, py)));
}

void Canvas::clear()
{
    endPainting();
    if (image_.isNull())
        resize(1, 1);
    image_.fill(toQColor(backColor_));
    touch();
}

const QImage& Canvas::image()
{
    endPainting();
    dirty_ = false;
    return image_;
}

// ---- SpinControl ----

SpinControl::SpinControl(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this))
{
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    up_->setAutoRepeat(true);
    down_->setAutoRepeat(true);
    up_->setFocusPolicy(Qt::NoFocus);
    down_->setFocusPolicy(Qt::NoFocus);
    connect(up_, &QToolButton::clicked, this, &SpinControl::stepUp);
    connect(down_, &QToolButton::clicked, this, &SpinControl::stepDown);
}

void SpinControl::setValue(int v)
{
    v = std::clamp(v, min_, std::max(min_, max_));
    if (v == value_)
        return;
    value_ = v;
    emit changed(value_);
}

void SpinControl::setRange(int minimum, int maximum)
{
    min_ = minimum;
    max_ = std::max(minimum, maximum);
    setValue(value_);
}

void SpinControl::resizeEvent(QResizeEvent*)
{
    const int h = height() / 2;
    up_->setGeometry(0, 0, width(), h);
    down_->setGeometry(0, h, width(), height() - h);
}

QString qtFileFilter(const QString& filter)
{
    const QStringList parts = filter.split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        out << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return out.join(";;");
}

QString fromUtf8(const std::string& s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

} // namespace vemora
