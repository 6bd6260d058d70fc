// The few pieces of fixed GL state the loop sets between screens and game modes, so the
// loop itself holds no raw GL.
#pragma once

struct GLFWwindow;

namespace render {

// Clears the colour, depth and stencil buffers of the current frame.
void clearFrame();
// Clears only the colour, for frames drawn without the depth test: a software renderer
// fills every pixel's depth word on a clear, work no flat frame reads back.
void clearFlatFrame();
// The 2D game draws layered sprites: no depth test, no culling.
void useFlatState();
// The 3D game: depth test with "less", back faces culled.
void useDepthState();
// Maps drawing to the whole framebuffer of the given size.
void setViewport(int width, int height);
// Maps drawing to the window's content rectangle (platform/ContentArea.h): pictures keep
// their shape, and the bars beside them keep what clearFrame left there.
void useContentViewport(GLFWwindow* window);

} // namespace render
