// Pictures drawn in code: the window icon with its animation frames, and the flags.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace vemora {

// Frame i (0..13) of the window-icon animation, 32 x 32 pixels. Frames 0 and 1 are the
// window icon itself; the later ones scroll it downward 4 pixels a frame, as if it repeated
// every 51 pixels on a vertical strip.
QImage iconFrame(int i);
QIcon windowIcon();

// The flag of a language button, by button index: USA, Russia, Ukraine, France, Germany.
QPixmap flagPicture(int index, QSize size);

} // namespace vemora
