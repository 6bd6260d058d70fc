// Wavefront OBJ models (positions, texture coordinates, normals, triangles) read token by
// token into one position and one normal per triangle corner.
#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace render {

// The largest model file read: the game's models are a few hundred kilobytes at most.
constexpr std::uint64_t objFileCap = 64u << 20;

// Prints "Loading OBJ file <path>...", then appends one position and one normal per corner
// of every face that resolves, in file order; `uvs` is never touched and nothing is cleared,
// so loading a file twice doubles the lists. Returns false only when the file cannot be
// read: then it prints the loader's "Impossible to open the file ..." line, waits for one
// character on standard input (at once when it is closed) and leaves the lists untouched.
// A path that is not a regular file (a FIFO, a directory, a device) or a file above
// objFileCap is not read: one "No se puede leer <path>: ..." line, then as for a missing file.
// A file with problems still returns true with what could be used, after one diagnostic
// line: reading stops at a number that does not parse, a face without normal indices or
// with an index 0 or beyond the lists is dropped, a fourth corner is not used (its tokens
// are then read as keywords), and over-long tokens are read whole and discarded.
bool loadOBJ(const char* path, std::vector<glm::vec3>& vertices, std::vector<glm::vec2>& uvs,
             std::vector<glm::vec3>& normals);

// The lists as the file states them, before faces are resolved (indices are 1-based).
struct ObjParse {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec2> texCoords; // (u, -v)
    std::vector<glm::vec3> normals;
    std::vector<unsigned> positionIndices; // three per face
    std::vector<unsigned> normalIndices;

    int stopLine = 0;              // line of the number that did not parse; 0 when none
    int facesWithoutNormals = 0;   // a corner not written a/t/n or a//n: face dropped
    int facesWithExtraCorners = 0; // more than three corners: only the first three used
    int longTokens = 0;            // longer than the 128-byte keyword or 1000-byte skip buffer
};

// Reads the OBJ subset from `in` until end of input, or until a number fails to parse.
ObjParse parseOBJ(std::istream& in);

// What loadOBJ does with the file's bytes: parses `text`, appends the corners of the faces
// that resolve (as appendFaceCorners) and returns describeObjProblems' line ("" when clean).
std::string appendOBJ(std::string_view text, std::vector<glm::vec3>& vertices,
                      std::vector<glm::vec3>& normals);

// Appends one position and one normal per corner of each face whose indices name entries
// of the lists; returns the number of faces dropped because an index did not.
std::size_t appendFaceCorners(const ObjParse& parse, std::vector<glm::vec3>& vertices,
                              std::vector<glm::vec3>& normals);

// What went wrong in one line of text (no line end), or "" for a clean file; the loader
// prints it after the path.
std::string describeObjProblems(const ObjParse& parse, std::size_t unresolvedFaces);

} // namespace render
