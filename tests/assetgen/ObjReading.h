// Reading generated OBJ text back the way the game's loader does, and the mesh checks the
// model tests share: faces, edges, orientation and ray casts over the parsed model.
#pragma once

#include "common/Vec3.h"

#include <array>
#include <string>
#include <vector>

namespace modeltest {

using assetgen::Vec3;

struct ObjCorner {
    unsigned position = 0; // 1-based, as written
    unsigned normal = 0;   // 1-based, as written
};

struct ObjModel {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<std::array<ObjCorner, 3>> faces;
    int skippedTokens = 0;     // tokens the loader reads as "no keyword" (each skips one more)
    bool streamFailed = false; // a number or index that did not parse
};

// Token by token, like the game: a keyword; "v"/"vn" take three numbers, "vt" two, "f" three
// corners of position, two slashes and normal; any other token swallows one more token.
ObjModel readObjLikeTheGame(const std::string& text);

// Lines that break the written subset ("# word" first, then v, vn and f lines with
// "%.6f" numbers and "a//n" corners); empty when every line conforms.
std::vector<std::string> linesOutsideSubset(const std::string& text);

// A parsed face's corner positions; the indices must already be known to be in range.
std::array<Vec3, 3> facePositions(const ObjModel& model, std::size_t face);
// Unnormalised geometric normal from the winding (twice the area in length).
Vec3 windingNormal(const ObjModel& model, std::size_t face);

// Faces grouped into parts that share vertices.
std::vector<std::vector<std::size_t>> connectedParts(const ObjModel& model);

// Directed edges (by position index) that are not matched by exactly one opposite edge.
int unpairedEdges(const ObjModel& model);

// Signed volume enclosed by the faces (positive when they face outwards).
double signedVolume(const ObjModel& model, const std::vector<std::size_t>& faces);

// How many of `faces` the ray from `origin` along `direction` crosses.
int rayCrossings(const ObjModel& model, const std::vector<std::size_t>& faces, Vec3 origin,
                 Vec3 direction);

// Distance from `point` to the nearest point of the face.
float distanceToFace(const ObjModel& model, std::size_t face, Vec3 point);

// The nearest crossing of a ray with any face: its distance along the unit `direction`, or a
// negative value when the ray misses.
float firstHit(const ObjModel& model, Vec3 origin, Vec3 direction);

} // namespace modeltest
