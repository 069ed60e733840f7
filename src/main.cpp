// Entry point: picks the backend, finds the data, runs the game.
//   kelvarostrindamuxelor [--level N [--bot] | --editor [LEVEL]] [--record FILE | --replay FILE]
#include "platform/headless.h"
#include "platform/sdl_backend.h"
#include "game.h"
#include "player/savefile.h"
#include "race/get_ready.h"
#include "race/race.h"
#include "world/levels.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

static bool hasDataFolder(const std::string& base) {
    struct stat st;
    return stat((base + "Data").c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

static std::string executableFolder() {
    char path[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return "";
    path[n] = 0;
    char* slash = strrchr(path, '/');
    if (slash) slash[1] = 0;
    return path;
}

// Where an installed game keeps its data, from the executable's bin/.
static const char INSTALLED_DATA[] = "../share/kelvarostrindamuxelor/";
// Where the packaged game keeps it, wherever the executable is (set by the
// build): looked at last, so a game in a build folder or under another
// prefix still finds its own data set first.
static const char PACKAGED_DATA[] = GAME_DATA_DIR "/";

// The working directory when it holds Data/, else the executable's folder,
// else the installed data set beside it, else the packaged one.
static bool findBaseFolder(std::string* base) {
    std::string exe = executableFolder();
    std::vector<std::string> folders = {"./"};
    if (!exe.empty()) folders.insert(folders.end(), {exe, exe + INSTALLED_DATA});
    folders.push_back(PACKAGED_DATA);
    for (const std::string& folder : folders)
        if (hasDataFolder(folder)) {
            *base = folder;
            return true;
        }
    char cwd[PATH_MAX];
    std::string places = getcwd(cwd, sizeof cwd) ? cwd : ".";
    for (size_t i = 1; i < folders.size(); i++) places += (i + 1 < folders.size() ? ", in " : " and in ") + folders[i];
    fprintf(stderr, "No game data: looked for a Data folder in %s\n", places.c_str());
    return false;
}

static int usage() {
    fputs("usage: kelvarostrindamuxelor [--level N [--bot] | --editor [LEVEL]] [--record FILE | --replay FILE]\n"
          "  --level N         start level N (0-19 race, 100-119 stunt, 200-204 free ride) at its loading screen\n"
          "  --bot             the computer rides the player's bike, starting the countdown itself\n"
          "  --editor [LEVEL]  open the level editor at LEVEL (0-299, default 0)\n",
          stderr);
    return 2;
}

// A level number, all digits; -1 when it names no level.
static int parseLevel(const char* text) {
    char* end = nullptr;
    long level = strtol(text, &end, 10);
    if (!*text || *end || level < 0 || level > INT_MAX || !isLevelNumber((int)level)) return -1;
    return (int)level;
}

// Any level number a file may carry, all digits; -1 otherwise.
static int parseEditorLevel(const char* text) {
    char* end = nullptr;
    long level = strtol(text, &end, 10);
    if (!*text || *end || level < 0 || level > HIGHEST_LEVEL_NUMBER) return -1;
    return (int)level;
}

// What a run starts with: the first screen and level, and whether the
// computer rides. A journal keeps them, so that its replay starts alike.
struct RunOptions {
    Mode firstMode = MODE_INTRO;
    int firstLevel = NO_FIRST_LEVEL;
    bool bot = false;
    bool levelGiven = false;
};

// Takes the run option at argv[*i] (and its value) into o. 0 when argv[*i]
// is not a run option, -1 when it is one but wrong, 1 when taken.
static int takeRunOption(int argc, char** argv, int* i, RunOptions* o) {
    const char* arg = argv[*i];
    if (strcmp(arg, "--level") == 0 && *i + 1 < argc && !o->levelGiven) {
        o->firstLevel = parseLevel(argv[++*i]);
        o->levelGiven = true;
        return o->firstLevel < 0 ? -1 : 1;
    }
    if (strcmp(arg, "--editor") == 0 && !o->levelGiven) {
        o->firstMode = MODE_EDITOR;
        o->firstLevel = 0;
        // the level is optional: a following option is not one
        if (*i + 1 < argc && strncmp(argv[*i + 1], "--", 2) != 0) o->firstLevel = parseEditorLevel(argv[++*i]);
        o->levelGiven = true;
        return o->firstLevel < 0 ? -1 : 1;
    }
    if (strcmp(arg, "--bot") == 0) {
        o->bot = true;
        return 1;
    }
    return 0;
}

// The options as a journal keeps them: "--level 12 --bot", "" for none.
static std::string describe(const RunOptions& o) {
    std::string text;
    if (o.firstMode == MODE_EDITOR) text = "--editor " + std::to_string(o.firstLevel);
    else if (o.levelGiven) text = "--level " + std::to_string(o.firstLevel);
    if (o.bot) text += text.empty() ? "--bot" : " --bot";
    return text;
}

// The options read back from a journal's text; false when it holds
// something this game does not take.
static bool parseRecorded(const char* text, RunOptions* o) {
    std::vector<std::string> words;
    for (const char* p = text; *p;) {
        while (*p == ' ') p++;
        const char* end = p;
        while (*end && *end != ' ') end++;
        if (end > p) words.emplace_back(p, end);
        p = end;
    }
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    for (int i = 0; i < (int)argv.size(); i++)
        if (takeRunOption((int)argv.size(), argv.data(), &i, o) != 1) return false;
    return true;
}

static void applyBot(const RunOptions& o) { playerIsBot = countdownStartsItself = o.bot; }

// A journal replays the run it recorded: with the options it keeps, which
// the command line may repeat but not change.
static int replayRun(const char* path, const std::string& base, RunOptions given) {
    platformUse(headlessBackend());
    char recorded[256];
    if (!journalReplay(path, recorded, sizeof recorded)) {
        fprintf(stderr, "Cannot replay %s: not a journal file\n", path);
        return 1;
    }
    RunOptions run = given;
    if (recorded[0]) {
        RunOptions kept;
        if (!parseRecorded(recorded, &kept)) {
            fprintf(stderr, "Cannot replay %s: it was recorded with options this game does not take (%s)\n", path,
                    recorded);
            journalClose();
            return 1;
        }
        std::string asked = describe(given);
        if (!asked.empty() && asked != recorded) {
            fprintf(stderr, "Cannot replay %s: it was recorded with \"%s\", not \"%s\"; give those options or none\n",
                    path, recorded, asked.c_str());
            journalClose();
            return 1;
        }
        run = kept;
    }
    applyBot(run);
    gameMain(base.c_str(), run.firstMode, run.firstLevel);
    int checked = journalFramesChecked(), differing = journalFramesDiffering();
    journalClose();
    printf("replay: %d frames checked, %d differ\n", checked, differing);
    return checked > 0 && differing == 0 ? 0 : 1;
}

int main(int argc, char** argv) {
    const char* recordPath = nullptr;
    const char* replayPath = nullptr;
    RunOptions options;
    for (int i = 1; i < argc; i++) {
        int taken = takeRunOption(argc, argv, &i, &options);
        if (taken < 0) return usage();
        if (taken > 0) continue;
        if (strcmp(argv[i], "--record") == 0 && i + 1 < argc)
            recordPath = argv[++i];
        else if (strcmp(argv[i], "--replay") == 0 && i + 1 < argc)
            replayPath = argv[++i];
        else
            return usage();
    }
    std::string base;
    if (!findBaseFolder(&base)) return 1;
    dataFolderIsShared = base == PACKAGED_DATA;
    if (replayPath) return replayRun(replayPath, base, options);

    applyBot(options);
    platformUse(sdlBackend());
    if (recordPath && !journalRecord(recordPath, describe(options).c_str())) {
        fprintf(stderr, "Cannot write the journal %s\n", recordPath);
        return 1;
    }
    int status = gameMain(base.c_str(), options.firstMode, options.firstLevel);
    journalClose();
    sdlQuit();
    return status;
}
