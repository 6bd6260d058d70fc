// The main menu and the credits: normalised clicks, their boxes and the latch.
#include "platform/Input.h"
#include "screens/ClickRule.h"
#include "screens/Creditos.h"
#include "screens/MenuPrincipal.h"
#include "support/GlTest.h"

#include <GLFW/glfw3.h>

namespace {

using namespace screens;

// Pixels run down from the top left, normalised points up from the centre: nx is 2x / width - 1
// and ny is 1 - 2y / height.
TEST(ClickRule, NormalisesWithYUpAndTheGivenSize) {
    NormalisedPoint topLeft = normalise({0, 0}, 800, 600);
    EXPECT_DOUBLE_EQ(topLeft.nx, -1.0);
    EXPECT_DOUBLE_EQ(topLeft.ny, 1.0);
    NormalisedPoint centre = normalise({400, 300}, 800, 600);
    EXPECT_DOUBLE_EQ(centre.nx, 0.0);
    EXPECT_DOUBLE_EQ(centre.ny, 0.0);
    NormalisedPoint bottomRight = normalise({800, 600}, 800, 600);
    EXPECT_DOUBLE_EQ(bottomRight.nx, 1.0);
    EXPECT_DOUBLE_EQ(bottomRight.ny, -1.0);
}

// The latch answers with the index of the box in the list, or -1 for none, and not with the box's
// choice: the single box carries 7 and yields 0. A press that hits nothing does not latch, so it
// can still slide onto a box.
TEST(ClickRule, OnePressChoosesOnceAndAPressOutsideKeepsLooking) {
    std::vector<ClickBox> boxes = {{0.0, 0.5, 0.0, 0.5, 7}};
    ClickLatch latch;
    EXPECT_EQ(latch.update(true, {0.8, 0.8}, boxes), -1);    // pressed outside
    EXPECT_EQ(latch.update(true, {0.25, 0.25}, boxes), 0);   // slid onto the box
    EXPECT_EQ(latch.update(true, {0.25, 0.25}, boxes), -1);  // still held: latched
    EXPECT_EQ(latch.update(false, {0.25, 0.25}, boxes), -1); // released: unlatched
    EXPECT_EQ(latch.update(true, {0.25, 0.25}, boxes), 0);
}

// Drives a screen with scripted input on a 1024 x 768 framebuffer.
class ScreenClicks : public test::GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        input.resize(1024, 768);
    }
    // The inverse of normalise for this framebuffer: (0.5, 0.7) becomes pixel (768, 115.2).
    void pointAt(double nx, double ny) {
        input.moveCursor((nx + 1.0) / 2.0 * 1024.0, (1.0 - ny) / 2.0 * 768.0);
    }
    // Leaves the button down. Calling it again without release only moves the cursor of a press
    // that is still held.
    template <typename Screen> int pressAt(Screen& screen, double nx, double ny) {
        pointAt(nx, ny);
        input.pressButton(GLFW_MOUSE_BUTTON_LEFT);
        return screen.update();
    }
    // The update is needed as well as the button event, since the screen unlatches in a frame that
    // sees the button up.
    template <typename Screen> int release(Screen& screen) {
        input.releaseButton(GLFW_MOUSE_BUTTON_LEFT);
        return screen.update();
    }
    platform::ScriptedInput input;
};

// The expected value is a ScreenId, and MainMenu stands for a point that hits no box.
struct MenuCase {
    double nx, ny;
    int expected;
};

// The first box containing the point, as the menu tests them.
int chosenBy(const std::vector<ClickBox>& boxes, double nx, double ny, int none) {
    for (const ClickBox& box : boxes) {
        if (box.contains({nx, ny})) {
            return box.choice;
        }
    }
    return none;
}

