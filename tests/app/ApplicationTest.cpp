// The screen loop: transitions, ESC arming, the resolution confirmation, closing.
#include "app/Application.h"
#include "game3d/Personaje3D.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/MediaCommands.h"
#include "platform/Opciones.h"
#include "support/GlTest.h"
#include "support/TempRunDir.h"

#include <GLFW/glfw3.h>

namespace {

using namespace screens;

// One application on the shared test window, in a private run folder, with scripted input
// and recorded media commands.
class Loop : public test::GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        input.resize(1024, 768);
        settings = std::make_unique<platform::Opciones>();
        application = std::make_unique<app::Application>(window(), *settings);
    }
    void TearDown() override {
        application.reset();
        glfwSetWindowShouldClose(window(), GLFW_FALSE);
    }
    void pointAt(double nx, double ny) {
        input.moveCursor((nx + 1.0) / 2.0 * 1024.0, (1.0 - ny) / 2.0 * 768.0);
    }
    // Presses at a point for one pass, then releases for one pass.
    void clickAt(double nx, double ny) {
        pointAt(nx, ny);
        input.pressButton(GLFW_MOUSE_BUTTON_LEFT);
        application->runPass();
        input.releaseButton(GLFW_MOUSE_BUTTON_LEFT);
        application->runPass();
    }

    test::TempRunDir dir;
    platform::ScriptedInput input;
    platform::MediaCommandRecorder commands;
    std::unique_ptr<platform::Opciones> settings;
    std::unique_ptr<app::Application> application;
};

TEST_F(Loop, StartsAtTheMenuAndTheExitButtonClosesOnTheNextPass) {
    EXPECT_EQ(application->currentScreen(), MainMenu);
    pointAt(0.5, -0.7);
    input.pressButton(GLFW_MOUSE_BUTTON_LEFT);
    application->runPass();
    EXPECT_EQ(application->currentScreen(), Quit);
    EXPECT_FALSE(glfwWindowShouldClose(window()));
    application->runPass();
    EXPECT_TRUE(glfwWindowShouldClose(window()));
}

TEST_F(Loop, CreditsAndBack) {
    clickAt(0.5, -0.35);
    EXPECT_EQ(application->currentScreen(), Credits);
    clickAt(0.7, -0.82);
    EXPECT_EQ(application->currentScreen(), MainMenu);
}

TEST_F(Loop, EscapeHeldWhenTheGameStartsActsOnlyOnTheSecondPass) {
    input.pressKey(GLFW_KEY_ESCAPE);
    clickAt(0.5, 0.7);
    // The click's own pass started the game; its release pass was the first game pass
    // and only armed ESC.
    EXPECT_EQ(application->currentScreen(), Game);
    EXPECT_TRUE(application->inputArmed());
    application->runPass();
    EXPECT_EQ(application->currentScreen(), MainMenu);
}

TEST_F(Loop, EscapeArmsInOnePassAndReturnsInTheNext) {
    pointAt(0.5, 0.7);
    input.pressButton(GLFW_MOUSE_BUTTON_LEFT);
    application->runPass();
    input.releaseButton(GLFW_MOUSE_BUTTON_LEFT);
    ASSERT_EQ(application->currentScreen(), Game);
    EXPECT_FALSE(application->inputArmed());
    input.pressKey(GLFW_KEY_ESCAPE);
    application->runPass();
    EXPECT_EQ(application->currentScreen(), Game);
    EXPECT_TRUE(application->inputArmed());
    application->runPass();
    EXPECT_EQ(application->currentScreen(), MainMenu);
    EXPECT_FALSE(application->inputArmed());
}

struct ConfirmationCase {
    const char* name;
    bool pressS;
    bool pressN;
    ScreenId expected;
    bool stillAsking;
};

class Confirmation : public Loop, public ::testing::WithParamInterface<ConfirmationCase> {};

