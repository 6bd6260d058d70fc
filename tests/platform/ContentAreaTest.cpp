// The content rectangle: a shape fitted into framebuffers of other shapes, and the pointer
// measured from its corner.
#include "platform/ContentArea.h"
#include "platform/Input.h"

#include <gtest/gtest.h>

namespace {

using platform::ContentRect;
using platform::PixelSize;

// Table-checks fitContent, then checks that contentPointer and contentRect apply the same fit to a
// scripted window. A FitCase gives the available area, the shape whose proportions must be kept
// and the expected rectangle. For 2600 x 1500 and 1024 x 768 the height limits the scale: the
// width becomes 1500 * 1024 / 768 = 2000, and the 600 spare columns split into 300 on each side.
struct FitCase {
    const char* name;
    PixelSize area;
    PixelSize shape;
    ContentRect expected;
};

TEST(ContentArea, FitsTheShapeAsLargeAsItGoesCentredWithBarsOnTheFreeSides) {
    // Rounding shows in "wideShapeOnSquare": 1000 * 1080 / 1920 = 562.5 is expected as 563, and
    // half of the remaining 437 rows as 218.
    const FitCase cases[] = {
        {"sameShape", {1024, 768}, {1024, 768}, {0, 0, 1024, 768}},
        {"sameShapeLarger", {2048, 1536}, {1024, 768}, {0, 0, 2048, 1536}},
        {"widerScreen", {2600, 1500}, {1024, 768}, {300, 0, 2000, 1500}},
        {"tallerWindow", {1024, 1000}, {1024, 768}, {0, 116, 1024, 768}},
        {"wideShapeOnSquare", {1000, 1000}, {1920, 1080}, {0, 218, 1000, 563}},
        // 1366 x 768 is a hair wider than 16:9: a one-row bar, not a stretched picture.
        {"almostSameAspect", {2560, 1440}, {1366, 768}, {0, 0, 2560, 1439}},
        {"noShapeFillsAll", {2600, 1500}, {0, 0}, {0, 0, 2600, 1500}},
        {"minimisedWindow", {0, 0}, {1024, 768}, {0, 0, 0, 0}},
    };
    for (const FitCase& c : cases) {
        const ContentRect got = platform::fitContent(c.area, c.shape);
        EXPECT_EQ(got.x, c.expected.x) << c.name;
        EXPECT_EQ(got.y, c.expected.y) << c.name;
        EXPECT_EQ(got.width, c.expected.width) << c.name;
        EXPECT_EQ(got.height, c.expected.height) << c.name;
    }
}

TEST(ContentArea, ThePointerIsMeasuredFromTheContentCornerInWindowCoordinates) {
    platform::ScriptedInput input;
    input.resize(2600, 1500);
    platform::setContentShape({1024, 768});
    input.moveCursor(310.0, 20.0);
    platform::ContentPointer pointer =
        platform::contentPointer(nullptr, platform::PointerMeasure::Window);
    // The content starts at x = 300, so 310 becomes 10; there is no bar above it, so y stays 20.
    EXPECT_DOUBLE_EQ(pointer.cursor.x, 10.0);
    EXPECT_DOUBLE_EQ(pointer.cursor.y, 20.0);
    EXPECT_DOUBLE_EQ(pointer.width, 2000.0);
    EXPECT_DOUBLE_EQ(pointer.height, 1500.0);
    const ContentRect viewport = platform::contentRect(nullptr);
    EXPECT_EQ(viewport.x, 300);
    EXPECT_EQ(viewport.width, 2000);
    // The content shape outlives the scripted input, so it is put back to the empty shape, which
    // fills the whole area, for tests that run later in this process.
    platform::setContentShape({0, 0});
}

} // namespace
