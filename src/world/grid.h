// The start grid: where each rider of a race stands before the start.
// Rows across the course, each one staggered half a place from the row in
// front, the player on pole in the middle of the front row. A row is
// narrower than any worn track, so the whole field starts on the course.
#pragma once
#include <cstdint>

const int GRID_ACROSS = 30;  // world units between riders of a row: clear of touching (20)
const int GRID_ROW_GAP = 32; // world units from one row to the next
const int GRID_WIDE_ROW = 5; // riders in the front row and every second one; the rows between hold one fewer

struct GridPlace {
    int64_t x, y; // whole world units; a damaged layout's start may lie far off the world
};

// Rider `rider`'s place for a start point in layout units facing
// `startDirection` (the riders head startDirection + 90 degrees).
GridPlace gridPlace(int rider, int32_t startX, int32_t startY, int32_t startDirection);
// The riders' heading in whole degrees, 0..359.
int gridHeading(int32_t startDirection);
