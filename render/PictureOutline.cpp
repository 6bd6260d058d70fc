// The outline: the convex hull of every texel a sample may reach, at each mipmap level
// covered, then cut down to a few corners by letting the neighbours of the shortest-cost
// edge meet beyond it (the polygon only grows, so it still holds every such texel), or the
// upright box around it where that is smaller, and grown again to take whole any side of
// the square it comes near.
#include "render/PictureOutline.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace render {

namespace {

struct Point {
    double u;
    double v;
};

// A corner this close to a side of the square counts as on it (in texture coordinates: a
// 512th of the sprite, more than the rasteriser's sub-pixel grid for sprites of 2 pixels on).
constexpr double sideMargin = 1.0 / 512.0;

double cross(Point o, Point a, Point b) {
    return (a.u - o.u) * (b.v - o.v) - (a.v - o.v) * (b.u - o.u);
}

// Andrew's monotone chain: counter-clockwise, no three corners in a line.
std::vector<Point> convexHull(std::vector<Point> points) {
    std::sort(points.begin(), points.end(),
              [](Point a, Point b) { return a.u < b.u || (a.u == b.u && a.v < b.v); });
    points.erase(std::unique(points.begin(), points.end(),
                             [](Point a, Point b) { return a.u == b.u && a.v == b.v; }),
                 points.end());
    if (points.size() < 3) {
        return points;
    }
    std::vector<Point> hull(2 * points.size());
    size_t k = 0;
    for (const Point& p : points) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0) {
            --k;
        }
        hull[k++] = p;
    }
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) {
            --k;
        }
        hull[k++] = points[i];
    }
    hull.resize(k - 1);
    return hull;
}

// Where the edges before and after edge i (corner i to corner i + 1) meet when that edge
// is dropped, and the area it adds; false when they do not meet ahead, or meet outside
// the picture.
bool dropEdge(const std::vector<Point>& polygon, size_t i, Point& meeting, double& added) {
    const size_t n = polygon.size();
    const Point a = polygon[(i + n - 1) % n];
    const Point b = polygon[i];
    const Point c = polygon[(i + 1) % n];
    const Point d = polygon[(i + 2) % n];
    const Point before{b.u - a.u, b.v - a.v};
    const Point after{d.u - c.u, d.v - c.v};
    const double turn = before.u * after.v - before.v * after.u;
    if (turn <= 1e-12) {
        return false;
    }
    const double s = ((c.u - b.u) * after.v - (c.v - b.v) * after.u) / turn;
    if (s < 0.0) {
        return false;
    }
    meeting = {b.u + s * before.u, b.v + s * before.v};
    constexpr double slack = 1e-9;
    if (meeting.u < -slack || meeting.u > 1.0 + slack || meeting.v < -slack ||
        meeting.v > 1.0 + slack) {
        return false;
    }
    meeting.u = std::clamp(meeting.u, 0.0, 1.0);
    meeting.v = std::clamp(meeting.v, 0.0, 1.0);
    added = 0.5 * std::abs(cross(b, meeting, c));
    return true;
}

void reduceCorners(std::vector<Point>& polygon, size_t most) {
    while (polygon.size() > most) {
        size_t best = polygon.size();
        Point bestMeeting{};
        double bestAdded = 0.0;
        for (size_t i = 0; i < polygon.size(); ++i) {
            Point meeting{};
            double added = 0.0;
            if (dropEdge(polygon, i, meeting, added) &&
                (best == polygon.size() || added < bestAdded)) {
                best = i;
                bestMeeting = meeting;
                bestAdded = added;
            }
        }
        if (best == polygon.size()) {
            return; // no edge can go without leaving the picture
        }
        const size_t next = (best + 1) % polygon.size();
        polygon[best] = bestMeeting;
        polygon.erase(polygon.begin() + static_cast<std::ptrdiff_t>(next));
    }
}

