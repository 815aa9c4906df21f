// The grid-area repaint with its grey watermark.
#pragma once

#include "state/GameRules.h"

namespace vemora {

class Board;

// Clears the grid area, draws the grid and writes the watermark of the puzzle in the current
// language: the makers' credit on puzzle 1, a magazine advertisement on puzzle 2, an offer to
// advertisers on any later puzzle of more than 18 columns and 8 rows. Leaves the board font
// (ms serif 10, black) set for the clues.
void Rek(Board& board);
// Only the watermark's texts and the closing font of Rek, for a repaint that has already cleared
// the grid area and drawn the grid.
void RekTexts(Board& board);

} // namespace vemora
