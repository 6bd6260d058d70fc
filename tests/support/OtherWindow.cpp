// A plain Xlib window that takes the focus.
#include "support/OtherWindow.h"

#include <X11/Xlib.h>

#include <chrono>
#include <thread>

namespace test {

OtherWindow::OtherWindow() {
    // The X server resets when its last client leaves (the previous test's game and window),
    // and refuses connections while it does: try again for a while.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((display_ = XOpenDisplay(nullptr)) == nullptr &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (display_ == nullptr) {
        return;
    }
    const int screen = DefaultScreen(display_);
    const int width = 120;
    const int height = 90;
    window_ = XCreateSimpleWindow(display_, RootWindow(display_, screen),
                                  DisplayWidth(display_, screen) - width - 10,
                                  DisplayHeight(display_, screen) - height - 10, width, height, 0,
                                  BlackPixel(display_, screen), WhitePixel(display_, screen));
    XStoreName(display_, window_, "Otra ventana");
    XSelectInput(display_, window_, ExposureMask | StructureNotifyMask);
    XMapWindow(display_, window_);
    // Focus can only go to a window that is viewable: wait until it is mapped.
    XEvent event;
    do {
        XNextEvent(display_, &event);
    } while (event.type != MapNotify);
}

OtherWindow::~OtherWindow() {
    if (display_ == nullptr) {
        return;
    }
    XSetInputFocus(display_, PointerRoot, RevertToPointerRoot, CurrentTime);
    if (window_ != 0) {
        XDestroyWindow(display_, window_);
    }
    XCloseDisplay(display_);
}

void OtherWindow::takeFocus() {
    if (window_ != 0) {
        XSetInputFocus(display_, window_, RevertToPointerRoot, CurrentTime);
        XSync(display_, False);
    }
}

} // namespace test
