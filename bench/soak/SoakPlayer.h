// The soak's player: plays the real application through scripted input, as a person at the
// keyboard would. It starts a game from the menu, moves in a square that ends where it
// began, turns toward the nearest skull or dagger and fires at it in bursts (looking round
// when there is none), holds fire so the gems come, and every few minutes walks straight
// off the arena; on the results it alternates retry and the menu. It reads where things are
// from the world, as a player sees them, but acts only through the input.
#pragma once

#include "platform/Input.h"

#include <chrono>

namespace app {
class Application;
}

namespace soak {

using Clock = std::chrono::steady_clock;

// What a finished run left behind, summed over the runs of a soak.
struct RunTotals {
    int deaths = 0;
    int retries = 0;
    int menuReturns = 0;
    long kills = 0;
    long gems = 0;
};

class SoakPlayer {
  public:
    // `lifeSeconds`: how long a run is played before the player walks off the arena.
    SoakPlayer(app::Application& application, bool mode3D, double lifeSeconds);

    // Sets the input for the pass about to run; call once before every runPass.
    void step(Clock::time_point now);
    const RunTotals& totals() const { return totals_; }

  private:
    enum class Phase { Menu, Playing, Results };

    bool playerAlive() const;
    void playFor(double seconds);
    // The cursor moved to aim at the nearest skull or dagger; false when there is none.
    bool aim3D();
    bool aim2D();
    // Cursor moves that turn the 3D view by at most a few degrees toward a yaw and pitch.
    void turn3DToward(double yaw, double pitch);
    void releaseAll();
    // Presses the left button at a point given in -1..1 window coordinates; the next step
    // releases it.
    void clickAt(double nx, double ny);
    void setKey(int key, bool down);
    void setButton(int button, bool down);
    void beginPhase(Phase phase, Clock::time_point now);

    app::Application& application_;
    platform::ScriptedInput input_;
    bool mode3D_;
    double lifeSeconds_;
    Phase phase_ = Phase::Menu;
    Clock::time_point phaseStart_;
    bool clickHeld_ = false;
    bool keys_[4] = {};
    bool fireHeld_ = false;
    bool spreadHeld_ = false;
    double cursorX_ = 512.0;
    double cursorY_ = 384.0;
    double turn_ = 0.0; // radians, the 2D aim around the window's centre
    RunTotals totals_;
};

} // namespace soak
