/*
 * Draws the race world and everything laid over it: the camera's follow, the riders, the ghost,
 * the HUD values, the place labels, the player's marker and the "Go!" and missed-checkpoint
 * messages. drawRaceView eases the camera's ground height toward the terrain under the player
 * (rider 0), hands the racing riders to drawScene in drawOrder, then blends finished computer
 * riders and the ghost on top. drawRaceOverlays projects the player onto the screen and builds the
 * HudValues from that position and the ghost's frame before drawing labels and messages.
 * cameraGround and ghostModel are state shared across frames: resetRaceCamera seeds the easing
 * before the first view, and loadGhostModel and releaseGhostModel bracket a race's ghost.
 */
#include "screens/race_view.h"
#include "gfx/blit.h"
#include "gfx/font.h"
#include "player/riders.h"
#include "race/ghost.h"
#include "race/race.h"
#include "screens/assets.h"
#include "screens/hud.h"
#include "world/scene.h"
#include "world/track.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <cstring>

namespace {

const int CAMERA_EASE_SHIFT = 5; // the camera's ground follows by 1/32 per frame
const int LABELLED_PLACES = 3;
const int LABEL_RISE = 46;
const int LABEL_WIDTH = 3 * SMALL_TEXT_ADVANCE; // "1st", "2nd", "3rd"
const int LABEL_LINE = 8;
const int MARKER_COLUMN = 40;
const int MARKER_SIZE = 9;
const int MARKER_RISE = 35;
// "Go!" shows while raceClock is at most 79.
const int GO_TICKS = 79;
// The missed-checkpoint message lasts 160 ticks from missedAtClock.
const uint32_t MISSED_SHOWN_TICKS = 2 * 80;
const int OOB_REACH = 20; // the bike counts as behind the panel this far beyond it
const Color WHITE = packColor(31, 31, 31);
const int GHOST_WEIGHT = 128; // about half the ghost, half the ground behind it
const int FINISHED_WEIGHT = 160;

// The eased ground height the camera looks from; kept between frames.
int cameraGround;
// Null while no ghost is to be drawn; drawRaceView and drawRaceOverlays test it before asking for
// a frame.
VoxelModel* ghostModel;


// Ghost frames are stored coarse; the shifts scale them up to scene units: x and y by 32, z by
// 128, heading by 1024, so f.x = 10 becomes 320. Value-initialising leaves the respawn timer at 0.
SceneRider ghostRider(const GhostFrame& f) {
    SceneRider s{};
    s.x = (int32_t)f.x << 5;
    s.y = (int32_t)f.y << 5;
    s.z = (int32_t)f.z << 7;
    s.heading = (int32_t)f.heading << 10;
    s.spin = f.spin;
    s.pitch = f.pitch;
    s.lean = f.lean;
    s.crashed = f.crashed;
    s.model = ghostModel;
    return s;
}

SceneRider sceneRider(const RaceRider* r) {
    SceneRider s;
    s.x = r->x;
    s.y = r->y;
    s.z = r->z;
    s.heading = r->heading;
    // Shifted down by 10 to the scale the scene takes, which ghost frames already hold.
    s.spin = r->spin >> 10;
    s.pitch = r->pitch;
    s.lean = r->lean;
    s.crashed = r->crashed;
    s.respawnTimer = r->respawnTimer;
    s.model = r->model;
    return s;
}

void riderOnScreen(const Surface* target, const RaceRider* r, int* sx, int* sy) {
    Projection p = projectPoint(&track, wholeUnits(r->x), wholeUnits(r->y), wholeUnits(r->z), target->height);
    *sx = p.screenX;
    *sy = p.screenY;
}

void drawPlaceLabels(Surface* target) {
    if (riderCount <= 1) return;
    static const char* const LABELS[LABELLED_PLACES] = {"1st", "2nd", "3rd"};
    // Riders side by side would print their labels over each other ("1st"
    // over "3rd" reads "13rd"): a label that meets one already drawn goes
    // up a line.
    int placedX[LABELLED_PLACES], placedY[LABELLED_PLACES], placed = 0;
    // Only the first three places get labels, fewer when fewer ride.
    for (int row = 0; row < std::min(LABELLED_PLACES, riderCount); row++) {
        int i = placeTable[row].rider;
        if (i < 0 || i >= riderCount || !raceRiders[i]) continue;
        int sx, sy;
        riderOnScreen(target, raceRiders[i], &sx, &sy);
        // Moves the label 3 pixels left per character, 9 for each of the three labels.
        int x = sx - 3 * (int)strlen(LABELS[row]), y = sy - LABEL_RISE;
        for (int k = 0; k < placed; k++)
            if (std::abs(x - placedX[k]) < LABEL_WIDTH && std::abs(y - placedY[k]) < LABEL_LINE) {
                y = placedY[k] - LABEL_LINE;
                // After the k++ the search starts again at 0, since the raised label may now meet
                // one checked earlier; y only falls, so it ends.
                k = -1; // look again from the first
            }
        drawSmallText(target, LABELS[row], x, y, WHITE);
        placedX[placed] = x;
        placedY[placed++] = y;
    }
}

// The place row of rider 0, the player, or -1 when the table lacks it.
int playerRow() {
    for (int row = 0; row < riderCount; row++)
        if (placeTable[row].rider == 0) return row;
    return -1;
}

// 2 while the bike is behind the out-of-bounds panel, so the panel fades.
int outOfBoundsValue(const Surface* target, int sx, int sy) {
    int keepout = raceRiders[0]->inKeepout;
    if (!hudOob) return keepout;
    int left = target->halfWidth - hudOob->width / 2;
    // With a 320-wide target and a 100-wide panel, left is 110, so the bike counts as behind for
    // sx from 91 to 229 while it is lower than the panel's top edge.
    bool behind = sx > left - OOB_REACH && sx < left + hudOob->width + OOB_REACH &&
                  sy > target->height - hudOob->height;
    // A keepout of 0 stays 0 whether or not the bike is behind.
    return keepout * (behind ? 2 : 1);
}

// The line "Go!" and the race's messages stand on.
int messageRow(const Surface* target) {
    int h = target->halfHeight;
    // With halfHeight 120 the row is 60, or 30 on targets wider than 320.
    return h - h / 2 - (target->width > 320 ? h / 4 : 0);
}

void drawGo(Surface* target) {
    if (raceClock > GO_TICKS) return;
    const char* go = "Go!";
    drawText(target, go, target->halfWidth - textWidth(go, 0) / 2, messageRow(target), 0);
}

void drawMissedCheckpoint(Surface* target) {
    if (!missedCheckpoint || raceClock - missedAtClock > MISSED_SHOWN_TICKS) return;
    char text[32];
    snprintf(text, sizeof text, "Missed checkpoint %d", missedCheckpoint);
    drawText(target, text, target->halfWidth - textWidth(text, 0) / 2, messageRow(target), 0);
}

} // namespace

