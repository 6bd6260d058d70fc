// The floor under the game's start-up time: a GLFW window with a GL context that presents one
// cleared frame and then only waits to be closed. The start-up benchmark starts it the way it
// starts the game and detects its frame the same way, so the difference between the two is
// what the game itself adds. Usage: skarnvale_bare_window [width height].
#include <GLFW/glfw3.h>
#include <cstdlib>

int main(int argc, char** argv) {
    const int width = argc > 2 ? std::atoi(argv[1]) : 1366;
    const int height = argc > 2 ? std::atoi(argv[2]) : 768;
    if (glfwInit() != GLFW_TRUE) {
        return 1;
    }
    // The game's title: the benchmark finds both windows with the same search.
    GLFWwindow* window = glfwCreateWindow(width, height, "Skarnvale", nullptr, nullptr);
    if (window == nullptr) {
        glfwTerminate();
        return 1;
    }
    glfwMakeContextCurrent(window);
    glfwSwapInterval(0);
    // Light grey: bright where the benchmark looks for the menu's first button.
    glClearColor(0.7f, 0.7f, 0.7f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glfwSwapBuffers(window);
    while (glfwWindowShouldClose(window) == GLFW_FALSE) {
        glfwWaitEvents();
    }
    glfwTerminate();
    return 0;
}
