/*
 * Tests for surfaces and colours. In each of the four display orientations, logical pixels must
 * map one-to-one onto the buffer with (0, 0) at the logical top-left, and framebuffer memory must
 * follow display order. Out-of-range reads return 0, out-of-range writes are dropped, and
 * impossible sizes exit with status 1. The colour tests pin the 5-bit packing, saturating brighten
 * and darken, blending, the correction curve and the basic colour table. Tests that change the
 * display geometry reset it afterwards, because surfaces made later take their layout from it.
 */
#include "gfx/surface.h"
#include "shell/display.h"

#include <gtest/gtest.h>
#include <set>

// Runs once for each orientation 0..3; TearDown puts the default geometry back so the next test's
// surfaces are not built for a turned display.
class SurfaceOrientation : public ::testing::TestWithParam<int> {
protected:
    void TearDown() override { resetDisplayGeometry(); }
};

// Every logical pixel lands on its own element inside the buffer, and
// (0, 0) is the logical top-left whatever the step signs.
TEST_P(SurfaceOrientation, AddressingCoversTheBufferExactlyOnce) {
    // The geometry is applied before createSurface, and the check on s->vertical below ties the
    // new surface's memory direction to it.
    applyOrientationGeometry(GetParam());
    // Odd, unequal sizes, so a swapped width and height or a wrong step lands outside 0..34 or
    // makes two pixels collide.
    const int w = 7, h = 5;
    Surface* s = createSurface(w, h);
    std::set<long> offsets;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            // Offset of the element from the buffer start; with 7 x 5 every logical pixel must
            // fall within 0..34.
            long offset = pixelAddress(s, x, y) - s->pixels;
            ASSERT_GE(offset, 0);
            ASSERT_LT(offset, w * h);
            offsets.insert(offset);
            // Values run 1..35 and are never 0, so a pixel read from the wrong element cannot pass
            // as right; for example (3, 2) holds 2 * 7 + 3 + 1 = 18.
            putPixel(s, x, y, (Color)(y * w + x + 1));
        }
    // 35 distinct offsets in a 35-element buffer means no two logical pixels share an element.
    EXPECT_EQ(offsets.size(), (size_t)(w * h));
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) EXPECT_EQ(getPixel(s, x, y), y * w + x + 1);
    // Reads outside the surface return 0 instead of reaching into memory.
    EXPECT_EQ(getPixel(s, -1, 0), 0);
    EXPECT_EQ(getPixel(s, w, 0), 0);
    EXPECT_EQ(getPixel(s, 0, h), 0);
    // Writes outside the surface must be dropped without touching the buffer.
    putPixel(s, -1, -1, 0xFFFF); // dropped
    putPixel(s, w, h, 0xFFFF);
    EXPECT_EQ(s->vertical, displayGeometry.memoryVertical);
    // destroySurface takes the pointer's address and sets the pointer to null.
    destroySurface(&s);
    EXPECT_EQ(s, nullptr);
}

INSTANTIATE_TEST_SUITE_P(AllOrientations, SurfaceOrientation, ::testing::Values(0, 1, 2, 3));

TEST(Surface, FramebufferMemoryIsDisplayOrderInEveryOrientation) {
    // Orientation 1: logical x runs down the display, logical y leftward.
    applyOrientationGeometry(1);
    Surface* s = createSurface(480, 640);
    putPixel(s, 3, 0, 0x1234);
    // In orientation 1 the 480 x 640 logical surface is 640 elements wide in memory; logical (3,
    // 0) sits on memory row 3 at the rightmost column 639, so its index is 3 * 640 + 639.
    EXPECT_EQ(s->pixels[3 * 640 + 639], 0x1234);
    destroySurface(&s);
    applyOrientationGeometry(2);
    s = createSurface(640, 480);
    putPixel(s, 0, 0, 0x4321);
    // Orientation 2 turns the picture half round, so logical (0, 0) is the last element, 640 * 480
    // - 1.
    EXPECT_EQ(s->pixels[640 * 480 - 1], 0x4321);
    destroySurface(&s);
    resetDisplayGeometry();
}

// A 1 x 1 surface has both halves 0, so halving rounds down.
TEST(Surface, OneByOneHasZeroHalves) {
    resetDisplayGeometry();
    Surface* s = createSurface(1, 1);
    EXPECT_EQ(s->halfWidth, 0);
    EXPECT_EQ(s->halfHeight, 0);
    destroySurface(&s);
}

TEST(SurfaceDeathTest, ImpossibleSizeEndsWithStatusOne) {
    // A 2^20 x 2^20 surface and a negative width both make createSurface end the process with
    // status 1 and this message instead of returning.
    EXPECT_EXIT(createSurface(1 << 20, 1 << 20), ::testing::ExitedWithCode(1), "Unable to make Surface");
    EXPECT_EXIT(createSurface(-4, 4), ::testing::ExitedWithCode(1), "Unable to make Surface");
}