void resetRaceCamera() {
    // With no player the ground starts at 0.
    cameraGround = riderCount > 0 && raceRiders[0] ? groundUnder(raceRiders[0]) : 0;
}

void drawRaceView(Surface* target) {
    const RaceRider* player = riderCount > 0 ? raceRiders[0] : nullptr;
    if (player) {
        int x = wholeUnits(player->x), y = wholeUnits(player->y), z = wholeUnits(player->z);
        // The ground moves 1/32 of the way toward the terrain each frame: from 100 toward 132 it
        // becomes (132 + 3100) >> 5 = 101.
        cameraGround = (heightAt(&track, x, y) + cameraGround * 31) >> CAMERA_EASE_SHIFT;
        // The camera aims halfway between the eased ground and the bike's height.
        setCamera(&track, target, x, y, cameraGround + ((z - cameraGround) >> 1));
    }
    SceneRider riders[MAX_RACE_RIDERS], home[MAX_RACE_RIDERS];
    SceneRider* order[MAX_RACE_RIDERS];
    int count = 0, homeCount = 0;
    for (int k = 0; k < riderCount; k++) {
        int i = drawOrder[k];
        if (i < 0 || i >= riderCount || !raceRiders[i]) continue;
        // A computer rider who has finished is out of the race, riding
        // through the field: it shows as half there while the player races.
        if (i > 0 && raceRiders[i]->finished && racePhase == PHASE_RUNNING) {
            home[homeCount++] = sceneRider(raceRiders[i]);
            continue;
        }
        riders[count] = sceneRider(raceRiders[i]);
        order[count] = &riders[count];
        count++;
    }
    drawScene(&track, target, order, count);
    for (int k = 0; k < homeCount; k++) drawRiderBlended(&track, target, &home[k], FINISHED_WEIGHT);
    const GhostFrame* f = ghostModel ? ghostOnThisTick() : nullptr;
    if (f) {
        SceneRider g = ghostRider(*f);
        drawRiderBlended(&track, target, &g, GHOST_WEIGHT);
    }
}

