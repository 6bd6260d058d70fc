// The application: everything that lives for the whole run (text, cameras, screens,
// games, music) and the screen loop that serves exactly one screen per pass.
//
// Design note: the loop only chooses what to serve and follows what the screens and games
// answer; its own state is the current screen, ESC arming and the best-times table it lends
// the results screen. Each game keeps its clock and says how its run ended; the results
// screen shows that and stores the time; the options screen asks its own resolution
// question. Still screens (menus, options, best results, credits) draw a new picture only
// when an input event came or the screen changed, and every pass is paced to a 60 Hz frame,
// so a menu left open costs next to nothing while the music and the clocks still step every
// pass. A game whose window the player looks away from is paused (LookAway), and every pass
// first lets the display follow fullscreen switches (Display).
//
// Every game is recorded on the tape pass by pass (see platform/RunTape.h); a run whose time
// the table stores keeps its replay on the shelf, and a click on a best time plays it back
// through the same serving code, fed from the tape. Music and pacing stay outside the tape's
// passes: they follow the real clock while a replay plays.
#pragma once

#include "app/LookAway.h"
#include "app/Music.h"
#include "app/ReplayShelf.h"
#include "game2d/Juego2D.h"
#include "game3d/Juego3D.h"
#include "platform/Clock.h"
#include "platform/FramePacer.h"
#include "platform/Opciones.h"
#include "platform/RunTape.h"
#include "render/Camera.h"
#include "render/RenderAssets.h"
#include "render/TextRenderer.h"
#include "render/TexturePrefetch.h"
#include "screens/BestTimes.h"
#include "screens/PantallaResultados.h"
#include "screens/ScreenId.h"

#include <memory>
#include <optional>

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
    // Start-up after the window and GL context exist: text, cameras, screens, games,
    // music, in the game's fixed order. Shows the training notice while the steering
    // network learns. The start-up pictures come from `prefetch` (made here when null, else
    // holding firstFramePictures()), which the application drops once it has taken them.
    Application(GLFWwindow* window, platform::Opciones& settings,
                std::unique_ptr<render::TexturePrefetch> prefetch = nullptr);
    // Gives the window back the render assets it had before.
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Runs passes until the window is told to close.
    void run();
    // One pass: 3D clock step, music step, serve the current screen, pace the frame.
    void runPass();

    screens::ScreenId currentScreen() const { return current_; }
    bool inputArmed() const { return inputArmed_; }
    bool confirmingResolution() const;
    const MusicState& music() const { return music_; }
    game2d::Juego2D& game2D() { return *game2D_; }
    game3d::Juego3D& game3D() { return *game3D_; }
    // Frames presented since start-up (the start-up notice included).
    long framesPresented() const { return framesPresented_; }
    // The tape every game is recorded on and every replay played from.
    const platform::RunTape& tape() const { return tape_; }
    bool replaying() const { return tape_.playing(); }

  private:
    void showStartupNotice();
    void showFirstMenuFrame();
    void stepTimer3D();
    // A menu-type screen: drawn and presented only when something changed.
    void serveStillScreen();
    void serveMainMenu();
    void startGame();
    void serveGame();
    // A living player's frame, or the results once the player is dead.
    void serveGame2D();
    void serveGame3D();
    // Retry starts the same mode again, menu returns to the main menu; either way the
    // results stored a time, so the best-results list reads the file again.
    void followResults(screens::PantallaResultados::Choice choice);
    void serveOptions();
    void serveBestResults();
    void serveCredits();
    // The current mode's player state for the music, none when the mode has no player.
    std::optional<bool> currentPlayerAlive() const;
    // What this pass shows: the current screen, or a game's results while its player is
    // dead. A change (a screen, a game start or retry, the results) marks the input record,
    // so what is shown now reads only presses made from here on, and begins the results.
    int shownNow() const;
    void noticeWhatIsShown();
    // ESC in a game: acts only when armed, so a key still held from the menu does not
    // bounce straight back.
    bool escapePressedWhileArmed();
    void presentFrame();
    // The recorded or replayed game's share of a pass (see the design note).
    void beginTapedPass();
    void endTapedPass();
    void startRecording();
    // The finished run's replay joins the shelf when the table took its time.
    void keepRecordedRun();
    // Plays the replay of best-times entry `entry`; a refused one leaves the screen as it is.
    void startReplay(int entry);
    // Back to the best results, with the mode and network the player had.
    void endReplay();
    bool replayStopPressed();
    void drawReplayMark();
    // Waits for the pass's 60 Hz deadline.
    void paceFrame();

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
    screens::BestTimes bestTimes_;
    std::unique_ptr<screens::PantallaResultados> results_;
    std::unique_ptr<game2d::Juego2D> game2D_;
    std::unique_ptr<game3d::Juego3D> game3D_;

    screens::ScreenId current_ = screens::MainMenu;
    // What the last pass showed (see shownNow), -1 for nothing yet.
    int shown_ = -1;
    // The still picture last presented (screen and question), -1 for none yet.
    int shownPicture_ = -1;
    bool inputArmed_ = false;
    MusicState music_;
    long framesPresented_ = 0;
    LookAway lookAway_{window_};

    platform::RunTape tape_;
    ReplayShelf shelf_;
    // This recorded pass began with the player dead: the run ends with it.
    bool lastTapedPass_ = false;
    bool recordedRunDone_ = false;
    std::vector<double> recordedNetwork_;
    std::uint32_t recordedSeed_ = 0;
    int modeBeforeReplay_ = 1;
    std::unique_ptr<nn::Network> networkBeforeReplay_;
    platform::FramePacer pacer_;
};

} // namespace app
