/*
 * Routes every platform call through the function table set by platformUse, and wraps the calls
 * whose results differ between runs (focus, events, counter, frequency, seed) in a journal. While
 * recording, each such result is appended as a tag byte followed by its raw bytes. While
 * replaying, the same calls read the next record instead of asking the backend, so a replay must
 * make them in the recorded order. Presented frames are hashed: the hash is stored while recording
 * and compared while replaying. journalRecord and journalReplay each close any open journal first,
 * so only one mode is active at a time.
 */
#include "platform/platform.h"

#include <cstdio>
#include <cstring>

// Set by platformUse; the calls below dereference it unchecked, so it must be set before any of
// them.
static const PlatformBackend* backend;

// Journal records: one tag byte, then the value the call returned.
enum : unsigned char {
    REC_COUNTER = 'C',
    REC_FREQUENCY = 'F',
    REC_EVENT = 'E',
    REC_NO_EVENT = 'e',
    REC_FOCUS = 'W',
    REC_SEED = 'S',
    REC_PRESENT = 'P',
    REC_OPTIONS = 'O', // right after the magic: the run's options as text
};
// The options length is stored in one byte, so strnlen cuts the text to at most 255 bytes.
static const int MAX_RUN_OPTIONS = 255;
static const char JOURNAL_MAGIC[4] = {'K', 'V', 'J', '1'};

static FILE* recordFile;
static FILE* replayFile;
// Once set, every later replay() returns false without reading, and each call falls back to its
// default.
static bool replayExhausted;
static bool closeSent;
static int framesChecked, framesDiffering;
// The last replayed counter value, returned again after exhaustion and by
// platformCounterUnrecorded.
static int64_t lastCounter;

void platformUse(const PlatformBackend* b) { backend = b; }

// ---- journal ----

static void record(unsigned char tag, const void* data, size_t size) {
    // Returns without writing when not recording, so the live paths below can call it
    // unconditionally.
    if (!recordFile) return;
    fputc(tag, recordFile);
    if (size) fwrite(data, 1, size, recordFile);
}

// Reads the next record, which must carry `tag`. A missing or different
// record ends the replay: the game is then asked to close.
static bool replay(unsigned char tag, void* data, size_t size) {
    if (replayExhausted) return false;
    int got = fgetc(replayFile);
    if (got != tag || (size && fread(data, 1, size, replayFile) != size)) {
        replayExhausted = true;
        return false;
    }
    return true;
}

