/*
 * Runs whole races headlessly on the baked data set and checks what the runner reports. One test
 * races the same level and seed twice and expects identical results. Another checks that every
 * level's starting grid stands on the course and that the grid's places keep riders apart. A third
 * saves damaged copies of level 0 into a temporary data folder and expects each copy either to
 * race or to name its problem. The fixture saves the global `dataFolder` before each test and
 * restores it afterwards, so a test that repoints it does not affect later ones.
 */
#include "race/race.h"
#include "race/runner.h"
#include "gfx/trig.h"
#include "shell/loop.h"
#include "support/baked_data.h"
#include "support/game_fixture.h"
#include "world/description.h"
#include "world/grid.h"
#include "world/levels.h"
#include "world/layout.h"
#include "world/track.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;

// `TearDown` calls `releaseRace`, so a race left loaded by a failed assertion does not carry into
// the next test.
struct RunnerTest : ::testing::Test {
    GameDir dir;
    char savedFolder[sizeof dataFolder];
    void SetUp() override {
        // The trig tables are built before any race, since rider steering and layout depend on
        // them.
        ASSERT_TRUE(bakedDataSetPresent());
        buildTrigTables();
        memcpy(savedFolder, dataFolder, sizeof savedFolder);
    }
    void TearDown() override {
        releaseRace();
        memcpy(dataFolder, savedFolder, sizeof dataFolder);
    }
    // `snprintf` truncates to the global buffer's size, so a long baked path cannot overrun
    // `dataFolder`.
    void useBakedData() { snprintf(dataFolder, sizeof dataFolder, "%s", bakedDataFolder().c_str()); }
};

TEST_F(RunnerTest, ARaceIsTheSameForTheSameSeed) {
    useBakedData();
    ASSERT_TRUE(loadRunnerLevel(0));
    // The level is loaded once and raced twice with the same seed. `releaseRace` between the runs
    // means the second run starts from a fresh race, not from what the first left behind.
    RunReport first = runRace(0, 42, PLAYER_BOT);
    releaseRace();
    RunReport again = runRace(0, 42, PLAYER_BOT);
    ASSERT_TRUE(first.raced);
    ASSERT_EQ(first.report.size(), again.report.size());
    for (size_t i = 0; i < first.report.size(); i++) {
        EXPECT_TRUE(first.report[i].finished) << i;
        EXPECT_EQ(first.report[i].finishTime, again.report[i].finishTime) << i;
        EXPECT_EQ(first.report[i].crashes, again.report[i].crashes) << i;
    }
    EXPECT_EQ(first.playerPlace, again.playerPlace);
    EXPECT_GT(first.report[0].finishTime, 10u * 80); // a real run, not a finish on the first tick
}

// The whole field of every race level starts on the worn track, in rows
// where no two riders touch.
TEST_F(RunnerTest, EveryGridStandsOnTheCourse) {
    useBakedData();
    for (int level = 0; level < RACE_LEVELS; level++) {
        ASSERT_TRUE(loadRunnerLevel(level));
        // Only the grid's `offCourseStarts` is checked here, with the player standing.
        RunReport run = runRace(level, 1, PLAYER_STANDS, 1);
        EXPECT_TRUE(run.offCourseStarts.empty()) << "level " << level << ": " << run.offCourseStarts.size();
        releaseRace();
    }
    // Each pair of grid places is compared once (j < i), so no rider is measured against itself.
    // The places are computed at the same centre and heading, so they differ only by grid index.
    for (int i = 0; i < MAX_RACE_RIDERS; i++)
        for (int j = 0; j < i; j++) {
            GridPlace a = gridPlace(i, 256, 256, 270), b = gridPlace(j, 256, 256, 270);
            EXPECT_GE(std::hypot((double)(a.x - b.x), (double)(a.y - b.y)), 25) << i << " " << j;
            EXPECT_LE(std::abs(a.x - 1024), 2 * GRID_ACROSS) << "within the track's width";
        }
}

