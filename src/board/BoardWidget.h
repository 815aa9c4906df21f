// The main window's drawing surface: shows the persistent canvas at the board's zoom and reports
// the mouse in board units.
#pragma once

#include <QColor>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <vector>

#include "board/Board.h"
#include "ui/Toolkit.h"

namespace vemora {

// The zoom steps a player chooses from, in percent.
inline constexpr int ZoomSteps[] = {50, 75, 100, 125, 150, 200, 300, 400};

class BoardWidget : public QWidget {
    Q_OBJECT
public:
    explicit BoardWidget(QWidget* parent = nullptr);
    ~BoardWidget() override;
    Canvas& canvas() { return canvas_; }
    // Resizes the board and its canvas together, in board units, keeping what is drawn.
    void setBoardSize(int width, int height);
    // The board's size in units, whatever the zoom.
    int boardWidth() const { return canvas_.width(); }
    int boardHeight() const { return canvas_.height(); }

    // Widget pixels per board unit. The canvas is drawn at the screen's resolution times the zoom
    // (at least one pixel per unit), so lines and digits stay sharp; its units, and so every
    // position on it, stay as they are.
    // The canvas's content is kept only roughly: the owner draws the board again.
    void setZoom(double zoom);
    double zoom() const { return zoom_; }

    // Places a child control at a box in board units; it follows the zoom, its font and icon too.
    void place(QWidget* child, const QRect& units);
    QRect placeOf(const QWidget* child) const;

    // Boxes in board units drawn over the canvas, not on it: what a drag is about to change.
    void setPreview(std::vector<QRect> boxes, const QColor& color);
    // Outlines drawn over the canvas, in board units: a line's box and cells within it, what a
    // hint points at. Both empty: none.
    void setOutline(const QRect& line, std::vector<QRect> cells);
    bool hasOutline() const { return !outlineLine_.isEmpty() || !outlineCells_.empty(); }
    // Red frames around the clues of lines whose marks cannot fit them, in board units.
    void setMistakes(std::vector<QRect> clues);
    const std::vector<QRect>& mistakes() const { return mistakes_; }
    // The keyboard's cell cursor, a cell's box in board units; empty: none.
    void setCursorBox(const QRect& box);
    QRect cursorBox() const { return cursor_; }

signals:
    // Button and shift as MouseButton and Modifiers count them; positions in board units.
    void mouseDown(int button, int shift, double x, double y);
    void mouseMove(int buttons, int shift, double x, double y);
    void mouseUp(int button, int shift, double x, double y);
    // Ctrl and the wheel: +1 to zoom in a step, -1 to zoom out.
    void zoomStep(int direction);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The second click of a double-click is no new press: a Shift double-click must not run its
    // line step twice and lose the line's undo record.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct Placement {
        QRect units;
        int fontPixels = 0;
        QSize iconSize;
    };
    void applyPlacement(QWidget* child, const Placement& p);
    QPointF toUnits(const QPointF& pixels) const { return pixels / zoom_; }

    Canvas canvas_;
    double zoom_ = 1.0;
    QHash<const QWidget*, Placement> placements_;
    std::vector<QRect> preview_;
    QColor previewColor_;
    QRect outlineLine_;
    std::vector<QRect> outlineCells_;
    std::vector<QRect> mistakes_;
    QRect cursor_;
};

// The platform's modifier state as the board counts it.
int shiftState(Qt::KeyboardModifiers modifiers);
int buttonCode(Qt::MouseButton button);

} // namespace vemora