// Asks the boxes directly, so edge values are not rounded through pixels. Game takes both of its
// corners, (0.11, 0.57) and (0.85, 0.88), while 0.53 falls in the gap above Options, which ends at
// 0.51. The last two points miss the sides by 0.0001.
TEST(MenuBoxes, IncludeTheirEdgesAndNothingBetweenThem) {
    const MenuCase cases[] = {
        {0.11, 0.57, Game},        {0.85, 0.88, Game},       {0.5, 0.53, MainMenu},
        {0.11, 0.51, Options},     {0.85, 0.21, Options},    {0.5, 0.18, MainMenu},
        {0.5, -0.15, BestResults}, {0.5, 0.15, BestResults}, {0.5, -0.17, MainMenu},
        {0.5, -0.2, Credits},      {0.5, -0.5, Credits},     {0.5, -0.52, MainMenu},
        {0.5, -0.54, Quit},        {0.5, -0.87, Quit},       {0.5, -0.9, MainMenu},
        {0.1099, 0.7, MainMenu},   {0.8501, -0.7, MainMenu},
    };
    for (const MenuCase& c : cases) {
        EXPECT_EQ(chosenBy(MenuPrincipal::boxes(), c.nx, c.ny, MainMenu), c.expected)
            << c.nx << ", " << c.ny;
    }
    EXPECT_EQ(chosenBy({Creditos::backBox()}, 0.45, -0.9, Credits), MainMenu);
    EXPECT_EQ(chosenBy({Creditos::backBox()}, 0.94, -0.75, MainMenu), MainMenu);
    EXPECT_EQ(chosenBy({Creditos::backBox()}, 0.44, -0.8, Credits), Credits);
}

// One menu serves all the cases, so each press has to be released before the next can choose.
TEST_F(ScreenClicks, EachMenuButtonLeadsToItsScreen) {
    const MenuCase cases[] = {{0.5, 0.7, Game},      {0.5, 0.3, Options}, {0.5, 0.0, BestResults},
                              {0.5, -0.35, Credits}, {0.5, -0.7, Quit},   {0.5, 0.53, MainMenu}};
    MenuPrincipal menu(window());
    for (const MenuCase& c : cases) {
        EXPECT_EQ(pressAt(menu, c.nx, c.ny), c.expected) << c.nx << ", " << c.ny;
        release(menu);
    }
}

TEST_F(ScreenClicks, AButtonStillHeldWhenTheMenuComesBackChoosesNothing) {
    MenuPrincipal menu(window());
    ASSERT_EQ(pressAt(menu, 0.5, 0.3), Options);
    // The options screen is served for a while with the button held; back at the menu:
    EXPECT_EQ(pressAt(menu, 0.5, 0.0), MainMenu);
    EXPECT_EQ(release(menu), MainMenu);
    EXPECT_EQ(pressAt(menu, 0.5, 0.0), BestResults);
}

// The first press misses the box by 0.01 on its left. It is released before the next one, so the
// press that acts is a new one inside the box.
TEST_F(ScreenClicks, CreditsBackButtonActsOnlyAfterARelease) {
    Creditos credits(window());
    EXPECT_EQ(pressAt(credits, 0.44, -0.8), Credits);
    release(credits);
    EXPECT_EQ(pressAt(credits, 0.7, -0.8), MainMenu);
    // Held across the next visit: nothing until it is released and pressed again.
    EXPECT_EQ(pressAt(credits, 0.7, -0.8), Credits);
    EXPECT_EQ(release(credits), Credits);
    EXPECT_EQ(pressAt(credits, 0.7, -0.8), MainMenu);
}

// Pixel x is 0.75 * 2048 = 1536. Divided by the old width of 1024 it would normalise to 2, outside
// the picture, so choosing Game proves that the new size is used.
TEST_F(ScreenClicks, MenuBoxesScaleWithTheFramebuffer) {
    MenuPrincipal menu(window());
    input.setFramebufferSize(2048, 1536);
    // The cursor is in framebuffer pixels: the same pixel is now a different point.
    input.moveCursor((0.5 + 1.0) / 2.0 * 2048.0, (1.0 - 0.7) / 2.0 * 1536.0);
    input.pressButton(GLFW_MOUSE_BUTTON_LEFT);
    EXPECT_EQ(menu.update(), Game);
}

} // namespace
