// The course of a level: start point and grid, checkpoints and race paths,
// checked against the track as the build leaves it.
#include "gfx/trig.h"
#include "world/level_check_local.h"
#include "world/level_check.h"
#include "world/grid.h"
#include "player/scores.h"
#include "world/polyfill.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

const int WALL_LOW = 8, WALL_HIGH = 2040; // the world's walls, as the physics bounces off them
const int MAX_NUMBERED_CHECKPOINTS = 15;  // the height model's checkpoint bits
const int MAX_RIDERS = 20;
const int PROBE = 18;        // the bike's slope probes, ahead and behind
const int TICK_TRAVEL = 8;   // world units a bike at full speed covers in a tick, rounded up
const int CRASH_TURN = 90;   // a pitch change beyond this on the ground is a crash
const int WALK_STEP = 2;     // world units between samples of a line

struct WorldPoint {
    int x, y;
};

// Saturating, for a damaged layout's start point far off the world.
int worldUnits(int32_t layoutUnits) {
    // Each layout unit is four world units. Clamping to half the int range keeps the difference of
    // any two such points inside int, as walk and segmentDistance subtract them.
    return (int)std::clamp<int64_t>((int64_t)layoutUnits * 4, INT32_MIN / 2, INT32_MAX / 2);
}

WorldPoint worldOf(Point p) { return {worldUnits(p.x), worldUnits(p.y)}; }

bool insideWalls(WorldPoint p) { return p.x >= WALL_LOW && p.y >= WALL_LOW && p.x < WALL_HIGH && p.y < WALL_HIGH; }

double segmentDistance(WorldPoint p, WorldPoint a, WorldPoint b) {
    double dx = b.x - a.x, dy = b.y - a.y, len = dx * dx + dy * dy;
    // t is p's projection on the leg, clamped so the nearest point stays on the leg; a zero-length
    // leg measures to a. Example: a (0,0), b (10,0) and p (15,3) give t 1.5, clamped to 1, so the
    // distance is hypot(-5, -3), about 5.83.
    double t = len > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len, 0.0, 1.0) : 0;
    return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

// Calls visit(point) every WALK_STEP along a to b, a included, b not;
// stops early when visit returns true. Returns whether it did.
template <typename Visit> bool walk(WorldPoint a, WorldPoint b, Visit visit) {
    // Example: a 10-unit line gives 5 steps, visited at 0, 2, 4, 6 and 8 units along it.
    int steps = std::max(1, (int)(std::hypot(b.x - a.x, b.y - a.y) / WALK_STEP));
    for (int i = 0; i < steps; i++) {
        WorldPoint p = {a.x + (b.x - a.x) * i / steps, a.y + (b.y - a.y) * i / steps};
        if (visit(p)) return true;
    }
    return false;
}

std::string numberList(const std::vector<int>& v) {
    std::string s;
    // At most six numbers are listed: eight riders read 0, 1, 2, 3, 4, 5, ...
    for (size_t i = 0; i < v.size() && i < 6; i++) s += (i ? ", " : "") + std::to_string(v[i]);
    if (v.size() > 6) s += ", ...";
    return s;
}

// Order checks apply to every level type but 1.
bool inOrderLevel() { return levelDescription.levelType != 1; }

// ---- checkpoints ----

void checkCheckpointShapes(CheckContext* c) {
    const LevelLayout* l = c->layout;
    // Free ride may have no checkpoints; every other game type needs at least one.
    if (c->gameType != GAME_FREE_RIDE && l->checkpointCount == 0) report(c, "the level has no checkpoints");
    for (int k = 0; k < l->checkpointCount; k++)
        if (l->checkpoints[k]->count < 3)
            report(c, "checkpoint %d has fewer than 3 corners and cannot be taken", k + 1);
    // Only number 16, the first checkpoint past the limit, is reported, once for all of them.
    if (l->checkpointCount > MAX_NUMBERED_CHECKPOINTS)
        report(c, "checkpoint %d cannot be taken: the height model numbers checkpoints up to %d",
               MAX_NUMBERED_CHECKPOINTS + 1, MAX_NUMBERED_CHECKPOINTS);
}

// The cell grid being marked and the single bit of the checkpoint now being scanned.
struct CellBits {
    std::vector<uint32_t>* cells;
    uint32_t bit;
};

