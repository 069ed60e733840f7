// The whole bake: every generator in turn into one game folder.
#include "bake/bake.h"
#include "bake/race_frames.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

// The base gets a trailing slash unless it is empty or already ends in one, so "/tmp/g" gives
// "/tmp/g/Data/"; an empty gameDir gives folders relative to the working directory.
bool bakeGameData(const std::string& gameDir) {
    std::string base = gameDir.empty() || gameDir.back() == '/' ? gameDir : gameDir + "/";
    BakeTarget out{base + "Data/", base + "Sound/", base + "Review/", base + "Icons/"};
    // All four folders are made before any step runs, so a file standing where a folder belongs
    // stops the bake before anything is written.
    for (const std::string& folder : {out.data, out.sound, out.review, out.icons}) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) {
            fprintf(stderr, "bake: cannot make %s: %s\n", folder.c_str(), error.message().c_str());
            return false;
        }
    }
    struct Step {
        const char* name;
        bool (*run)(const BakeTarget&);
    } steps[] = {{"fonts", bakeFonts}, {"pictures", bakePictures}, {"sounds", bakeSounds},
                 {"models", bakeModels}, {"levels", bakeLevels}, {"race frames", bakeRaceFrames}};
    // Steps run in table order and the first failure ends the bake; race frames come after the
    // levels.
    for (const Step& step : steps) {
        if (!step.run(out)) {
            fprintf(stderr, "bake: the %s failed\n", step.name);
            return false;
        }
    }
    return true;
}
