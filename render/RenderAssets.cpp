// Finding a window's render assets through its GLFW user pointer.
#include "render/RenderAssets.h"

#include <GLFW/glfw3.h>
#include <cstdlib>
#include <iostream>

namespace render {

void RenderAssets::attach(GLFWwindow* window, RenderAssets* assets) {
    glfwSetWindowUserPointer(window, assets);
}

RenderAssets& RenderAssets::of(GLFWwindow* window) {
    auto* assets =
        window != nullptr ? static_cast<RenderAssets*>(glfwGetWindowUserPointer(window)) : nullptr;
    if (assets == nullptr) {
        std::cerr << "RenderAssets::of: window without render assets" << std::endl;
        std::abort();
    }
    return *assets;
}

} // namespace render
