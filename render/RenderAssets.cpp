// Finding a window's render assets through its GLFW user pointer.
#include "render/RenderAssets.h"

#include <GLFW/glfw3.h>
#include <cstdlib>
#include <iostream>

namespace render {

// Keeps a bare RenderAssets pointer in the window's single GLFW user pointer and casts it back on
// lookup. Other code must therefore leave that pointer alone, and the assets must live as long as
// anything looks them up.
void RenderAssets::attach(GLFWwindow* window, RenderAssets* assets) {
    glfwSetWindowUserPointer(window, assets);
}

RenderAssets* RenderAssets::attached(GLFWwindow* window) {
    return window != nullptr ? static_cast<RenderAssets*>(glfwGetWindowUserPointer(window))
                             : nullptr;
}

RenderAssets& RenderAssets::of(GLFWwindow* window) {
    RenderAssets* assets = attached(window);
    if (assets == nullptr) {
        std::cerr << "RenderAssets::of: window without render assets" << std::endl;
        std::abort();
    }
    return *assets;
}

} // namespace render
