// Start-up order, the screen loop and its transitions.
#include "app/Application.h"

#include "game3d/Personaje3D.h"
#include "platform/Input.h"
#include "platform/InputEvents.h"
#include "platform/Window.h"
#include "render/AssetPaths.h"
#include "render/GlState.h"
#include "render/Overlay.h"
#include "screens/Creditos.h"
#include "screens/MejoresPuntuaciones.h"
#include "screens/MenuPrincipal.h"
#include "screens/PantallaOpciones.h"
#include "screens/PantallaResultados.h"

#include <GLFW/glfw3.h>
#include <glm/gtc/matrix_transform.hpp>

namespace app {

using namespace screens;

namespace {

constexpr float frameMs = 16.666666f;

void setUpCamera(render::Camera& camera, GLFWwindow* window, const glm::vec3& eye) {
    platform::PixelSize framebuffer = platform::framebufferSize(window);
    float aspect = framebuffer.height > 0 ? static_cast<float>(framebuffer.width) /
                                                static_cast<float>(framebuffer.height)
                                          : 4.0f / 3.0f;
    camera.fov = 60.0f;
    camera.view = glm::lookAt(eye, glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    camera.setPerspective(60.0f, aspect);
}

} // namespace

Application::Application(GLFWwindow* window, platform::Opciones& settings)
    : window_(window), settings_(settings),
      previousAssets_(render::RenderAssets::attached(window)) {
    render::RenderAssets::attach(window_, &assets_);
    platform::trackInputEvents(window_);
    text_.init(render::assetPath("Holstein.DDS").c_str());
    setUpCamera(camera2D_, window_, glm::vec3(0.0f, 0.0f, 3.0f));
    options_ = std::make_unique<PantallaOpciones>(settings_, window_, &camera2D_, text_);
    game2D_ = std::make_unique<game2d::Juego2D>(window_, &camera2D_);

    menu_ = std::make_unique<MenuPrincipal>(window_);
    bestResults_ = std::make_unique<MejoresPuntuaciones>(window_, &camera2D_, text_);
    credits_ = std::make_unique<Creditos>(window_);
    results_ = std::make_unique<PantallaResultados>(window_, &camera2D_, text_);

    current_ = MainMenu;
    lastFrameTicks_ = platform::gameClock();
    startMusic(music_, settings_);
    resolutionAtStart_ = settings_.resolutionIndex;
    bestTimes_.forget();
    inputArmed_ = false;

    setUpCamera(camera3D_, window_, glm::vec3(4.0f, 3.0f, 8.0f));
    game3D_ = std::make_unique<game3d::Juego3D>(window_, &camera3D_, text_);
    showStartupNotice();
    game3D_->prepare();
    confirmResolution_ = false;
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

void Application::run() {
    while (!platform::windowShouldClose(window_)) {
        runPass();
    }
}

void Application::runPass() {
    platform::Ticks passStart = platform::gameClock();
    stepTimer3D();
    updateMusic(music_, settings_, currentPlayerAlive());
    switch (current_) {
    case MainMenu:
    case Options:
    case BestResults:
    case Credits:
        serveStillScreen();
        paceFrame(passStart);
        break;
    case Game:
        render::clearFrame();
        serveGame();
        paceFrame(passStart);
        break;
    default:
        platform::requestWindowClose(window_);
        break;
    }
}

void Application::stepTimer3D() {
    if (current_ == Game && settings_.gameMode == 2) {
        game3D_->stepClock();
    }
}

void Application::serveStillScreen() {
    const int picture = current_ * 2 + (confirmResolution_ ? 1 : 0);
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
    bestTimes_.forget();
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
    if (settings_.gameMode == 1) {
        serveGame2D();
    } else {
        serveGame3D();
    }
}

void Application::serveGame2D() {
    render::useFlatState();
    if (!game2D_->playerAlive()) {
        serveResults2D();
        return;
    }
    game2D_->frame();
    if (escapePressedWhileArmed()) {
        current_ = MainMenu;
    }
    presentFrame();
    lastFrameTicks_ = platform::gameClock();
}

void Application::enterResults() {
    if (!bestTimes_.loaded()) {
        bestTimes_.load();
        inputArmed_ = false;
        results_->disarm();
    }
}

void Application::serveResults2D() {
    enterResults();
    game2D_->drawLastScene();
    results_->drawOverlay();
    float time = game2D_->secondsAt(lastFrameTicks_);
    results_->drawTime2D(platform::threeDecimals(time), bestTimes_.recordPosition(time));
    readResultsButtons(time, [this] { game2D_->start(); });
    presentFrame();
}

void Application::readResultsButtons(float time, const std::function<void()>& startAgain) {
    switch (results_->readButtons()) {
    case PantallaResultados::Choice::Retry:
        startAgain();
        storeTime(time); // the time of the game just ended, taken before the new one began
        break;
    case PantallaResultados::Choice::Menu:
        current_ = MainMenu;
        storeTime(time);
        break;
    case PantallaResultados::Choice::None:
        break;
    }
}

void Application::serveGame3D() {
    render::useDepthState();
    if (!game3D_->playerAlive()) {
        serveResults3D();
        game3D_->stopClock();
        return;
    }
    game3D_->frame();
    if (escapePressedWhileArmed()) {
        current_ = MainMenu;
        platform::setCursorCaptured(window_, false);
    }
    presentFrame();
    lastFrameTicks_ = platform::gameClock();
}

void Application::serveResults3D() {
    platform::setCursorCaptured(window_, false);
    enterResults();
    const float time = game3D_->seconds();
    render::beginOverlay();
    results_->drawOverlay();
    render::endOverlay();
    results_->drawSummary3D(game3D_->world.kills, platform::threeDecimals(time),
                            game3D_->player().gems);
    readResultsButtons(time, [this] { game3D_->start(); });
    presentFrame();
}

bool Application::escapePressedWhileArmed() {
    if (platform::isKeyPressed(window_, GLFW_KEY_ESCAPE) && inputArmed_) {
        inputArmed_ = false;
        return true;
    }
    inputArmed_ = true;
    return false;
}

void Application::serveOptions() {
    render::beginOverlay();
    if (confirmResolution_) {
        serveResolutionConfirmation();
    } else {
        current_ = options_->update();
        // The new size takes effect at the next start, so leaving with a changed
        // resolution asks first; a restored resolution leaves without asking.
        if (current_ != Options && settings_.resolutionIndex != resolutionAtStart_) {
            askResolutionQuestion();
            current_ = Options;
        }
    }
    presentFrame();
    render::endOverlay();
}

void Application::askResolutionQuestion() {
    confirmResolution_ = true;
    // Sticky keys keep a press until the key is next read: an N from an earlier answer,
    // or an S walked with in the last game, must not answer this question.
    platform::markKeyPresses();
}

void Application::serveResolutionConfirmation() {
    render::beginOverlay();
    text_.printOverlay("CAMBIAR LA RESOLUCION CERRARA EL JUEGO", 100, 300, 14);
    text_.printOverlay("DESEA CONTINUAR ?", 200, 260, 14);
    text_.printOverlay("PUELSE S PARA CONTINUAR, N PARA NO", 150, 220, 14);
    render::endOverlay();
    // Both keys are read every pass, so a stale sticky press is used up here, and only a
    // press made while the question shows counts.
    const bool yes = platform::isKeyPressed(window_, GLFW_KEY_S);
    const bool no = platform::isKeyPressed(window_, GLFW_KEY_N);
    if (yes && platform::keyPressedSinceMark(GLFW_KEY_S)) {
        current_ = QuitForResolution;
    }
    // N wins when both are held: closing the game is the one answer that cannot be undone.
    if (no && platform::keyPressedSinceMark(GLFW_KEY_N)) {
        confirmResolution_ = false;
        current_ = Options;
    }
}

void Application::serveBestResults() {
    render::beginOverlay();
    ScreenId next = bestResults_->update();
    presentFrame();
    render::endOverlay();
    current_ = next;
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
    return game3D_->world.player ? std::optional<bool>(game3D_->playerAlive()) : std::nullopt;
}

void Application::storeTime(float time) {
    bestTimes_.store(time);
    inputArmed_ = false;
    bestResults_->reload();
}

void Application::presentFrame() {
    platform::presentFrame(window_);
    ++framesPresented_;
    platform::pollEvents();
}

void Application::paceFrame(platform::Ticks passStartTicks) {
    auto wait =
        static_cast<int>(frameMs - static_cast<float>(platform::gameClock() - passStartTicks));
    if (wait > 0) {
        platform::sleepMs(wait);
    }
}

} // namespace app
