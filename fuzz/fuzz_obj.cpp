// Fuzzing the OBJ reader through appendOBJ, what loadOBJ does with a file's bytes: the lists
// it appends stay parallel, whole triangles, finite, each corner one the file named; the
// caller's earlier entries stay; the diagnostic is one line.
#include "FuzzCheck.h"
#include "platform/MemoryInput.h"
#include "render/ObjLoader.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    silenceConsole();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // What the file states: index lists of equal length, three per face, numbers finite.
    platform::MemoryInput in(text);
    const render::ObjParse parse = render::parseOBJ(in);
    FUZZ_CHECK(parse.positionIndices.size() == parse.normalIndices.size());
    FUZZ_CHECK(parse.positionIndices.size() % 3 == 0);
    for (const glm::vec3& p : parse.positions) {
        FUZZ_CHECK(finite(p));
    }
    for (const glm::vec3& n : parse.normals) {
        FUZZ_CHECK(finite(n));
    }
    for (const glm::vec2& t : parse.texCoords) {
        FUZZ_CHECK(std::isfinite(t.x) && std::isfinite(t.y));
    }

    // What the loader appends, after what the caller's lists already held.
    const glm::vec3 earlier(1.5f, -2.0f, 3.25f);
    std::vector<glm::vec3> vertices{earlier};
    std::vector<glm::vec3> normals{earlier};
    const std::string problems = render::appendOBJ(text, vertices, normals);
    FUZZ_CHECK(vertices.size() == normals.size());
    FUZZ_CHECK(vertices.front() == earlier && normals.front() == earlier);
    FUZZ_CHECK((vertices.size() - 1) % 3 == 0);
    FUZZ_CHECK(problems.find('\n') == std::string::npos);

    // Every appended corner is the entry its face named, face by face in file order.
    std::size_t corner = 1;
    std::size_t dropped = 0;
    for (std::size_t i = 0; i < parse.positionIndices.size(); i += 3) {
        bool resolves = true;
        for (std::size_t k = i; k < i + 3; ++k) {
            resolves = resolves && parse.positionIndices[k] >= 1 &&
                       parse.positionIndices[k] <= parse.positions.size() &&
                       parse.normalIndices[k] >= 1 &&
                       parse.normalIndices[k] <= parse.normals.size();
        }
        if (!resolves) {
            ++dropped;
            continue;
        }
        for (std::size_t k = i; k < i + 3; ++k, ++corner) {
            FUZZ_CHECK(corner < vertices.size());
            FUZZ_CHECK(vertices[corner] == parse.positions[parse.positionIndices[k] - 1]);
            FUZZ_CHECK(normals[corner] == parse.normals[parse.normalIndices[k] - 1]);
        }
    }
    FUZZ_CHECK(corner == vertices.size());
    FUZZ_CHECK(problems == render::describeObjProblems(parse, dropped));
    return 0;
}