// The smallest upright rectangle around a polygon, counter-clockwise like the hull.
std::vector<Point> boundingBox(const std::vector<Point>& polygon) {
    Point low{1.0, 1.0};
    Point high{0.0, 0.0};
    for (const Point& p : polygon) {
        low = {std::min(low.u, p.u), std::min(low.v, p.v)};
        high = {std::max(high.u, p.u), std::max(high.v, p.v)};
    }
    return convexHull({low, {high.u, low.v}, high, {low.u, high.v}});
}

double area(const std::vector<Point>& polygon) {
    double twice = 0.0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Point& a = polygon[i];
        const Point& b = polygon[(i + 1) % polygon.size()];
        twice += a.u * b.v - b.u * a.v;
    }
    return 0.5 * std::abs(twice);
}

// The first and last visible texel of each row of the picture (last < 0: none).
struct RowSpans {
    std::vector<int> first;
    std::vector<int> last;
};

// Adds the reach of the first and last visible texel of every row of mipmap level
// `level`: a bilinear sample weighs texel i only strictly within one texel of its centre.
void addLevelReach(const RowSpans& rows, int width, int height, int level,
                   std::vector<Point>& points) {
    const int levelWidth = std::max(1, width >> level);
    const int levelHeight = std::max(1, height >> level);
    const bool exact = (levelWidth << level) == width && (levelHeight << level) == height;
    // A level texel is visible when any texel of the picture it averages is; a size that
    // does not halve evenly may average a texel into either neighbour too.
    const int spread = exact ? 0 : 1;
    std::vector<int> first(static_cast<size_t>(levelHeight), levelWidth);
    std::vector<int> last(static_cast<size_t>(levelHeight), -1);
    for (int y = 0; y < height; ++y) {
        const size_t at = static_cast<size_t>(y);
        if (rows.last[at] < 0) {
            continue;
        }
        const int row = static_cast<int>(static_cast<long>(y) * levelHeight / height);
        const int from = static_cast<int>(static_cast<long>(rows.first[at]) * levelWidth / width);
        const int to = static_cast<int>(static_cast<long>(rows.last[at]) * levelWidth / width);
        for (int r = std::max(0, row - spread); r <= std::min(levelHeight - 1, row + spread); ++r) {
            const size_t levelRow = static_cast<size_t>(r);
            first[levelRow] = std::min(first[levelRow], std::max(0, from - spread));
            last[levelRow] = std::max(last[levelRow], std::min(levelWidth - 1, to + spread));
        }
    }
    auto clamped = [](double value) { return std::clamp(value, 0.0, 1.0); };
    for (int row = 0; row < levelHeight; ++row) {
        const size_t at = static_cast<size_t>(row);
        if (last[at] < 0) {
            continue;
        }
        const double top = clamped((row - 0.5) / levelHeight);
        const double bottom = clamped((row + 1.5) / levelHeight);
        const double left = clamped((first[at] - 0.5) / levelWidth);
        const double right = clamped((last[at] + 1.5) / levelWidth);
        points.push_back({left, top});
        points.push_back({left, bottom});
        points.push_back({right, top});
        points.push_back({right, bottom});
    }
}

// The sides of the square (bits: u = 0, u = 1, v = 0, v = 1) that some corner lies on or within
// `sideMargin` of. The square's own corners do not count: the rasteriser puts them exactly where
// the quad's are, and the polygon's edges leave them inwards.
unsigned sidesNear(const std::vector<Point>& polygon) {
    unsigned sides = 0;
    for (const Point& p : polygon) {
        if ((p.u == 0.0 || p.u == 1.0) && (p.v == 0.0 || p.v == 1.0)) {
            continue;
        }
        sides |= (p.u <= sideMargin ? 1u : 0u) | (p.u >= 1.0 - sideMargin ? 2u : 0u) |
                 (p.v <= sideMargin ? 4u : 0u) | (p.v >= 1.0 - sideMargin ? 8u : 0u);
    }
    return sides;
}

