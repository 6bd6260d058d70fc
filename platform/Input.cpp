// Input reads over GLFW, answered by an installed ScriptedInput when there is one.
#include "platform/Input.h"

#include <GLFW/glfw3.h>

namespace platform {

namespace {
ScriptedInput* script = nullptr;
} // namespace

ScriptedInput::ScriptedInput() : previous_(script) {
    script = this;
}
ScriptedInput::~ScriptedInput() {
    script = previous_;
}

bool isKeyPressed(GLFWwindow* window, int key) {
    if (script != nullptr) {
        return script->keys_.count(key) != 0;
    }
    if (key < GLFW_KEY_SPACE || key > GLFW_KEY_LAST) {
        return false;
    }
    return glfwGetKey(window, key) == GLFW_PRESS;
}

bool isMouseButtonPressed(GLFWwindow* window, int button) {
    if (script != nullptr) {
        return script->buttons_.count(button) != 0;
    }
    return glfwGetMouseButton(window, button) == GLFW_PRESS;
}

CursorPosition cursorPosition(GLFWwindow* window) {
    if (script != nullptr) {
        return script->cursor_;
    }
    CursorPosition position;
    glfwGetCursorPos(window, &position.x, &position.y);
    return position;
}

PixelSize windowSize(GLFWwindow* window) {
    if (script != nullptr) {
        return script->window_;
    }
    PixelSize size;
    glfwGetWindowSize(window, &size.width, &size.height);
    return size;
}

PixelSize framebufferSize(GLFWwindow* window) {
    if (script != nullptr) {
        return script->framebuffer_;
    }
    PixelSize size;
    glfwGetFramebufferSize(window, &size.width, &size.height);
    return size;
}

void enableStickyKeys(GLFWwindow* window) {
    if (window != nullptr) {
        glfwSetInputMode(window, GLFW_STICKY_KEYS, GLFW_TRUE);
    }
}

void enableStickyMouseButtons(GLFWwindow* window) {
    if (window != nullptr) {
        glfwSetInputMode(window, GLFW_STICKY_MOUSE_BUTTONS, GLFW_TRUE);
    }
}

void setCursorCaptured(GLFWwindow* window, bool captured) {
    if (script != nullptr) {
        script->cursorCaptured_ = captured;
        return;
    }
    if (window != nullptr) {
        glfwSetInputMode(window, GLFW_CURSOR, captured ? GLFW_CURSOR_DISABLED : GLFW_CURSOR_NORMAL);
    }
}

} // namespace platform
