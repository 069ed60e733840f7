// The level loading screen, the get-ready screen with its information panel
// and countdown, and the race itself.
#include "screens/race_screens_local.h"
#include "screens/screens_local.h"
#include "gfx/blit.h"
#include "gfx/font.h"
#include "gfx/image.h"
#include "race/engine_sound.h"
#include "race/get_ready.h"
#include "race/ghost.h"
#include "player/riders.h"
#include "shell/keys.h"
#include "race/race.h"
#include "screens/assets.h"
#include "screens/hud.h"
#include "screens/mode_ids.h"
#include "screens/race_view.h"
#include "screens/widgets.h"
#include "shell/loop.h"
#include "world/description.h"
#include "world/levels.h"
#include "world/track.h"

#include <cstdio>

// Loaded on entering get-ready and freed on leaving it; drawInfoPanel draws nothing while it is
// null.
Surface* infoPanel;

namespace {

const int LOADING_STEPS = 6;
const int PANEL_SLIDE_TICKS = 60;
const int PANEL_TEXT_INSET = 26;

// The mode a race screen last handed control to through handRaceTo; leaveRaceScreen reads it to
// decide whether the loaded level stays.
Mode handedTo;
// Set only by raceAgain; raceAgainChosen also needs handedTo to still be MODE_GET_READY.
bool raceAgainPicked;
// Counts get-ready renders; the full HUD is drawn only while it is 0.
int getReadyFrame;

// The screens that share one loaded level: leaving for one of these keeps it loaded.
bool isRaceScreen(Mode m) { return m == MODE_GET_READY || m == MODE_RACE || m == MODE_RESULTS; }

// Everything of the level that was loaded: nothing carries into the next.
void releaseLevel() {
    stopRaceSounds();
    releaseRace();
    releaseTrack(&track);
    releaseGhostModel();
    dropGhost();
}

// ---- mode 10 ----

void drawLoadingBackground() {
    Surface* stage = nullptr;
    loadPicture(framebuffer->width > framebuffer->height ? "stageBackL.png" : "stageBack.png", &stage);
    fillSurface(framebuffer, 0);
    if (stage) drawCentred(framebuffer, stage);
    freePicture(&stage);
    Surface* logo = nullptr;
    loadPicture("backvqz.png", &logo);
    int h = framebuffer->height;
    int centre = h / 2 - h / 8, below = centre;
    if (logo) {
        drawSprite(framebuffer, framebuffer->halfWidth - logo->halfWidth, centre - logo->halfHeight, logo->width,
                   logo->height, logo, 0, 0, BLIT_TRANSPARENT);
        below = centre + logo->halfHeight;
    }
    freePicture(&logo);
    drawTextCentred(framebuffer, "Loading...", framebuffer->halfWidth, below + fontLineHeight(0));
}

// All loading happens inside this one render call. Each bar is drawn before its step, so it names
// the step in progress, and step runs 1 to LOADING_STEPS. The description's result is checked only
// after every step, together with setupRace.
Mode renderLoading(Mode self) {
    (void)self;
    // Releases whatever the last level left before the new one is read.
    releaseLevel();
    drawLoadingBackground();
    resetLevelSwitches();
    int step = 1;
    drawWideLoadingBar("Level Info", step++, LOADING_STEPS);
    bool described = readLevelDescription(currentLevel);
    drawWideLoadingBar("3D Terrain", step++, LOADING_STEPS);
    loadTerrainPicture(&track, levelDescription.track);
    drawWideLoadingBar("Surface Model", step++, LOADING_STEPS);
    loadSurfaceModel(&track, levelDescription.track);
    drawWideLoadingBar("Height Model", step++, LOADING_STEPS);
    loadHeightModel(&track, levelDescription.track);
    drawWideLoadingBar("Level Description", step++, LOADING_STEPS);
    buildTrack(&track, currentLevel);
    drawWideLoadingBar("3D Models", step++, LOADING_STEPS);
    // setupRace is not called when the description failed; either failure releases the level and
    // goes to level select.
    if (!described || !setupRace()) return raceUnavailable();
    return MODE_GET_READY;
}

// ---- mode 15 ----

void enterGetReady() {
    // Clears the hand-off, so leaving without one releases the level.
    beginRaceScreen();
    rememberMusicVolume();
    beginGetReady();
    loadPicture("hudinfo.png", &infoPanel);
    drawHud(framebuffer, HUD_RESET, HudValues{0, 1, 0, 0, raceLevel.laps, 0, 0});
    resetRaceCamera();
    // The next render then draws the whole HUD once.
    getReadyFrame = 0;
}

Mode updateGetReady(Mode self) {
    // With no riders there is nothing to race: the level is released and level select is recorded
    // as the hand-off.
    if (riderCount == 0) return handRaceTo(raceUnavailable());
    // Holding the frame at 0 until the race starts makes every render before then redraw the full
    // HUD.
    if (!raceStarted) getReadyFrame = 0;
    return stepGetReady() ? handRaceTo(MODE_RACE) : self;
}

const char* gameTypeName() {
    static const char* const NAMES[GAME_TYPE_COUNT] = {"Race", "Stunt", "Free ride"};
    // A gameType out of range is shown as a race.
    return gameType >= 0 && gameType < GAME_TYPE_COUNT ? NAMES[gameType] : NAMES[GAME_RACE];
}

// The level's name and type, and the opponents and laps of a race or the
// description of a stunt level.
void drawInfoPanel(int top) {
    if (!infoPanel) return;
    drawSprite(framebuffer, framebuffer->halfWidth - infoPanel->halfWidth, top, infoPanel->width, infoPanel->height,
               infoPanel, 0, 0, BLIT_TRANSPARENT);
    int line = fontLineHeight(0), cx = framebuffer->halfWidth;
    // For example, with top 0, a 16-pixel line, halfHeight 120 and baseline 12, the first line
    // sits at 0 + 8 + 15 + 12 = 35.
    int y = top + line / 2 + framebuffer->halfHeight / 8 + fontBaseline(0);
    // A label and its value share a line.
    char type[48], opponents[32], laps[32];
    snprintf(type, sizeof type, "%s: %s", "Game Type", gameTypeName());
    // Room for four lines; only a race fills the last two.
    const char* lines[4] = {levelDescription.name, type};
    int count = 2;
    if (gameType == GAME_RACE) {
        snprintf(opponents, sizeof opponents, "%s: %d", "Opponents", raceLevel.opponents);
        snprintf(laps, sizeof laps, "%s: %d", "Laps", raceLevel.laps);
        lines[count++] = opponents;
        lines[count++] = laps;
    }
    for (int i = 0; i < count; i++, y += line) drawTextCentred(framebuffer, lines[i], cx, y);
    if (gameType == GAME_STUNT) {
        // The description wraps between two edges set PANEL_TEXT_INSET inside the panel's sides.
        int left = cx - infoPanel->halfWidth + PANEL_TEXT_INSET, right = cx + infoPanel->halfWidth - PANEL_TEXT_INSET;
        wrappedText(framebuffer, levelDescription.description, left, y + line - fontBaseline(0), right, 0,
                    LEVEL_TEXT_SIZE);
    }
}

Mode renderGetReady(Mode self) {
    int H = framebuffer->height, h = framebuffer->halfHeight;
    if (getReadyFrame++ == 0) drawHud(framebuffer, HUD_DRAW, HudValues{0, 1, 0, 0, raceLevel.laps, 0, 0});
    drawRaceView(framebuffer);
    // While the countdown has not moved, g falls from H toward 0 over PANEL_SLIDE_TICKS ticks:
    // with H = 240 and tickCount 30, g = 120. The panel's top is g/2 - h, so it starts at 0 and
    // rises off the screen; after the countdown moves, g is 0 and the panel sits a full half
    // height above the top.
    int g = countdown == COUNTDOWN_FROM ? H - tickCount * H / PANEL_SLIDE_TICKS : 0;
    if (riderCount >= 2) drawPlayerMarker(framebuffer);
    if (raceStarted) {
        // With h = 120 the text stands at 60, or at 30 on screens wider than 320.
        int y = h - h / 2 - (framebuffer->width > 320 ? h / 4 : 0);
        drawTextCentred(framebuffer, "Get Ready!", framebuffer->halfWidth, y);
        if (countdown < COUNTDOWN_FROM) {
            char value[16];
            snprintf(value, sizeof value, "%d", countdown);
            drawTextCentred(framebuffer, value, framebuffer->halfWidth, y + 2 * fontLineHeight(0));
        }
        // The HUD slides in from the player's screen position only once the panel has all but
        // gone.
        if (g < 2) {
            int sx, sy;
            playerOnScreen(framebuffer, &sx, &sy);
            drawHud(framebuffer, HUD_SLIDE_IN, HudValues{0, 1, 0, 0, raceLevel.laps, sx, sy});
        }
    }
    drawInfoPanel(g / 2 - h);
    return self;
}

Mode inputGetReady(Mode self, const InputEvent& e) {
    // Ending the run during get-ready goes straight to the results.
    return getReadyInput(e) == RACE_INPUT_END_RUN ? handRaceTo(MODE_RESULTS) : self;
}

void leaveGetReady() {
    // The panel is freed before leaveRaceScreen, which may release the rest of the level.
    freePicture(&infoPanel);
    leaveRaceScreen();
}

// ---- mode 4 ----

// Only the player's own runs of a race or stunt level leave a ghost.
bool ghostLevel() { return gameType == GAME_RACE || gameType == GAME_STUNT; }

void enterRace() {
    beginRaceScreen();
    beginRace();
    // Recording starts on every run; a saved ghost loads only for a selected rider, and its model
    // only once loadGhost succeeds, otherwise any ghost held is dropped.
    beginGhostRecording();
    int rider = selectedRider();
    if (ghostLevel() && rider >= 0 && loadGhost(riderNumber(rider), currentLevel)) loadGhostModel();
    else dropGhost();
}

Mode updateRace(Mode self) {
    // The step that ends the run is not recorded into the ghost.
    if (stepRace()) return handRaceTo(MODE_RESULTS);
    if (ghostLevel()) recordGhostTick(raceRiders[0]);
    return self;
}

Mode renderRace(Mode self) {
    drawRaceView(framebuffer);
    drawRaceOverlays(framebuffer);
    return self;
}

Mode inputRace(Mode self, const InputEvent& e) {
    // A zero key never toggles, so an unbound ghost key does nothing; a matching key stops here
    // and never reaches raceInput.
    if (e.kind == INPUT_KEY_DOWN && e.key && e.key == keyBindings[BIND_GHOST]) {
        ghostShown = !ghostShown;
        return self;
    }
    switch (raceInput(e)) {
    case RACE_INPUT_END_RUN: return handRaceTo(MODE_RESULTS);
    case RACE_INPUT_LEAVE_TO_LEVELS: return handRaceTo(MODE_LEVEL_SELECT);
    default: return self;
    }
}

} // namespace