TEST_P(Confirmation, SClosesNReturnsToOptionsAndNWinsOverS) {
    const ConfirmationCase& c = GetParam();
    clickAt(0.5, 0.3); // OPCIONES
    ASSERT_EQ(application->currentScreen(), Options);
    clickAt(0.62, 0.42); // resolution right arrow
    EXPECT_EQ(settings->resolutionIndex, 2);
    clickAt(0.28, -0.8); // GUARDAR
    EXPECT_EQ(application->currentScreen(), Options);
    EXPECT_TRUE(application->confirmingResolution());
    EXPECT_EQ(dir.read("opciones.txt"), "1366 768 2\n0\n87 83 68 65\n1\n1\n30\n0\n");

    if (c.pressS) {
        input.pressKey(GLFW_KEY_S);
    }
    if (c.pressN) {
        input.pressKey(GLFW_KEY_N);
    }
    application->runPass();
    EXPECT_EQ(application->currentScreen(), c.expected);
    EXPECT_EQ(application->confirmingResolution(), c.stillAsking);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, Confirmation,
    ::testing::Values(ConfirmationCase{"S", true, false, QuitForResolution, true},
                      ConfirmationCase{"N", false, true, Options, false},
                      ConfirmationCase{"both", true, true, Options, false},
                      ConfirmationCase{"none", false, false, Options, true}),
    [](const ::testing::TestParamInfo<ConfirmationCase>& info) { return info.param.name; });

TEST_F(Loop, BackAfterAnsweringNoRestoresTheStartResolutionWithoutAsking) {
    clickAt(0.5, 0.3);
    clickAt(0.62, 0.42);
    clickAt(0.28, -0.8);
    ASSERT_TRUE(application->confirmingResolution());
    input.pressKey(GLFW_KEY_N);
    application->runPass();
    input.releaseKey(GLFW_KEY_N);
    // The options screen last saw the button pressed (on GUARDAR): its latch lets the
    // first click after the question go, as a click held across screens would.
    clickAt(-0.27, -0.8);
    EXPECT_EQ(application->currentScreen(), Options);
    clickAt(-0.27, -0.8); // ATRAS
    EXPECT_EQ(application->currentScreen(), MainMenu);
    EXPECT_FALSE(application->confirmingResolution());
    EXPECT_EQ(settings->resolutionIndex, 1);
    EXPECT_EQ(dir.read("opciones.txt"), "1366 768 2\n0\n87 83 68 65\n1\n1\n30\n0\n");
}

TEST_F(Loop, StillScreensPresentANewPictureOnlyWhenSomethingChanged) {
    application->runPass(); // the menu's first picture
    const long shown = application->framesPresented();
    for (int pass = 0; pass < 3; ++pass) {
        application->runPass();
    }
    EXPECT_EQ(application->framesPresented(), shown) << "an untouched menu drew again";
    pointAt(0.9, 0.95);
    application->runPass();
    EXPECT_EQ(application->framesPresented(), shown + 1) << "a moved cursor drew nothing";
    clickAt(0.5, -0.35); // CREDITOS: the press draws the menu, the release the credits
    EXPECT_EQ(application->currentScreen(), Credits);
    const long credits = application->framesPresented();
    application->runPass();
    EXPECT_EQ(application->framesPresented(), credits);
}

TEST_F(Loop, AKeyHeldFromAnEarlierAnswerDoesNotAnswerTheNextQuestion) {
    clickAt(0.5, 0.3);   // OPCIONES
    clickAt(0.62, 0.42); // resolution right arrow
    clickAt(0.28, -0.8); // GUARDAR
    ASSERT_TRUE(application->confirmingResolution());
    input.pressKey(GLFW_KEY_N); // answered, and still held from here on
    application->runPass();
    ASSERT_FALSE(application->confirmingResolution());
    clickAt(-0.27, -0.8);
    clickAt(0.62, 0.42); // another step up
    clickAt(0.28, -0.8); // GUARDAR again: a new question
    ASSERT_TRUE(application->confirmingResolution());
    for (int pass = 0; pass < 3; ++pass) {
        application->runPass();
    }
    EXPECT_TRUE(application->confirmingResolution()) << "the held N answered the new question";
    EXPECT_EQ(application->currentScreen(), Options);
    input.releaseKey(GLFW_KEY_N);
    input.pressKey(GLFW_KEY_N);
    application->runPass();
    EXPECT_FALSE(application->confirmingResolution());
}

