// The application: everything that lives for the whole run (text, cameras, screens,
// worlds, music) and the screen loop that serves exactly one screen per pass.
//
// Design note: the loop state (current screen, ESC arming, game clocks, the best-times
// table) is plain members here, because every screen of the loop reads or writes some
// of it; the screens and worlds themselves know nothing of the loop.
#pragma once

#include "app/BestTimes.h"
#include "app/Music.h"
#include "game2d/GeneradorDagas.h"
#include "game2d/Mundo2D.h"
#include "platform/Clock.h"
#include "platform/Opciones.h"
#include "render/Camera.h"
#include "render/Fondo.h"
#include "render/RenderAssets.h"
#include "render/TextRenderer.h"
#include "screens/ScreenId.h"

#include <memory>

struct GLFWwindow;

namespace screens {
class MenuPrincipal;
class Creditos;
class PantallaOpciones;
class MejoresPuntuaciones;
} // namespace screens

namespace app {

class Application {
  public:
    // Start-up after the window and GL context exist: text, cameras, screens, worlds,
    // music, in the game's fixed order. Shows the start-up notice once.
    Application(GLFWwindow* window, platform::Opciones& settings);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Runs passes until the window is told to close.
    void run();
    // One pass: 3D clock step, music step, clear, serve the current screen.
    void runPass();

    screens::ScreenId currentScreen() const { return current_; }
    bool inputArmed() const { return inputArmed_; }
    bool confirmingResolution() const { return confirmResolution_; }
    const MusicState& music() const { return music_; }

  private:
    void showStartupNotice();
    void stepTimer3D();
    void serveMainMenu();
    void startGame();
    // A new 2D world: player, floor and dagger spawner (the retry button's steps).
    void restartGame2D();
    void serveGame();
    void serveGame2D();
    void drawHeadsUp2D();
    // The 2D results: the last scene under the game-over overlay, the time, the record
    // place, and the retry and menu buttons.
    void serveResults2D();
    void serveGame3D();
    void serveOptions();
    void serveResolutionConfirmation();
    void serveBestResults();
    // The current mode's player state for the music, none when the mode has no player.
    std::optional<bool> currentPlayerAlive() const;
    // Stores a finished game's time and makes every reader of the table read it again.
    void storeTime(float time);
    void serveCredits();
    // ESC in a game: acts only when armed, so a key still held from the menu does not
    // bounce straight back.
    bool escapePressedWhileArmed();
    void presentFrame();
    // Sleeps the rest of a 16.666666 ms frame.
    void paceFrame(platform::Ticks frameStartTicks);

    GLFWwindow* window_;
    platform::Opciones& settings_;
    render::RenderAssets assets_;
    render::RenderAssets* previousAssets_;
    render::TextRenderer text_;
    render::Camera camera2D_;
    render::Camera camera3D_;
    std::unique_ptr<screens::MenuPrincipal> menu_;
    std::unique_ptr<screens::Creditos> credits_;
    std::unique_ptr<screens::PantallaOpciones> options_;
    std::unique_ptr<screens::MejoresPuntuaciones> bestResults_;
    game2d::Mundo2D world2D_;
    std::unique_ptr<game2d::GeneradorDagas> spawner2D_;
    std::unique_ptr<render::Fondo> gameOverOverlay_;

    screens::ScreenId current_ = screens::MainMenu;
    bool inputArmed_ = false;
    platform::Ticks gameStartTicks_ = 0;
    platform::Ticks lastFrameTicks_ = 0;
    platform::Ticks timer3DStart_ = 0;
    int timer3DAccumMs_ = 0;
    bool timer3DRunning_ = false;
    BestTimes bestTimes_;
    bool confirmResolution_ = false;
    int resolutionAtStart_ = 1;
    MusicState music_;
};

} // namespace app
