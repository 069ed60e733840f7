/*
 * Runs the game shell around a fixed-rate loop. startShell opens the window, sound and
 * counter-based timing and must return 0 before gameRunPass is called repeatedly; stopShell tears
 * the shell down. Each pass reads the counter once, rolls the per-second step and frame counts,
 * and, while active, runs the logic steps that are due and at most one render, then presents that
 * frame. The file globals carry the timing marks and counts from pass to pass, and losing focus
 * turns the app and mixer inactive.
 */
#include "shell/loop.h"
#include "gfx/image.h"
#include "platform/platform.h"
#include "shell/display.h"
#include "shell/input.h"
#include "shell/log.h"
#include "shell/modes.h"
#include "shell/pad.h"
#include "shell/random.h"
#include "sound/mixer.h"

#include <cstdio>

char baseFolder[256];
char dataFolder[256];
char soundFolder[256];
int appActive;
int quitRequested;
Surface* framebuffer;
Surface* smallChars;

// Counter ticks per second, per logic step and per frame, set once by startShell.
int64_t tickFrequency, oneSecond, logicPeriod, renderPeriod;
// Counter readings that the next second, step and frame are measured from; steps and frames
// advance them by whole periods.
int64_t secondMark, logicMark, renderMark;
int stepsThisSecond, framesThisSecond;
int stepsLastSecond, framesLastSecond;

void loadSmallChars() { loadPicture("smallchars.png", &smallChars); }

void setAppActive(int active) {
    appActive = active;
    setMixerActive(active != 0);
}

static void openSound() {
    if (!soundOutputOpen()) {
        if (openSoundOutput()) {
            startSoundOutput();
        } else {
            logAt(1, "[ERROR] Sound Init Failed.\n", LOG_TAG_ERROR);
        }
    }
    logAt(1, "Timing Scheme\n", 0);
}

static void logDisplaySpecifics() {
    const DisplayGeometry& d = displayGeometry;
    logAt(1, "Allocating Memory:\n", 0);
    logAt(1, "  Sound\n", 0);
    logAt(1, "Display Specifics\n", 0);
    logf(1, 0, "  width,height: %dx%d\n", d.logicalWidth, d.logicalHeight);
    logf(1, 0, "  xspan,yspan : %dx%d\n", d.xSpan, d.ySpan);
    logAt(1, d.landscape ? "  orientation : Landscape\n" : "  orientation : Portait\n", 0);
    logAt(1, d.memoryVertical ? "  memory      : Vertical\n" : "  memory      : Horizontal\n", 0);
    logf(1, 0, "  bits/pixel  : %d\n", 16);
    logf(1, 0, "  fullscreen  : %d\n", d.fullScreenField);
    logf(1, 0, "  format      : %d\n", d.format);
    logAt(1, "Program State\n", 0);
}

int startShell(const char* base) {
    snprintf(baseFolder, sizeof baseFolder, "%s", base);
    quitRequested = 0;
    resetInput();
    // The window comes first: without it startup returns 1 before any sound or timing state is
    // set.
    if (!createGameWindow()) {
        platformMessageBox("Unable to create window.", "Critical");
        return 1;
    }
    setColorCurve(128);
    resetDisplayGeometry();
    // %.240s leaves room in the 256 bytes for the suffix and terminator: 240 + 6 for Sound/ + 1 =
    // 247.
    snprintf(dataFolder, sizeof dataFolder, "%.240sData/", baseFolder);
    snprintf(soundFolder, sizeof soundFolder, "%.240sSound/", baseFolder);
    setOrientation(0); // the settings are not read yet
    fillSurface(framebuffer, 0);
    pumpMessages();
    openSound();

    tickFrequency = platformCounterFrequency();
    // A counter with no positive frequency would leave every period at zero or below, so startup
    // stops with -1.
    if (tickFrequency <= 0) return -1;
    oneSecond = tickFrequency * 1000 / 1000;
    logicPeriod = oneSecond / LOGIC_STEPS_PER_SECOND;
    renderPeriod = oneSecond / LOGIC_STEPS_PER_SECOND;
    secondMark = logicMark = renderMark = platformCounter();
    stepsThisSecond = framesThisSecond = stepsLastSecond = framesLastSecond = 0;
    buildBasicColours();
    seedRandom(platformSeed());

    logDisplaySpecifics();
    loadWindowIcon();
    loadSmallChars();
    return 0;
}