// The 2D game on a manual clock: its time runs from the start to the last frame its player
// lived through; time on the results does not count.
class Loop2D : public Loop {
  protected:
    platform::ManualClock clock{20000};
};

TEST_F(Loop2D, TheResultsButtonsStoreThe2DGamesTimeUpToItsLastFrame) {
    clickAt(0.5, 0.7); // JUGAR: a 2D game, its first frame in the release pass
    ASSERT_EQ(application->currentScreen(), Game);
    clock.advance(2000);
    application->runPass();
    clock.advance(1500);
    application->runPass();
    testing::internal::CaptureStdout();
    application->game2D().world().getPlayer()->die();
    testing::internal::GetCapturedStdout();
    clock.advance(4000); // the results show: this no longer counts
    application->runPass();
    application->runPass();
    clickAt(-0.25, -0.8); // REINTENTAR
    EXPECT_EQ(application->currentScreen(), Game);
    EXPECT_EQ(dir.read("puntuaciones.txt").substr(0, 9), "3.500000\n");
    EXPECT_TRUE(application->game2D().playerAlive()) << "retry started no new game";
    EXPECT_FLOAT_EQ(application->game2D().runEnd().seconds, 0.0f);
}

// The same loop with the 3D mode saved and a manual clock.
class Loop3D : public Loop {
  protected:
    void SetUp() override {
        dir.write("opciones.txt", "1024 768 1\n0\n87 83 68 65\n2\n2\n30\n");
        Loop::SetUp();
    }
    platform::ManualClock clock{50000};
};

TEST_F(Loop3D, TheResultsButtonsStoreThe3DGamesUnpausedTime) {
    clickAt(0.5, 0.7); // JUGAR: a 3D game
    ASSERT_EQ(application->currentScreen(), Game);
    EXPECT_TRUE(input.cursorCaptured());
    clock.advance(4000);
    application->runPass();
    application->game3D().world().paused = true; // as the free camera does
    clock.advance(10000);
    application->runPass();
    application->game3D().world().paused = false;
    clock.advance(1250);
    application->runPass();
    application->game3D().player().position.x = 10.5f; // off the arena
    application->runPass();
    ASSERT_FALSE(application->game3D().playerAlive());
    application->runPass(); // the first results pass stops the clock
    clock.advance(3000);    // so time spent on the results does not count
    application->runPass();
    EXPECT_FALSE(input.cursorCaptured()) << "the results keep the cursor captured";
    clickAt(0.25, -0.8); // MENU
    EXPECT_EQ(application->currentScreen(), MainMenu);
    EXPECT_EQ(dir.read("puntuaciones.txt").substr(0, 9), "5.250000\n");

    clickAt(0.5, 0.7); // a new game: its clock starts from zero
    EXPECT_EQ(application->game3D().clock().elapsedMs(), 0);
    EXPECT_TRUE(application->game3D().playerAlive());
}

TEST_F(Loop3D, ACTappedOnTheResultsDoesNotPauseTheRetriedGame) {
    clickAt(0.5, 0.7); // JUGAR: a 3D game
    application->game3D().player().position.x = 10.5f;
    testing::internal::CaptureStdout();
    application->runPass();
    application->runPass(); // the results
    input.tapKey(GLFW_KEY_C);
    application->runPass();
    clickAt(-0.25, -0.8); // REINTENTAR
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(application->game3D().playerAlive());
    application->runPass();
    EXPECT_FALSE(application->game3D().world().paused) << "the stale C paused the new game";
    EXPECT_EQ(application->game3D().player().cameraMode, 0);
    input.tapKey(GLFW_KEY_C);
    application->runPass();
    EXPECT_TRUE(application->game3D().world().paused) << "a C in the game did not toggle";
}

TEST_F(Loop, BestResultsAndBack) {
    clickAt(0.5, 0.0);
    EXPECT_EQ(application->currentScreen(), BestResults);
    clickAt(0.7, -0.8);
    EXPECT_EQ(application->currentScreen(), MainMenu);
}

} // namespace
