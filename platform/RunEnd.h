// How a game's run ended, as each game reports it to the results screen.
#pragma once

namespace platform {

struct RunEnd {
    float seconds = 0.0f; // time survived, as the game's clock counted it
    int kills = 0;
    unsigned gems = 0;
};

} // namespace platform