// Whole seconds at once: a jump of days is one step, not a loop per second.
static void countSeconds(int64_t now) {
    // Example: with oneSecond 1000 and a gap of 2500, seconds is 2, the mark moves 2000 ticks on,
    // and both last-second counts become 0 because they belong to no single second.
    int64_t gap = counterSince(now, secondMark);
    if (gap <= oneSecond) return;
    int64_t seconds = gap / oneSecond;
    if (seconds * oneSecond == gap) seconds--; // a gap of exactly n seconds is n - 1 of them, as before
    // The product is taken unsigned, so a huge gap cannot overflow a signed multiply.
    secondMark = counterLater(secondMark, (int64_t)((uint64_t)seconds * (uint64_t)oneSecond));
    framesLastSecond = seconds == 1 ? framesThisSecond : 0;
    stepsLastSecond = seconds == 1 ? stepsThisSecond : 0;
    framesThisSecond = 0;
    stepsThisSecond = 0;
}

const int IDLE_SLEEP_MS = 1;

// Up to four fixed steps; a mode change stops them at once. Returns how
// many ran.
static int runLogicSteps(int64_t now, Mode passMode) {
    // Nothing runs until more than one whole period has passed since the step mark.
    if (counterSince(now, logicMark) <= logicPeriod) return 0;
    int steps = 0;
    while (steps < MAX_STEPS_PER_PASS) {
        padStep(); // the stick acts at the steps' steady rate
        if (currentMode != passMode) break;
        currentMode = updateMode(currentMode);
        stepsThisSecond++;
        steps++;
        if (currentMode != passMode) break;
        // Each step moves the mark by exactly one period, and the loop stops once the mark is
        // within a period of now.
        logicMark = counterLater(logicMark, logicPeriod);
        if (counterSince(now, logicMark) <= logicPeriod) break;
    }
    if (steps == MAX_STEPS_PER_PASS) logicMark = platformCounter(); // drop the backlog
    return steps;
}

static bool renderIfDue(int64_t now, Mode passMode) {
    // A mode that changed during this pass's steps is not drawn; the next pass first runs
    // leaveMode and enterMode for it.
    if (currentMode != passMode || counterSince(now, renderMark) <= renderPeriod) return false;
    currentMode = renderFrame(currentMode);
    renderMark = counterLater(renderMark, renderPeriod);
    // If the mark is still more than a period behind, it jumps to now, so no burst of catch-up
    // frames follows.
    if (counterSince(now, renderMark) > renderPeriod) renderMark = platformCounter();
    return true;
}

bool gameRunPass() {
    int64_t now = platformCounter();
    countSeconds(now);
    bool rendered = false;
    bool busy = false;
    if (appActive) {
        // A mode returned by updateMode or renderFrame in an earlier pass is handed over here,
        // before any step of the new mode.
        if (currentMode != previousMode) {
            logf(1, 0, "Mode %d --> %d\n", previousMode, currentMode);
            leaveMode(previousMode);
            enterMode(currentMode);
        }
        previousMode = currentMode;
        Mode passMode = currentMode;
        busy = runLogicSteps(now, passMode) > 0;
        rendered = renderIfDue(now, passMode);
        busy = busy || rendered;
    }
    bool presented = false;
    // Losing focus deactivates the app and mixer; if focus comes back within this pass, they are
    // turned straight back on.
    if (!platformHasFocus()) {
        setAppActive(0);
        if (platformHasFocus()) setAppActive(1);
    } else if (appActive) {
        // Only a frame rendered in this pass is presented and counted.
        if (rendered) {
            presentFrame(framebuffer);
            framesThisSecond++;
            presented = true;
        }
    } else {
        setAppActive(1);
    }
    pumpMessages();
    // An inactive app sleeps on every pass; an active one sleeps only when neither a step nor a
    // frame was due.
    if (!appActive)
        platformSleep(INACTIVE_SLEEP_MS);
    else if (!busy)
        platformSleep(IDLE_SLEEP_MS); // nothing was due: give the core back
    return presented;
}

void stopShell() {
    // The window goes first: closing the sound output can take a moment,
    // and the player should not look at a black window meanwhile.
    destroyGameWindow();
    closeSoundOutput();
    destroySurface(&smallChars);
    destroySurface(&framebuffer);
}
