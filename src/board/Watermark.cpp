// The grid-area repaint with its grey watermark.
#include "board/Watermark.h"

// own
#include "board/Board.h"
#include "ui/Languages.h"

// Std
#include <cmath>

namespace vemora {

namespace {
void printAt(Canvas& canvas, int x, int y, const QString& text)
{
    // Text is printed at the canvas's current point, so the point is set first.
    canvas.setCurrentPoint(x, y);
    canvas.print(text);
}

// Half a text's width in the current font, rounded to whole units first.
int halfWidth(const Canvas& canvas, const QString& text)
{
    // The division is on whole units, so an odd width rounds down: 101 gives 50.
    return canvas.textWidth(text) / 2;
}
} // namespace

void Rek(Board& board)
{
    const Module1& m = board.state();
    // For example, 20 columns clear from 25 to 327 across. The grid is drawn again after the
    // clearing, and the texts come last, so they lie over the grid lines.
    board.canvas().box(25, 25, m.ColCount * 15 + 27, m.RowCount * 15 + 27, board.backColor());
    board.Setka();
    RekTexts(board);
}

void RekTexts(Board& board)
{
    Canvas& canvas = board.canvas();
    const Module1& m = board.state();
    const int R = m.RowCount;
    const int C = m.ColCount;
    const Language L = m.Language;

    // The watermark stays inside the box just cleared: never over a clue, a ruler or the clock.
    canvas.setTextClip(25, 25, C * 15 + 27, R * 15 + 27);

    canvas.setForeColor(Colors::GrayText);
    // Puzzles 1 and 2 have texts of their own; any other puzzle gets the three lines only when it
    // has more than 18 columns and more than 8 rows.
    const int N = puzzleNumber(m.PuzzleId);
    if (N == 1) {
        if (const CreditTexts* t = creditTexts(L)) {
            canvas.setFontName("times new roman");
            canvas.setFontBold(false);
            canvas.setFontItalic(true);
            canvas.setFontSize(30);
            printAt(canvas, 57, 154, t->production);
            printAt(canvas, 57, 229, t->surname);
            printAt(canvas, 132, 304, t->firstName);
        }
        // The style is reset even when the language has no texts.
        canvas.setFontItalic(false);
    } else if (N == 2) {
        if (const MagazineTexts* t = magazineTexts(L)) {
            struct Places {
                int x1, y1, x2, y2, nameY;
            };
            static const Places places[] = {
                {42, 64, 192, 124, 154}, {61, 64, 192, 124, 154}, {81, 79, 0, 0, 124},
                {85, 64, 197, 124, 154}, {152, 64, 80, 124, 154},
            };
            // One row of places for each language number, counted from 1.
            const Places& p = places[languageNumber(L) - 1];
            canvas.setFontName("arial");
            canvas.setFontBold(true);
            canvas.setFontItalic(false);
            canvas.setFontSize(24);
            printAt(canvas, p.x1, p.y1, t->first);
            if (!t->second.isEmpty())
                printAt(canvas, p.x2, p.y2, t->second);
            canvas.setFontSize(100);
            printAt(canvas, 83, p.nameY, magazineName());
        }
        canvas.setFontItalic(false);
        canvas.setFontBold(false);
    } else if (C > 18 && R > 8) {
        if (const AdvertTexts* t = advertTexts(L)) {
            // Each line is centred by the width of the Russian text in the font just set, so the
            // lines stand at the same x in every language. The font must be set before halfWidth
            // measures.
            const AdvertTexts& ru = *advertTexts(Language::Russian);
            // For example, 20 rows give V = 9, putting the lines at y 109, 154 and 199.
            const int V = (R - 8) / 2 + 3;
            canvas.setFontName("times new roman");
            canvas.setFontBold(false);
            canvas.setFontItalic(true);
            canvas.setFontSize(30);
            printAt(canvas, (C * 15) / 2 - halfWidth(canvas, ru.line1) + 20, V * 15 - 26, t->line1);
            printAt(canvas, (C * 15) / 2 - halfWidth(canvas, ru.line2) + 27, (V + 3) * 15 - 26, t->line2);
            printAt(canvas, (C * 15) / 2 - halfWidth(canvas, ru.line3) + 20, (V + 6) * 15 - 26, t->line3);
        }
        canvas.setFontItalic(false);
    }

    // The clip is dropped and the board's usual small text face is restored, so later prints on
    // the canvas are neither clipped to the grid nor drawn in the watermark's style.
    canvas.clearTextClip();
    canvas.setFontName("ms serif");
    canvas.setForeColor(Colors::Black);
    canvas.setFontSize(10);
    canvas.setFontBold(false);
    canvas.setFontItalic(false);
}

} // namespace vemora
