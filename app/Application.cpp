// Start-up order, the screen loop and its transitions.
#include "app/Application.h"

#include "app/Display.h"
#include "app/StartupPictures.h"
#include "audio/SoundEffects.h"
#include "game3d/Personaje3D.h"
#include "nn/NetworkValues.h"
#include "platform/ContentArea.h"
#include "platform/Input.h"
#include "platform/InputEvents.h"
#include "platform/Random.h"
#include "platform/Window.h"
#include "render/AssetPaths.h"
#include "render/BitmapText.h"
#include "render/GlState.h"
#include "render/Overlay.h"
#include "screens/Creditos.h"
#include "screens/MejoresPuntuaciones.h"
#include "screens/MenuPrincipal.h"
#include "screens/PantallaOpciones.h"
#include "screens/PantallaResultados.h"

#include <GLFW/glfw3.h>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <iostream>
#include <sstream>

namespace app {

using namespace screens;

namespace {

// What a pass shows when a game's player is dead: past every screen id.
constexpr int resultsShown = 1000;

void setUpCamera(render::Camera& camera, GLFWwindow* window, const glm::vec3& eye) {
    platform::ContentRect content = platform::contentRect(window);
    float aspect = content.height > 0
                       ? static_cast<float>(content.width) / static_cast<float>(content.height)
                       : 4.0f / 3.0f;
    camera.fov = 60.0f;
    camera.view = glm::lookAt(eye, glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    camera.setPerspective(60.0f, aspect);
}

} // namespace

Application::Application(GLFWwindow* window, platform::Opciones& settings,
                         std::unique_ptr<render::TexturePrefetch> prefetch)
    : window_(window), settings_(settings),
      previousAssets_(render::RenderAssets::attached(window)) {
    if (!prefetch) {
        prefetch = std::make_unique<render::TexturePrefetch>(firstFramePictures());
    }
    render::RenderAssets::attach(window_, &assets_);
    assets_.textures.prefetchFrom(prefetch.get());
    platform::trackInputEvents(window_);
    text_.init(render::assetPath("Holstein.DDS").c_str());
    setUpCamera(camera2D_, window_, glm::vec3(0.0f, 0.0f, 3.0f));
    options_ = std::make_unique<PantallaOpciones>(settings_, window_, &camera2D_, text_);
    game2D_ = std::make_unique<game2d::Juego2D>(window_, &camera2D_);

    menu_ = std::make_unique<MenuPrincipal>(window_);
    setUpCamera(camera3D_, window_, glm::vec3(4.0f, 3.0f, 8.0f));
    game3D_ = std::make_unique<game3d::Juego3D>(window_, &camera3D_, text_);

    // The notice and the menu show as soon as the menu can be drawn; what the menu does not
    // draw is made behind it, before the first pass. The network's table waits for its old
    // place among the start-up lines, after the other screens' and the music's.
    showStartupNotice();
    std::ostringstream networkTable;
    game3D_->trainNetwork(networkTable);
    current_ = MainMenu;
    showFirstMenuFrame();
    prefetch->add(behindMenuPictures());

    bestResults_ = std::make_unique<MejoresPuntuaciones>(window_, &camera2D_, text_);
    credits_ = std::make_unique<Creditos>(window_);
    results_ = std::make_unique<PantallaResultados>(window_, &camera2D_, text_, bestTimes_);
    startMusic(music_, settings_);
    // With the music off nothing else opens the sound device, and the first cry of a game
    // would pay for it in the middle of a frame.
    audio::prepareEffects();
    bestTimes_.forget();
    inputArmed_ = false;

    waitForMusicStart(settings_);
    std::cout << networkTable.str() << std::flush;
    game3D_->prepareWorld();
    assets_.textures.prefetchFrom(nullptr);
}

Application::~Application() {
    render::RenderAssets::attach(window_, previousAssets_);
}

void Application::showStartupNotice() {
    render::clearFrame();
    render::beginOverlay();
    text_.printOverlay("ENTRENANDO RED NEURONAL.......", 100, 200, 20);
    render::endOverlay();
    presentFrame();
}

void Application::showFirstMenuFrame() {
    // The first pass finds this picture on screen, as after any still frame, and the
    // presses made from here on.
    noticeWhatIsShown();
    render::clearFrame();
    menu_->draw();
    presentFrame();
    shownPicture_ = MainMenu * 2;
}

void Application::run() {
    while (!platform::windowShouldClose(window_)) {
        runPass();
    }
}

void Application::runPass() {
    // The display follows the watcher's own window and fullscreen key, and the music the real
    // clock, also while a replay plays: both step before the game's share of the pass, and
    // nothing they do touches the game.
    followDisplay(window_, settings_);
    updateMusic(music_, settings_, currentPlayerAlive());
    beginTapedPass();
    stepTimer3D();
    noticeWhatIsShown();
    switch (current_) {
    case MainMenu:
    case Options:
    case BestResults:
    case Credits:
        serveStillScreen();
        break;
    case Game:
        if (settings_.gameMode == 1) {
            render::clearFlatFrame();
        } else {
            render::clearFrame();
        }
        serveGame();
        break;
    default:
        platform::requestWindowClose(window_);
        endTapedPass();
        return;
    }
    endTapedPass();
    paceFrame();
}

void Application::beginTapedPass() {
    if (tape_.recording()) {
        tape_.beginPass();
        // The 3D clock still steps in the pass that finds the player dead: the run's time
        // ends there, so the recording does too.
        lastTapedPass_ = currentPlayerAlive() == std::optional<bool>(false);
    } else if (tape_.playing() && !tape_.beginPass()) {
        std::cout << "La repeticion termina antes de tiempo" << std::endl;
        endReplay();
    }
}

void Application::endTapedPass() {
    if (tape_.recording()) {
        tape_.endPass();
        if (current_ != Game) {
            tape_.stop(); // left with ESC: not a finished game
        } else if (lastTapedPass_) {
            tape_.stop();
            recordedRunDone_ = true;
        }
    } else if (tape_.playing()) {
        tape_.endPass();
        if (tape_.diverged()) {
            std::cout << "La repeticion se ha desviado de la partida grabada: se detiene"
                      << std::endl;
            endReplay();
        } else if (replayStopPressed()) {
            endReplay();
        }
    }
}

void Application::startRecording() {
    recordedRunDone_ = false;
    recordedNetwork_.clear();
    if (settings_.gameMode != 1 && game3D_->world().network) {
        recordedNetwork_ = nn::networkValues(*game3D_->world().network);
    }
    recordedSeed_ = platform::systemSeed(); // outside any pass: the device's
    tape_.record(recordedSeed_);
    tape_.beginPass();
    lastTapedPass_ = false;
}

void Application::keepRecordedRun() {
    if (!recordedRunDone_) {
        return;
    }
    recordedRunDone_ = false;
    platform::Replay replay;
    replay.mode = settings_.gameMode == 1 ? 1 : 2;
    const float seconds = replay.mode == 1 ? game2D_->runEnd().seconds : game3D_->runEnd().seconds;
    char timeText[64];
    std::snprintf(timeText, sizeof(timeText), "%f", static_cast<double>(seconds));
    replay.timeText = timeText;
    replay.runSeed = recordedSeed_;
    replay.network = recordedNetwork_;
    replay.passes = tape_.passBytes();
    shelf_.keep(platform::encodeReplay(replay, SKARNVALE_VERSION), replay.timeText);
}

void Application::startReplay(int entry) {
    std::optional<platform::Replay> replay = shelf_.load(entry, SKARNVALE_VERSION);
    if (!replay) {
        return;
    }
    std::unique_ptr<nn::Network> network;
    if (replay->mode == 2 && !replay->network.empty()) {
        network = nn::networkFromValues(replay->network);
        if (!network) {
            std::cout << "Repeticion rechazada: su red neuronal no es valida" << std::endl;
            return;
        }
    }
    modeBeforeReplay_ = settings_.gameMode;
    settings_.gameMode = replay->mode;
    if (replay->mode == 2) {
        networkBeforeReplay_ = std::move(game3D_->world().network);
        game3D_->world().network = std::move(network);
    }
    recordedRunDone_ = false;
    tape_.play(std::move(replay->passes), replay->runSeed);
    if (!tape_.beginPass()) {
        std::cout << "Repeticion rechazada: no tiene partida" << std::endl;
        endReplay();
        return;
    }
    // The click that chose the time must not stop the replay it starts.
    platform::markPresses();
    current_ = Game;
    startGame();
}

void Application::endReplay() {
    tape_.stop();
    if (settings_.gameMode == 2) {
        game3D_->world().network = std::move(networkBeforeReplay_);
    }
    settings_.gameMode = modeBeforeReplay_;
    platform::setCursorCaptured(window_, false);
    current_ = BestResults;
}

bool Application::replayStopPressed() {
    // Read live, past the tape's pass: the watcher's own ESC or click.
    const bool escape = platform::isKeyPressedSinceMark(window_, GLFW_KEY_ESCAPE);
    const bool click = platform::isMouseButtonPressedSinceMark(window_, GLFW_MOUSE_BUTTON_LEFT);
    return escape || click;
}

void Application::drawReplayMark() {
    if (!tape_.playing()) {
        return;
    }
    if (settings_.gameMode == 1) {
        render::drawBitmapText("REPETICION", -0.95f, 0.9f, 0, 0);
    } else {
        text_.printOverlay("REPETICION", 610, 550, 17);
    }
}

void Application::stepTimer3D() {
    if (current_ == Game && settings_.gameMode == 2) {
        game3D_->stepClock();
    }
}

int Application::shownNow() const {
    if (current_ == Game && currentPlayerAlive() == std::optional<bool>(false)) {
        return resultsShown;
    }
    return current_;
}

void Application::noticeWhatIsShown() {
    const int now = shownNow();
    if (now == shown_) {
        return;
    }
    shown_ = now;
    // Presses made before now belong to what was shown before.
    platform::markPresses();
    if (now == resultsShown) {
        results_->begin();
    }
}

void Application::serveStillScreen() {
    const int picture = current_ * 2 + (confirmingResolution() ? 1 : 0);
    const bool inputCame = platform::takeInputEvents();
    if (!inputCame && picture == shownPicture_) {
        platform::pollEvents(); // the picture on screen is still right
        return;
    }
    shownPicture_ = picture;
    render::clearFrame();
    switch (current_) {
    case MainMenu:
        serveMainMenu();
        break;
    case Options:
        serveOptions();
        break;
    case BestResults:
        serveBestResults();
        break;
    default:
        serveCredits();
        break;
    }
}

void Application::serveMainMenu() {
    ScreenId next = menu_->update();
    presentFrame();
    current_ = next;
    if (current_ == Game) {
        startGame();
    }
}

void Application::startGame() {
    inputArmed_ = false;
    if (!tape_.playing()) {
        startRecording();
    }
    if (settings_.gameMode == 1) {
        render::useFlatState();
        game2D_->start();
    } else {
        render::useDepthState();
        game3D_->start();
    }
}

void Application::serveGame() {
    // Whatever was shown before the game, the next still screen is a new picture.
    shownPicture_ = -1;
    if (tape_.playing() && currentPlayerAlive() == std::optional<bool>(false)) {
        // The recorded run's last pass: its time is counted, and the replay ends there.
        if (settings_.gameMode != 1) {
            game3D_->stopClock();
        }
        endReplay();
        return;
    }
    if (settings_.gameMode == 1) {
        serveGame2D();
    } else {
        serveGame3D();
    }
}

void Application::serveGame2D() {
    render::useFlatState();
    if (!game2D_->playerAlive()) {
        game2D_->drawLastScene();
        followResults(results_->update(game2D_->runEnd(), PantallaResultados::Mode::Game2D));
        presentFrame();
        return;
    }
    if (lookAway_.step(true) == LookAway::State::Paused) {
        game2D_->drawStill();
        drawPauseOverlay(text_);
        drawReplayMark();
        presentFrame();
        return;
    }
    game2D_->frame();
    drawReplayMark();
    if (escapePressedWhileArmed()) {
        current_ = MainMenu;
    }
    presentFrame();
}

void Application::serveGame3D() {
    render::useDepthState();
    if (!game3D_->playerAlive()) {
        // The run's time is what the clock counted up to this pass; a retry starts it anew.
        game3D_->stopClock();
        followResults(results_->update(game3D_->runEnd(), PantallaResultados::Mode::Game3D));
        presentFrame();
        return;
    }
    // The free camera holds the world already: looking away from it changes nothing.
    const LookAway::State look = lookAway_.step(game3D_->player().cameraMode == 0);
    if (look == LookAway::State::Paused) {
        game3D_->drawStill();
        drawPauseOverlay(text_);
        drawReplayMark();
        presentFrame();
        return;
    }
    if (look == LookAway::State::Resumed) {
        platform::setCursorCaptured(window_, true);
        game3D_->player().takeCursorReference();
    }
    game3D_->frame();
    drawReplayMark();
    if (escapePressedWhileArmed()) {
        current_ = MainMenu;
        platform::setCursorCaptured(window_, false);
    }
    presentFrame();
}

void Application::followResults(PantallaResultados::Choice choice) {
    if (choice != PantallaResultados::Choice::None) {
        keepRecordedRun(); // the results have just stored the run's time
    }
    switch (choice) {
    case PantallaResultados::Choice::Retry:
        startGame();
        break;
    case PantallaResultados::Choice::Menu:
        current_ = MainMenu;
        break;
    case PantallaResultados::Choice::None:
        return;
    }
    bestResults_->reload();
}

bool Application::escapePressedWhileArmed() {
    // A stale ESC tapped before the game never counts; one held down into the game still
    // does, after the pass that arms it.
    if (platform::isKeyDownOrPressedSinceMark(window_, GLFW_KEY_ESCAPE) && inputArmed_) {
        inputArmed_ = false;
        return true;
    }
    inputArmed_ = true;
    return false;
}

void Application::serveOptions() {
    render::beginOverlay();
    current_ = options_->serve();
    presentFrame();
    render::endOverlay();
}

bool Application::confirmingResolution() const {
    return options_->confirmingResolution();
}

void Application::serveBestResults() {
    render::beginOverlay();
    ScreenId next = bestResults_->update();
    presentFrame();
    render::endOverlay();
    current_ = next;
    if (std::optional<int> entry = bestResults_->takeChosenEntry()) {
        startReplay(*entry);
    }
}

void Application::serveCredits() {
    ScreenId next = credits_->update();
    presentFrame();
    current_ = next;
}

std::optional<bool> Application::currentPlayerAlive() const {
    if (settings_.gameMode == 1) {
        return game2D_->hasPlayer() ? std::optional<bool>(game2D_->playerAlive()) : std::nullopt;
    }
    return game3D_->hasPlayer() ? std::optional<bool>(game3D_->playerAlive()) : std::nullopt;
}

void Application::presentFrame() {
    platform::presentFrame(window_);
    ++framesPresented_;
    platform::pollEvents();
}

void Application::paceFrame() {
    pacer_.waitForNextFrame();
}

} // namespace app
