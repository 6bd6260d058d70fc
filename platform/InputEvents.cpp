// Event callbacks over GLFW. They run inside pollEvents on the main thread, as every reader
// of this state does, so plain variables serve.
#include "platform/InputEvents.h"

#include "platform/Input.h"
#include "platform/RunTape.h"

#include <GLFW/glfw3.h>
#include <set>

namespace platform {

namespace {

// Turns window callbacks into one record that the game asks about later. ScriptedInput reports
// through the same note calls as the callbacks, so scripted and real input leave the same traces.
// The press sets grow until markPresses empties them, keysDown follows presses and releases, and
// the pending and fullscreen flags are cleared by the take calls that read them. The since-mark
// reads combine this record with the polled state from Input. Key and button questions go through
// the run tape, while the two take calls read the record directly.
struct EventRecord {
    bool pending = true; // the first look always finds something to draw
    std::set<int> keysPressedSinceMark;
    std::set<int> buttonsPressedSinceMark;
    std::set<int> keysDown;
    bool focused = true;
    bool iconified = false;
    bool fullscreenRequested = false;
    ScrollHandler scrollHandler = nullptr;
};

EventRecord& record() {
    // Built on first use, so a script's note or a scroll handler set before any window is tracked
    // already has a place to go.
    static EventRecord events;
    return events;
}

void onKey(GLFWwindow*, int key, int, int action, int) {
    noteInputEvent();
    // GLFW also reports repeats of a held key. They match neither branch, so they wake the screen
    // but never count as a press since the mark.
    if (action == GLFW_PRESS) {
        noteKeyPress(key);
    } else if (action == GLFW_RELEASE) {
        noteKeyRelease(key);
    }
}
void onButton(GLFWwindow*, int button, int action, int) {
    noteInputEvent();
    // A release only raises the event: whether a button is down is answered by polling, not by
    // this record.
    if (action == GLFW_PRESS) {
        noteButtonPress(button);
    }
}
void onCursor(GLFWwindow*, double, double) {
    noteInputEvent();
}
void onScroll(GLFWwindow* window, double xOffset, double yOffset) {
    deliverScroll(window, xOffset, yOffset);
}
void onFocus(GLFWwindow*, int focused) {
    noteFocus(focused == GLFW_TRUE);
}
void onIconify(GLFWwindow*, int iconified) {
    noteIconified(iconified == GLFW_TRUE);
}
void onRefresh(GLFWwindow*) {
    // An exposed window needs its picture drawn again, so it counts as an event though the player
    // did nothing.
    noteInputEvent();
}
void onFramebufferSize(GLFWwindow*, int, int) {
    noteInputEvent();
}

} // namespace

void trackInputEvents(GLFWwindow* window) {
    if (window == nullptr) {
        return;
    }
    // GLFW keeps one callback of each kind per window, so these replace earlier ones, and setting
    // another later would cut this record off.
    glfwSetKeyCallback(window, onKey);
    glfwSetMouseButtonCallback(window, onButton);
    glfwSetCursorPosCallback(window, onCursor);
    glfwSetScrollCallback(window, onScroll);
    glfwSetWindowFocusCallback(window, onFocus);
    glfwSetWindowIconifyCallback(window, onIconify);
    glfwSetWindowRefreshCallback(window, onRefresh);
    glfwSetFramebufferSizeCallback(window, onFramebufferSize);
}

bool takeInputEvents() {
    bool happened = record().pending;
    record().pending = false;
    return happened;
}

void markPresses() {
    // keysDown is left as it is, so a key held across the mark still answers keyHeldDown but not
    // keyPressedSinceMark.
    record().keysPressedSinceMark.clear();
    record().buttonsPressedSinceMark.clear();
}

bool keyPressedSinceMark(int key) {
    return tapedRead(InputQuery::KeyPressedSinceMark, key,
                     [key] { return record().keysPressedSinceMark.count(key) != 0; });
}

bool buttonPressedSinceMark(int button) {
    return tapedRead(InputQuery::ButtonPressedSinceMark, button,
                     [button] { return record().buttonsPressedSinceMark.count(button) != 0; });
}

bool anyPressSinceMark() {
    return tapedRead(InputQuery::AnyPressSinceMark, 0, [] {
        return !record().keysPressedSinceMark.empty() || !record().buttonsPressedSinceMark.empty();
    });
}

void spendPressesSinceMark(GLFWwindow* window) {
    // Read live, past any tape: which presses are spent depends on the live record, and the
    // game's later reads of those keys are taped with what this left of them.
    for (int key : record().keysPressedSinceMark) {
        // The answer is dropped; the read is made because reading clears a sticky press.
        liveKeyPressed(window, key);
    }
    for (int button : record().buttonsPressedSinceMark) {
        liveButtonPressed(window, button);
    }
    // Comes last because both loops walk the sets that this empties.
    markPresses();
}

bool windowFocused() {
    // A taped pass keeps one flag: focused and not iconified, all the pause asks.
    if (const RunTape* tape = tapeInPass()) {
        return tape->pass().focused;
    }
    return record().focused;
}

bool windowIconified() {
    if (tapeInPass() != nullptr) {
        return false;
    }
    return record().iconified;
}

bool takeFullscreenRequest() {
    const bool requested = record().fullscreenRequested;
    record().fullscreenRequested = false;
    return requested;
}

bool keyHeldDown(int key) {
    return tapedRead(InputQuery::KeyHeldDown, key,
                     [key] { return record().keysDown.count(key) != 0; });
}

bool isKeyPressedSinceMark(GLFWwindow* window, int key) {
    // The poll stands first so that it happens even when there was no press since the mark. The
    // other way round, the && would skip it and a stale sticky press would stay for a later read.
    return isKeyPressed(window, key) && keyPressedSinceMark(key);
}

bool isKeyDownOrPressedSinceMark(GLFWwindow* window, int key) {
    // A key tapped before the mark polls as pressed through sticky keys, but is neither held nor
    // pressed since, so the answer is false.
    return isKeyPressed(window, key) && (keyHeldDown(key) || keyPressedSinceMark(key));
}

bool isMouseButtonPressedSinceMark(GLFWwindow* window, int button) {
    return isMouseButtonPressed(window, button) && buttonPressedSinceMark(button);
}

void setScrollHandler(ScrollHandler handler) {
    record().scrollHandler = handler;
}

void noteInputEvent() {
    record().pending = true;
}

void noteKeyPress(int key) {
    record().keysPressedSinceMark.insert(key);
    record().keysDown.insert(key);
    const bool altDown = record().keysDown.count(GLFW_KEY_LEFT_ALT) != 0 ||
                         record().keysDown.count(GLFW_KEY_RIGHT_ALT) != 0;
    // The order of the keys matters: Left Alt down and then Enter asks for the switch, while Enter
    // held first and then Alt does not, as the key arriving is then Alt.
    if (key == GLFW_KEY_F11 || ((key == GLFW_KEY_ENTER || key == GLFW_KEY_KP_ENTER) && altDown)) {
        record().fullscreenRequested = true;
    }
}

void noteKeyRelease(int key) {
    record().keysDown.erase(key);
}

void noteButtonPress(int button) {
    record().buttonsPressedSinceMark.insert(button);
}

void noteFocus(bool focused) {
    record().focused = focused;
    noteInputEvent();
}

void noteIconified(bool iconified) {
    record().iconified = iconified;
    noteInputEvent();
}

void deliverScroll(GLFWwindow* window, double xOffset, double yOffset) {
    // Noted before the tape is asked, so a wheel turn that a replay keeps from the handler still
    // counts as an event.
    noteInputEvent();
    if (RunTape* tape = RunTape::installed(); tape != nullptr && !tape->passWheel(yOffset)) {
        return; // a replay turns its own wheel
    }
    if (record().scrollHandler != nullptr) {
        // The window is null when a script turned the wheel, so a handler has to cope with that.
        record().scrollHandler(window, xOffset, yOffset);
    }
}

} // namespace platform
