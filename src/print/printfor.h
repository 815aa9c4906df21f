// The printed page of the current puzzle: the grid with thick lines every fifth line, the clue
// numbers in outlined cells, the title, a watermark on some puzzles, and for the Current mode the
// player's marks or for the Solved mode the picture, both read back from the board's image. A colour
// puzzle's page is in colour, so it can be solved on paper: its clues in the board's clue colours
// and its marks and picture in their own.
#pragma once

#include "state/Module1.h"
#include "ui/Toolkit.h"

namespace vemora {

// What a print command puts on the page.
enum class PrintMode {
    Blank = 1,   // grid and clues
    Current = 2, // and the marks as they stand: boxes of their colour, crosses for blanks
    Solved = 3,  // and every cell of the picture filled in its colour
};

class printfor {
public:
    // `board` is the main window's image, read back for Current and Solved. The page is drawn at
    // `pixelsPerUnit` device pixels per page unit, so a printer gets lines and digits at its
    // own resolution. The type is named in full here and at the member, which takes its name.
    printfor(const Module1& m, const Canvas& board, vemora::PrintMode mode, qreal pixelsPerUnit = 1.0);

    // Draws the whole page; false, with nothing drawn, when the page is too large to be made
    // at its resolution.
    bool Form_Load();

    Canvas& canvas() { return canvas_; }
    // The page's size in units; one unit is one logical pixel, 14 twips.
    int width() const { return canvas_.width(); }
    int height() const { return canvas_.height(); }

private:
    bool size();
    void watermark(int N);
    void grid();
    void clueBoxes();
    void clues();
    void solvedPicture();
    void marks();
    // A colour puzzle's page prints its colours; a black-and-white puzzle's prints black only.
    bool colourPage() const { return m_.ColorFlag == 255; }
    // The ink that the board shows in cell (i, j), counted from 0, when this page prints it.
    bool inkAt(int i, int j, Color& ink) const;

    const Module1& m_;
    const Canvas& board_;
    vemora::PrintMode PrintMode;
    qreal pixelsPerUnit_;
    Canvas canvas_;
};

// The whole page of a print mode, drawn at `pixelsPerUnit` device pixels per page unit; a null
// image when the page is too large to be made at that resolution.
QImage printPage(const Module1& m, const Canvas& board, PrintMode PrintMode, qreal pixelsPerUnit);

} // namespace vemora
