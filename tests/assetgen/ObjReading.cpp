// Reading generated OBJ text back the way the game's loader does, and the mesh checks the
// model tests share: faces, edges, orientation and ray casts over the parsed model.
#include "ObjReading.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <regex>
#include <sstream>
#include <utility>

namespace modeltest {

// Reads by whitespace-separated tokens, so line ends carry no meaning here; linesOutsideSubset
// checks the line layout separately. Indices are stored as written, counting from 1, and are not
// range-checked.
ObjModel readObjLikeTheGame(const std::string& text) {
    ObjModel model;
    std::istringstream in(text);
    std::string keyword;
    while (in >> keyword) {
        if (keyword == "v" || keyword == "vn") {
            Vec3 v;
            in >> v.x >> v.y >> v.z;
            (keyword == "v" ? model.positions : model.normals).push_back(v);
        } else if (keyword == "vt") {
            // The texture coordinates must be read even though they are dropped, or the numbers
            // would be taken for keywords by the next turns of the loop.
            float u = 0.0f;
            float w = 0.0f;
            in >> u >> w;
        } else if (keyword == "f") {
            std::array<ObjCorner, 3> face;
            for (ObjCorner& corner : face) {
                in >> corner.position;
                // Two skips step over both slashes and whatever lies between: "7//3" gives
                // position 7 and normal 3, and "7/5/3" gives the same.
                in.ignore(100, '/');
                in.ignore(100, '/');
                in >> corner.normal;
            }
            model.faces.push_back(face);
        } else {
            // An unknown keyword takes exactly one following token with it, so "# label" counts as
            // one skip. A label of several words would leave its rest to be read as keywords.
            std::string skipped;
            in >> skipped;
            ++model.skippedTokens;
        }
        // A bad number, or the text ending inside a statement.
        if (in.fail()) {
            // Running out of text between statements ends the loop at its condition and does not
            // count as a failure. On a failure the broken statement may already have been stored,
            // so check this flag before using the model.
            model.streamFailed = true;
            break;
        }
    }
    return model;
}

// Returns the offending lines in order, so an empty result means the text conforms. Each pattern
// has to match the whole line: a trailing space or a number such as "1.5", without six decimals,
// is reported.
std::vector<std::string> linesOutsideSubset(const std::string& text) {
    const std::string number = "-?[0-9]+\\.[0-9]{6}";
    const std::regex vertex("v " + number + " " + number + " " + number);
    const std::regex normal("vn " + number + " " + number + " " + number);
    const std::regex face("f [0-9]+//[0-9]+ [0-9]+//[0-9]+ [0-9]+//[0-9]+");
    const std::regex comment("# [^ \t]+");
    std::vector<std::string> bad;
    // getline gives the same last line with or without its line end, so a missing one has to be
    // caught here.
    if (text.empty() || text.back() != '\n') {
        bad.push_back("(no line end at the end of the file)");
    }
    std::istringstream in(text);
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        const bool ok = std::regex_match(line, vertex) || std::regex_match(line, normal) ||
                        std::regex_match(line, face) || (first && std::regex_match(line, comment));
        if (!ok) {
            bad.push_back(line);
        }
        // A comment is accepted on the first line only.
        first = false;
    }
    return bad;
}

// Turns the file's indices, which count from 1, into vector indices. They must lie between 1 and
// the number of positions; nothing here checks that.
std::array<Vec3, 3> facePositions(const ObjModel& model, std::size_t face) {
    std::array<Vec3, 3> corners;
    for (std::size_t i = 0; i < 3; ++i) {
        corners[i] = model.positions[model.faces[face][i].position - 1];
    }
    return corners;
}

// Left unnormalised on purpose of its callers: the length is twice the face's area, and the
// direction is the side from which the corners run counterclockwise. A right triangle with legs of
// 2 gives length 4 for an area of 2.
Vec3 windingNormal(const ObjModel& model, std::size_t face) {
    const std::array<Vec3, 3> p = facePositions(model, face);
    return cross(p[1] - p[0], p[2] - p[0]);
}

// Union-find over position indices. Faces belong together when a chain of shared indices links
// them; corners that merely have equal coordinates under different indices do not join parts.
std::vector<std::vector<std::size_t>> connectedParts(const ObjModel& model) {
    // One extra slot lets the indices from 1 be used directly; slot 0 stays unused.
    std::vector<std::size_t> parent(model.positions.size() + 1);
    std::iota(parent.begin(), parent.end(), 0);
    const auto root = [&](std::size_t v) {
        while (parent[v] != v) {
            // Points each visited entry at its grandparent, which shortens the path for later
            // lookups.
            v = parent[v] = parent[parent[v]];
        }
        return v;
    };
    for (const auto& face : model.faces) {
        for (std::size_t i = 1; i < 3; ++i) {
            parent[root(face[i].position)] = root(face[0].position);
        }
    }
    // Grouping waits until all unions are done, because a root found earlier could still be merged
    // into another.
    std::map<std::size_t, std::vector<std::size_t>> parts;
    for (std::size_t f = 0; f < model.faces.size(); ++f) {
        parts[root(model.faces[f][0].position)].push_back(f);
    }
    std::vector<std::vector<std::size_t>> result;
    for (auto& entry : parts) {
        result.push_back(std::move(entry.second));
    }
    return result;
}

// Counts directed edges that lack exactly one partner running the opposite way. A lone triangle
// gives 3, a closed and consistently wound surface gives 0. Two neighbours wound against each
// other repeat the same directed edge, which shows up as a count of 2.
int unpairedEdges(const ObjModel& model) {
    std::map<std::pair<unsigned, unsigned>, int> directed;
    for (const auto& face : model.faces) {
        for (std::size_t i = 0; i < 3; ++i) {
            ++directed[{face[i].position, face[(i + 1) % 3].position}];
        }
    }
    int unpaired = 0;
    for (const auto& [edge, count] : directed) {
        const auto opposite = directed.find({edge.second, edge.first});
        if (count != 1 || opposite == directed.end() || opposite->second != 1) {
            ++unpaired;
        }
    }
    return unpaired;
}

