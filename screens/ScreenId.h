// The screens the loop can serve, as plain integers: any value outside 1 to 5 closes
// the window.
#pragma once

namespace screens {

enum ScreenId : int {
    MainMenu = 1,
    Game = 2,
    Options = 3,
    BestResults = 4,
    Credits = 5,
    Quit = 80,
    QuitForResolution = 100,
};

} // namespace screens
