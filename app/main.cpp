// Entry point: everything lives in the app library so tests can drive it.
#include "app/Game.h"

int main(int argc, char** argv) {
    return app::runGame(argc, argv);
}
