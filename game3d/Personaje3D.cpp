// The 3D player: mouse look, movement, the two cameras, firing, death and the wheel.
#include "game3d/Personaje3D.h"

#include "audio/SoundEffects.h"
#include "game3d/Bala3D.h"
#include "game3d/Mundo3D.h"
#include "platform/ContentArea.h"
#include "platform/Input.h"
#include "platform/InputEvents.h"
#include "platform/Random.h"
#include "render/AssetPaths.h"
#include "render/RenderAssets.h"

#include <GLFW/glfw3.h>
#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <iostream>
#include <optional>

namespace game3d {

namespace {

// Turns mouse and key state into the player's view direction, position, cameras and shots, one
// step per update() call. Each call first hands the shared camera the matrices built by the
// previous call, then reads input in a fixed order: look, move, camera toggle, then either
// first-person aiming and firing or the free camera's flight. The direction set by the look drives
// everything after it, from the movement step to the bullets' flight. Wheel events arrive through
// a static handler, which finds the player through a static pointer.
constexpr double degreesToRadians = 0.017453292519943295;
constexpr float fovDegreesToRadians = 0.017453292f;
constexpr float eyeHeight = 1.0f;
constexpr float bodyHeight = 0.5f;
constexpr int cameraKey = GLFW_KEY_C;
const glm::vec3 up(0.0f, 1.0f, 0.0f);

// Width over height of the view drawn in the framebuffer, none while it has no area.
std::optional<float> framebufferAspect(GLFWwindow* window) {
    platform::ContentRect size = platform::contentRect(window);
    if (size.width <= 0 || size.height <= 0) {
        // A zero height would divide by zero below, so callers get nothing and choose their own
        // fallback.
        return std::nullopt;
    }
    return static_cast<float>(size.width) / static_cast<float>(size.height);
}

glm::mat4 perspectiveFor(float fovDegrees, float aspect) {
    return glm::perspective(fovDegrees * fovDegreesToRadians, aspect, 0.1f, 100.0f);
}

} // namespace

// The scroll handler is a static function given only a window and offsets, so this pointer is its
// one route to a player.
Personaje3D* Personaje3D::scrollTarget = nullptr;

// The key members copy from settings, which works because the header declares settings before
// them: members initialise in declaration order, not in the order listed here.
Personaje3D::Personaje3D(glm::vec3 position, Mundo3D* world, GLFWwindow* window,
                         render::Camera* camera, const render::Model& weaponModel)
    : Render3D(window, camera, weaponModel, glm::vec3(0.3f, 0.3f, 0.3f), 1.0f,
               render::shaderPath("3D.vert"), render::shaderPath("3D.frag")),
      lastShotTime(platform::gameClock()), world(world), keyUp(settings.keyUp),
      keyDown(settings.keyDown), keyLeft(settings.keyLeft), keyRight(settings.keyRight) {
    this->position = position;
    rng.seed(platform::systemSeed());
    // A projection is needed even while the framebuffer has no area, hence 4:3; rebuildCamera()
    // replaces it once there is a real aspect.
    const float aspect = framebufferAspect(window).value_or(4.0f / 3.0f);

    firstPersonCamera.fov = static_cast<float>(settings.fov);
    firstPersonCamera.view = glm::lookAt(position, position + glm::vec3(1.0f, 0.0f, 0.0f), up);
    firstPersonCamera.projection = perspectiveFor(firstPersonCamera.fov, aspect);
    freeCamera.view = glm::lookAt(glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(1.0f, 1.0f, 0.0f), up);
    freeCamera.projection = perspectiveFor(freeCamera.fov, aspect);

    bulletModel = render::RenderAssets::of(window).models.get(render::assetPath("3D/bala.obj"));

    scrollTarget = this;
    platform::setScrollHandler(onScroll);
    takeCursorReference();
}

void Personaje3D::takeCursorReference() {
    platform::CursorPosition cursor = platform::cursorPosition(window);
    lastCursorX = cursor.x;
    lastCursorY = cursor.y;
}

Personaje3D::~Personaje3D() {
    // A new player may be built while the old one still exists, as makePlayer() does. The old
    // one's destruction must then leave the new target alone.
    if (scrollTarget == this) {
        scrollTarget = nullptr;
    }
}

void Personaje3D::update() {
    scrollTarget = this;
    audio::updateListener(position, direction);
    const render::Camera& current = cameraMode == 0 ? firstPersonCamera : freeCamera;
    // Values are copied into the shared camera instead of swapping the pointer, because the floor
    // and the bullets are given that same pointer.
    camera->projection = current.projection;
    camera->view = current.view;
    camera->fov = current.fov;
    camera->updateMvp();
    handleInput();
    const float h = world->arenaHalfSize;
    // Tested after the input, so a step over the border kills in the same call. With h at 10, x =
    // 10 lives and x = 10.01 dies; height is not tested.
    if (position.x < -h || position.x > h || position.z < -h || position.z > h) {
        die();
    }
}

void Personaje3D::handleInput() {
    platform::CursorPosition cursor = platform::cursorPosition(window);
    // look() must precede move(), which steps along the new direction. The toggle follows the
    // move, so on the call where C is pressed the step still belongs to the old mode.
    look(cursor.x, cursor.y);
    move();
    toggleCameraOnC();
    if (cameraMode == 0) {
        // move() follows the pitch and may change the height; pinning y here keeps the player on
        // the ground. Looking up 60 degrees therefore halves forward ground speed, as cos 60 is
        // 0.5.
        position.y = eyeHeight;
        rebuildCamera(firstPersonCamera, position);
        // The weapon is drawn, bullets start and contacts are tested at body height.
        position.y = bodyHeight;
        fire();
    } else {
        rebuildCamera(freeCamera, freeCameraPosition);
    }
}

void Personaje3D::look(double cursorX, double cursorY) {
    // With sensitivity 20, one cursor unit turns 0.2 degrees, so 100 units turn 20.
    yaw += (cursorX - lastCursorX) * mouseSensitivity * 0.01;
    const double candidate = pitch + (lastCursorY - cursorY) * mouseSensitivity * 0.01;
    // A pitch out of range is dropped whole, not clamped: at 69.9, a further 0.2 is ignored and
    // 69.9 stays. Staying short of vertical also keeps the cross product in move() from vanishing.
    if (std::abs(candidate) < 70.0) {
        pitch = candidate;
    }
    // Updated even when the pitch was refused, so moving the mouse back takes effect at once.
    lastCursorX = cursorX;
    lastCursorY = cursorY;
    const double y = yaw * degreesToRadians;
    const double p = pitch * degreesToRadians;
    direction = glm::normalize(glm::vec3(static_cast<float>(std::cos(y) * std::cos(p)),
                                         static_cast<float>(std::sin(p)),
                                         static_cast<float>(std::sin(y) * std::cos(p))));
}

void Personaje3D::move() {
    glm::vec3& moved = cameraMode == 0 ? position : freeCameraPosition;
    // A distance per call, not per second: 0.05 units at speed 5 and 0.1 at speed 10. Steps for
    // several held keys add up.
    const float step = speed * 0.01f;
    const glm::vec3 right = glm::normalize(glm::cross(direction, up));
    if (platform::isKeyPressed(window, keyUp)) {
        moved += direction * step;
    }
    if (platform::isKeyPressed(window, keyLeft)) {
        moved += right * -step;
    }
    if (platform::isKeyPressed(window, keyDown)) {
        moved += direction * -step;
    }
    if (platform::isKeyPressed(window, keyRight)) {
        moved += right * step;
    }
}

void Personaje3D::toggleCameraOnC() {
    // Only a press made during this game toggles: a C tapped on the menu or the results is
    // still kept by sticky keys, and would start the game paused in the free camera.
    const bool pressed = platform::isKeyPressedSinceMark(window, cameraKey);
    // The armed flag lets a held key toggle once; it must be seen released before it can toggle
    // again.
    if (pressed && cameraKeyArmed) {
        // Chosen from the mode being left, so this must come before the flip. Mode and pause flip
        // together and stay matched because setPlayer() starts a new player's world unpaused.
        speed = cameraMode == 0 ? 10.0f : 5.0f;
        cameraMode = 1 - cameraMode;
        world->paused = !world->paused;
    }
    cameraKeyArmed = !pressed;
}

void Personaje3D::rebuildCamera(render::Camera& rebuilt, glm::vec3 eye) {
    rebuilt.view = glm::lookAt(eye, eye + direction, up);
    if (std::optional<float> aspect = framebufferAspect(window)) {
        // Recomputed on each call, which is how a resized window and a wheel zoom reach the
        // projection.
        rebuilt.projection = perspectiveFor(rebuilt.fov, *aspect);
    }
    rebuilt.updateMvp();
}

void Personaje3D::fire() {
    const bool left = platform::isMouseButtonPressed(window, GLFW_MOUSE_BUTTON_LEFT);
    const bool right = platform::isMouseButtonPressed(window, GLFW_MOUSE_BUTTON_RIGHT);
    firing = left;
    if (left) {
        // Strictly greater: at an interval of 25, a difference of 25 waits and 26 fires. A long
        // wait still yields one bullet, since the timer restarts from now.
        if (static_cast<float>(platform::gameClock() - lastShotTime) > fireIntervalMs) {
            fireShot();
            lastShotTime = platform::gameClock();
        }
        // The left button also disarms the spread, so letting it go with the right still held
        // gives no burst; both must be up first.
        spreadArmed = false;
    } else if (right) {
        if (spreadArmed) {
            fireSpread();
            firing = true; // seen by the gems of the next frame
        }
        spreadArmed = false;
    } else {
        spreadArmed = true;
    }
}

void Personaje3D::fireShot() {
    world->bullets.push_back(makeBullet(0.05f));
}

void Personaje3D::fireSpread() {
    std::vector<std::shared_ptr<Bala3D>> spread;
    for (int i = 0; i < 8; ++i) {
        spread.push_back(makeBullet(0.2f));
    }
    world->bullets.insert(world->bullets.end(), spread.begin(), spread.end());
}

std::shared_ptr<Bala3D> Personaje3D::makeBullet(float spread) {
    // Three draws in x, y, z order, each -1 + 2c for c a 32-bit output over 2^32.
    const float u1 = spreadDistribution(rng);
    // Named locals fix the order of the draws; as constructor arguments they could be evaluated in
    // any order.
    const float u2 = spreadDistribution(rng);
    const float u3 = spreadDistribution(rng);
    // The offset is at most spread times the square root of 3, about 0.35 for 0.2, so the sum is
    // never zero and the turn stays within about 20 degrees.
    const glm::vec3 flight = glm::normalize(direction + spread * glm::vec3(u1, u2, u3));
    return std::make_shared<Bala3D>(position + direction * 0.5f, flight, window, camera,
                                    bulletModel, level());
}

void Personaje3D::die() {
    std::cout << "muerto" << std::endl;
    playerAlive = false;
    if (settings.sound == 1) {
        audio::playSoundAt(position, render::assetPath("Musica/muerte.wav"));
    }
}

int Personaje3D::level() const {
    // Truncation gives the digit count: 9 gives 1.95 and so 1, 10 gives 2, 250 gives 3.4 and so 3.
    // Needs gems of at least 1, as the logarithm of 0 has no finite value.
    return static_cast<int>(std::log10(static_cast<double>(gems)) + 1.0);
}

void Personaje3D::onScroll(GLFWwindow*, double, double yOffset) {
    Personaje3D* player = scrollTarget;
    if (player == nullptr || player->cameraMode != 1) {
        return;
    }
    std::cout << yOffset << std::endl;
    // Past 0 or 180 degrees the projection turns inside out.
    const double zoomed = static_cast<double>(player->freeCamera.fov) - yOffset;
    // A positive offset narrows the view: 60 with an offset of 1 becomes 59. Only the angle
    // changes here; the projection follows at the next rebuildCamera().
    player->freeCamera.fov = static_cast<float>(std::clamp(zoomed, 1.0, 179.0));
    std::cout << player->freeCamera.fov << std::endl;
}

} // namespace game3d