const GhostFrame* ghostOnThisTick() {
    // At clock n the ghost shows the frame recorded on tick n - 1, so a clock of 0 has none; it is
    // also hidden during get-ready or when toggled off.
    if (!ghostShown || racePhase == PHASE_GET_READY || raceClock == 0) return nullptr;
    return ghostFrameAt((int)raceClock - 1);
}

// The player's own bike and colours, loaded as the race starts rather than
// in the middle of drawing a frame.
void loadGhostModel() {
    // A loaded model is kept, so a second call does nothing.
    if (ghostModel) return;
    ghostModel = createVoxelModel();
    if (!ghostModel) return;
    // A model that fails to load is destroyed, leaving ghostModel null and no ghost drawn.
    if (!loadVoxelModel(ghostModel, BIKE_MODEL)) {
        destroyVoxelModel(&ghostModel);
        return;
    }
    recolourVoxelModel(ghostModel, riderBikeColour(), riderBodyColour());
    scaleVoxelModel(ghostModel, BIKE_SCALE);
}

void releaseGhostModel() { destroyVoxelModel(&ghostModel); }

bool playerOnScreen(const Surface* target, int* sx, int* sy) {
    *sx = *sy = 0;
    if (riderCount < 1 || !raceRiders[0]) return false;
    riderOnScreen(target, raceRiders[0], sx, sy);
    return true;
}

void drawPlayerMarker(Surface* target) {
    int sx, sy;
    if (!iconsPicture || !playerOnScreen(target, &sx, &sy)) return;
    drawSprite(target, sx - MARKER_SIZE / 2, sy - MARKER_RISE, MARKER_SIZE, MARKER_SIZE, iconsPicture, MARKER_COLUMN,
               0, BLIT_TRANSPARENT);
}

void drawRaceOverlays(Surface* target) {
    int sx = 0, sy = 0;
    // The clock is clamped to INT32_MAX so the cast cannot wrap; lap and position stay 0 when the
    // player cannot be projected.
    HudValues v{(int)std::min<uint32_t>(raceClock, INT32_MAX), -1, playerRow(), 0, raceLevel.laps, 0, 0};
    if (playerOnScreen(target, &sx, &sy)) {
        v.outOfBounds = outOfBoundsValue(target, sx, sy);
        // The nearness is filled only when leaving the keepout ends the run.
        if (keepoutEndsRun()) v.nearEdge = keepoutNearness(raceRiders[0]);
        v.lap = raceRiders[0]->lap;
        v.playerX = sx;
        v.playerY = sy;
    }
    const GhostFrame* f = ghostModel ? ghostOnThisTick() : nullptr;
    if (f) {
        // The ghost's stored x and y are divided by 32 for the HUD.
        v.ghostX = f->x >> 5;
        v.ghostY = f->y >> 5;
    }
    drawHud(target, HUD_DRAW, v);
    if (riderCount > 1) {
        drawPlaceLabels(target);
        drawPlayerMarker(target);
    }
    drawGo(target);
    drawMissedCheckpoint(target);
}

// The last place always takes lastWord, even among three riders or fewer: with three riders place
// 2 gives lastWord, not "3rd", and place 4 of eight gives "5th".
void placeWord(int place, int riders, const char* lastWord, char* out, int size) {
    static const char* const FIRST[LABELLED_PLACES] = {"1st", "2nd", "3rd"};
    if (place == riders - 1) snprintf(out, size, "%s", lastWord);
    else if (place >= 0 && place < LABELLED_PLACES) snprintf(out, size, "%s", FIRST[place]);
    else snprintf(out, size, "%dth", place + 1);
}