uint64_t journalFrameHash(const uint16_t* pixels) {
    uint64_t h = 1469598103934665603ull;
    const unsigned char* p = (const unsigned char*)pixels;
    // Mixes in each byte of the frame by xor then multiply: 640 * 480 * 2 = 614400 bytes.
    for (size_t i = 0; i < (size_t)DISPLAY_WIDTH * DISPLAY_HEIGHT * 2; i++) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

bool journalRecord(const char* path, const char* runOptions) {
    journalClose();
    recordFile = fopen(path, "wb");
    if (!recordFile) return false;
    fwrite(JOURNAL_MAGIC, 1, sizeof JOURNAL_MAGIC, recordFile);
    // For example, "ab" writes 'O', 2, 'a', 'b' right after the magic. Null or empty options write
    // no record, which replay reads back as empty text.
    size_t length = runOptions ? strnlen(runOptions, MAX_RUN_OPTIONS) : 0;
    if (length > 0) {
        unsigned char n = (unsigned char)length;
        record(REC_OPTIONS, &n, 1);
        fwrite(runOptions, 1, length, recordFile);
    }
    return true;
}

// The options record, when the journal has one (older journals do not).
static bool readRunOptions(char* runOptions, int size) {
    if (runOptions && size > 0) runOptions[0] = 0;
    int tag = fgetc(replayFile);
    if (tag != REC_OPTIONS) {
        // With no options record, the byte is pushed back so that the first replayed call reads it
        // as its own tag.
        if (tag != EOF) ungetc(tag, replayFile);
        return true;
    }
    int length = fgetc(replayFile);
    char text[MAX_RUN_OPTIONS + 1];
    // The length comes from one byte (0..255), so text with room for 256 bytes always holds it
    // plus the terminator.
    if (length == EOF || fread(text, 1, (size_t)length, replayFile) != (size_t)length) return false;
    text[length] = 0;
    if (runOptions && size > 0) snprintf(runOptions, (size_t)size, "%s", text);
    return true;
}

bool journalReplay(const char* path, char* runOptions, int size) {
    journalClose();
    replayFile = fopen(path, "rb");
    if (!replayFile) return false;
    char magic[4];
    if (fread(magic, 1, 4, replayFile) != 4 || memcmp(magic, JOURNAL_MAGIC, 4) != 0 ||
        !readRunOptions(runOptions, size)) {
        fclose(replayFile);
        replayFile = nullptr;
        return false;
    }
    replayExhausted = closeSent = false;
    framesChecked = framesDiffering = 0;
    return true;
}

void journalClose() {
    if (recordFile) fclose(recordFile);
    if (replayFile) fclose(replayFile);
    recordFile = replayFile = nullptr;
}

bool journalReplaying() { return replayFile != nullptr; }
int journalFramesChecked() { return framesChecked; }
int journalFramesDiffering() { return framesDiffering; }
bool journalExhausted() { return replayExhausted; }

// ---- the calls ----

bool platformCreateWindow(const char* title, bool fullScreen) { return backend->createWindow(title, fullScreen); }
void platformDestroyWindow() { backend->destroyWindow(); }

bool platformHasFocus() {
    unsigned char focus;
    // After exhaustion it reports focus, so the game keeps running until the close event ends it.
    if (replayFile) return replay(REC_FOCUS, &focus, 1) ? focus != 0 : true;
    focus = backend->hasFocus();
    record(REC_FOCUS, &focus, 1);
    return focus;
}

bool platformPollEvent(PlatformEvent* event) {
    if (replayFile) {
        if (!replayExhausted) {
            // Read directly rather than through replay(), because either of two tags, 'E' or 'e',
            // is valid here.
            int tag = fgetc(replayFile);
            if (tag == REC_NO_EVENT) return false;
            // The event is stored as the raw bytes of the struct, so the replaying build must lay
            // it out the same way.
            if (tag == REC_EVENT && fread(event, sizeof *event, 1, replayFile) == 1) return true;
            replayExhausted = true;
        }
        if (closeSent) return false;
        closeSent = true;
        *event = PlatformEvent{EVENT_CLOSE, 0, 0, 0, 0};
        return true;
    }
    bool got = backend->pollEvent(event);
    if (got)
        record(REC_EVENT, event, sizeof *event);
    else
        record(REC_NO_EVENT, nullptr, 0);
    return got;
}

bool platformPresent(const uint16_t* pixels) {
    if (replayFile) {
        uint64_t expected;
        if (replay(REC_PRESENT, &expected, sizeof expected)) {
            framesChecked++;
            if (expected != journalFrameHash(pixels)) framesDiffering++;
        }
    } else if (recordFile) {
        uint64_t hash = journalFrameHash(pixels);
        record(REC_PRESENT, &hash, sizeof hash);
    }
    return backend->present(pixels);
}

int64_t platformCounter() {
    int64_t value;
    if (replayFile) {
        // After exhaustion the counter repeats its last value, so time stops advancing.
        if (replay(REC_COUNTER, &value, sizeof value)) lastCounter = value;
        return lastCounter;
    }
    value = backend->counter();
    record(REC_COUNTER, &value, sizeof value);
    return value;
}

int64_t platformCounterFrequency() {
    int64_t value;
    if (replayFile) return replay(REC_FREQUENCY, &value, sizeof value) ? value : backend->counterFrequency();
    value = backend->counterFrequency();
    record(REC_FREQUENCY, &value, sizeof value);
    return value;
}

int64_t platformCounterUnrecorded() { return replayFile ? lastCounter : backend->counter(); }

uint32_t platformSeed() {
    uint32_t value;
    // An exhausted journal yields seed 1 rather than a fresh backend value.
    if (replayFile) return replay(REC_SEED, &value, sizeof value) ? value : 1;
    value = backend->seed();
    record(REC_SEED, &value, sizeof value);
    return value;
}

void platformSetWindowIcon(const uint16_t* pixels, int width, int height) {
    backend->setWindowIcon(pixels, width, height);
}

void platformSleep(int ms) { backend->sleepMs(ms); }

void platformMessageBox(const char* text, const char* caption) {
    fprintf(stderr, "%s: %s\n", caption, text);
    backend->messageBox(text, caption);
}

void platformDebugOutput(const char* text) { fputs(text, stderr); }

bool platformOpenAudio(AudioCallback callback) { return backend->openAudio(callback); }
void platformStartAudio() { backend->startAudio(); }
void platformLockAudio() { backend->lockAudio(); }
void platformUnlockAudio() { backend->unlockAudio(); }
void platformCloseAudio() { backend->closeAudio(); }
