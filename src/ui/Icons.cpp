// Pictures drawn in code: the window icon with its animation frames, and the flags.
#include "ui/Icons.h"

#include <QPainter>

namespace vemora {

namespace {
const QColor IconField(192, 192, 192);

// The icon's own picture: a small grid of red squares outlined in black, drawn with its
// top-left corner `dy` pixels below the frame's top.
void drawIconPicture(QPainter& p, int dy)
{
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const QRect cell(3 + col * 9, 3 + row * 9 + dy, 9, 9);
            p.fillRect(cell, Qt::black);
            p.fillRect(cell.adjusted(1, 1, -1, -1),
                       (row + col) % 2 == 0 ? QColor(255, 0, 0) : QColor(128, 0, 0));
        }
}
} // namespace

QImage iconFrame(int i)
{
    QImage img(32, 32, QImage::Format_RGB32);
    img.fill(IconField);
    QPainter p(&img);
    const int shift = i <= 1 ? 0 : 4 * (i - 1);
    drawIconPicture(p, shift);
    if (shift > 0)
        drawIconPicture(p, shift - 51);
    return img;
}

QIcon windowIcon()
{
    return QIcon(QPixmap::fromImage(iconFrame(0)));
}

QPixmap flagPicture(int index, QSize size)
{
    QPixmap pm(size);
    pm.fill(Qt::white);
    QPainter p(&pm);
    const int w = size.width();
    const int h = size.height();
    auto hStripes = [&](std::initializer_list<QColor> colors) {
        const int n = int(colors.size());
        int k = 0;
        for (const QColor& c : colors) {
            p.fillRect(QRect(0, h * k / n, w, h * (k + 1) / n - h * k / n), c);
            ++k;
        }
    };
    switch (index) {
    case 0: { // United States: thirteen stripes and a blue canton with stars
        for (int k = 0; k < 13; ++k)
            p.fillRect(QRect(0, h * k / 13, w, h * (k + 1) / 13 - h * k / 13),
                       k % 2 == 0 ? QColor(178, 34, 52) : Qt::white);
        const QRect canton(0, 0, w * 2 / 5, h * 7 / 13);
        p.fillRect(canton, QColor(60, 59, 110));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x)
                p.fillRect(QRect(canton.left() + 1 + x * canton.width() / 5,
                                 canton.top() + 1 + y * canton.height() / 4, 1, 1),
                           Qt::white);
        break;
    }
    case 1: // Russia
        hStripes({Qt::white, QColor(0, 57, 166), QColor(213, 43, 30)});
        break;
    case 2: // Ukraine
        hStripes({QColor(0, 87, 183), QColor(255, 215, 0)});
        break;
    case 3: // France
        p.fillRect(QRect(0, 0, w / 3, h), QColor(0, 35, 149));
        p.fillRect(QRect(w / 3, 0, w - 2 * (w / 3), h), Qt::white);
        p.fillRect(QRect(w - w / 3, 0, w / 3, h), QColor(237, 41, 57));
        break;
    case 4: // Germany
        hStripes({Qt::black, QColor(221, 0, 0), QColor(255, 206, 0)});
        break;
    default:
        break;
    }
    p.setPen(Qt::gray);
    p.drawRect(0, 0, w - 1, h - 1);
    return pm;
}

} // namespace vemora
