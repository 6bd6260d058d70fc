// Start-up order, the screen loop and its transitions.
#include "app/Application.h"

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

// What a pass shows when a game's player is dead: past every screen id.
constexpr int resultsShown = 1000;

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
    results_ = std::make_unique<PantallaResultados>(window_, &camera2D_, text_, bestTimes_);

    current_ = MainMenu;
    startMusic(music_, settings_);
    bestTimes_.forget();
    inputArmed_ = false;

    setUpCamera(camera3D_, window_, glm::vec3(4.0f, 3.0f, 8.0f));
    game3D_ = std::make_unique<game3d::Juego3D>(window_, &camera3D_, text_);
    showStartupNotice();
    game3D_->prepare();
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
    stepTimer3D();
    updateMusic(music_, settings_, currentPlayerAlive());
    noticeWhatIsShown();
    switch (current_) {
    case MainMenu:
    case Options:
    case BestResults:
    case Credits:
        serveStillScreen();
        paceFrame();
        break;
    case Game:
        render::clearFrame();
        serveGame();
        paceFrame();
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
        game2D_->drawLastScene();
        followResults(results_->update(game2D_->runEnd(), PantallaResultados::Mode::Game2D));
        presentFrame();
        return;
    }
    game2D_->frame();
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
    game3D_->frame();
    if (escapePressedWhileArmed()) {
        current_ = MainMenu;
        platform::setCursorCaptured(window_, false);
    }
    presentFrame();
}

void Application::followResults(PantallaResultados::Choice choice) {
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
