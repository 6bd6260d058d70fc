// How the menu-type screens turn mouse presses into choices: normalised cursor
// coordinates, rectangular boxes, and a latch so that one press chooses once.
#pragma once

#include "platform/ContentArea.h"
#include "platform/Input.h"

#include <vector>

struct GLFWwindow;

namespace screens {

struct NormalisedPoint {
    double nx = 0.0; // -1 at the left edge, 1 at the right
    double ny = 0.0; // 1 at the top, -1 at the bottom
};

// nx = (x / w - 0.5) * 2, ny = (|y - h| / h - 0.5) * 2, in double precision.
NormalisedPoint normalise(platform::CursorPosition cursor, double width, double height);

// The pointer over the window's content rectangle (see ContentArea.h), normalised as above
// within it; a pointer over a bar or outside the window lies beyond -1..1 on that side, so
// no box holds it.
NormalisedPoint
normalisedPointer(GLFWwindow* window,
                  platform::PointerMeasure measure = platform::PointerMeasure::Framebuffer);

struct ClickBox {
    double nxMin, nxMax, nyMin, nyMax; // inclusive bounds, or exclusive when `open`
    int choice;
    bool open = false; // the results buttons leave their edges out

    bool contains(NormalisedPoint point) const {
        if (open) {
            return point.nx > nxMin && point.nx < nxMax && point.ny > nyMin && point.ny < nyMax;
        }
        return point.nx >= nxMin && point.nx <= nxMax && point.ny >= nyMin && point.ny <= nyMax;
    }
};

class ClickLatch {
  public:
    // One frame of the rule. A release after a press clears the latch; while the latch
    // is set nothing is chosen (and the remembered button state is not updated). A press
    // inside a box sets the latch and returns that box's index; otherwise -1.
    int update(bool pressed, NormalisedPoint point, const std::vector<ClickBox>& boxes);

    // For screens with rules of their own around the boxes (the options screen).
    bool releasedAfterPress(bool pressed) const { return !pressed && previousPressed_; }
    bool latched() const { return latched_; }
    void latch() { latched_ = true; }
    void clear() { latched_ = false; }
    void remember(bool pressed) { previousPressed_ = pressed; }

  private:
    bool previousPressed_ = false;
    bool latched_ = false;
};

} // namespace screens