void markRun(void* context, int column, int top, int bottom) {
    CellBits* m = (CellBits*)context;
    // Rows top to bottom - 1 of one column; cells are stored row by row.
    for (int r = top; r < bottom; r++) (*m->cells)[(size_t)r * HEIGHT_MODEL_SIZE + column] |= m->bit;
}

// Filled as the build numbers them (straight edges, turned); a cell under
// two checkpoints gets neither number right.
bool checkOverlaps(CheckContext* c) {
    const LevelLayout* l = c->layout;
    std::vector<uint32_t> cells((size_t)HEIGHT_MODEL_SIZE * HEIGHT_MODEL_SIZE, 0);
    for (int k = 0; k < l->checkpointCount; k++) {
        const Polygon* p = l->checkpoints[k];
        std::vector<Point> turned(p->vertices, p->vertices + p->count);
        // Each corner is mirrored through the model's centre on both axes before filling, so the
        // cells match the numbers writeCheckpointNumbers lays down.
        for (Point& v : turned) v = {HEIGHT_MODEL_SIZE - 1 - v.x, HEIGHT_MODEL_SIZE - 1 - v.y};
        Polygon view = {p->colour, p->count, turned.data()};
        CellBits bits = {&cells, 1u << k};
        scanPolygon(&view, {0, 0, HEIGHT_MODEL_SIZE - 1, HEIGHT_MODEL_SIZE - 1}, markRun, &bits);
    }
    std::vector<bool> seen(MAX_CHECKPOINTS * MAX_CHECKPOINTS, false);
    bool clear = true;
    for (uint32_t v : cells) {
        // A cell with no bit or one bit set holds no overlap.
        if ((v & (v - 1)) == 0) continue;
        // a is the lowest set bit and b the next, so a cell with bits 1 and 3 reports checkpoints
        // 2 and 4; a third checkpoint in the same cell is not named for that cell.
        int a = __builtin_ctz(v), b = __builtin_ctz(v & (v - 1));
        // Each pair is reported once, however many cells the two share.
        if (seen[a * MAX_CHECKPOINTS + b]) continue;
        seen[a * MAX_CHECKPOINTS + b] = true;
        report(c, "checkpoints %d and %d overlap", a + 1, b + 1);
        clear = false;
    }
    return clear;
}

// ---- start point and grid ----

double distanceToCourse(const LevelLayout* l, WorldPoint p) {
    double best = 1e9;
    // Every edge counts, the last vertex joined back to the first; with no polygons at all the
    // result stays 1e9.
    auto edges = [&](const Polygon* poly) {
        for (int i = 0; i < poly->count; i++)
            best = std::min(best, segmentDistance(p, worldOf(poly->vertices[i]), worldOf(poly->vertices[(i + 1) % poly->count])));
    };
    for (int k = 0; k < l->checkpointCount; k++) edges(l->checkpoints[k]);
    for (int k = 0; k < l->racePathCount; k++) edges(l->racePaths[k]);
    return best;
}

bool checkStartPoint(CheckContext* c) {
    const LevelLayout* l = c->layout;
    // A start x of 0 is read as no start point.
    if (l->startX == 0) {
        report(c, "the level has no start point");
        return false;
    }
    WorldPoint s = worldOf({l->startX, l->startY});
    // Returning false keeps the grid and direction checks, which measure from the start point,
    // from running.
    if (!insideWalls(s)) {
        report(c, "start point (%d, %d) is off the world", l->startX, l->startY);
        return false;
    }
    // Keep-out ground and distance from the course are reported, but the point still counts as
    // usable.
    if (c->terrainReady && keepoutAt(&c->track, s.x, s.y))
        report(c, "start point (%d, %d) is on keep-out ground", l->startX, l->startY);
    if (l->checkpointCount + l->racePathCount > 0) {
        double d = distanceToCourse(l, s);
        if (d > MAX_START_OFF_COURSE)
            report(c, "start point (%d, %d) is off the course: %d world units from the nearest checkpoint or race path",
                   l->startX, l->startY, (int)d);
    }
    return true;
}

