// Painting in screen orientation and remapping to each sprite's texel order.
#include "pictures/SpriteFile.h"

#include "common/ImageFiles.h"

namespace assetgen {

void paintLocal(Canvas& canvas, Vec2 centre, float halfSide, float angle,
                const LocalPainter& painter) {
    const float sample = canvas.sampleSize() / halfSide;
    const float reach = halfSide * (std::fabs(std::cos(angle)) + std::fabs(std::sin(angle)));
    canvas.paint(centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach,
                 [&](Vec2 q) {
                     const Vec2 screen{(q.x - centre.x) / halfSide, (centre.y - q.y) / halfSide};
                     const Vec2 p = rotated(screen, -angle);
                     if (std::fabs(p.x) > 1.0f || std::fabs(p.y) > 1.0f) {
                         return Colour{};
                     }
                     return painter(p, sample);
                 });
}

bool writeMapped(const std::string& path, const Canvas& view, SpriteMapping mapping) {
    const Canvas flat = view.resolved();
    const int last = flat.width() - 1;
    // Each case names the view pixel (row 0 at the top of the screen) that the file texel
    // (x, y) shows once the game has placed its texture coordinates.
    const Canvas file = flat.remapped([&](int x, int y, int& sx, int& sy) {
        switch (mapping) {
        case SpriteMapping::Standard:
            sx = x;
            sy = last - y;
            break;
        case SpriteMapping::Skull:
            sx = last - y;
            sy = x;
            break;
        case SpriteMapping::QuarterTurn:
            sx = last - y;
            sy = last - x;
            break;
        }
    });
    return writePng(path, file);
}

bool writeSprite(const std::string& path, int size, int supersample, SpriteMapping mapping,
                 const LocalPainter& painter) {
    Canvas view(size, size, supersample);
    const float half = static_cast<float>(size) * 0.5f;
    paintLocal(view, {half, half}, half, 0.0f, painter);
    return writeMapped(path, view, mapping);
}

} // namespace assetgen
