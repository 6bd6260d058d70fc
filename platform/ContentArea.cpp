// The content rectangle: fitting a shape into the framebuffer and mapping the pointer.
#include "platform/ContentArea.h"

#include <cstdint>

namespace platform {

namespace {
PixelSize shapeDrawnFor{0, 0};
} // namespace

ContentRect fitContent(PixelSize area, PixelSize shape) {
    if (area.width <= 0 || area.height <= 0 || shape.width <= 0 || shape.height <= 0) {
        return {0, 0, area.width, area.height};
    }
    // Compared in integers: a shape equal to the area's fills it exactly, without rounding.
    const std::int64_t wideSide = std::int64_t(area.width) * shape.height;
    const std::int64_t tallSide = std::int64_t(area.height) * shape.width;
    ContentRect rect{0, 0, area.width, area.height};
    if (wideSide > tallSide) { // the area is wider: bars left and right
        rect.width = static_cast<int>((tallSide + shape.height / 2) / shape.height);
        rect.x = (area.width - rect.width) / 2;
    } else if (wideSide < tallSide) { // the area is taller: bars above and below
        rect.height = static_cast<int>((wideSide + shape.width / 2) / shape.width);
        rect.y = (area.height - rect.height) / 2;
    }
    return rect;
}

void setContentShape(PixelSize shape) {
    shapeDrawnFor = shape;
}

PixelSize contentShape() {
    return shapeDrawnFor;
}

ContentRect contentRect(GLFWwindow* window) {
    return fitContent(framebufferSize(window), shapeDrawnFor);
}

ContentPointer contentPointer(GLFWwindow* window, PointerMeasure measure) {
    const PixelSize area =
        measure == PointerMeasure::Window ? windowSize(window) : framebufferSize(window);
    const ContentRect rect = fitContent(area, shapeDrawnFor);
    const CursorPosition cursor = cursorPosition(window);
    return {{cursor.x - rect.x, cursor.y - rect.y},
            static_cast<double>(rect.width),
            static_cast<double>(rect.height)};
}

} // namespace platform
