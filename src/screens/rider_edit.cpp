// The rider editor: a name typed on the keyboard or picked from the letter
// grid, and the bike and body colours shown on the turning bike.
#include "screens/screens_local.h"
#include "gfx/font.h"
#include "player/riders.h"
#include "screens/assets.h"
#include "screens/mode_ids.h"
#include "screens/widgets.h"
#include "shell/input.h"
#include "shell/keys.h"
#include "shell/loop.h"
#include "shell/random.h"
#include "sound/effects.h"
#include "sound/sounds.h"
#include "world/voxel.h"

// The name holds 14 letters plus its terminator.
static const int NAME_MAX = 14;
// Colour schemes run 0 to RIDER_COLOUR_MAX and wrap.
static const int COLOUR_SCHEMES = RIDER_COLOUR_MAX + 1;
static const int GRID_COLUMNS = 7; // c = -3 .. 3
static const int GRID_ROWS = 4;
static const int FIRST_LETTER = 'A', LAST_LETTER = 'Z';
static const int FIRST_TYPED_KEY = 65, LAST_TYPED_KEY = 121;
// Key 97 types code 65, key 121 types code 89.
static const int LOWER_CASE_FROM = 97; // these keys type the code 32 lower
static const int BIKE_PITCH = 180;
static const char TITLE[] = "New Rider";
static const int NAME_FIELD_PAD = 3;
static const int NAME_FIELD_DARKEN = 8, NAME_FIELD_EDGE = 10;
static const int CURSOR_BLINK_FRAMES = 24, CURSOR_WIDTH = 2;

static char name[NAME_MAX + 1];
static int nameLength;
// Reset by enter, so each visit starts a new rider.
static int bikeColour, bodyColour;

struct LetterCell {
    int cx, textY; // centre of the cell, baseline of its letter
    char letter;
};

static LetterCell letterCell(const ScreenMetrics& m, int c, int r) {
    // Column -3 of row 0 is 'A'; the grid has 28 cells, so the last two run past 'Z' and hold a
    // space, which a click adds like any letter.
    int code = FIRST_LETTER + (c + 3) + GRID_COLUMNS * r;
    char letter = code > LAST_LETTER ? ' ' : (char)code;
    // With width 320 columns are 20 pixels apart, so column -3 centres at 100; rows are a line
    // plus height/64 apart.
    return {m.width / 2 + c * (m.width / 32) * 2, m.height / 2 + r * (m.lineHeight + m.height / 64), letter};
}

struct CellBox {
    int left, right, top, bottom; // all exclusive
};

static CellBox cellBox(const ScreenMetrics& m, const LetterCell& cell) {
    // Every cell is as wide as an "M", centred on its letter, and 4 pixels taller than a line.
    int half = textWidth("M", 0) / 2;
    int top = cell.textY - m.baseline;
    return {cell.cx - half, cell.cx + half, top, top + m.lineHeight + 4};
}

static bool inBox(const CellBox& b, int x, int y) { return b.left < x && x < b.right && b.top < y && y < b.bottom; }

// The cell under the pointer; false when there is none.
static bool cellAt(const ScreenMetrics& m, int x, int y, LetterCell* out) {
    // The first cell whose box holds the point wins.
    for (int r = 0; r < GRID_ROWS; r++)
        for (int c = -3; c <= 3; c++) {
            LetterCell cell = letterCell(m, c, r);
            if (!inBox(cellBox(m, cell), x, y)) continue;
            *out = cell;
            return true;
        }
    return false;
}

struct EditorLayout {
    int doneX, eraseX, buttonsY;
    int colourX, bikeY, bodyY;
    int bikeX, bikeModelY;
};

static EditorLayout layout(const ScreenMetrics& m) {
    int w = m.width, h = m.height;
    // At 320 by 240, Done sits at x 240 and Erase at 80, both at y 180; the colour buttons stand
    // at x 80, y 60 and two lines lower; the bike turns at 240, 60.
    return {w / 2 + w / 4, w / 2 - w / 4, h - h / 4, w / 4, h / 4, h / 4 + 2 * m.lineHeight, w / 2 + w / 4, h / 4};
}

static void enter() {
    name[0] = 0;
    nameLength = 0;
    bikeColour = bodyColour = 0;
    loadScrollingBackground();
    // The bike shows the colours the new rider starts with.
    rebuildBikeModel(bikeColour, bodyColour);
}

static void leave() { freeScrollingBackground(); }

static void click() { playSound(SOUND_BUTTON_CLICK); }

static void addLetter(char letter) {
    // A full name drops the letter without a click.
    if (nameLength >= NAME_MAX) return;
    name[nameLength++] = letter;
    name[nameLength] = 0;
    click();
}

static void eraseLetter() {
    // The click sounds even when there is nothing to erase.
    if (nameLength > 0) name[--nameLength] = 0;
    click();
}

static void sprinkle(const CellBox& b) {
    // Only the box's inner pixels are brightened, each by a random 5 to 12.
    for (int y = b.top + 1; y < b.bottom; y++)
        for (int x = b.left + 1; x < b.right; x++) brightenPixel(framebuffer, x, y, 5 + (gameRandom() & 7));
}

