// Input events as they arrive, for what polling the input state cannot tell: whether
// anything happened since the last look (still screens draw a new picture only then),
// whether a key or button went down after the screen now shown appeared, and whether a key
// is down now rather than only reading pressed because sticky keys kept an old press.
// A button's press events also outlast a release the window never saw (one let go outside
// it while the 3D game had the cursor), after which its state reads pressed until the next
// release.
//
// The one rule for actions taken once per press (C's free camera, ESC in a game, the
// options' key boxes, S and N, the results buttons): a screen or a game reads only presses
// made while it is shown. Whatever changes what the player sees (a screen, a game start or
// retry, the results, a question) marks the record, and such an action reads its key or
// button through the "since mark" calls below. Sticky keys keep a press until the key is
// next read, so a C tapped on the menu would otherwise toggle the first frame of a game.
// Keys held to move are read as they are (isKeyPressed) and work from the first frame.
#pragma once

struct GLFWwindow;

namespace platform {

// Installs the window's key, button, cursor, wheel, focus, iconify, expose and resize
// callbacks.
// Safe to call again for the same window.
void trackInputEvents(GLFWwindow* window);

// True when any event (or a ScriptedInput change) came since the last call.
bool takeInputEvents();

// What the player sees changed: key and button presses made before now no longer count as
// presses since the mark.
void markPresses();
bool keyPressedSinceMark(int key);
bool buttonPressedSinceMark(int button);
// Any key or button went down since the mark.
bool anyPressSinceMark();
// Reads each key and button pressed since the mark once, using up what sticky keys and
// buttons kept of it, then marks: a press that only ended a pause acts on nothing else.
void spendPressesSinceMark(GLFWwindow* window);

// Whether the window has the keyboard focus and whether it is iconified, as its last focus
// and iconify events said. A window no event has spoken of yet counts as focused: under an
// X server without a window manager focus follows the pointer, and the window may never be
// told it has it. Free to ask every pass, unlike a query to the window system; inside a
// recorded or replayed pass both answer the pass's sample.
bool windowFocused();
bool windowIconified();

// F11, or Enter while an Alt key is down, went down since the last call: the player asks to
// switch between the window and fullscreen.
bool takeFullscreenRequest();

// True while the key's last event was a press: it is down now. A key that went down and up
// again reads false here even while sticky keys still make isKeyPressed report it.
bool keyHeldDown(int key);

// The rule's reads. Each reads the key as isKeyPressed does (using up a sticky press, so a
// stale one does not linger) and answers whether it reads pressed because of a press made
// since the mark. A key held down across the mark is not such a press until it is let go
// and pressed again.
bool isKeyPressedSinceMark(GLFWwindow* window, int key);
// The same, but a key held down now also counts whenever it went down: for a key box, which
// takes a key already held when it is clicked, and for ESC held into a game.
bool isKeyDownOrPressedSinceMark(GLFWwindow* window, int key);
// The button reads pressed and a press event of it came since the mark: a button held from
// before (even one whose release was lost) does nothing, a new click always counts.
bool isMouseButtonPressedSinceMark(GLFWwindow* window, int button);

// The wheel's one handler (the 3D free camera's zoom), called with each scroll event's
// offsets; null for none.
using ScrollHandler = void (*)(GLFWwindow* window, double xOffset, double yOffset);
void setScrollHandler(ScrollHandler handler);

// What the callbacks do, for ScriptedInput to report its changes the same way.
void noteInputEvent();
void noteKeyPress(int key);
void noteKeyRelease(int key);
void noteButtonPress(int button);
void noteFocus(bool focused);
void noteIconified(bool iconified);
void deliverScroll(GLFWwindow* window, double xOffset, double yOffset);

} // namespace platform
