// Input events as they arrive, for what polling the input state cannot tell: whether
// anything happened since the last look (still screens draw a new picture only then),
// whether a key went down after a given moment (a question answers only to a press made
// while it is shown, not to a sticky press left over from before) and whether a key is
// down now rather than only reading pressed because sticky keys kept an old press.
#pragma once

struct GLFWwindow;

namespace platform {

// Installs the window's key, button, cursor, wheel, focus, expose and resize callbacks.
// Safe to call again for the same window.
void trackInputEvents(GLFWwindow* window);

// True when any event (or a ScriptedInput change) came since the last call.
bool takeInputEvents();

// Forgets earlier key presses: afterwards keyPressedSinceMark answers only for keys whose
// press event came after this call.
void markKeyPresses();
bool keyPressedSinceMark(int key);

// True while the key's last event was a press: it is down now. A key that went down and up
// again reads false here even while sticky keys still make isKeyPressed report it.
bool keyHeldDown(int key);

// The wheel's one handler (the 3D free camera's zoom), called with each scroll event's
// offsets; null for none.
using ScrollHandler = void (*)(GLFWwindow* window, double xOffset, double yOffset);
void setScrollHandler(ScrollHandler handler);

// What the callbacks do, for ScriptedInput to report its changes the same way.
void noteInputEvent();
void noteKeyPress(int key);
void noteKeyRelease(int key);
void deliverScroll(GLFWwindow* window, double xOffset, double yOffset);

} // namespace platform