// Level 0's files, changed one way each, as a damaged disk or an editor
// could leave them. None may crash or hang; unraceable ones say why.
TEST_F(RunnerTest, DamagedLevelsRaceSafelyOrSayWhyNot) {
    useBakedData();
    LevelLayout* baked = createLayout();
    ASSERT_TRUE(loadLayout(baked, 0));
    // The baked level 0 is copied into the temporary folder: its pictures are copied, `dataFolder`
    // is pointed at the copy's Data/, and the layout is saved there as level 0. Each case starts
    // from this copy.
    for (const char* picture : {"track0.jpg", "track0.png", "track0d.png", "bike2.vox"})
        fs::copy_file(bakedDataFolder() + picture, dir.data(picture));
    snprintf(dataFolder, sizeof dataFolder, "%sData/", dir.base().c_str());
    ASSERT_TRUE(saveLayout(baked, 0));
    destroyLayout(&baked);
    // The copy is built vertex by vertex, so each added checkpoint is a separate polygon rather
    // than a second pointer to the first.
    auto copyOf = [](const Polygon* p) {
        Polygon* q = createPolygon();
        for (int i = 0; i < p->count; i++) appendVertex(q, p->vertices[i].x, p->vertices[i].y);
        return q;
    };
    struct Case {
        const char* what;
        std::function<void(LevelLayout*)> change;
        const char* text;     // description records beyond the track
        const char* problem;  // null: it races
        int riders;
    } cases[] = {
        {"nothing but a start", [](LevelLayout* l) { clearLayoutPolygons(l); }, "", "no checkpoints", 0},
        {"no paths", [](LevelLayout* l) { while (l->racePathCount > 0) destroyPolygon(&l->racePaths[--l->racePathCount]); },
         "[opponents|5]", nullptr, 6},
        {"paths of one node", [](LevelLayout* l) { for (int i = 0; i < l->racePathCount; i++) l->racePaths[i]->count = 1; },
         "[opponents|5]", nullptr, 6},
        {"sixteen checkpoints", [&](LevelLayout* l) { while (l->checkpointCount < 16) l->checkpoints[l->checkpointCount++] = copyOf(l->checkpoints[0]); },
         "[opponents|3]", nullptr, 4},
        {"start at 0", [](LevelLayout* l) { l->startX = 0; }, "", "no start point", 0},
        {"start outside", [](LevelLayout* l) { l->startX = 60000; l->startY = 65000; }, "[opponents|3]", nullptr, 4},
        {"start angle -1000", [](LevelLayout* l) { l->startDirection = -1000; }, "[opponents|3]", nullptr, 4},
        {"opponents -1", [](LevelLayout*) {}, "[opponents|-1]", nullptr, 1},
        {"opponents 25", [](LevelLayout*) {}, "[opponents|25]", nullptr, 20},
        {"laps 0", [](LevelLayout*) {}, "[laps|0][par|30]", nullptr, 1},
    };
    // Cases are saved as levels 1, 2, and so on, so level 0 stays intact for each case's
    // `loadLayout(l, 0)`.
    int level = 1;
    for (const Case& c : cases) {
        LevelLayout* l = createLayout();
        ASSERT_TRUE(loadLayout(l, 0)) << c.what;
        c.change(l);
        ASSERT_TRUE(saveLayout(l, level));
        destroyLayout(&l);
        // Every description reuses track 0's pictures and appends the case's own records.
        std::ofstream(dir.data(("level" + std::to_string(level) + ".txt").c_str())) << "[track|0]" << c.text;
        ASSERT_TRUE(loadRunnerLevel(level)) << c.what;
        RunReport run = runRace(level, 3, PLAYER_BOT, 80 * 90);
        EXPECT_EQ(run.raced, c.problem == nullptr) << c.what;
        if (c.problem) {
            EXPECT_STREQ(run.problem, c.problem) << c.what;
        } else {
            EXPECT_EQ(run.riders, c.riders) << c.what;
        }
        // Even on damaged data, such as a start outside the map, every rider that was set up stays
        // between the walls.
        for (int i = 0; i < riderCount; i++) {
            EXPECT_GE(wholeUnits(raceRiders[i]->x), WALL_LOW) << c.what;
            EXPECT_LT(wholeUnits(raceRiders[i]->x), WALL_HIGH) << c.what;
        }
        // A finish is only checked when the race ran and the first rider finished, and it must not
        // come almost at once.
        if (run.raced && run.report[0].finished) {
            EXPECT_GT(run.report[0].finishTime, 80u * 5) << c.what;
        }
        releaseRace();
        level++;
    }
}
