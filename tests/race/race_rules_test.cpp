/*
 * Race-rule tests on the RaceTest fixture. They cover rider contact, who may fall in a contact,
 * the get-up grace, keep-out nearness, checkpoint and lap counting in fixed and in any order, and
 * scoring from place, time and par. They also check the race-time text and a race clock wider than
 * 16 bits. Each case adds riders with addRider, calls the rule function directly, and calls
 * releaseRace before the next case.
 */
#include "race/race_local.h"
#include "race/score.h"
#include "race_fixture.h"

typedef RaceTest RaceRulesTest;

TEST_F(RaceRulesTest, RidersTouchBelowTwentyUnitsAndTwoStoppedOnesNever) {
    // apart is the x distance and above the height difference in whole units, scaled by FIXED_ONE.
    // 19 touches and 20 does not on either axis, and two riders at speed 0 never touch, even 5
    // apart.
    struct Case {
        int apart, above, speedA, speedB;
        bool knocked;
    } cases[] = {
        {19, 0, 5, 0, true}, {20, 0, 5, 0, false}, {0, 19, 0, 5, true}, {0, 20, 0, 5, false}, {5, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        RaceRider* a = addRider(1000, 1000);
        RaceRider* b = addRider(1000 + c.apart, 1000);
        b->z += c.above * FIXED_ONE;
        a->speed = c.speedA;
        b->speed = c.speedB;
        collideRider(0);
        EXPECT_EQ(a->crashed || b->crashed, c.knocked) << c.apart << " " << c.above;
        // At most one rider of a pair is knocked down.
        EXPECT_FALSE(a->crashed && b->crashed);
        releaseRace();
    }
}

// Out of the race: a finished rider touches nobody; just back on the bike,
// a rider cannot be the one knocked down. The loser is drawn at random,
// so each case runs over many draws.
TEST_F(RaceRulesTest, FinishedRidersAreOutOfTheWayAndARiderJustUpIsNotKnockedDownAgain) {
    struct Case {
        bool finishedA, finishedB;
        int graceA, graceB;
        // A flag says whether that rider falls in at least one of the draws. A finished rider on
        // either side stops the contact altogether, and any nonzero grace timer protects its own
        // rider.
        bool aMayFall, bMayFall;
    } cases[] = {
        {false, false, 0, 0, true, true},
        {true, false, 0, 0, false, false},
        {false, true, 0, 0, false, false},
        {false, false, GET_UP_GRACE, 0, false, true},
        {false, false, 1, 1, false, false},
    };
    for (const Case& c : cases) {
        bool aFell = false, bFell = false;
        // Repeated because the loser is drawn at random; a fall in any one draw sets the flag.
        for (int draw = 0; draw < 24; draw++) {
            RaceRider* a = addRider(1000, 1000);
            RaceRider* b = addRider(1010, 1000);
            // Both riders move and are 10 units apart, well inside touching distance.
            a->speed = b->speed = 10;
            a->finished = c.finishedA;
            b->finished = c.finishedB;
            a->graceTimer = c.graceA;
            b->graceTimer = c.graceB;
            collideRider(0);
            aFell |= a->crashed != 0;
            bFell |= b->crashed != 0;
            releaseRace();
        }
        EXPECT_EQ(aFell, c.aMayFall) << c.finishedA << c.finishedB << c.graceA << c.graceB;
        EXPECT_EQ(bFell, c.bMayFall) << c.finishedA << c.finishedB << c.graceA << c.graceB;
    }
    // Getting up starts the grace; it runs out after GET_UP_GRACE ticks.
    RaceRider* r = addRider(1000, 1000);
    // A crashed rider with zero speed and an expired get-up timer stands up on the next step, with
    // the grace set to GET_UP_GRACE.
    crashRider(r);
    r->speed = 0;
    r->getUpTimer = 0;
    stepRider(r);
    EXPECT_FALSE(r->crashed);
    EXPECT_EQ(r->graceTimer, GET_UP_GRACE);
    // GET_UP_GRACE further steps bring the grace down to 0.
    for (int i = 0; i < GET_UP_GRACE; i++) stepRider(r);
    EXPECT_EQ(r->graceTimer, 0);
}

TEST_F(RaceRulesTest, KeepOutNearnessRisesTowardTheEdge) {
    // Ground of height 20 everywhere, which is keep-out from x = 1100 on.
    useGround([](int x, int) { return x >= 1100 ? 20 | CELL_KEEPOUT : 20; });
    int last = -1;
    // The samples run toward the edge and end at 1110 on keep-out ground. Riders more than
    // KEEPOUT_WARN_REACH + 4 short of the edge read 0, and last starts at -1 so that the first 0
    // passes the rising check.
    for (int x : {1000, 1060, 1080, 1090, 1110}) {
        int near = keepoutNearness(addRider(x, 1000));
        if (x <= 1100 - KEEPOUT_WARN_REACH - 4) {
            EXPECT_EQ(near, 0) << x;
        }
        EXPECT_GT(near, last) << x;
        last = near;
    }
    EXPECT_EQ(last, 256) << "on keep-out ground";
}

TEST_F(RaceRulesTest, CheckpointsCountInOrderOrOnceEachInAnyOrder) {
    struct Case {
        int levelType;
        std::vector<int> taken;
        int progress, lap;
        int missed; // the checkpoint the player is told was missed
    } cases[] = {
        {0, {1, 3, 2, 3}, 3, 1, 2},          // 3 before 2 counts nothing
        {0, {1, 2, 3, 1, 2}, 5, 2, 0},       // back at 1 after the last closes a lap
        {0, {2, 1, 1, 1}, 1, 1, 1},          // 1 first; taken again it closes nothing
        {0, {1, 2, 1}, 2, 1, 3},             // over the line with 3 left out
        {LEVEL_ANY_ORDER, {2, 2, 3, 1}, 3, 2, 0}, // twice in a lap counts once
        {LEVEL_ANY_ORDER, {3, 1, 3, 2, 2}, 4, 2, 0},
    };
    // Three checkpoints per lap, with progress counting every checkpoint that counted across laps.
    // In the second case, 1, 2, 3 make progress 3, taking 1 again closes the lap (progress 4, lap
    // 2), and 2 brings it to 5.
    raceLevel.checkpoints = 3;
    raceLayout = createLayout();
    for (const Case& c : cases) {
        raceLevel.levelType = c.levelType;
        RaceRider* r = addRider(1000, 1000);
        // Clock, phase and missed checkpoint are set afresh, so no case inherits them from the one
        // before.
        raceClock = 0;
        racePhase = PHASE_RUNNING;
        missedCheckpoint = 0;
        for (int n : c.taken) {
            // Each checkpoint is taken 10 ticks after the previous one.
            raceClock += 10;
            takeCheckpoint(r, n);
        }
        EXPECT_EQ(r->progress, c.progress) << c.taken.size();
        EXPECT_EQ(r->lap, c.lap);
        EXPECT_EQ(missedCheckpoint, c.missed) << c.taken.size();
        releaseRace();
        raceLayout = createLayout();
    }
}

TEST_F(RaceRulesTest, ALoneCheckpointCountsOnEnteringItNotEveryTick) {
    // Every cell belongs to checkpoint 1, so the rider stands in it on all 10 steps; it must count
    // once, on entering.
    useGround([](int, int) { return 20 | 1 << CELL_CHECKPOINT_SHIFT; });
    raceLevel.checkpoints = 1;
    RaceRider* r = addRider(1000, 1000);
    for (int i = 0; i < 10; i++) stepRider(r);
    EXPECT_EQ(r->progress, 1);
    EXPECT_EQ(r->lap, 1);
}

TEST_F(RaceRulesTest, ScoresFromPlaceAndTimeAgainstPar) {
    // par is in seconds, and t is the same time in ticks at 80 per second.
    const int par = 60, t = par * 80;
    // With 8 riders, first place gets 50 and fourth 35, while last gets 0. A lone rider counts as
    // last and an unfinished race gives 0. 12th of 20 is held at 0 rather than going negative.
    EXPECT_EQ(placePoints(0, 8, true), 50);
    EXPECT_EQ(placePoints(3, 8, true), 35);
    EXPECT_EQ(placePoints(7, 8, true), 0);  // last
    EXPECT_EQ(placePoints(0, 1, true), 0);  // alone is last
    EXPECT_EQ(placePoints(0, 8, false), 0);
    EXPECT_EQ(placePoints(11, 20, true), 0); // never negative
    // One second under par gives 50, ten seconds over gives 30, and thirty seconds over gives 0.
    EXPECT_EQ(raceTimePoints(t - 80, par, true), 50);
    EXPECT_EQ(raceTimePoints(t + 10 * 80, par, true), 30);
    EXPECT_EQ(raceTimePoints(t + 30 * 80, par, true), 0);
    EXPECT_EQ(raceTimePoints(t - 80, par, false), 0);
    // Stunt points are 20 at five seconds over par; a run with the flag false gives 0 even under
    // par.
    EXPECT_EQ(stuntPoints(t + 5 * 80, par, true), 20);
    EXPECT_EQ(stuntPoints(t - 1, par, false), 0); // ended on keep-out ground
    // A run of 14 minutes is 14 minutes, not the 20 s a 16-bit clock leaves.
    EXPECT_EQ(raceTimePoints(14 * 60 * 80, par, true), 0);
    char text[16];
    // Times show as minutes:seconds.hundredths with minutes padded to two places. 4885 ticks are
    // 61 s and 5 ticks; 5 / 80 = 0.0625 s, which shows as 1:01.06.
    for (auto [ticks, shown] : {std::pair<uint32_t, const char*>{0, " 0:00.00"}, {4800 + 85, " 1:01.06"},
                                {14 * 4800, "14:00.00"}}) {
        formatRaceTime(ticks, text, sizeof text);
        EXPECT_STREQ(text, shown);
    }
}

TEST_F(RaceRulesTest, TheRaceClockRunsPastSixteenBits) {
    RaceRider* r = addRider(1000, 1000);
    beginRace();
    raceLevel.checkpoints = 3;
    raceLayout = createLayout();
    // 70000 steps pass 65535, where a 16-bit clock would have wrapped to 4464.
    for (int i = 0; i < 70000; i++) stepRace();
    takeCheckpoint(r, 1);
    EXPECT_EQ(raceClock, 70000u);
    // The checkpoint stores the clock value at the moment it is taken.
    EXPECT_EQ(r->progressTime, 70000);
}