// The reduced hull of `reach`, grown until every side of the square it comes near is wholly
// its own edge. A rasteriser snaps corners to a sub-pixel grid, so an edge that runs along a
// side of the sprite between other end points than the sprite's corners can take or leave
// the pixels whose centres lie on that side differently from the whole quad, and such a pixel
// samples the picture's edge texel (clamped), visible where the reach touches the side.
// With the whole side as an edge, between the very corners of the quad, the rasteriser
// decides those pixels exactly as it does for the quad.
std::vector<Point> hullKeepingSides(const std::vector<Point>& reach) {
    static const Point squareCorners[4] = {{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}};
    // The two corners of each side, by side bit.
    static const int sideEnds[4][2] = {{0, 3}, {1, 2}, {0, 1}, {3, 2}};
    unsigned kept = 0;
    for (;;) {
        std::vector<Point> points = reach;
        for (int side = 0; side < 4; ++side) {
            if ((kept & (1u << side)) != 0) {
                points.push_back(squareCorners[sideEnds[side][0]]);
                points.push_back(squareCorners[sideEnds[side][1]]);
            }
        }
        std::vector<Point> hull = convexHull(points);
        std::vector<Point> box = boundingBox(hull);
        reduceCorners(hull, outlineMaxCorners);
        // Cutting a round reach down to four corners can stall (the last edges would meet
        // outside the square), and the box is then the tighter one.
        if (hull.size() > static_cast<size_t>(outlineMaxCorners) || area(box) < area(hull)) {
            hull = std::move(box);
        }
        const unsigned near = sidesNear(hull);
        if ((near & ~kept) == 0) {
            return hull;
        }
        kept |= near;
    }
}

} // namespace

PictureOutline outlinePicture(const unsigned char* rgba, int width, int height) {
    PictureOutline outline;
    outline.width = std::max(0, width);
    outline.height = std::max(0, height);
    if (rgba == nullptr || width <= 0 || height <= 0) {
        return outline;
    }
    RowSpans rows{std::vector<int>(static_cast<size_t>(height), width),
                  std::vector<int>(static_cast<size_t>(height), -1)};
    bool any = false;
    outline.opaque = true;
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = rgba + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
        for (int x = 0; x < width; ++x) {
            const unsigned char alpha = row[static_cast<size_t>(x) * 4 + 3];
            outline.opaque = outline.opaque && alpha == 255;
            if (alpha != 0) {
                const size_t at = static_cast<size_t>(y);
                rows.first[at] = std::min(rows.first[at], x);
                rows.last[at] = x;
                any = true;
            }
        }
    }
    if (!any) {
        return outline;
    }
    outline.empty = false;
    std::vector<Point> points;
    for (int level = 0;; ++level) {
        addLevelReach(rows, width, height, level, points);
        std::vector<Point> hull = hullKeepingSides(points);
        std::vector<glm::vec2> corners;
        for (const Point& p : hull) {
            corners.emplace_back(static_cast<float>(p.u), static_cast<float>(p.v));
        }
        outline.levels.push_back(std::move(corners));
        if ((width >> level) <= 1 && (height >> level) <= 1) {
            break;
        }
    }
    return outline;
}

const std::vector<glm::vec2>& PictureOutline::forLevel(int deepest) const {
    static const std::vector<glm::vec2> none;
    if (levels.empty()) {
        return none;
    }
    const auto at = static_cast<size_t>(std::max(0, deepest));
    return levels[std::min(at, levels.size() - 1)];
}

float outlineArea(const std::vector<glm::vec2>& corners) {
    float twice = 0.0f;
    for (size_t i = 0; i < corners.size(); ++i) {
        const glm::vec2& a = corners[i];
        const glm::vec2& b = corners[(i + 1) % corners.size()];
        twice += a.x * b.y - a.y * b.x;
    }
    return 0.5f * twice;
}

} // namespace render
