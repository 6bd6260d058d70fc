// Start-up order, the screen loop and its transitions.
#include "app/Application.h"

#include "platform/Input.h"
#include "platform/Window.h"
#include "render/AssetPaths.h"
#include "render/BitmapText.h"
#include "render/Gl.h"
#include "render/Overlay.h"
#include "screens/ClickRule.h"
#include "screens/Creditos.h"
#include "screens/MejoresPuntuaciones.h"
#include "screens/MenuPrincipal.h"
#include "screens/PantallaOpciones.h"

#include <GLFW/glfw3.h>
#include <glm/gtc/matrix_transform.hpp>
#include <iostream>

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
    text_.init(render::assetPath("Holstein.DDS").c_str());
    setUpCamera(camera2D_, window_, glm::vec3(0.0f, 0.0f, 3.0f));
    options_ = std::make_unique<PantallaOpciones>(settings_, window_, &camera2D_, text_);

    auto firstPlayer = std::make_shared<game2d::Personaje>(&world2D_, window_, &camera2D_);
    platform::enableStickyKeys(window_);
    world2D_.setPlayer(firstPlayer);
    spawner2D_ = std::make_unique<game2d::GeneradorDagas>(&world2D_);

    menu_ = std::make_unique<MenuPrincipal>(window_);
    bestResults_ = std::make_unique<MejoresPuntuaciones>(window_, &camera2D_, text_);
    credits_ = std::make_unique<Creditos>(window_);
    gameOverOverlay_ = std::make_unique<render::Fondo>(window_, render::assetPath("muerte01.png"),
                                                       2.0f, 1.0f, &camera2D_, 0.0f, 0.0f, 0.0f);

    current_ = MainMenu;
    gameStartTicks_ = lastFrameTicks_ = timer3DStart_ = platform::gameClock();
    startMusic(music_, settings_);
    resolutionAtStart_ = settings_.resolutionIndex;
    bestTimes_.forget();
    inputArmed_ = false;

    setUpCamera(camera3D_, window_, glm::vec3(4.0f, 3.0f, 8.0f));
    showStartupNotice();
    confirmResolution_ = false;
}

Application::~Application() {
    render::RenderAssets::attach(window_, nullptr);
}

void Application::showStartupNotice() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    render::beginOverlay();
    text_.printOverlay("ENTRENANDO RED NEURONAL.......", 100, 200, 20);
    render::endOverlay();
    platform::presentFrame(window_);
    platform::pollEvents();
}

void Application::run() {
    while (!platform::windowShouldClose(window_)) {
        runPass();
    }
}

void Application::runPass() {
    stepTimer3D();
    updateMusic(music_, settings_, currentPlayerAlive());
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    switch (current_) {
    case MainMenu:
        serveMainMenu();
        break;
    case Game:
        serveGame();
        break;
    case Options:
        serveOptions();
        break;
    case BestResults:
        serveBestResults();
        break;
    case Credits:
        serveCredits();
        break;
    default:
        platform::requestWindowClose(window_);
        break;
    }
}

