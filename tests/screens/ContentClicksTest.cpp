// Clicks on a framebuffer of another shape than the pictures (fullscreen on a wider or
// taller monitor): measured over the picture as drawn, so a click lands on what is under the
// pointer and a click on a bar lands on nothing.
#include "platform/ContentArea.h"
#include "platform/Input.h"
#include "screens/ClickRule.h"
#include "screens/MenuPrincipal.h"
#include "support/GlTest.h"

#include <GLFW/glfw3.h>

namespace {

using namespace screens;

// A 1024 x 768 picture shown in a framebuffer of another size.
class ContentClicks : public test::GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        platform::setContentShape({1024, 768});
    }
    void TearDown() override { platform::setContentShape({0, 0}); }
    platform::ScriptedInput input;
};

using platform::PixelSize;

struct PointCase {
    const char* name;
    PixelSize window;
    double x, y; // window pixels
    double nx, ny;
};

TEST_F(ContentClicks, ThePointerIsNormalisedOverThePictureNotTheWindow) {
    const PointCase cases[] = {
        // 2600 x 1500: the picture is 2000 wide from x = 300.
        {"centreOfWide", {2600, 1500}, 1300, 750, 0.0, 0.0},
        {"pictureCornerOfWide", {2600, 1500}, 300, 0, -1.0, 1.0},
        {"leftBar", {2600, 1500}, 150, 750, -1.15, 0.0},
        {"rightBar", {2600, 1500}, 2450, 750, 1.15, 0.0},
        // 1024 x 1200: the picture is 768 high from y = 216.
        {"topBar", {1024, 1200}, 512, 108, 0.0, 1.28125},
        {"bottomBar", {1024, 1200}, 512, 1092, 0.0, -1.28125},
        {"bottomOfTall", {1024, 1200}, 512, 984, 0.0, -1.0},
        {"sameShape", {1024, 768}, 256, 192, -0.5, 0.5},
    };
    for (const PointCase& c : cases) {
        input.resize(c.window.width, c.window.height);
        input.moveCursor(c.x, c.y);
        const NormalisedPoint point = normalisedPointer(window());
        EXPECT_NEAR(point.nx, c.nx, 1e-9) << c.name;
        EXPECT_NEAR(point.ny, c.ny, 1e-9) << c.name;
    }
}

struct MenuClickCase {
    const char* name;
    PixelSize window;
    double x, y;
    int expected;
};

TEST_F(ContentClicks, AMenuButtonActsWhereItIsDrawnAndABarActsOnNothing) {
    const MenuClickCase cases[] = {
        // SALIR is drawn around (0.5, -0.7) of the picture.
        {"salirOnWide", {2600, 1500}, 300 + 0.75 * 2000, 0.85 * 1500, Quit},
        // SALIR's right end if the whole window were the picture; as drawn, the right bar.
        {"salirEndByWindowOnWide", {2600, 1500}, 0.92 * 2600, 0.85 * 1500, MainMenu},
        {"leftBarBesideJugar", {2600, 1500}, 100, 0.15 * 1500, MainMenu},
        {"salirOnTall", {1024, 1200}, 0.75 * 1024, 216 + 0.85 * 768, Quit},
        // Below the picture, under SALIR: the bottom bar, never mirrored back into a button.
        {"bottomBarUnderSalir", {1024, 1200}, 0.75 * 1024, 1190, MainMenu},
        // JUGAR's top if the whole window were the picture; as drawn, the top bar.
        {"topBarOverJugar", {1024, 1200}, 0.5 * 1024, 100, MainMenu},
    };
    for (const MenuClickCase& c : cases) {
        MenuPrincipal menu(window());
        input.resize(c.window.width, c.window.height);
        input.moveCursor(c.x, c.y);
        input.pressButton(GLFW_MOUSE_BUTTON_LEFT);
        EXPECT_EQ(menu.update(), c.expected) << c.name;
        input.releaseButton(GLFW_MOUSE_BUTTON_LEFT);
    }
}

} // namespace
