/*
 * Builds a race on the current level and runs it tick by tick. buildRace frees the old riders,
 * loads a fresh layout, clamps the level's values into raceLevel, then puts riders on the grid,
 * rider 0 always being the player; setupRace and restartRace differ only in whether the coloured
 * bike models carry over. stepRace moves every rider, steers the computer riders and the bot,
 * knocks down touching riders and keeps drawOrder and placeTable sorted until runEnded stops the
 * run, and then stepRaceAfterRun takes over. The riders, tables, phase and clock are globals
 * shared with the rest of the race code.
 */
#include "race/race.h"
#include "race/ai.h"
#include "race/control.h"
#include "race/engine_sound.h"
#include "race/race_local.h"
#include "gfx/trig.h"
#include "player/riders.h"
#include "shell/log.h"
#include "shell/modes.h"
#include "shell/random.h"
#include "sound/effects.h"
#include "sound/sounds.h"
#include "world/description.h"
#include "world/grid.h"
#include "world/track.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

RaceLevel raceLevel;
LevelLayout* raceLayout;
RaceRider* raceRiders[MAX_RACE_RIDERS];
int riderCount;
PlaceEntry placeTable[MAX_RACE_RIDERS];
int16_t drawOrder[MAX_RACE_RIDERS];
RacePhase racePhase;
uint32_t raceClock;
bool playerIsBot;
const char* raceProblem;

namespace {

const int COMPUTER_COLOURS = 8;
const int TOUCH_DISTANCE = 20; // units, in plane and in height
// Behind the results of a failed run the scene slows to a standstill:
// after the first ticks, more and more of them are skipped.
const int SLOW_PERIOD = 40;
const int SLOW_AFTER = 20;
// Excess ticks built up by the slowing after a failed run; zeroed when the run ends, and each
// skipped step takes SLOW_PERIOD off it.
int slowDown;

// Redraws until the colour differs from taken, so a computer rider's part never matches the
// player's colour for that part.
int drawColourOtherThan(int taken) {
    int c;
    do c = gameRandom() % COMPUTER_COLOURS;
    while (c == taken);
    return c;
}

// Rider 0 keeps the player's chosen bike and body colours; each computer rider gets a random pair
// that differs from the player's, though two computer riders may match each other.
void colourBike(RaceRider* r, int index) {
    int bike = riderBikeColour(), body = riderBodyColour();
    if (index > 0) {
        bike = drawColourOtherThan(bike);
        body = drawColourOtherThan(body);
    }
    recolourVoxelModel(r->model, bike, body);
    scaleVoxelModel(r->model, BIKE_SCALE);
}

void readLevelValues() {
    // At most 19 opponents, so that they and the player fit in MAX_RACE_RIDERS; a negative par
    // becomes 0.
    raceLevel.opponents = std::clamp((int)levelDescription.opponents, 0, MAX_RACE_RIDERS - 1);
    raceLevel.laps = std::clamp((int)levelDescription.laps, 1, RACE_LAPS_LIMIT); // 0 would end the run on its first tick
    raceLevel.levelType = levelDescription.levelType;
    raceLevel.par = std::clamp((int)levelDescription.par, 0, RACE_PAR_LIMIT_SECONDS);
    raceLevel.keepout = levelDescription.keepout;
    raceLevel.checkpoints = std::min((int)raceLayout->checkpointCount, MAX_RACE_CHECKPOINTS);
}

// Speed is zeroed because initRider leaves a random one. The heading is the start direction in
// whole degrees, scaled to fixed point, and aiPath is the path nearest the grid place.
void placeOnGrid(RaceRider* r, int i) {
    GridPlace p = gridPlace(i, raceLayout->startX, raceLayout->startY, raceLayout->startDirection);
    r->heading = gridHeading(raceLayout->startDirection) * FIXED_ONE;
    r->speed = 0;
    // A start point off the world would put the grid behind the walls.
    placeRider(r, (int)std::clamp<int64_t>(p.x, WALL_LOW_BOUNCE, WALL_HIGH_BOUNCE),
               (int)std::clamp<int64_t>(p.y, WALL_LOW_BOUNCE, WALL_HIGH_BOUNCE));
    r->aiPath = nearestPath(wholeUnits(r->x), wholeUnits(r->y));
}

// Repeats bubble passes over drawOrder until one makes no swap, so the first frame has every rider
// in ascending y; updatePlaces later keeps the order with one pass per call.
void sortDrawOrderFully() {
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int i = 0; i + 1 < riderCount; i++) {
            if (raceRiders[drawOrder[i + 1]]->y < raceRiders[drawOrder[i]]->y) {
                std::swap(drawOrder[i], drawOrder[i + 1]);
                swapped = true;
            }
        }
    }
}

