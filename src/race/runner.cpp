/*
 * Runs one race headlessly and reports on every rider. runRace seeds randomness, sets up the level
 * with no profile selected, then steps the race until everyone is home, the run ends or the tick
 * limit is reached. After each tick it passes every rider to watchRider with that rider's own
 * Watch, which carries state between ticks. medianFinishSeconds then combines the computer riders'
 * finish times over several runs.
 */
#include "race/runner.h"
#include "race/control.h"
#include "race/race.h"
#include "player/riders.h"
#include "shell/modes.h"
#include "shell/random.h"
#include "world/description.h"
#include "world/levels.h"
#include "world/track.h"

#include "shell/loop.h"

#include <algorithm>
#include <cmath>

namespace {

// Per-rider memory between ticks: the last progress value and when it changed, the previous crash
// and freeze flags so only changes are counted, and the last respawn spot with how many respawns
// in a row happened there.
struct Watch {
    int lastProgress;
    uint32_t progressAt;
    bool wasCrashed;
    bool wasFrozen;
    int32_t respawnX, respawnY;
    int loop;
};

// Crashes and respawns are counted once each, on the tick the flag turns on. A rider finishes when
// its lap passes the level's lap count: with 3 laps, on reaching lap 4. Stalls stop being measured
// after that.
void watchRider(const RaceRider* r, Watch* w, RiderReport* out) {
    if (r->crashed && !w->wasCrashed) out->crashes++;
    w->wasCrashed = r->crashed;
    bool frozen = r->respawnTimer == RESPAWN_FREEZE;
    if (frozen && !w->wasFrozen) {
        out->respawns++;
        // Requiring loop > 0 means the first respawn always starts a run of 1, even at a spot
        // equal to the zeroed initial one.
        bool sameSpot = w->loop > 0 && r->x == w->respawnX && r->y == w->respawnY;
        w->loop = sameSpot ? w->loop + 1 : 1;
        w->respawnX = r->x;
        w->respawnY = r->y;
        out->longestRespawnLoop = std::max(out->longestRespawnLoop, w->loop);
    }
    w->wasFrozen = frozen;
    if (r->inKeepout) out->touchedKeepout = true;
    if (out->finished) return;
    if (r->progress != w->lastProgress) {
        w->lastProgress = r->progress;
        w->progressAt = raceClock;
    }
    out->longestStall = std::max(out->longestStall, raceClock - w->progressAt);
    if (gameType != GAME_FREE_RIDE && r->lap > raceLevel.laps) {
        out->finished = true;
        out->finishTime = raceClock;
    }
}

double segmentDistance(double px, double py, Point a, Point b) {
    // Vertices are scaled by 4 into world units. The rider is projected onto the segment, clamped
    // to its ends. Example: a=(0,0), b=(10,0) gives dx=40; the point (50,3) gives t=1.25, clamped
    // to 1, so the distance is hypot(-10,-3) ≈ 10.4.
    double ax = a.x * 4.0, ay = a.y * 4.0, dx = b.x * 4.0 - ax, dy = b.y * 4.0 - ay, len = dx * dx + dy * dy;
    double t = len > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / len, 0.0, 1.0) : 0;
    return std::hypot(ax + t * dx - px, ay + t * dy - py);
}

bool onCourse(const RaceRider* r) {
    double x = wholeUnits(r->x), y = wholeUnits(r->y);
    for (int k = 0; k < raceLayout->racePathCount; k++) {
        const Polygon* p = raceLayout->racePaths[k];
        for (int i = 0; i < p->count; i++)
            if (segmentDistance(x, y, p->vertices[i], p->vertices[(i + 1) % p->count]) <= COURSE_REACH) return true;
    }
    return false;
}

// A standing player is not waited for; a riding one until the race has
// ended its run, which also settles its place.
bool everyoneHome(const RunReport& run, PlayerDriver driver) {
    // Starts at 1, skipping the player in slot 0.
    for (size_t i = 1; i < run.report.size(); i++)
        if (!run.report[i].finished) return false;
    return driver == PLAYER_STANDS || run.runEnded;
}

} // namespace

bool loadRunnerLevel(int level) {
    resetLevelSwitches(); // as the loading screen does: nothing carries over from another level
    if (!readLevelDescription(level)) return false;
    loadTrackPictures(&track, level);
    return true;
}

RunReport runRace(int level, uint32_t seed, PlayerDriver driver, uint32_t tickLimit) {
    RunReport run{};
    // Everything the race reads starts the same for a seed.
    seedRandom(seed);
    frameCount = 0;
    releaseControls();
    gameType = levelGameType(level);
    currentLevel = level;
    playerIsBot = driver == PLAYER_BOT;
    // The colour draws take random numbers: the runner rides in the
    // colours of no profile, so that a seed gives one race whoever plays.
    int selected = riderTable.selected;
    // The selected profile is restored whatever setupRace returns.
    riderTable.selected = -1;
    run.raced = setupRace();
    riderTable.selected = selected;
    run.problem = raceProblem;
    if (!run.raced) return run;
    run.riders = riderCount;
    run.laps = raceLevel.laps;
    run.par = raceLevel.par;
    run.report.assign(riderCount, RiderReport{});
    for (int i = 0; i < riderCount; i++)
        if (!onCourse(raceRiders[i])) run.offCourseStarts.push_back(i);
    std::vector<Watch> watches(riderCount, Watch{});
    beginRace();
    int afterRun = 0;
    while (raceClock < tickLimit) {
        frameCount++;
        if (!run.runEnded) {
            run.runEnded = stepRace();
            if (run.runEnded) run.playerPlace = playerPlace();
        } else {
            // Only race levels keep stepping after the player's run ends, so the other riders can
            // finish; other game types stop here.
            if (gameType != GAME_RACE) break;
            stepRaceAfterRun(++afterRun);
        }
        for (int i = 0; i < riderCount; i++) watchRider(raceRiders[i], &watches[i], &run.report[i]);
        // A free ride never stops early, so it always runs until tickLimit.
        if (gameType != GAME_FREE_RIDE && everyoneHome(run, driver)) break;
    }
    run.ticks = raceClock;
    playerIsBot = false;
    return run;
}

double medianFinishSeconds(const std::vector<RunReport>& runs, double* slowest) {
    std::vector<uint32_t> times;
    for (const RunReport& run : runs)
        for (size_t i = 1; i < run.report.size(); i++)
            if (run.report[i].finished) times.push_back(run.report[i].finishTime);
    *slowest = 0;
    if (times.empty()) return 0;
    std::sort(times.begin(), times.end());
    *slowest = times.back() / (double)RACE_TICKS_PER_SECOND;
    size_t n = times.size();
    // With an even count the two middle times are averaged: 30, 40, 50 and 60 ticks give 45 ticks.
    double middle = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2.0;
    return middle / RACE_TICKS_PER_SECOND;
}
