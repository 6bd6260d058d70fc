// Input reads over GLFW, answered by an installed ScriptedInput when there is one.
#include "platform/Input.h"

#include "platform/InputEvents.h"
#include "platform/RunTape.h"

#include <GLFW/glfw3.h>

namespace platform {

namespace {
// Answers input reads in two layers. The public reads go through the run tape, and the live reads
// below them ask the newest script, or GLFW when none is installed. A script's changes update its
// own state and are also reported through the note calls that the window callbacks use, so polled
// state and event record agree. This pointer is the shared state: each script saves the one before
// it in previous_ and puts it back at its end, so nested scripts have to end in reverse order.
ScriptedInput* script = nullptr;
} // namespace

ScriptedInput::ScriptedInput() : previous_(script) {
    script = this;
}
ScriptedInput::~ScriptedInput() {
    // Keys left down are let go, so the event record does not carry them into the next
    // script.
    for (int key : keys_) {
        noteKeyRelease(key);
    }
    // The event record outlives the script, so a script that ended unfocused or iconified would
    // otherwise leave that state to whatever runs next.
    noteFocus(true);
    noteIconified(false);
    script = previous_;
}

void ScriptedInput::pressKey(int key) {
    // A tap not yet read is dropped, as the key is now held. Left in, it would make the first read
    // after releaseKey still say pressed.
    stickyKeys_.erase(key);
    // A key already down is not noted again, so pressing it twice without a release cannot count
    // as a new press after a mark.
    if (keys_.insert(key).second) {
        noteKeyPress(key);
    }
    noteInputEvent();
}
void ScriptedInput::releaseKey(int key) {
    if (keys_.erase(key) != 0) {
        noteKeyRelease(key);
    }
    noteInputEvent();
}
void ScriptedInput::tapKey(int key) {
    if (keys_.count(key) != 0) {
        return; // a key held down cannot be tapped
    }
    stickyKeys_.insert(key);
    // Both notes go out though keys_ stays untouched: the press counts since the mark, while
    // keyHeldDown already answers false.
    noteKeyPress(key);
    noteKeyRelease(key);
    noteInputEvent();
}
void ScriptedInput::pressButton(int button) {
    buttons_.insert(button);
    noteButtonPress(button);
    noteInputEvent();
}
void ScriptedInput::releaseButton(int button) {
    // The event record keeps no set of buttons held down, so there is no release to note, only
    // that something happened.
    buttons_.erase(button);
    noteInputEvent();
}
void ScriptedInput::moveCursor(double x, double y) {
    cursor_ = {x, y};
    noteInputEvent();
}
void ScriptedInput::scroll(double yOffset) {
    deliverScroll(nullptr, 0.0, yOffset);
}
void ScriptedInput::resize(int width, int height) {
    // Overwrites the framebuffer size too, so a test that wants the two to differ calls
    // setFramebufferSize after this.
    window_ = framebuffer_ = {width, height};
    noteInputEvent();
}
void ScriptedInput::setFramebufferSize(int width, int height) {
    framebuffer_ = {width, height};
    noteInputEvent();
}

void ScriptedInput::setFocused(bool focused) {
    noteFocus(focused);
}
void ScriptedInput::setIconified(bool iconified) {
    noteIconified(iconified);
}

bool isKeyPressed(GLFWwindow* window, int key) {
    return tapedRead(InputQuery::KeyPressed, key, [&] { return liveKeyPressed(window, key); });
}

bool isMouseButtonPressed(GLFWwindow* window, int button) {
    return tapedRead(InputQuery::ButtonPressed, button,
                     [&] { return liveButtonPressed(window, button); });
}

CursorPosition cursorPosition(GLFWwindow* window) {
    if (RunTape* tape = tapeInPass()) {
        // The tape is handed the live function, not a value already read, so whether the real
        // cursor is asked is left to it.
        return tape->cursor(liveCursorPosition, window);
    }
    return liveCursorPosition(window);
}

PixelSize windowSize(GLFWwindow* window) {
    if (RunTape* tape = tapeInPass()) {
        return tape->windowSize(liveWindowSize, window);
    }
    return liveWindowSize(window);
}

PixelSize framebufferSize(GLFWwindow* window) {
    if (RunTape* tape = tapeInPass()) {
        return tape->framebufferSize(liveFramebufferSize, window);
    }
    return liveFramebufferSize(window);
}

CursorPosition liveCursorPosition(GLFWwindow* window) {
    if (script != nullptr) {
        return script->cursor_;
    }
    CursorPosition position;
    glfwGetCursorPos(window, &position.x, &position.y);
    return position;
}

PixelSize liveWindowSize(GLFWwindow* window) {
    if (script != nullptr) {
        return script->window_;
    }
    PixelSize size;
    glfwGetWindowSize(window, &size.width, &size.height);
    return size;
}

PixelSize liveFramebufferSize(GLFWwindow* window) {
    if (script != nullptr) {
        return script->framebuffer_;
    }
    PixelSize size;
    glfwGetFramebufferSize(window, &size.width, &size.height);
    return size;
}

bool liveKeyPressed(GLFWwindow* window, int key) {
    if (script != nullptr) {
        // Erasing is the read that uses the tap up: after tapKey(65) the first call answers true
        // and the second false, unless the key has been pressed since.
        const bool stuck = script->stickyKeys_.erase(key) != 0;
        return stuck || script->keys_.count(key) != 0;
    }
    // GLFW accepts only this range in glfwGetKey. An unknown key is -1 there, so it reads as up
    // instead of raising a GLFW error.
    if (key < GLFW_KEY_SPACE || key > GLFW_KEY_LAST) {
        return false;
    }
    return glfwGetKey(window, key) == GLFW_PRESS;
}

bool liveButtonPressed(GLFWwindow* window, int button) {
    if (script != nullptr) {
        return script->buttons_.count(button) != 0;
    }
    return glfwGetMouseButton(window, button) == GLFW_PRESS;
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
    // Tested before the script, so during such a replay cursorCaptured_ keeps its old value as
    // well.
    if (const RunTape* tape = RunTape::installed(); tape != nullptr && !tape->capturesCursor()) {
        return; // a replay leaves the pointer to the watcher
    }
    if (script != nullptr) {
        script->cursorCaptured_ = captured;
        return;
    }
    if (window != nullptr) {
        glfwSetInputMode(window, GLFW_CURSOR, captured ? GLFW_CURSOR_DISABLED : GLFW_CURSOR_NORMAL);
        // Unscaled, unaccelerated motion suits mouse look, where the platform offers it.
        if (glfwRawMouseMotionSupported() == GLFW_TRUE) {
            glfwSetInputMode(window, GLFW_RAW_MOUSE_MOTION, captured ? GLFW_TRUE : GLFW_FALSE);
        }
    }
}

} // namespace platform