// Sums the signed tetrahedra between the origin and each face. For a closed part the sum is its
// volume, positive when the faces wind outwards, wherever the origin lies. The face (1,0,0),
// (0,1,0), (0,0,1) adds 1/6.
double signedVolume(const ObjModel& model, const std::vector<std::size_t>& faces) {
    double volume = 0.0;
    for (std::size_t f : faces) {
        const std::array<Vec3, 3> p = facePositions(model, f);
        volume += static_cast<double>(dot(p[0], cross(p[1], p[2]))) / 6.0;
    }
    return volume;
}

namespace {

// Distance along the ray to the face, or a negative value when it misses (Moller-Trumbore,
// in double so grazing rays are decided consistently).
double hitDistance(const std::array<Vec3, 3>& p, Vec3 origin, Vec3 direction) {
    const double e1[3] = {p[1].x - p[0].x, p[1].y - p[0].y, p[1].z - p[0].z};
    const double e2[3] = {p[2].x - p[0].x, p[2].y - p[0].y, p[2].z - p[0].z};
    const double d[3] = {direction.x, direction.y, direction.z};
    const double s[3] = {origin.x - p[0].x, origin.y - p[0].y, origin.z - p[0].z};
    const auto crossD = [](const double(&a)[3], const double(&b)[3], double(&out)[3]) {
        out[0] = a[1] * b[2] - a[2] * b[1];
        out[1] = a[2] * b[0] - a[0] * b[2];
        out[2] = a[0] * b[1] - a[1] * b[0];
    };
    const auto dotD = [](const double(&a)[3], const double(&b)[3]) {
        return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    };
    double h[3];
    crossD(d, e2, h);
    const double det = dotD(e1, h);
    // The ray runs parallel to the face's plane, or the face has no area. Taking the absolute
    // value lets faces be hit from either side, which counting crossings depends on.
    if (std::fabs(det) < 1e-14) {
        return -1.0;
    }
    const double u = dotD(s, h) / det;
    // u and v are the weights of the second and third corners; the hit is inside when neither is
    // negative and their sum is at most 1. Borders count as inside, so a ray through a shared edge
    // can hit both faces.
    if (u < 0.0 || u > 1.0) {
        return -1.0;
    }
    double q[3];
    crossD(s, e1, q);
    const double v = dotD(d, q) / det;
    if (v < 0.0 || u + v > 1.0) {
        return -1.0;
    }
    const double t = dotD(e2, q) / det;
    // Hits behind the origin or practically on it count as misses. The value is in multiples of
    // the direction's length, hence a true distance only for a unit direction.
    return t > 1e-9 ? t : -1.0;
}

} // namespace

// For a closed part, an even count means the origin is outside and an odd one inside, provided the
// ray avoids edges and vertices.
int rayCrossings(const ObjModel& model, const std::vector<std::size_t>& faces, Vec3 origin,
                 Vec3 direction) {
    int crossings = 0;
    for (std::size_t f : faces) {
        if (hitDistance(facePositions(model, f), origin, direction) > 0.0) {
            ++crossings;
        }
    }
    return crossings;
}

// Returns -1 when nothing is hit, so callers must test the sign before using the distance.
float firstHit(const ObjModel& model, Vec3 origin, Vec3 direction) {
    double nearest = -1.0;
    for (std::size_t f = 0; f < model.faces.size(); ++f) {
        const double t = hitDistance(facePositions(model, f), origin, direction);
        if (t > 0.0 && (nearest < 0.0 || t < nearest)) {
            nearest = t;
        }
    }
    return static_cast<float>(nearest);
}

float distanceToFace(const ObjModel& model, std::size_t face, Vec3 point) {
    // Closest point on a triangle by its Voronoi regions (Ericson, Real-Time Collision
    // Detection, 5.1.5).
    const std::array<Vec3, 3> t = facePositions(model, face);
    const Vec3 a = t[0];
    const Vec3 b = t[1];
    const Vec3 c = t[2];
    const Vec3 ab = b - a;
    const Vec3 ac = c - a;
    const Vec3 ap = point - a;
    const float d1 = dot(ab, ap);
    const float d2 = dot(ac, ap);
    // The point projects behind the corner on both edges leaving it, so that corner is nearest.
    // The checks at the other two corners work alike.
    if (d1 <= 0.0f && d2 <= 0.0f) {
        return length(point - a);
    }
    const Vec3 bp = point - b;
    const float d3 = dot(ab, bp);
    const float d4 = dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) {
        return length(point - b);
    }
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) {
        // d1 - d3 equals the squared length of ab, so the quotient is the fraction of the way from
        // a to b. With ab 4 long and the point projecting 1 along it, d1 is 4, d3 is -12 and the
        // fraction 0.25.
        return length(point - (a + ab * (d1 / (d1 - d3))));
    }
    const Vec3 cp = point - c;
    const float d5 = dot(ab, cp);
    const float d6 = dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) {
        return length(point - c);
    }
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) {
        return length(point - (a + ac * (d2 / (d2 - d6))));
    }
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) {
        return length(point - (b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)))));
    }
    // With corners and edges ruled out, the nearest point lies inside the face; va, vb and vc,
    // divided by their sum, are the weights of a, b and c.
    const float denom = 1.0f / (va + vb + vc);
    return length(point - (a + ab * (vb * denom) + ac * (vc * denom)));
}

} // namespace modeltest
