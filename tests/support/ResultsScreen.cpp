// The results screen seen in a screenshot (see ResultsScreen.h).
#include "support/ResultsScreen.h"

namespace test {

namespace {

// One button's plate inside its click box: mostly a dark steel-blue body (the rest is its
// white label), with a bright ice-blue icon. The end-to-end tests check that neither game's
// running view passes for it.
bool showsPlate(const Screenshot& shot, double nx0, double nx1) {
    long samples = 0;
    long steel = 0;
    long ice = 0;
    for (double ny = -0.95; ny < -0.65; ny += 0.01) {
        for (double nx = nx0; nx < nx1; nx += 0.005) {
            const Screenshot::Rgb p = shot.atNormalised(nx, ny);
            ++samples;
            if (p.b >= p.r + 8 && p.b < 110) {
                ++steel;
            } else if (p.b >= p.r + 20 && p.b > 150) {
                ++ice;
            }
        }
    }
    return steel * 5 > samples * 2 && ice * 50 > samples;
}

} // namespace

bool showsResults(const Screenshot& shot) {
    return shot.width > 0 && showsPlate(shot, -0.38, -0.16) && showsPlate(shot, 0.16, 0.38);
}

bool waitForResults(GameProcess& game, Screenshot* shown, GameProcess::Seconds timeout) {
    return game.waitForScreen(
        [&](const Screenshot& shot) {
            if (shown != nullptr) {
                *shown = shot;
            }
            return showsResults(shot);
        },
        timeout);
}

} // namespace test