// Why the level cannot be raced, or null.
const char* unraceable(bool layoutLoaded) {
    if (!layoutLoaded) return "no layout";
    // A start X of 0 counts as a layout with no start point.
    if (raceLayout->startX == 0) return "no start point";
    // Races and stunts need checkpoints: countCheckpoint ignores any number above
    // raceLevel.checkpoints, so with 0 none could ever be taken.
    if (gameType != GAME_FREE_RIDE && raceLevel.checkpoints == 0) return "no checkpoints";
    return nullptr;
}

// With keptModels, each rider's model is swapped into the array at its slot before release, so the
// rider takes the array's old entry with it instead of the model. placeTable and drawOrder are
// left as they were.
void freeRiders(VoxelModel** keptModels) {
    for (int i = 0; i < MAX_RACE_RIDERS; i++) {
        if (!raceRiders[i]) continue;
        if (keptModels) std::swap(keptModels[i], raceRiders[i]->model);
        releaseRider(&raceRiders[i]);
    }
    riderCount = 0;
}

bool buildRace(bool keepModels) {
    VoxelModel* kept[MAX_RACE_RIDERS] = {};
    // Read before freeRiders zeroes riderCount: only slots below the old count can hold a kept
    // model.
    int keptCount = riderCount;
    freeRiders(keepModels ? kept : nullptr);
    // A fresh layout every time: reloading into the old one would add its
    // checkpoints and paths a second time.
    destroyLayout(&raceLayout);
    raceLayout = createLayout();
    bool loaded = raceLayout && loadLayout(raceLayout, currentLevel);
    if (raceLayout) readLevelValues();
    const char* problem = raceLayout ? unraceable(loaded) : "out of memory";
    raceProblem = nullptr;
    // On failure nothing stays allocated: the kept models and the layout are destroyed, riderCount
    // is already 0, and raceProblem names the reason.
    if (problem) {
        logf(0, LOG_TAG_ERROR, "Level %d: %s", currentLevel, problem);
        raceProblem = problem;
        for (VoxelModel*& m : kept) destroyVoxelModel(&m);
        destroyLayout(&raceLayout);
        return false;
    }
    // One rider per opponent plus the player in slot 0, so 1 to 20 riders.
    riderCount = raceLevel.opponents + 1;
    for (int i = 0; i < riderCount; i++) {
        RaceRider* r = raceRiders[i] = initRider();
        if (!r) { // out of memory: race with the riders there are
            riderCount = i;
            break;
        }
        // A kept model is swapped in, and the rider's fresh empty model goes into kept[i] to be
        // destroyed below. Slots beyond the old rider count load and colour a new model.
        if (i < keptCount && kept[i]) {
            std::swap(r->model, kept[i]);
        } else {
            loadVoxelModel(r->model, BIKE_MODEL);
            colourBike(r, i);
        }
        placeOnGrid(r, i);
        placeTable[i] = {(int16_t)i, 0, 0};
        drawOrder[i] = (int16_t)i;
    }
    // Destroys the fresh models swapped out above and any kept model past the new rider count.
    for (VoxelModel*& m : kept) destroyVoxelModel(&m);
    sortDrawOrderFully();
    if (raceLevel.levelType == LEVEL_ANY_ORDER && raceLevel.checkpoints > 1)
        for (int n = 0; n < raceLevel.checkpoints; n++) markCheckpoint(&track, raceLayout->checkpoints[n], 0);
    racePhase = PHASE_GET_READY;
    return true;
}

