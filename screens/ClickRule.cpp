// Cursor normalisation and the latched click rule.
#include "screens/ClickRule.h"

#include <cmath>

namespace screens {

NormalisedPoint normalise(platform::CursorPosition cursor, double width, double height) {
    return {(cursor.x / width - 0.5) * 2.0, (std::abs(cursor.y - height) / height - 0.5) * 2.0};
}

NormalisedPoint normalisedPointer(GLFWwindow* window, platform::PointerMeasure measure) {
    const platform::ContentPointer pointer = platform::contentPointer(window, measure);
    if (pointer.width <= 0.0 || pointer.height <= 0.0) {
        return {-2.0, -2.0}; // no area (a minimised window): over nothing
    }
    // The same as normalise inside the rectangle; below it, ny keeps falling instead of
    // mirroring back up into the boxes along the bottom edge.
    return {(pointer.cursor.x / pointer.width - 0.5) * 2.0,
            (0.5 - pointer.cursor.y / pointer.height) * 2.0};
}

int ClickLatch::update(bool pressed, NormalisedPoint point, const std::vector<ClickBox>& boxes) {
    if (releasedAfterPress(pressed)) {
        clear();
    }
    if (latched_) {
        return -1;
    }
    int chosen = -1;
    if (pressed) {
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].contains(point)) {
                latch();
                chosen = static_cast<int>(i);
                break;
            }
        }
    }
    remember(pressed);
    return chosen;
}

} // namespace screens
