// Resolving and exporting a Canvas.
#include "common/Canvas.h"

namespace assetgen {

namespace {

// Turns painted samples into finished pixels and then into bytes. Painting fills samples_ with
// premultiplied colours; resolved() averages each block of them into a new canvas, and the two
// exporters walk that canvas's samples in storage order, top row first. Resolving has to come
// before exporting, because the exporters emit one pixel per stored sample and do no averaging of
// their own.
std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f));
}

} // namespace

Canvas::Canvas(int width, int height, int supersample, Colour fill)
    : width_(width), height_(height), supersample_(supersample),
      samples_(static_cast<std::size_t>(width) * height * supersample * supersample, fill) {}

Canvas Canvas::resolved() const {
    Canvas out(width_, height_);
    const int s = supersample_;
    const float weight = 1.0f / static_cast<float>(s * s);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            Colour sum;
            for (int dy = 0; dy < s; ++dy) {
                for (int dx = 0; dx < s; ++dx) {
                    // Summing premultiplied colours weights each by its alpha, so empty samples do
                    // not tint an edge: one opaque white sample among four gives 0.25 in all four
                    // components.
                    sum = sum + sample(x * s + dx, y * s + dy);
                }
            }
            out.sample(x, y) = sum * weight;
        }
    }
    return out;
}

std::vector<std::uint8_t> Canvas::toRgba8() const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(width_) * height_ * 4);
    for (const Colour& c : samples_) {
        const float a = clamp01(c.a);
        // Division by alpha restores the straight colour: red 0.25 at alpha 0.25 becomes 1.0, byte
        // 255. Fully clear pixels come out as zeros instead of dividing by zero.
        const float unpremultiply = a > 0.0f ? 1.0f / a : 0.0f;
        bytes.push_back(toByte(c.r * unpremultiply));
        bytes.push_back(toByte(c.g * unpremultiply));
        bytes.push_back(toByte(c.b * unpremultiply));
        bytes.push_back(toByte(a));
    }
    return bytes;
}

std::vector<std::uint8_t> Canvas::toRgb8() const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(width_) * height_ * 3);
    for (const Colour& c : samples_) {
        bytes.push_back(toByte(c.r));
        bytes.push_back(toByte(c.g));
        bytes.push_back(toByte(c.b));
    }
    return bytes;
}

} // namespace assetgen