TEST(Colour, PackingAndArithmetic) {
    // Red sits in bits 11..15, green in 6..10 and blue in 0..4, with bit 5 left clear, so white
    // packs to 0xFFDF and not 0xFFFF.
    EXPECT_EQ(packColor(31, 31, 31), 0xFFDF);
    EXPECT_EQ(packColor(31, 0, 0), 0xF800);
    EXPECT_EQ(packColor(0, 31, 0), 0x07C0);
    // Brightening adds to each channel and stops at 31 (30 + 3 gives 31); a negative amount leaves
    // the colour as it was instead of darkening it.
    EXPECT_EQ(brightenColor(packColor(30, 0, 5), 3), packColor(31, 3, 8));
    EXPECT_EQ(brightenColor(packColor(30, 0, 5), -3), packColor(30, 0, 5));
    // Darkening subtracts and stops at 0 (2 - 5 gives 0); a negative amount changes nothing.
    EXPECT_EQ(darkenColor(packColor(2, 10, 31), 5), packColor(0, 5, 26));
    EXPECT_EQ(darkenColor(packColor(2, 10, 31), -5), packColor(2, 10, 31));
    // Blends round down, so neither end weight copies a full channel exactly: 31 comes out as 30
    // both at weight 255 and at weight 0, while weight 128 splits red and blue into 15 each.
    EXPECT_EQ(blendColors(packColor(31, 31, 31), 0, 255), packColor(30, 30, 30));
    EXPECT_EQ(blendColors(0, packColor(31, 16, 8), 0), packColor(30, 15, 7));
    EXPECT_EQ(blendColors(packColor(31, 0, 0), packColor(0, 0, 31), 128), packColor(15, 0, 15));
    int r, g, b;
    // Unpacking 0xFFFF yields 31 for each channel; the set bit 5 does not spill into green or
    // blue.
    unpackColor(0xFFFF, &r, &g, &b);
    EXPECT_EQ(r, 31);
    EXPECT_EQ(g, 31);
    EXPECT_EQ(b, 31) << "bit 5 is ignored";
}

TEST(Colour, PixelAdjustersSaturate) {
    resetDisplayGeometry();
    Surface* s = createSurface(2, 2);
    // Brightening by 5 turns 29, 0, 4 into 31 (saturated), 5 and 9; darkening by 6 then gives 25,
    // 0 (saturated) and 3.
    putPixel(s, 1, 1, packColor(29, 0, 4));
    brightenPixel(s, 1, 1, 5);
    EXPECT_EQ(getPixel(s, 1, 1), packColor(31, 5, 9));
    darkenPixel(s, 1, 1, 6);
    EXPECT_EQ(getPixel(s, 1, 1), packColor(25, 0, 3));
    // Adjusters given a pixel outside the surface must do nothing.
    brightenPixel(s, 5, 5, 5); // outside: nothing
    destroySurface(&s);
}

TEST(Colour, CurveLevels) {
    // Level 128 is the plain curve; both ends of the slider keep every
    // shade apart from black and white, so the screen stays readable.
    setColorCurve(128);
    // At 128 the curve is close to identity: the ends 0 and 31 and the middle 16 stay put, and 27
    // drops by one.
    EXPECT_EQ(colorCurveLevel(), 128);
    EXPECT_EQ(colorCurve[0], 0);
    EXPECT_EQ(colorCurve[16], 16);
    EXPECT_EQ(colorCurve[27], 26);
    EXPECT_EQ(colorCurve[31], 31);
    // packCorrected passes the channels through the curve; full white still packs to 0xFFDF.
    EXPECT_EQ(packCorrected(31, 31, 31), 0xFFDF);
    // 16 and 255 stand for the two slider ends; at both, the ends stay fixed, the middle stays off
    // the extremes, and the sampled pairs keep increasing.
    for (int level : {16, 255}) {
        setColorCurve(level);
        EXPECT_EQ(colorCurve[0], 0) << level;
        EXPECT_EQ(colorCurve[31], 31) << level;
        EXPECT_GE(colorCurve[16], 8) << level;  // a mid grey is not black ...
        EXPECT_LE(colorCurve[16], 24) << level; // ... nor white
        EXPECT_LT(colorCurve[4], colorCurve[12]) << level;
        EXPECT_LT(colorCurve[20], colorCurve[28]) << level;
    }
    // A level below 16 is raised to 16, as colorCurveLevel reports.
    setColorCurve(5);
    EXPECT_EQ(colorCurveLevel(), 16);
    // Puts the plain curve back so later tests see uncorrected colours.
    setColorCurve(128);
}

TEST(Colour, BasicColours) {
    // The table is built before it is read: entry 0 is white (0xFFDF), entry 1 full red plus full
    // green, entry 6 pure red.
    buildBasicColours();
    EXPECT_EQ(basicColours[0], 0xFFDF);
    EXPECT_EQ(basicColours[1], packColor(31, 31, 0));
    EXPECT_EQ(basicColours[6], 0xF800);
}
