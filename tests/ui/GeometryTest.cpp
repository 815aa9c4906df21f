// The board's geometry in board units: which cell or clue a press names, the box a mark fills,
// where a readout stands. No window: the conversions need only the puzzle's size.
#include <gtest/gtest.h>

#include "board/Marking.h"

namespace vemora::test {
namespace {

using namespace BoardGeometry;

Module1 sized(int rows, int cols)
{
    Module1 m;
    m.RowCount = int16_t(rows);
    m.ColCount = int16_t(cols);
    return m;
}

TEST(Geometry, APressNamesTheCellWhoseBoundaryLiesHalfAUnitPastItsGridLine)
{
    const Module1 m = sized(6, 10); // grid from 27 to 177 across, 27 to 117 down
    struct Case {
        const char* what;
        double X, Y;
        std::optional<CellAt> cell;
    } cases[] = {
        {"the middle of row 2, column 3", 64.0, 49.0, CellAt{2, 3}},
        {"0.4 right of column 3's left line: column 2", 57.4, 49.0, CellAt{2, 2}},
        {"0.6 right of it: column 3", 57.6, 49.0, CellAt{2, 3}},
        {"half a unit rounds to the even neighbour", 57.5, 49.0, CellAt{2, 3}},
        {"within half a unit of the left border: no column", 27.4, 49.0, std::nullopt},
        {"on the left border", 27.0, 49.0, std::nullopt},
        {"just inside the right border: the last column", 176.9, 49.0, CellAt{2, 10}},
        {"on the bottom border", 64.0, 117.0, std::nullopt},
        {"the last row", 64.0, 116.0, CellAt{6, 3}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(pressedCell(m, k.X, k.Y), k.cell);
    }
}

TEST(Geometry, ACluePressNamesItsClueAndWhereItsOutlineIsRead)
{
    const Module1 m = sized(6, 10);
    struct Case {
        const char* what;
        bool row;
        double X, Y;
        std::optional<QPoint> outline;
        int line, run;
    } cases[] = {
        {"first row clue of row 2", true, 190.0, 50.0, QPoint(192, 47), 1, 1},
        {"third row clue of row 1", true, 220.0, 35.0, QPoint(222, 32), 0, 3},
        {"beside the grid's right border: the grid's last column", true, 176.0, 50.0, QPoint(177, 47), 1, 0},
        {"left of the row clues", true, 170.0, 50.0, std::nullopt, 0, 0},
        {"below the row clues", true, 190.0, 140.0, std::nullopt, 0, 0},
        {"first column clue of column 2", false, 50.0, 130.0, QPoint(49, 132), 1, 1},
        {"third column clue of column 4", false, 80.0, 150.0, QPoint(79, 162), 3, 3},
        {"above the column clues", false, 50.0, 110.0, std::nullopt, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const std::optional<ClueProbe> probe = k.row ? rowClueProbe(m, k.X, k.Y) : colClueProbe(m, k.X, k.Y);
        ASSERT_EQ(probe.has_value(), k.outline.has_value());
        if (!probe)
            continue;
        EXPECT_EQ(probe->outline, *k.outline);
        EXPECT_EQ(probe->line, k.line);
        EXPECT_EQ(probe->run, k.run);
    }
}

TEST(Geometry, MarkBoxesClueCellsAndReadoutPlaces)
{
    // A mark box: one unit above and left of the cell's anchor point, 12 units a side.
    EXPECT_EQ(markBox({1, 1}), QRect(29, 29, 12, 12));
    EXPECT_EQ(markBox({2, 3}), QRect(59, 44, 12, 12));
    EXPECT_EQ(markBox({99, 99}), QRect(1499, 1499, 12, 12));
    // Clue cells beside a grid of 6 rows and 10 columns: the corner on the outline, the box inside.
    EXPECT_EQ(rowClueCorner(10, 2, 1), QPoint(177, 42));
    EXPECT_EQ(clueBox(rowClueCorner(10, 2, 1), true), QRect(QPoint(179, 44), QPoint(191, 56)));
    EXPECT_EQ(colClueCorner(6, 4, 3), QPoint(72, 147));
    EXPECT_EQ(clueBox(colClueCorner(6, 4, 3), false), QRect(QPoint(74, 149), QPoint(87, 161)));
    // The outline a clue press reads lies on the cell's right (row clue) or bottom (column clue).
    EXPECT_EQ(rowClueProbe(sized(6, 10), 190.0, 50.0)->outline.x(), rowClueCorner(10, 2, 1).x() + Pitch);
    EXPECT_EQ(colClueProbe(sized(6, 10), 80.0, 150.0)->outline.y(), colClueCorner(6, 4, 3).y() + Pitch);
    // A readout: right of and below the pointer's whole unit, in pixels at the zoom.
    struct Case {
        double X, Y, zoom;
        QPoint at;
    } cases[] = {
        {100.7, 50.2, 1.0, QPoint(115, 75)},
        {100.7, 50.2, 1.5, QPoint(172, 112)},
        {0.0, 0.0, 2.0, QPoint(30, 50)},
    };
    for (const Case& k : cases)
        EXPECT_EQ(readoutPlace(k.X, k.Y, k.zoom), k.at) << k.X << "," << k.Y << " at " << k.zoom;
}

} // namespace
} // namespace vemora::test