// The pitch the physics gives a bike at p heading h.
int pitchAt(const Track* t, WorldPoint p, int h) {
    int fx = p.x + dirX(PROBE, h), fy = p.y + dirY(PROBE, h);
    int bx = p.x - dirX(PROBE, h), by = p.y - dirY(PROBE, h);
    // Height behind minus height ahead, probed PROBE units each way along the heading.
    int slope = heightAt(t, bx, by) - heightAt(t, fx, fy);
    // Example: a slope of 10 gives atan(1) × 57.3 × 2, about 90, and 90 / 3 is a pitch of 30.
    // Because atan stays under a quarter turn, pitch stays within ±60.
    return (int)((int)(std::atan(slope * 0.1) * 57.3 * 2) / 3);
}

// Whether a bike riding straight from a to b at full speed would crash on
// the ground: its pitch turning by more than CRASH_TURN from one tick to
// the next.
bool crashesBetween(const Track* t, WorldPoint a, WorldPoint b) {
    int h = headingTo(a.x, a.y, b.x, b.y) % 360, last = 1000, travelled = 0;
    return walk(a, b, [&](WorldPoint p) {
        // Only every fourth sample (TICK_TRAVEL / WALK_STEP) counts as a tick, so the pitch is
        // compared once per 8 world units.
        if (travelled++ % (TICK_TRAVEL / WALK_STEP)) return false;
        int pitch = pitchAt(t, p, h);
        // last starts at 1000, outside the ±60 any pitch takes, so the first tick only records its
        // pitch.
        bool crash = last != 1000 && std::abs(pitch - last) > CRASH_TURN;
        last = pitch;
        return crash;
    });
}

// The riders' places on the start line, as the race sets them out.
std::vector<WorldPoint> gridPlaces(const CheckContext* c) {
    const LevelLayout* l = c->layout;
    // A race sets out the player and the opponents, clamped to 1..MAX_RIDERS; other game types
    // have only the player.
    int riders = c->gameType == GAME_RACE ? std::clamp(levelDescription.opponents + 1, 1, MAX_RIDERS) : 1;
    std::vector<WorldPoint> out;
    for (int i = 0; i < riders; i++) {
        GridPlace p = gridPlace(i, l->startX, l->startY, l->startDirection);
        // Clamped to the same half range as worldUnits, so walks from a place stay inside int.
        out.push_back({(int)std::clamp<int64_t>(p.x, INT32_MIN / 2, INT32_MAX / 2),
                       (int)std::clamp<int64_t>(p.y, INT32_MIN / 2, INT32_MAX / 2)});
    }
    return out;
}

// The path a rider on the grid takes: the one whose first node is nearest.
int chosenPath(const LevelLayout* l, WorldPoint p) {
    // Ties keep the lower index; when no path has nodes, the result is path 0.
    int best = 0, bestDistance = 1 << 30;
    for (int k = 0; k < l->racePathCount; k++) {
        if (l->racePaths[k]->count == 0) continue;
        Point n = l->racePaths[k]->vertices[0];
        // Distances are compared in layout units, so the world place is divided back by 4.
        int d = distance2d(p.x / 4, p.y / 4, n.x, n.y);
        if (d < bestDistance) best = k, bestDistance = d;
    }
    return best;
}

void checkGrid(CheckContext* c) {
    const LevelLayout* l = c->layout;
    std::vector<WorldPoint> places = gridPlaces(c);
    std::vector<int> off, missed, steep;
    for (int i = 0; i < (int)places.size(); i++) {
        // An off-world place gets no further checks.
        if (!insideWalls(places[i])) {
            off.push_back(i);
            continue;
        }
        // The remaining checks need the terrain read, a race path and a checkpoint to aim for.
        if (!c->terrainReady || l->racePathCount == 0 || l->checkpointCount == 0) continue;
        const Polygon* path = l->racePaths[chosenPath(l, places[i])];
        if (path->count < 2) continue;
        // The rider is walked straight to the second node of its path and must cross cells
        // numbered as checkpoint 1 on the way.
        WorldPoint target = worldOf(path->vertices[1]);
        if (!walk(places[i], target, [&](WorldPoint p) { return checkpointAt(&c->track, p.x, p.y) == 1; }))
            missed.push_back(i);
        if (crashesBetween(&c->track, places[i], target)) steep.push_back(i);
    }
    if (!off.empty())
        report(c, "%zu of %zu grid places are off the world (riders %s)", off.size(), places.size(), numberList(off).c_str());
    // Missing the start line matters only on levels ridden in order.
    if (!missed.empty() && inOrderLevel())
        report(c, "%zu of %zu grid places miss the start line on the way to their race path (riders %s)", missed.size(),
               places.size(), numberList(missed).c_str());
    if (!steep.empty())
        report(c, "%zu of %zu grid places cross ground too steep to ride on the way to their race path (riders %s)",
               steep.size(), places.size(), numberList(steep).c_str());
}

