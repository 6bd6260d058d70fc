// The whole run of the game: start-up, the screen loop and shut-down.
#pragma once

namespace app {

// Answers --help and --version (0) or a bad option (2) without opening anything; otherwise
// moves into the run folder (1, after one line on standard error, when it cannot be made),
// opens the window at the saved size, runs the screen loop until the window closes and
// returns 0; returns -1 when the window or the OpenGL entry points cannot be set up.
int runGame(int argc, char** argv);

} // namespace app
