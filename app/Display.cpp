// Fullscreen switching and the per-pass viewport.
#include "app/Display.h"

#include "platform/ContentArea.h"
#include "platform/InputEvents.h"
#include "platform/Window.h"
#include "render/GlState.h"

namespace app {

void openDisplay(GLFWwindow* window, platform::Resolution windowedSize,
                 const platform::Opciones& settings) {
    // The shape stored here is also the only record of the windowed size: followDisplay reads it
    // back when it switches, so it must be set before the first pass.
    platform::setContentShape({windowedSize.width, windowedSize.height});
    if (settings.fullscreen) {
        platform::setFullscreen(window, true, windowedSize);
    }
    render::useContentViewport(window);
}

void followDisplay(GLFWwindow* window, platform::Opciones& settings) {
    if (platform::takeFullscreenRequest()) {
        const bool on = !platform::isFullscreen(window);
        const platform::PixelSize shape = platform::contentShape();
        platform::setFullscreen(window, on, {shape.width, shape.height});
        // The window is asked again instead of saving `on`, so a switch that did not take effect
        // is not written to the settings.
        settings.saveFullscreen(platform::isFullscreen(window));
    }
    // Outside the branch, because the framebuffer can also change size without a fullscreen
    // request.
    render::useContentViewport(window);
}

} // namespace app
