// Sprites are painted as they appear on screen at angle 0 and then written in the texel
// order the game's texture coordinates expect.
#pragma once

#include "common/Canvas.h"

#include <functional>
#include <string>

namespace assetgen {

// Colour of a sprite at the local point p of the square [-1, 1]^2 (x right, y up, as seen at
// angle 0); `sample` is the size of one sample in local units, for soft edges.
using LocalPainter = std::function<Colour(Vec2 p, float sample)>;

// Samples per texel along each axis; shapes also soften their edges over one sample, so
// three are enough for smooth outlines.
constexpr int kSpriteSupersample = 3;

enum class SpriteMapping {
    // Corners (+,+), (+,-), (-,+), (-,-) take (u, v) = (1,1), (1,0), (0,1), (0,0): the file
    // shows vertically flipped (player, bullets, daggers, gems, floor, overlays).
    Standard,
    // Corners take (0,0), (1,0), (0,1), (1,1): u follows -y and v follows -x (skulls).
    Skull,
    // Standard texture coordinates on a square drawn at angle pi/2 (the game-over overlay).
    QuarterTurn,
};

// Paints `painter` over a size x size sprite with `supersample`^2 samples per texel and
// writes it as RGBA PNG at `path` in the texel order of `mapping`; false (after a message)
// if the file cannot be written.
bool writeSprite(const std::string& path, int size, int supersample, SpriteMapping mapping,
                 const LocalPainter& painter);

// Writes `view` (a square picture in screen orientation, any supersample) as RGBA PNG in
// the texel order of `mapping`; false (after a message) if the file cannot be written.
bool writeMapped(const std::string& path, const Canvas& view, SpriteMapping mapping);

// Paints `painter` on part of a canvas: its square centred at `centre` with half side
// `halfSide` (logical pixels), turned counter-clockwise by `angle` radians.
void paintLocal(Canvas& canvas, Vec2 centre, float halfSide, float angle,
                const LocalPainter& painter);

} // namespace assetgen