// Returns the mode unchanged, so callers wrap their return value in it.
Mode handRaceTo(Mode next) {
    handedTo = next;
    return next;
}

void beginRaceScreen() {
    // Reset on every entry, so leaving depends only on a hand-off made by this screen.
    handedTo = 0;
    raceAgainPicked = false;
}

void leaveRaceScreen() {
    // Leaving for get-ready, race or results keeps the level; any other mode releases it.
    if (!isRaceScreen(handedTo)) releaseLevel();
}

bool raceAgainChosen() { return raceAgainPicked && handedTo == MODE_GET_READY; }

Mode raceAgain() {
    raceAgainPicked = true;
    return handRaceTo(MODE_GET_READY);
}

// Releases the level itself, since the caller may go to level select without leaving through a
// race screen.
Mode raceUnavailable() {
    releaseLevel();
    return MODE_LEVEL_SELECT;
}

const ModeScreen levelLoadingScreen = {nullptr, nullptr, nullptr, renderLoading, nullptr, true, false};
// The pad drives the bike on both: its stick steers, A accelerates.
const ModeScreen getReadyScreen = {enterGetReady, leaveGetReady, updateGetReady, renderGetReady, inputGetReady, true,
                                   false, true};
// The race has no picture of its own, so leaveRaceScreen serves as its leave.
const ModeScreen raceScreen = {enterRace, leaveRaceScreen, updateRace, renderRace, inputRace, true, false, true};
