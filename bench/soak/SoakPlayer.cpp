// The soak's scripted player (see SoakPlayer.h).
#include "SoakPlayer.h"

#include "app/Application.h"
#include "game2d/CalaveraBase.h"
#include "game2d/CalaveraBaseII.h"
#include "game2d/CalaveraBaseIII.h"
#include "game2d/Daga.h"
#include "game2d/Personaje.h"
#include "game3d/CalaveraBase3D.h"
#include "game3d/Daga3D.h"
#include "game3d/Personaje3D.h"
#include "screens/ScreenId.h"

#include <GLFW/glfw3.h>
#include <algorithm>
#include <cmath>
#include <limits>

namespace soak {

namespace {

constexpr int windowWidth = 1024;
constexpr int windowHeight = 768;
// The settings' default movement keys, in the order of the square walked: up, right,
// down, left, so every lap ends where it began.
constexpr int squareKeys[4] = {GLFW_KEY_W, GLFW_KEY_D, GLFW_KEY_S, GLFW_KEY_A};
constexpr double squareSideSeconds = 1.5;
// A burst of fire, then time without it so the gems come to the player, then one spread.
constexpr double fireCycleSeconds = 10.0;
constexpr double burstSeconds = 5.0;
constexpr double spreadFromSeconds = 9.0;
constexpr double spreadUntilSeconds = 9.5;
// On the results, or on the menu, before a button is clicked (and again if nothing came
// of the click).
constexpr double clickAfterSeconds = 2.0;

// The most the view turns in one pass while aiming, in degrees: a quick hand, not a snap.
constexpr double turnPerPassDegrees = 12.0;
constexpr double radiansToDegrees = 57.29577951308232;

double secondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// The entity of `lists` nearest to (x, y) in the plane, as an offset from it.
template <class List>
void nearestOffset2D(const List& list, float x, float y, float& bestDistance, float& dx,
                     float& dy) {
    for (const auto& entity : list) {
        const float ex = entity->x - x;
        const float ey = entity->y - y;
        const float distance = ex * ex + ey * ey;
        if (distance < bestDistance) {
            bestDistance = distance;
            dx = ex;
            dy = ey;
        }
    }
}

template <class List>
void nearest3D(const List& list, const glm::vec3& from, float& bestDistance, glm::vec3& offset) {
    for (const auto& entity : list) {
        const glm::vec3 d = entity->position - from;
        const float distance = glm::dot(d, d);
        if (distance < bestDistance) {
            bestDistance = distance;
            offset = d;
        }
    }
}

} // namespace

SoakPlayer::SoakPlayer(app::Application& application, bool mode3D, double lifeSeconds)
    : application_(application), mode3D_(mode3D), lifeSeconds_(lifeSeconds),
      phaseStart_(Clock::now()) {
    input_.resize(windowWidth, windowHeight);
    input_.moveCursor(cursorX_, cursorY_);
}

bool SoakPlayer::playerAlive() const {
    return mode3D_ ? application_.game3D().playerAlive() : application_.game2D().playerAlive();
}

void SoakPlayer::beginPhase(Phase phase, Clock::time_point now) {
    phase_ = phase;
    phaseStart_ = now;
}

void SoakPlayer::step(Clock::time_point now) {
    if (clickHeld_) {
        setButton(GLFW_MOUSE_BUTTON_LEFT, false);
        clickHeld_ = false;
        return;
    }
    const double inPhase = secondsBetween(phaseStart_, now);
    const bool inGame = application_.currentScreen() == screens::Game;
    switch (phase_) {
    case Phase::Menu:
        if (inGame && playerAlive()) {
            beginPhase(Phase::Playing, now);
        } else if (inPhase > clickAfterSeconds) {
            clickAt(0.5, 0.7); // JUGAR
            phaseStart_ = now;
        }
        return;
    case Phase::Playing:
        if (!inGame) {
            beginPhase(Phase::Menu, now);
        } else if (!playerAlive()) {
            const platform::RunEnd end =
                mode3D_ ? application_.game3D().runEnd() : application_.game2D().runEnd();
            totals_.deaths += 1;
            totals_.kills += end.kills;
            totals_.gems += end.gems;
            releaseAll();
            beginPhase(Phase::Results, now);
        } else {
            playFor(inPhase);
        }
        return;
    case Phase::Results:
        if (application_.currentScreen() == screens::MainMenu) {
            totals_.menuReturns += 1;
            beginPhase(Phase::Menu, now);
        } else if (inGame && playerAlive()) {
            totals_.retries += 1;
            beginPhase(Phase::Playing, now);
        } else if (inPhase > clickAfterSeconds) {
            // Every other run goes back through the menu rather than straight to a retry.
            clickAt(totals_.deaths % 2 == 1 ? -0.25 : 0.25, -0.8); // REINTENTAR or MENU
            phaseStart_ = now;
        }
        return;
    }
}

void SoakPlayer::playFor(double seconds) {
    if (seconds > lifeSeconds_) {
        // Straight ahead and level, no fire, until the arena's edge ends the run.
        for (int i = 0; i < 4; ++i) {
            setKey(squareKeys[i], i == 0);
        }
        if (mode3D_) {
            turn3DToward(application_.game3D().player().yaw, 0.0);
            input_.moveCursor(cursorX_, cursorY_);
        }
        setButton(GLFW_MOUSE_BUTTON_LEFT, false);
        setButton(GLFW_MOUSE_BUTTON_RIGHT, false);
        return;
    }
    const int side = static_cast<int>(seconds / squareSideSeconds) % 4;
    for (int i = 0; i < 4; ++i) {
        setKey(squareKeys[i], i == side);
    }

    const double inCycle = std::fmod(seconds, fireCycleSeconds);
    const bool aimed = inCycle < burstSeconds && (mode3D_ ? aim3D() : aim2D());
    if (!aimed && mode3D_) {
        // Looking round: four seconds turning right, four turning left.
        cursorX_ += static_cast<int>(seconds / 4.0) % 2 == 0 ? 4.0 : -4.0;
    } else if (!aimed) {
        // The 2D aim follows the cursor round a circle about the window's centre.
        turn_ += 0.03;
        cursorX_ = windowWidth / 2.0 + 200.0 * std::cos(turn_);
        cursorY_ = windowHeight / 2.0 + 200.0 * std::sin(turn_);
    }
    input_.moveCursor(cursorX_, cursorY_);

    setButton(GLFW_MOUSE_BUTTON_LEFT, inCycle < burstSeconds);
    setButton(GLFW_MOUSE_BUTTON_RIGHT,
              inCycle >= spreadFromSeconds && inCycle < spreadUntilSeconds);
}

bool SoakPlayer::aim3D() {
    game3d::Juego3D& game = application_.game3D();
    const game3d::Personaje3D& player = game.player();
    float best = std::numeric_limits<float>::max();
    glm::vec3 offset(0.0f);
    nearest3D(game.world().skulls, player.position, best, offset);
    nearest3D(game.world().daggers, player.position, best, offset);
    if (best == std::numeric_limits<float>::max()) {
        return false;
    }
    const double yaw = std::atan2(offset.z, offset.x) * radiansToDegrees;
    const double level = std::sqrt(offset.x * offset.x + offset.z * offset.z);
    const double pitch = std::clamp(std::atan2(offset.y, level) * radiansToDegrees, -60.0, 60.0);
    turn3DToward(yaw, pitch);
    return true;
}

void SoakPlayer::turn3DToward(double yaw, double pitch) {
    const game3d::Personaje3D& player = application_.game3D().player();
    // The game turns by the cursor's travel times the sensitivity.
    const double degreesPerPixel = player.mouseSensitivity * 0.01;
    const double yawTurn = std::clamp(std::remainder(yaw - player.yaw, 360.0), -turnPerPassDegrees,
                                      turnPerPassDegrees);
    const double pitchTurn =
        std::clamp(pitch - player.pitch, -turnPerPassDegrees, turnPerPassDegrees);
    cursorX_ += yawTurn / degreesPerPixel;
    cursorY_ -= pitchTurn / degreesPerPixel;
}

bool SoakPlayer::aim2D() {
    game2d::Mundo2D& world = application_.game2D().world();
    const std::shared_ptr<game2d::Personaje> player = world.getPlayer();
    if (player == nullptr) {
        return false;
    }
    float best = std::numeric_limits<float>::max();
    float dx = 0.0f;
    float dy = 0.0f;
    nearestOffset2D(world.skullsI, player->x, player->y, best, dx, dy);
    nearestOffset2D(world.skullsII, player->x, player->y, best, dx, dy);
    nearestOffset2D(world.skullsIII, player->x, player->y, best, dx, dy);
    nearestOffset2D(world.daggers, player->x, player->y, best, dx, dy);
    if (best == std::numeric_limits<float>::max() || best == 0.0f) {
        return false;
    }
    // The camera keeps the player at the window's centre and the aim points from there to
    // the cursor, with the window's aspect on the vertical.
    const double length = std::sqrt(best);
    const double aspect = static_cast<double>(windowHeight) / windowWidth;
    cursorX_ = windowWidth / 2.0 * (1.0 + 0.5 * dx / length);
    cursorY_ = windowHeight / 2.0 * (1.0 - 0.5 * dy / length / aspect);
    return true;
}

void SoakPlayer::releaseAll() {
    for (int key : squareKeys) {
        setKey(key, false);
    }
    setButton(GLFW_MOUSE_BUTTON_LEFT, false);
    setButton(GLFW_MOUSE_BUTTON_RIGHT, false);
}

void SoakPlayer::clickAt(double nx, double ny) {
    cursorX_ = (nx + 1.0) / 2.0 * windowWidth;
    cursorY_ = (1.0 - ny) / 2.0 * windowHeight;
    input_.moveCursor(cursorX_, cursorY_);
    setButton(GLFW_MOUSE_BUTTON_LEFT, true);
    clickHeld_ = true;
}

void SoakPlayer::setKey(int key, bool down) {
    for (int i = 0; i < 4; ++i) {
        if (squareKeys[i] != key || keys_[i] == down) {
            continue;
        }
        keys_[i] = down;
        if (down) {
            input_.pressKey(key);
        } else {
            input_.releaseKey(key);
        }
    }
}

void SoakPlayer::setButton(int button, bool down) {
    bool& held = button == GLFW_MOUSE_BUTTON_LEFT ? fireHeld_ : spreadHeld_;
    if (held == down) {
        return;
    }
    held = down;
    if (down) {
        input_.pressButton(button);
    } else {
        input_.releaseButton(button);
    }
}

} // namespace soak
