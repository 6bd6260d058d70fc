// Cursor normalisation and the latched click rule.
#include "screens/ClickRule.h"

#include <cmath>

namespace screens {

NormalisedPoint normalise(platform::CursorPosition cursor, double width, double height) {
    return {(cursor.x / width - 0.5) * 2.0, (std::abs(cursor.y - height) / height - 0.5) * 2.0};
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