void Application::stepTimer3D() {
    if (current_ != Game || settings_.gameMode != 2) {
        return;
    }
    // The 3D world's pause flag joins this step when the 3D game lands; until then the
    // clock only runs.
    const bool paused = false;
    if (paused && timer3DRunning_) {
        timer3DStart_ = platform::gameClock();
    }
    if (!paused && timer3DRunning_) {
        platform::Ticks now = platform::gameClock();
        timer3DAccumMs_ += static_cast<int>(now - timer3DStart_);
        timer3DStart_ = now;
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
    gameStartTicks_ = platform::gameClock();
    inputArmed_ = false;
    if (settings_.gameMode == 1) {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        restartGame2D();
        gameStartTicks_ = platform::gameClock();
        bestTimes_.forget();
    } else {
        bestTimes_.forget();
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glEnable(GL_CULL_FACE);
        timer3DStart_ = platform::gameClock();
        timer3DRunning_ = true;
        timer3DAccumMs_ = 0;
    }
}

void Application::restartGame2D() {
    world2D_.reset();
    auto player = std::make_shared<game2d::Personaje>(&world2D_, window_, &camera2D_);
    platform::enableStickyKeys(window_);
    world2D_.setPlayer(player);
    world2D_.setBackground(std::make_shared<render::Fondo>(window_, render::assetPath("suelo.png"),
                                                           10.0f, &camera2D_, 2.0f));
    spawner2D_ = std::make_unique<game2d::GeneradorDagas>(&world2D_);
    spawner2D_->startTimers();
}

void Application::serveGame() {
    if (settings_.gameMode == 1) {
        serveGame2D();
    } else {
        serveGame3D();
    }
}

void Application::serveGame2D() {
    platform::Ticks frameStart = platform::gameClock();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    if (!world2D_.getPlayer()->playerAlive) {
        serveResults2D();
        return;
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    spawner2D_->update();
    world2D_.physics();
    world2D_.move();
    world2D_.render();
    drawHeadsUp2D();
    if (escapePressedWhileArmed()) {
        current_ = MainMenu;
    }
    presentFrame();
    lastFrameTicks_ = platform::gameClock();
    paceFrame(frameStart);
}

void Application::drawHeadsUp2D() {
    float seconds = static_cast<float>(platform::gameClock() - gameStartTicks_) / 1000.0f;
    render::drawBitmapText("Tiempo: " + threeDecimals(seconds), -0.1f, 0.8f, 1, 1);
    render::drawBitmapText("Asesinadas: " + std::to_string(world2D_.kills), -0.5f, 0.8f, 0, 0);
    render::drawBitmapText("Gemas: " + std::to_string(world2D_.getPlayer()->gems), 0.35f, 0.8f, 1,
                           1);
}

void Application::serveResults2D() {
    if (!bestTimes_.loaded()) {
        bestTimes_.load();
        inputArmed_ = false;
    }
    camera2D_.lookAt(glm::vec3(0.0f, 0.0f, 3.0f), glm::vec3(0.0f));
    world2D_.render();
    gameOverOverlay_->draw();

    float time = static_cast<float>(lastFrameTicks_ - gameStartTicks_) / 1000.0f;
    render::drawBitmapText(threeDecimals(time), -0.1f, 0.0f, 0, 0);
    if (std::optional<int> place = bestTimes_.recordPosition(time)) {
        render::drawBitmapText("NUEVO RECORD, PUESTO: " + std::to_string(*place + 1), -0.25f, -0.1f,
                               1, 1);
    }

    // The cursor is in window coordinates, so the window's own size normalises it (the
    // saved settings may already hold the size of the next start).
    platform::PixelSize size = platform::windowSize(window_);
    NormalisedPoint point = normalise(platform::cursorPosition(window_), size.width, size.height);
    bool pressed = platform::isMouseButtonPressed(window_, GLFW_MOUSE_BUTTON_LEFT);
    bool onButtonRow = point.ny > -1.0 && point.ny < -0.6;
    if (pressed && inputArmed_ && onButtonRow && point.nx > -0.4 && point.nx < -0.1) {
        std::cout << "PULSADO Intentar de nuevo" << std::endl;
        std::cout << "_______________________" << std::endl;
        restartGame2D();
        gameStartTicks_ = platform::gameClock();
        storeTime(time);
    } else if (pressed && inputArmed_ && onButtonRow && point.nx > 0.1 && point.nx < 0.4) {
        std::cout << "PULSADO Menu" << std::endl;
        std::cout << "_______________________" << std::endl;
        current_ = MainMenu;
        storeTime(time);
    } else if (!pressed) {
        inputArmed_ = true;
    }
    presentFrame();
}

void Application::serveGame3D() {
    platform::Ticks frameStart = platform::gameClock();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    if (!timer3DRunning_) {
        timer3DRunning_ = true;
        timer3DStart_ = platform::gameClock();
    }
    if (escapePressedWhileArmed()) {
        current_ = MainMenu;
        platform::setCursorCaptured(window_, false);
    }
    presentFrame();
    lastFrameTicks_ = platform::gameClock();
    paceFrame(frameStart);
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
            confirmResolution_ = true;
            current_ = Options;
        }
    }
    presentFrame();
    render::endOverlay();
}

void Application::serveResolutionConfirmation() {
    render::beginOverlay();
    text_.printOverlay("CAMBIAR LA RESOLUCION CERRARA EL JUEGO", 100, 300, 14);
    text_.printOverlay("DESEA CONTINUAR ?", 200, 260, 14);
    text_.printOverlay("PUELSE S PARA CONTINUAR, N PARA NO", 150, 220, 14);
    render::endOverlay();
    if (platform::isKeyPressed(window_, GLFW_KEY_S)) {
        current_ = QuitForResolution;
    }
    // N wins when both are held: closing the game is the one answer that cannot be undone.
    if (platform::isKeyPressed(window_, GLFW_KEY_N)) {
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

std::optional<bool> Application::currentPlayerAlive() const {
    if (settings_.gameMode == 1 && world2D_.getPlayer()) {
        return world2D_.getPlayer()->playerAlive;
    }
    // The 3D player joins here with the 3D game.
    return std::nullopt;
}

void Application::storeTime(float time) {
    bestTimes_.store(time);
    inputArmed_ = false;
    bestResults_->reload();
}

void Application::serveCredits() {
    ScreenId next = credits_->update();
    presentFrame();
    current_ = next;
}

void Application::presentFrame() {
    platform::presentFrame(window_);
    platform::pollEvents();
}

void Application::paceFrame(platform::Ticks frameStartTicks) {
    auto wait =
        static_cast<int>(frameMs - static_cast<float>(platform::gameClock() - frameStartTicks));
    if (wait > 0) {
        platform::sleepMs(wait);
    }
}

} // namespace app