static void drawLetterGrid(const ScreenMetrics& m) {
    for (int r = 0; r < GRID_ROWS; r++)
        for (int c = -3; c <= 3; c++) {
            LetterCell cell = letterCell(m, c, r);
            char text[2] = {cell.letter, 0};
            drawTextCentred(framebuffer, text, cell.cx, cell.textY);
            CellBox box = cellBox(m, cell);
            // A cell sparkles while the left button is held over it.
            if (leftButtonHeld && inBox(box, mouseX, mouseY)) sprinkle(box);
        }
}

// The name's field: a darkened box wide enough for the longest name, with
// a blinking cursor after the letters, so that it shows before the first
// letter is typed.
static void drawNameField(const ScreenMetrics& m, int y) {
    // The field is sized for 14 "W"s plus padding, so it never changes width as letters are typed.
    int half = NAME_MAX * textWidth("W", 0) / 2 + 2 * NAME_FIELD_PAD, top = y - m.baseline - NAME_FIELD_PAD;
    int left = m.width / 2 - half, right = m.width / 2 + half, bottom = top + m.lineHeight + 2 * NAME_FIELD_PAD;
    for (int py = top; py < bottom; py++)
        for (int px = left; px < right; px++) {
            bool edge = py == top || py == bottom - 1 || px == left || px == right - 1;
            if (edge) brightenPixel(framebuffer, px, py, NAME_FIELD_EDGE);
            else darkenPixel(framebuffer, px, py, NAME_FIELD_DARKEN);
        }
    drawTextCentred(framebuffer, name, m.width / 2, y);
    // The cursor hides when the name is full, and is off every other stretch of 24 frames.
    if (nameLength >= NAME_MAX || (modeFrameCount / CURSOR_BLINK_FRAMES) % 2) return;
    // Two pixels right of the centred name's end.
    int x = m.width / 2 + textWidth(name, 0) / 2 + 2;
    for (int py = top + NAME_FIELD_PAD; py < bottom - NAME_FIELD_PAD; py++)
        for (int px = x; px < x + CURSOR_WIDTH; px++) putPixel(framebuffer, px, py, packColor(31, 31, 31));
}

static Mode render(Mode self) {
    ScreenMetrics m = screenMetrics();
    EditorLayout l = layout(m);
    drawScrollingBackground(framebuffer, modeFrameCount);
    drawTextCentred(framebuffer, TITLE, m.width / 2, m.height / 8);
    // Done and Erase show disabled while the name is empty.
    int nameStyle = nameLength > 0 ? BUTTON_NORMAL : BUTTON_DISABLED;
    textButton(framebuffer, "Done", l.doneX, l.buttonsY, nameStyle);
    textButton(framebuffer, "Erase", l.eraseX, l.buttonsY, nameStyle);
    textButton(framebuffer, "Bike Color", l.colourX, l.bikeY, BUTTON_NORMAL);
    textButton(framebuffer, "Body Color", l.colourX, l.bodyY, BUTTON_NORMAL);
    drawNameField(m, m.height / 2 - m.height / 16);
    drawLetterGrid(m);
    if (bikeModel) {
        orientVoxelModel(bikeModel, BIKE_PITCH, frameCount % 360, 0);
        drawVoxelModel(bikeModel, framebuffer, l.bikeX, l.bikeModelY);
    }
    return self;
}

// Letter keys type capitals; the keys up to 'y' above them type the
// capital 32 codes lower.
static void typeKey(int key) {
    if (key == KEY_BACKSPACE) {
        eraseLetter();
        return;
    }
    if (key < FIRST_TYPED_KEY || key > LAST_TYPED_KEY) return;
    if (key >= LOWER_CASE_FROM) key -= 32;
    addLetter((char)key);
}

static void nextColour(int* colour) {
    click();
    *colour = (*colour + 1) % COLOUR_SCHEMES;
    rebuildBikeModel(bikeColour, bodyColour);
}

static Mode release(Mode self, int x, int y) {
    ScreenMetrics m = screenMetrics();
    EditorLayout l = layout(m);
    LetterCell cell;
    // Letters are added on release, and the button tests still run after one, using the positions
    // render drew them at.
    if (nameLength < NAME_MAX && cellAt(m, x, y, &cell)) addLetter(cell.letter);
    if (nameLength > 0 && textButton(framebuffer, "Done", l.doneX, l.buttonsY, BUTTON_HIT_TEST)) {
        createRider(name, bodyColour, bikeColour);
        // The first rider created goes straight to level select.
        return profileCount() == 1 ? MODE_LEVEL_SELECT : MODE_RIDER_SELECT;
    }
    if (textButton(framebuffer, "Erase", l.eraseX, l.buttonsY, BUTTON_HIT_TEST)) eraseLetter();
    if (textButton(framebuffer, "Bike Color", l.colourX, l.bikeY, BUTTON_HIT_TEST)) nextColour(&bikeColour);
    if (textButton(framebuffer, "Body Color", l.colourX, l.bodyY, BUTTON_HIT_TEST)) nextColour(&bodyColour);
    return self;
}

static Mode input(Mode self, const InputEvent& e) {
    // Escape first, so that an Escape bound to a letter never types it.
    if (escapeReleased(e)) return MODE_TITLE;
    // Keys type on release.
    if (e.kind == INPUT_KEY_UP) typeKey(e.key);
    if (e.kind == INPUT_BUTTON_UP) return release(self, e.x, e.y);
    return self;
}

const ModeScreen riderEditScreen = {enter, leave, nullptr, render, input, false, false};
