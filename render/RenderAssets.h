// Everything the GL context of a window shares between sprites, meshes, screens and text:
// the program, texture, model and mesh caches and the sprite and mesh batches. Owned by
// whoever owns the window (the application, or a test fixture) and found again through the
// window, which every sprite and mesh already holds.
#pragma once

#include "render/MeshBatch.h"
#include "render/MeshCache.h"
#include "render/ModelCache.h"
#include "render/ProgramCache.h"
#include "render/SpriteBatch.h"
#include "render/TextureCache.h"

struct GLFWwindow;

namespace render {

struct RenderAssets {
    ProgramCache programs;
    TextureCache textures;
    SpriteBatch sprites;
    ModelCache models;
    MeshCache meshes;
    MeshBatch meshBatch;

    // Makes `assets` the window's assets (stored as the window's user pointer).
    static void attach(GLFWwindow* window, RenderAssets* assets);
    // The window's assets, or null when none are attached.
    static RenderAssets* attached(GLFWwindow* window);
    // The window's assets; aborts with a message when none are attached, since drawing
    // without a context's caches is a programming error, not bad input.
    static RenderAssets& of(GLFWwindow* window);
};

} // namespace render
