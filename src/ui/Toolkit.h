// The toolkit adapter: units, colours, the persistent canvas and a spin control.
#pragma once

#include <cstdint>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QToolButton;

namespace vemora {

// Twips (1/1440 inch) to logical pixels. At 14 twips per pixel the main window's designed
// client area, 3315 x 3660 twips, is 237 x 261 pixels: one board unit is one logical pixel.
inline constexpr double TwipsPerPixel = 14.0;
int twipsToPixels(double twips);
double pixelsToTwips(double pixels);
// Font sizes are given in points; 1 point is 20 twips.
int pointsToPixels(double points);
// A control's place given in twips, in logical pixels.
QRect twipsRect(int left, int top, int width, int height);

// Colour values with red in the low byte, then green, then blue. 0x800000nn names system
// colour nn, resolved through the application palette.
using Color = uint32_t;
namespace Colors {
inline constexpr Color Black = 0;
inline constexpr Color White = 16777215;
inline constexpr Color Red = 255;
inline constexpr Color Yellow = 65535;
inline constexpr Color Green = 65280;
inline constexpr Color Blue = 16711680;
inline constexpr Color WindowBack = 0x8000000F; // button face: the back colour of windows
inline constexpr Color GrayText = 0x80000011;
inline constexpr Color Highlight = 0x8000000D;
inline constexpr Color WindowColor = 0x80000005;
} // namespace Colors

// A system colour becomes its palette value; the back colour of windows is kept apart from
// the six mark colours, because the board tells an untouched cell by its colour.
Color resolveColor(Color c);
QColor toQColor(Color c);
Color fromQColor(const QColor& c);
// The Windows face names the windows ask for ("MS Serif", "Times New Roman" ...) mapped to
// installed faces.
void installFontSubstitutes();

// A persistent image that survives covering, drawn in logical pixels and read back.
// Lines are axis-aligned boxes, so every drawn pixel is exactly where the board expects it;
// antialiasing is off everywhere, text included.
class Canvas {
public:
    Canvas();
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Keeps what is drawn where the old and the new size overlap. False, with the canvas as it
    // was, when an image of that many device pixels cannot be made.
    bool resize(int width, int height, qreal devicePixelRatio = 1.0);
    int width() const { return width_; }
    int height() const { return height_; }

    void setBackColor(Color c) { backColor_ = c; }
    Color backColor() const { return backColor_; }
    void setForeColor(Color c) { foreColor_ = c; }
    Color foreColor() const { return foreColor_; }

    void setFontName(const QString& name);
    void setFontSize(double points);
    void setFontBold(bool bold);
    void setFontItalic(bool italic);
    const QFont& font() const { return font_; }

    // From (x1, y1) to (x2, y2), both ends drawn.
    void line(int x1, int y1, int x2, int y2, Color c);
    // Filled box with both corners included.
    void box(int x1, int y1, int x2, int y2, Color c);
    // A filled box from (x1, y1) to (x2, y2) inside a frame one unit wide of colour `frame`, written
    // in one pass: the same pixels as the frame's four sides and then the box.
    void framedBox(int x1, int y1, int x2, int y2, Color fill, Color frame);
    // Vertical lines from y1 to y2, both ends included, one per (x, colour), drawn in this order:
    // the same pixels as a line each, written row by row, which a large zoomed board needs.
    void verticalLines(const std::vector<std::pair<int, Color>>& lines, int y1, int y2);
    // Moves the current point only; nothing shows.
    void setCurrentPoint(int x, int y);
    // Text with its top-left corner at the current point, transparent, in the fore colour.
    void print(const QString& text);
    // Text is drawn only inside the box from (x1, y1) to (x2, y2), both included, until the clip
    // is cleared.
    void setTextClip(int x1, int y1, int x2, int y2) { textClip_ = QRect(QPoint(x1, y1), QPoint(x2, y2)); }
    void clearTextClip() { textClip_ = QRect(); }
    // While set, large text writes only the device pixels for which `mask` says true.
    void setTextMask(std::function<bool(int x, int y)> mask) { textMask_ = std::move(mask); }
    void clearTextMask() { textMask_ = nullptr; }

    // The image's pixels for a drawing pass that writes them directly; the image counts as changed.
    struct Raster {
        QRgb* bits = nullptr;
        qsizetype stride = 0; // pixels per row
        int width = 0;
        int height = 0;
        qreal dpr = 1.0;
    };
    Raster raster();
    // The image's pixel value of a colour, system colours resolved.
    static QRgb pixelOf(Color c);
    int textWidth(const QString& text) const;
    // The pixels `text` inks when printed with its top-left corner at (0, 0), in device pixels of
    // the image (the glyphs' real extent at this scale, hinting included); empty for no ink.
    QRect inkBounds(const QString& text);
    qreal devicePixelRatio() const { return dpr_; }
    // The colour drawn at (x, y); the back colour outside the image.
    Color point(int x, int y) const;
    void clear();

    // The image to show; ends any drawing in progress.
    const QImage& image();
    // Called once after the image changes, until image() is read again: the window showing
    // the canvas schedules a repaint.
    void setOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

private:
    void touch()
    {
        if (!dirty_) {
            dirty_ = true;
            if (onChange_)
                onChange_();
        }
    }

    QPainter& painter();
    void endPainting();
    // Large text (the watermark) is drawn from spans of pixels worked out once per text, font and
    // scale: a whole repaint of a zoomed board writes only the text's own pixels. False when the
    // text's place does not fall on whole device pixels; it is then drawn as any other.
    bool printFromSpans(const QString& text, int baseline);
    struct Span {
        int dy, x1, x2; // device pixels from the text's origin, both ends included
    };
    // The runs of pixels `text` inks in the current face at the image's scale; kept per face,
    // scale and text.
    const std::vector<Span>& textSpans(const QString& text);

    QImage image_;
    std::unique_ptr<QPainter> painter_;
    int width_ = 0;
    int height_ = 0;
    qreal dpr_ = 1.0;
    Color backColor_ = Colors::WindowBack;
    Color foreColor_ = Colors::Black;
    QFont font_;
    QRect textClip_;
    std::function<bool(int x, int y)> textMask_;
    int curX_ = 0;
    int curY_ = 0;
    bool dirty_ = false;
    std::function<void()> onChange_;
    std::map<QString, std::vector<Span>> spanCache_;
};

// A spin control: two arrows that step an integer value between a minimum and a maximum.
class SpinControl : public QWidget {
    Q_OBJECT
public:
    explicit SpinControl(QWidget* parent = nullptr);
    int value() const { return value_; }
    // Clamped to the range; emits changed() when the value moves.
    void setValue(int v);
    void setRange(int minimum, int maximum);
    int minimum() const { return min_; }
    int maximum() const { return max_; }
    void stepUp() { setValue(value_ + 1); }
    void stepDown() { setValue(value_ - 1); }

signals:
    void changed(int value);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QToolButton* up_;
    QToolButton* down_;
    int value_ = 1;
    int min_ = 1;
    int max_ = 1;
};

// A UTF-8 text of the core as Qt holds it.
QString fromUtf8(const std::string& s);

// "Description|*.krs|..." as the file dialogs of Qt want it.
QString qtFileFilter(const QString& filter);

} // namespace vemora
