// Where the game's pictures go in the framebuffer, and where the pointer is over them.
// Every screen, both game views and every click box are drawn for one shape: the window
// size the settings open the game with. A framebuffer of another shape (fullscreen on a
// monitor of another aspect) shows that shape as large as it fits, centred, with bars on
// the two free sides; clicks are measured against the same rectangle, so a click lands on
// what is drawn under the pointer.
#pragma once

#include "platform/Input.h"

struct GLFWwindow;

namespace platform {

// A rectangle in pixels, x from the left edge and y from the top edge.
struct ContentRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The largest rectangle of `shape`'s aspect that fits `area`, centred. The whole area when
// the shape has no area (no shape set) or the area has none.
ContentRect fitContent(PixelSize area, PixelSize shape);

// The shape the pictures are drawn for; {0, 0} (the default) fills whatever the framebuffer is.
void setContentShape(PixelSize shape);
PixelSize contentShape();

// The content rectangle in the window's framebuffer pixels: the GL viewport.
ContentRect contentRect(GLFWwindow* window);

// The pointer measured from the content rectangle's top-left corner, with that rectangle's
// size: a point in a bar lies outside 0..width or 0..height, so it is in no click box.
// The cursor's pixels are taken as the framebuffer's (the menu-type screens' rule) or as the
// window's (the results screens and the 2D aim); on X11 the two are the same.
struct ContentPointer {
    CursorPosition cursor;
    double width = 0.0;
    double height = 0.0;
};
enum class PointerMeasure { Framebuffer, Window };
ContentPointer contentPointer(GLFWwindow* window, PointerMeasure measure);

} // namespace platform