// The start heading against the direction of the nearest stretch of path.
void checkStartDirection(CheckContext* c) {
    const LevelLayout* l = c->layout;
    // Only race path 0 is measured, and it needs at least one leg.
    if (l->racePathCount == 0 || l->racePaths[0]->count < 2) return;
    const Polygon* path = l->racePaths[0];
    WorldPoint s = worldOf({l->startX, l->startY});
    int nearest = 0;
    double best = 1e9;
    for (int i = 0; i < path->count; i++) {
        double d = segmentDistance(s, worldOf(path->vertices[i]), worldOf(path->vertices[(i + 1) % path->count]));
        // The nearest leg, closing leg included, sets the course direction; on a tie the earlier
        // leg wins.
        if (d < best) best = d, nearest = i;
    }
    WorldPoint a = worldOf(path->vertices[nearest]), b = worldOf(path->vertices[(nearest + 1) % path->count]);
    int course = headingTo(a.x, a.y, b.x, b.y) % 360;
    // Normalised the same way as gridHeading. Example: start direction 0 gives a heading of 90; a
    // leg running at 270 is half a turn off and is reported.
    int heading = ((l->startDirection + 90) % 360 + 360) % 360;
    if (std::abs(angleDelta(heading, course)) > 90)
        report(c, "start direction %d faces against the course: riders would head %d degrees, the course runs %d",
               l->startDirection, heading, course);
}

// ---- race paths ----

void checkPathNodes(CheckContext* c, int k) {
    const Polygon* path = c->layout->racePaths[k];
    std::vector<int> off, kept;
    for (int i = 0; i < path->count; i++) {
        WorldPoint p = worldOf(path->vertices[i]);
        // A node off the world is not looked up for keep-out, so each node lands in at most one
        // list.
        if (!insideWalls(p)) off.push_back(i);
        else if (c->terrainReady && keepoutAt(&c->track, p.x, p.y)) kept.push_back(i);
    }
    if (!off.empty()) report(c, "race path %d has nodes off the world (%s)", k, numberList(off).c_str());
    if (!kept.empty()) report(c, "race path %d has nodes on keep-out ground (%s)", k, numberList(kept).c_str());
}

void checkPathLegs(CheckContext* c, int k) {
    const Polygon* path = c->layout->racePaths[k];
    std::vector<int> far, crossing;
    int steepNode = -1;
    for (int i = 0; i < path->count; i++) {
        // The legs include the closing one, from the last node back to node 0.
        WorldPoint a = worldOf(path->vertices[i]), b = worldOf(path->vertices[(i + 1) % path->count]);
        if (std::hypot(b.x - a.x, b.y - a.y) > MAX_NODE_GAP) far.push_back(i);
        if (!c->terrainReady) continue;
        bool ends = keepoutAt(&c->track, a.x, a.y) || keepoutAt(&c->track, b.x, b.y);
        // A leg with a keep-out end is not walked, because checkPathNodes already reports that
        // node.
        if (!ends && walk(a, b, [&](WorldPoint p) { return keepoutAt(&c->track, p.x, p.y) != 0; })) crossing.push_back(i);
        // Only the first steep leg is kept for the report.
        if (steepNode < 0 && crashesBetween(&c->track, a, b)) steepNode = i;
    }
    if (!far.empty())
        report(c, "race path %d has nodes too far apart to follow (more than %d world units after nodes %s)", k,
               MAX_NODE_GAP, numberList(far).c_str());
    if (!crossing.empty())
        report(c, "race path %d crosses keep-out ground after nodes %s", k, numberList(crossing).c_str());
    if (steepNode >= 0) report(c, "race path %d runs over ground too steep to ride after node %d", k, steepNode);
}

