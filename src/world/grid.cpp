/*
 * Places the riders of a start grid. A rider's index is walked through rows that alternate between
 * GRID_WIDE_ROW places and one fewer, which gives its row and slot. The slot becomes a signed
 * count of half places across. Both offsets are then turned by the start direction through the
 * sine and cosine tables and added to the start point in world units.
 */
#include "world/grid.h"
#include "gfx/trig.h"

namespace {

const int LAYOUT_UNIT = 4;

int normalised(int32_t degrees) { return (int)((degrees % 360 + 360) % 360); }

} // namespace

int gridHeading(int32_t startDirection) { return (normalised(startDirection) + 90) % 360; }

GridPlace gridPlace(int rider, int32_t startX, int32_t startY, int32_t startDirection) {
    // Rows alternate between GRID_WIDE_ROW places and one fewer.
    int row = 0, k = rider;
    // Example: rider 7 passes the 5 places of row 0, which leaves k = 2 in row 1, a row of 4.
    for (int size = GRID_WIDE_ROW; k >= size; size = row % 2 ? GRID_WIDE_ROW - 1 : GRID_WIDE_ROW) {
        k -= size;
        row++;
    }
    // Half places across: wide rows 0, +2, -2, +4, -4; narrow rows +1, -1, +3, -3.
    int halves = row % 2 ? (k / 2 * 2 + 1) * (k % 2 ? -1 : 1) : (k + 1) / 2 * 2 * (k % 2 ? 1 : -1);
    // For rider 7, halves is 3, so across is 45 world units and back is 32.
    int64_t across = (int64_t)halves * GRID_ACROSS / 2, back = (int64_t)row * GRID_ROW_GAP;
    int side = (normalised(startDirection) + 270) % 360, heading = gridHeading(startDirection);
    GridPlace p;
    p.x = (int64_t)startX * LAYOUT_UNIT + ((across * cosineTable[side]) >> 16) - ((back * sineTable[heading]) >> 16);
    p.y = (int64_t)startY * LAYOUT_UNIT + ((across * sineTable[side]) >> 16) + ((back * cosineTable[heading]) >> 16);
    return p;
}
