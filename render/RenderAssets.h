// Everything the GL context of a window shares between sprites, screens and text:
// the program and texture caches and the sprite batch. Owned by whoever owns the
// window (the application, or a test fixture) and found again through the window,
// which every sprite already holds.
#pragma once

#include "render/ProgramCache.h"
#include "render/SpriteBatch.h"
#include "render/TextureCache.h"

struct GLFWwindow;

namespace render {

struct RenderAssets {
    ProgramCache programs;
    TextureCache textures;
    SpriteBatch sprites;

    // Makes `assets` the window's assets (stored as the window's user pointer).
    static void attach(GLFWwindow* window, RenderAssets* assets);
    // The window's assets, or null when none are attached.
    static RenderAssets* attached(GLFWwindow* window);
    // The window's assets; aborts with a message when none are attached, since drawing
    // without a context's caches is a programming error, not bad input.
    static RenderAssets& of(GLFWwindow* window);
};

} // namespace render
