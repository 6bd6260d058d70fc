// Where a sprite picture can show anything: a small convex polygon, in texture coordinates,
// around every texel whose sampled alpha may be above zero at the picture's own size and at
// each smaller mipmap level down to the one a sprite is drawn with (one polygon per level:
// the smaller the sprite, the coarser the level and the wider the polygon). A software rasteriser
// blends every pixel a sprite covers, so drawing this polygon instead of the whole square leaves
// out the transparent corners without changing a pixel's coverage. A side of the square the
// polygon comes near is wholly one of its edges, so that the pixels along the sprite's border
// fall inside or outside exactly as for the whole quad.
#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace render {

struct PictureOutline {
    // levels[k] holds every texel a sample reaches at mipmap levels 0 to k, down to the
    // level of one texel. Each is counter-clockwise, inside [0, 1] x [0, 1] (u to the
    // right, v down the rows); empty when no pixel is visible; the whole square when
    // nothing can be left out. Its corners are the square's own corners or lie more than a
    // 512th of the square from every side that is not one of its edges.
    std::vector<std::vector<glm::vec2>> levels;
    int width = 0; // the picture's size in texels
    int height = 0;
    bool opaque = false; // every pixel fully opaque: drawn without blending
    bool empty = true;   // no pixel visible at all

    // The polygon for sprites sampled at mipmap levels up to `deepest`.
    const std::vector<glm::vec2>& forLevel(int deepest) const;
};

// Four corners: two triangles, as many as the whole quad. llvmpipe sets up and bins every
// triangle on the drawing thread, and that costs more than the blending a tighter polygon
// saves: in a crowded 2D frame, outlines of up to eight corners blended 5 % fewer pixels
// than these but took 18 % more instructions a frame.
constexpr int outlineMaxCorners = 4;

// The outline of an RGBA picture (`rgba` holds width x height x 4 bytes, rows top first).
PictureOutline outlinePicture(const unsigned char* rgba, int width, int height);

// The area of a polygon given counter-clockwise (u right, v down).
float outlineArea(const std::vector<glm::vec2>& corners);

} // namespace render