// More progress places first; on equal progress the earlier time does. Example: progress 5 at 900
// ticks places before progress 5 at 1000.
bool placedBefore(const PlaceEntry& a, const PlaceEntry& b) {
    return a.progress > b.progress || (a.progress == b.progress && a.time < b.time);
}

// Refreshes each entry from its own rider without reordering, so sortPlaces starts from the last
// sorted order; progress is narrowed to int16_t.
void copyProgress() {
    for (int i = 0; i < riderCount; i++) {
        RaceRider* r = raceRiders[placeTable[i].rider];
        placeTable[i].progress = (int16_t)r->progress;
        placeTable[i].time = r->progressTime;
    }
}

// A bubble sort never swaps equal entries, so riders tied on progress and time keep their earlier
// order.
void sortPlaces() {
    copyProgress();
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int i = 0; i + 1 < riderCount; i++) {
            if (placedBefore(placeTable[i + 1], placeTable[i])) {
                std::swap(placeTable[i], placeTable[i + 1]);
                swapped = true;
            }
        }
    }
}

void updatePlaces() {
    if (gameType != GAME_RACE || riderCount < 2 || frameCount % 8 != 0) return;
    // A single bubble pass: in one call a rider with a larger y can move right many slots, but one
    // with a smaller y moves left only one slot, so the order settles over several calls.
    for (int i = 0; i + 1 < riderCount; i++)
        if (raceRiders[drawOrder[i]]->y > raceRiders[drawOrder[i + 1]]->y) std::swap(drawOrder[i], drawOrder[i + 1]);
    sortPlaces();
}

bool runEnded(RaceRider* player) {
    if (gameType == GAME_FREE_RIDE) return false; // free ride has no end but Escape
    // Setting finished makes countCheckpoint ignore every later checkpoint.
    if (player->lap == raceLevel.laps + 1) {
        player->finished = 1;
        return true;
    }
    // A run ended on keep-out ground is unfinished, and its progress time is stamped with the
    // clock at that tick.
    if (player->inKeepout && keepoutEndsRun()) {
        player->finished = 0;
        player->progressTime = (int32_t)raceClock;
        return true;
    }
    return false;
}

// A respawning rider is fading back in: nobody can knock it down, and it
// knocks nobody, so that two riders put back at one spot do not take turns
// at it. A rider who has finished is out of the race and in nobody's way.
bool touching(const RaceRider* a, const RaceRider* b) {
    if (a->respawnTimer > 0 || b->respawnTimer > 0) return false;
    if (a->finished || b->finished) return false;
    // Height is tested first. Example: z 100 and 115 differ by 15, under 20, so the distance in
    // the plane decides.
    if (std::abs(wholeUnits(a->z) - wholeUnits(b->z)) >= TOUCH_DISTANCE) return false;
    return distance2d(wholeUnits(a->x), wholeUnits(a->y), wholeUnits(b->x), wholeUnits(b->y)) < TOUCH_DISTANCE;
}

} // namespace

// Runs every fourth tick and only against later slots, so each pair is tested at most once a tick;
// a crashed rider can still be hit from an earlier slot. Only the first touching partner is
// handled, whether or not anyone falls.
void collideRider(int i) {
    RaceRider* a = raceRiders[i];
    if (frameCount % 4 != 0 || a->crashed) return;
    for (int j = i + 1; j < riderCount; j++) {
        RaceRider* b = raceRiders[j];
        if (!touching(a, b)) continue;
        // Two riders that are stopped or rolling backward knock nobody down, and the search ends
        // there.
        if (a->speed <= 0 && b->speed <= 0) return;
        // Parses as (1 + draw % 2) == 1: an even draw fells a, an odd one fells b.
        RaceRider* loser = 1 + gameRandom() % 2 == 1 ? a : b;
        // Just back on the bike beside a wreck: it rides clear first, or
        // it would be knocked down again and again.
        if (loser->graceTimer > 0) return;
        crashRider(loser);
        playSound(SOUND_CRASH);
        playSound(SOUND_SKID);
        return;
    }
}

bool isPlayer(const RaceRider* r) { return r == raceRiders[0]; }

bool setupRace() { return buildRace(false); }
bool restartRace() { return buildRace(true); }