// The checkpoints a path passes, in order, each stay inside counted once.
std::vector<int> checkpointsAlong(const CheckContext* c, const Polygon* path) {
    std::vector<int> seen;
    int current = 0;
    for (int i = 0; i < path->count; i++) {
        WorldPoint a = worldOf(path->vertices[i]), b = worldOf(path->vertices[(i + 1) % path->count]);
        // current is the checkpoint under the previous sample, so a checkpoint is added once per
        // entry, and not again when re-entered straight after leaving it for open ground.
        walk(a, b, [&](WorldPoint p) {
            int n = checkpointAt(&c->track, p.x, p.y);
            if (n != 0 && n != current && (seen.empty() || seen.back() != n)) seen.push_back(n);
            current = n;
            return false;
        });
    }
    // the loop closes where it began
    if (seen.size() > 1 && seen.front() == seen.back()) seen.pop_back();
    return seen;
}

void checkPathOrder(CheckContext* c, int k) {
    // Checkpoints past the height model's fifteen numbers are left out of both the missed and the
    // order checks.
    int count = std::min(c->layout->checkpointCount, MAX_NUMBERED_CHECKPOINTS);
    std::vector<int> seen = checkpointsAlong(c, c->layout->racePaths[k]);
    std::vector<bool> passed(count + 1, false);
    for (int n : seen)
        if (n <= count) passed[n] = true;
    // Only the first missed checkpoint is reported, and the order is then not checked.
    for (int n = 1; n <= count; n++)
        if (!passed[n] && c->layout->checkpoints[n - 1]->count >= 3) { // a shapeless one is reported already
            report(c, "race path %d misses checkpoint %d", k, n);
            return;
        }
    if (!inOrderLevel()) return;
    auto first = std::find(seen.begin(), seen.end(), 1);
    // The list is turned to begin at checkpoint 1; if 1 is absent, find returns end and the list
    // stays as it is. Example: 3, 1, 2 turns to 1, 2, 3, which passes, while 1, 3, 2 reports 3
    // after 1.
    std::rotate(seen.begin(), first, seen.end());
    for (size_t i = 1; i < seen.size(); i++)
        if (seen[i] != seen[i - 1] + 1) {
            report(c, "race path %d passes checkpoint %d out of riding order (after checkpoint %d)", k, seen[i], seen[i - 1]);
            return;
        }
}

void checkPaths(CheckContext* c, bool checkpointsClear) {
    const LevelLayout* l = c->layout;
    if (c->gameType == GAME_RACE && l->racePathCount == 0) report(c, "the race level has no AI race path");
    for (int k = 0; k < l->racePathCount; k++) {
        const Polygon* path = l->racePaths[k];
        // A path this short gets no other checks.
        if (path->count < 3) {
            report(c, "race path %d has %d nodes; a path needs at least 3", k, path->count);
            continue;
        }
        // The node-count mismatch is reported, and the path is still checked.
        if (path->count != l->racePaths[0]->count) {
            report(c, "race path %d has %d nodes and race path 0 has %d: a rider changing paths would lose its place", k,
                   path->count, l->racePaths[0]->count);
        }
        checkPathNodes(c, k);
        checkPathLegs(c, k);
        // The order check reads the terrain's checkpoint numbers, which are wrong where
        // checkpoints overlap.
        if (c->terrainReady && checkpointsClear && l->checkpointCount > 0) checkPathOrder(c, k);
    }
}

} // namespace

void checkCourse(CheckContext* c) {
    const LevelLayout* l = c->layout;
    if (l->masked && l->keepoutCount == 0)
        report(c, "the layout is masked but has no keep-out polygons: the whole world shows as keep-out");
    checkCheckpointShapes(c);
    // Overlaps are checked before the paths, because the paths' order check depends on the result.
    bool clear = checkOverlaps(c);
    if (checkStartPoint(c)) {
        // an out-of-range opponent count is reported with the description
        if (c->gameType == GAME_RACE && c->opponentsInRange) checkGrid(c);
        if (c->gameType != GAME_FREE_RIDE) checkStartDirection(c);
    }
    checkPaths(c, clear);
}
