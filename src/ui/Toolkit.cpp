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
#include <limits>

namespace vemora {

int twipsToPixels(double twips)
{
    // lround rounds halves away from zero: 3315 twips / 14 = 236.8, which gives 237 pixels.
    return static_cast<int>(std::lround(twips / TwipsPerPixel));
}
double pixelsToTwips(double pixels)
{
    return pixels * TwipsPerPixel;
}
int pointsToPixels(double points)
{
    // A 10-point font is 200 twips, and 200 / 14 = 14.3 gives 14 pixels; the result never falls
    // below one pixel.
    return std::max(1, static_cast<int>(std::lround(points * 20.0 / TwipsPerPixel)));
}

QRect twipsRect(int left, int top, int width, int height)
{
    // Each of the four values is rounded on its own, so the width is not derived from the rounded
    // right edge minus the rounded left edge.
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

QColor toQColor(Color c)
{
    c = resolveColor(c);
    // The low byte is red, the next is green and the third is blue. System colours are resolved to
    // a palette value first.
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

Color fromQColor(const QColor& c)
{
    return Color(c.red()) | (Color(c.green()) << 8) | (Color(c.blue()) << 16);
}

Color resolveColor(Color c)
{
    // Only values whose top byte is exactly 0x80 name a system colour; any other value keeps just
    // its low three bytes.
    if ((c & 0xFF000000u) != 0x80000000u)
        return c & 0xFFFFFF;
    const QPalette pal = QApplication::palette();
    // The low byte picks the palette role. Index 0x0F and any index not listed fall to the window
    // back colour.
    switch (c & 0xFF) {
    case 0x05:
        return fromQColor(pal.color(QPalette::Base));
    case 0x0D:
        return fromQColor(pal.color(QPalette::Highlight));
    case 0x11:
        return fromQColor(pal.color(QPalette::Disabled, QPalette::WindowText));
    case 0x0F:
    default: {
        // For example, a pure white back 0xFFFFFF becomes 0xFEFEFE, and a black back becomes
        // 0x010101.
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
    // Each list is tried in order, so the second face serves only where the first is not
    // installed.
    const QStringList serif{"Liberation Serif", "DejaVu Serif"};
    const QStringList sans{"Liberation Sans", "DejaVu Sans"};
    // The board's numbers (clues, rulers, clock) are drawn in "MS Serif": a narrow face keeps
    // every two-digit clue inside its 15-unit box, clear of the lines on either side.
    const QStringList narrow{"Liberation Sans Narrow", "DejaVu Sans Condensed", "Liberation Sans"};
    // Names are listed in each spelling that is asked for.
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
    // The default face is "MS Serif" at 10 points, which is 14 pixels, with antialiasing off like
    // all other drawing.
    font_.setFamily("MS Serif");
    font_.setPixelSize(pointsToPixels(10));
    font_.setStyleStrategy(QFont::NoAntialias);
}

Canvas::~Canvas()
{
    // The painter is ended before the image it paints on goes away.
    endPainting();
}

bool Canvas::resize(int width, int height, qreal devicePixelRatio)
{
    // A width or height below 1 becomes 1.
    width = std::max(width, 1);
    height = std::max(height, 1);
    // The same size and scale with an existing image needs no new image.
    if (width == width_ && height == height_ && devicePixelRatio == dpr_ && !image_.isNull())
        return true;
    // Device sizes are rounded up: 237 logical pixels at a ratio of 1.5 gives 355.5, which becomes
    // 356.
    const double deviceWidth = std::ceil(width * devicePixelRatio);
    const double deviceHeight = std::ceil(height * devicePixelRatio);
    // A gigabyte of pixels is more than the largest board needs on the finest printer; anything
    // larger is refused before memory is asked for, since a failed request may end the program.
    constexpr double MostPixels = double(1 << 28);
    // Written as a negated conjunction, so a NaN size or ratio fails every comparison and is
    // refused too.
    if (!(deviceWidth >= 1 && deviceHeight >= 1 && deviceWidth <= std::numeric_limits<int>::max() &&
          deviceHeight <= std::numeric_limits<int>::max() && deviceWidth * deviceHeight <= MostPixels))
        return false;
    QImage next(int(deviceWidth), int(deviceHeight), QImage::Format_RGB32);
    // Too large for memory: a canvas of one pixel in its place would be drawn and shown blank.
    if (next.isNull())
        return false;
    // The painter ends only once the new image exists, so a refused resize leaves both the painter
    // and the old image untouched.
    endPainting();
    next.setDevicePixelRatio(devicePixelRatio);
    // The new image is filled with the back colour first, so the part a larger canvas gains shows
    // the back colour.
    next.fill(toQColor(backColor_));
    if (!image_.isNull()) {
        QPainter p(&next);
        p.drawImage(QPoint(0, 0), image_);
    }
    image_ = next;
    width_ = width;
    height_ = height;
    dpr_ = devicePixelRatio;
    return true;
}

QPainter& Canvas::painter()
{
    // The painter is made lazily and kept across calls until endPainting; image() and clear() end
    // it.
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
    // Horizontal and vertical lines go through box so their pixels match the board's boxes
    // exactly; only slanted lines use QPainter.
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
    // A logical pixel x covers device columns int(x * dpr) up to ceil((x + 1) * dpr), the right
    // edge excluded. At a ratio of 1.5, x from 10 to 12 gives columns 15 to 19.
    const int left = std::max(int(std::min(x1, x2) * dpr_), 0);
    const int top = std::max(int(std::min(y1, y2) * dpr_), 0);
    const int right = std::min(int(std::ceil((std::max(x1, x2) + 1) * dpr_)), image_.width());
    const int bottom = std::min(int(std::ceil((std::max(y1, y2) + 1) * dpr_)), image_.height());
    // A box entirely off the image writes nothing and does not count as a change.
    if (left >= right || top >= bottom)
        return;
    touch();
    // Straight to the pixel value: a QColor per box is a sixth of a full repaint's time.
    const QRgb pixel = pixelOf(c);
    // The stride is the row length in pixels, taken from bytesPerLine, so rows are stepped
    // correctly.
    const qsizetype stride = image_.bytesPerLine() / qsizetype(sizeof(QRgb));
    QRgb* row = reinterpret_cast<QRgb*>(image_.bits()) + top * stride;
    for (int y = top; y < bottom; ++y, row += stride)
        std::fill(row + left, row + right, pixel);
}

void Canvas::framedBox(int x1, int y1, int x2, int y2, Color fill, Color frame)
{
    if (image_.isNull())
        resize(1, 1);
    auto lo = [this](int v) { return int(v * dpr_); };
    auto hi = [this](int v) { return int(std::ceil((v + 1) * dpr_)); };
    // Device edges of the frame (outer) and of the box (inner).
    const int ol = lo(x1 - 1), ot = lo(y1 - 1), or_ = hi(x2 + 1), ob = hi(y2 + 1);
    const int il = lo(x1), it = lo(y1), ir = hi(x2), ib = hi(y2);
    const int left = std::max(ol, 0), right = std::min(or_, image_.width());
    const int top = std::max(ot, 0), bottom = std::min(ob, image_.height());
    if (left >= right || top >= bottom)
        return;
    touch();
    const QRgb f = pixelOf(fill), b = pixelOf(frame);
    // The inner edges are clamped to the clipped outer span, so the three fills in a row stay
    // inside the image when the box crosses an edge.
    const int innerLeft = std::clamp(il, left, right), innerRight = std::clamp(ir, left, right);
    const qsizetype stride = image_.bytesPerLine() / qsizetype(sizeof(QRgb));
    QRgb* row = reinterpret_cast<QRgb*>(image_.bits()) + top * stride;
    for (int y = top; y < bottom; ++y, row += stride) {
        // Rows above or below the inner box are frame colour across their whole width.
        if (y < it || y >= ib) {
            std::fill(row + left, row + right, b);
            continue;
        }
        std::fill(row + left, row + innerLeft, b);
        std::fill(row + innerLeft, row + innerRight, f);
        std::fill(row + innerRight, row + right, b);
    }
}

void Canvas::verticalLines(const std::vector<std::pair<int, Color>>& lines, int y1, int y2)
{
    if (image_.isNull())
        resize(1, 1);
    // Rows are rounded the same way as in box, so each line covers the same pixels a separate line
    // would.
    const int top = std::max(int(std::min(y1, y2) * dpr_), 0);
    const int bottom = std::min(int(std::ceil((std::max(y1, y2) + 1) * dpr_)), image_.height());
    struct Column {
        int left, right;
        QRgb pixel;
    };
    std::vector<Column> columns;
    columns.reserve(lines.size());
    for (const auto& [x, c] : lines) {
        const int left = std::max(int(x * dpr_), 0);
        const int right = std::min(int(std::ceil((x + 1) * dpr_)), image_.width());
        // Columns entirely off the image are dropped, and each colour is resolved once rather than
        // once per row.
        if (left < right)
            columns.push_back({left, right, pixelOf(c)});
    }
    if (columns.empty() || top >= bottom)
        return;
    touch();
    const qsizetype stride = image_.bytesPerLine() / qsizetype(sizeof(QRgb));
    QRgb* row = reinterpret_cast<QRgb*>(image_.bits()) + top * stride;
    // Columns are written in the given order, so where two overlap the later one's colour stays.
    for (int y = top; y < bottom; ++y, row += stride)
        for (const Column& col : columns)
            for (int x = col.left; x < col.right; ++x)
                row[x] = col.pixel;
}

void Canvas::setCurrentPoint(int x, int y)
{
    curX_ = x;
    curY_ = y;
}

const std::vector<Canvas::Span>& Canvas::textSpans(const QString& text)
{
    // The key holds the font's description, the scale and the text, so changing any of them gives
    // a separate entry.
    const QString key = font_.toString() + '|' + QString::number(dpr_) + '|' + text;
    auto found = spanCache_.find(key);
    if (found == spanCache_.end()) {
        // Drawn once on a scratch image at the same scale, then kept as runs of pixels.
        const QFontMetrics fm(font_);
        // A margin of 4 pixels plus a line height on every side keeps glyphs that reach past their
        // advance or ascent on the scratch image.
        const int pad = 4 + fm.height();
        const QSize size(int(std::ceil((fm.horizontalAdvance(text) + 2 * pad) * dpr_)),
                         int(std::ceil((fm.height() + 2 * pad) * dpr_)));
        QImage scratch(size, QImage::Format_ARGB32_Premultiplied);
        scratch.setDevicePixelRatio(dpr_);
        scratch.fill(Qt::transparent);
        {
            QPainter p(&scratch);
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setRenderHint(QPainter::TextAntialiasing, false);
            p.setFont(font_);
            p.setPen(Qt::black);
            p.drawText(QPoint(pad, pad + fm.ascent()), text);
        }
        std::vector<Span> spans;
        // Spans are stored relative to where the text was drawn: dy from the baseline and x from
        // the text's left. With a pad of 20 at a ratio of 1, an inked pixel in column 25 gets an
        // offset of 5.
        const int origin = int(pad * dpr_);
        const int originY = int((pad + fm.ascent()) * dpr_);
        for (int y = 0; y < scratch.height(); ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
            for (int x = 0; x < scratch.width();) {
                // With antialiasing off, any pixel with non-zero alpha counts as ink.
                if (qAlpha(row[x]) == 0) {
                    ++x;
                    continue;
                }
                const int start = x;
                while (x < scratch.width() && qAlpha(row[x]) != 0)
                    ++x;
                // Each run of inked pixels on a row becomes one span, with both ends inclusive.
                spans.push_back({y - originY, start - origin, x - 1 - origin});
            }
        }
        // Once the cache holds more than 64 texts it is emptied whole, and the next requests are
        // drawn again.
        if (spanCache_.size() > 64)
            spanCache_.clear();
        found = spanCache_.emplace(key, std::move(spans)).first;
    }
    return found->second;
}

bool Canvas::printFromSpans(const QString& text, int baseline)
{
    // For example, at a ratio of 1.5 a current x of 3 lands on device column 4.5, so spans are
    // refused and print falls back to the painter.
    const double ox = curX_ * dpr_, oy = baseline * dpr_;
    if (ox != std::floor(ox) || oy != std::floor(oy))
        return false;
    const std::vector<Span>& spans = textSpans(text);
    if (image_.isNull())
        resize(1, 1);
    QRect clip(0, 0, image_.width(), image_.height());
    // The clip, given in logical pixels, is widened to whole device pixels in the same way as a
    // box.
    if (!textClip_.isNull())
        clip &= QRect(QPoint(int(textClip_.left() * dpr_), int(textClip_.top() * dpr_)),
                      QPoint(int(std::ceil((textClip_.right() + 1) * dpr_)) - 1,
                             int(std::ceil((textClip_.bottom() + 1) * dpr_)) - 1));
    const QRgb pixel = pixelOf(foreColor_);
    const qsizetype stride = image_.bytesPerLine() / qsizetype(sizeof(QRgb));
    QRgb* bits = reinterpret_cast<QRgb*>(image_.bits());
    const int x0 = int(ox), y0 = int(oy);
    for (const Span& s : spans) {
        const int y = y0 + s.dy;
        if (y < clip.top() || y > clip.bottom())
            continue;
        const int a = std::max(x0 + s.x1, clip.left());
        const int b = std::min(x0 + s.x2, clip.right());
        if (a > b)
            continue;
        // Without a mask a whole run is filled at once; with a mask, each pixel of the run is
        // asked in turn.
        if (!textMask_) {
            std::fill(bits + y * stride + a, bits + y * stride + b + 1, pixel);
            continue;
        }
        for (int x = a; x <= b; ++x)
            if (textMask_(x, y))
                bits[y * stride + x] = pixel;
    }
    touch();
    return true;
}

Canvas::Raster Canvas::raster()
{
    if (image_.isNull())
        resize(1, 1);
    // Marked as changed up front, because the caller's direct writes cannot be seen here.
    touch();
    return {reinterpret_cast<QRgb*>(image_.bits()), image_.bytesPerLine() / qsizetype(sizeof(QRgb)),
            image_.width(), image_.height(), dpr_};
}

QRgb Canvas::pixelOf(Color c)
{
    const Color rc = resolveColor(c);
    // The byte order is the same as in toQColor, but the result is an opaque QRgb.
    return qRgb(int(rc & 0xFF), int((rc >> 8) & 0xFF), int((rc >> 16) & 0xFF));
}

void Canvas::print(const QString& text)
{
    const QFontMetrics metrics(font_);
    // Only fonts of 24 pixels or more try spans. If spans are refused, the text is drawn by the
    // painter, and in both cases the current point moves down one line height.
    if (font_.pixelSize() >= 24 && printFromSpans(text, curY_ + metrics.ascent())) {
        curY_ += metrics.height();
        return;
    }
    QPainter& p = painter();
    // The clip is set or removed on every call because the painter outlives each call.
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
    // This is the advance in logical pixels, not the inked extent; inkBounds gives the inked
    // extent.
    return QFontMetrics(font_).horizontalAdvance(text);
}

QRect Canvas::inkBounds(const QString& text)
{
    // The runs print draws, measured; rows counted from the text's top, not its baseline.
    QRect ink;
    // Span rows count from the baseline, so adding the ascent in device pixels measures them from
    // the text's top.
    const int ascent = int(QFontMetrics(font_).ascent() * dpr_);
    for (const Span& span : textSpans(text))
        ink |= QRect(QPoint(span.x1, span.dy + ascent), QPoint(span.x2, span.dy + ascent));
    return ink;
}

Color Canvas::point(int x, int y) const
{
    // Bounds are checked in logical pixels, and the back colour is returned resolved.
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return resolveColor(backColor_);
    // The device pixel at the top-left of the logical one is read, with the last row or column as
    // the limit.
    const int px = std::min(int(x * dpr_), image_.width() - 1);
    const int py = std::min(int(y * dpr_), image_.height() - 1);
    return fromQColor(QColor(image_.pixel(px, py)));
}

void Canvas::clear()
{
    // The painter is ended before the image is filled directly.
    endPainting();
    if (image_.isNull())
        resize(1, 1);
    image_.fill(toQColor(backColor_));
    touch();
}

const QImage& Canvas::image()
{
    endPainting();
    // Clearing the flag lets the next drawing call onChange again.
    dirty_ = false;
    return image_;
}

// ---- SpinControl ----

SpinControl::SpinControl(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this))
{
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    // The arrows repeat while held, and NoFocus leaves the keyboard focus where it was.
    up_->setAutoRepeat(true);
    down_->setAutoRepeat(true);
    up_->setFocusPolicy(Qt::NoFocus);
    down_->setFocusPolicy(Qt::NoFocus);
    connect(up_, &QToolButton::clicked, this, &SpinControl::stepUp);
    connect(down_, &QToolButton::clicked, this, &SpinControl::stepDown);
}

void SpinControl::setValue(int v)
{
    // The upper bound is at least min_: with a range of 1 to 5, setValue(9) gives 5 and emits
    // changed(5), and a second setValue(5) emits nothing.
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
    // The current value is clamped again to the new range, which emits changed if it moves.
    setValue(value_);
}

void SpinControl::resizeEvent(QResizeEvent*)
{
    // The up arrow takes the top half; the down arrow takes the rest, so a height of 21 gives 10
    // and 11.
    const int h = height() / 2;
    up_->setGeometry(0, 0, width(), h);
    down_->setGeometry(0, h, width(), height() - h);
}

QString qtFileFilter(const QString& filter)
{
    const QStringList parts = filter.split('|');
    QStringList out;
    // Parts are read as pairs of a description and its patterns, and a trailing part without a
    // pair is dropped. "Puzzles|*.krs;*.txt" gives "Puzzles (*.krs *.txt)", and pairs are joined
    // with ";;".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        out << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return out.join(";;");
}

QString fromUtf8(const std::string& s)
{
    // The length is passed explicitly, so embedded null bytes are kept.
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

} // namespace vemora