void releaseRace() {
    freeRiders(nullptr);
    destroyLayout(&raceLayout);
    racePhase = PHASE_GET_READY;
}

// missedCheckpoint is cleared here too, so a checkpoint skipped in an earlier run does not carry
// into this one.
void beginRace() {
    raceClock = 0;
    missedCheckpoint = 0;
    racePhase = PHASE_RUNNING;
    raceControls.skidding = false;
}

// Returns true when there is no player. The clock advances before the end test, so a run ended on
// keep-out is stamped with this tick.
bool stepRace() {
    RaceRider* player = raceRiders[0];
    if (!player) return true;
    raceClock++;
    fadeMusic();
    if (runEnded(player)) {
        // The finishing checkpoint must count in the places at once, not
        // at the next eighth tick.
        sortPlaces();
        racePhase = PHASE_AFTER_RUN;
        slowDown = 0;
        return true;
    }
    applyLeanDrag(player);
    // Each rider is moved and then steered; its collision test runs before the later slots have
    // moved this tick.
    for (int i = 0; i < riderCount; i++) {
        stepRider(raceRiders[i]);
        if (i > 0) steerAiRider(raceRiders[i]);
        else if (playerIsBot) steerBotRider(player);
        collideRider(i);
    }
    // Player control comes after all the physics, and is skipped for the bot, for a crashed rider
    // and for a respawning one.
    if (!playerIsBot && !player->crashed && player->respawnTimer == 0) applyPlayerControl(player);
    updatePlaces();
    updateEngineSounds();
    return false;
}

void stepRaceAfterRun(int ticks) {
    RaceRider* player = raceRiders[0];
    raceClock++;
    updateEngineSounds();
    // The clock and the engine sounds go on for every game type; only a race level moves anything.
    if (!player || gameType != GAME_RACE) return;
    // A finished player is handed to the computer's steering, so it rides on behind the results.
    if (player->finished) {
        stepRider(player);
        steerAiRider(player);
    } else {
        // Each call past tick 20 adds ticks - 20. Whenever the total passes 40, 40 is taken off as
        // often as needed and the whole step, computer riders included, is skipped. Example: at
        // tick 30 about one step in four is skipped; from tick 60 on, every step is.
        if (ticks > SLOW_AFTER) slowDown += ticks - SLOW_AFTER;
        if (slowDown > SLOW_PERIOD) {
            while (slowDown > SLOW_PERIOD) slowDown -= SLOW_PERIOD;
            return;
        }
        stepRider(player);
    }
    for (int i = 1; i < riderCount; i++) {
        stepRider(raceRiders[i]);
        steerAiRider(raceRiders[i]);
    }
}

// The player's index in placeTable, or last place if rider 0 is not found in it.
int playerPlace() {
    for (int i = 0; i < riderCount; i++)
        if (placeTable[i].rider == 0) return i;
    return riderCount - 1;
}

// Never in free ride; otherwise on any-order levels, on levels with a keepout value, and in every
// stunt.
bool keepoutEndsRun() {
    return gameType != GAME_FREE_RIDE &&
           (raceLevel.levelType == LEVEL_ANY_ORDER || raceLevel.keepout != 0 || gameType == GAME_STUNT);
}

// Samples keep-out every 4 units out to 48 (12 cells) and keeps the nearest squared cell distance.
// The distance test runs before keepoutAt, so only cells nearer than the best so far are looked
// up.
int keepoutNearness(const RaceRider* r) {
    const int cell = 4, reach = KEEPOUT_WARN_REACH / cell;
    int x = wholeUnits(r->x), y = wholeUnits(r->y), nearest = reach * reach + 1;
    for (int dy = -reach; dy <= reach; dy++)
        for (int dx = -reach; dx <= reach; dx++)
            if (dx * dx + dy * dy < nearest && keepoutAt(&track, x + dx * cell, y + dy * cell)) nearest = dx * dx + dy * dy;
    if (nearest > reach * reach) return 0;
    // The square root is truncated before scaling. Example: a hit 3 cells (12 units) away gives
    // 256 - 256*3/12 = 192, and one at (1,1) counts as 1 cell away, giving 235.
    return 256 - 256 * (int)std::sqrt((double)nearest) / reach;
}
