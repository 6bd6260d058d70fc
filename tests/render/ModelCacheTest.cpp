// The model cache: each path read once, a missing file waited for once and kept empty.
#include "render/ModelCache.h"
#include "support/TempRunDir.h"

#include "support/PipedStdin.h"

#include <gtest/gtest.h>

namespace {

// The search resumes one character after each match, so overlapping matches count too: "aa" occurs
// twice in "aaa".
int occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

TEST(ModelCache, ReadsEachPathOnceAndSharesTheModel) {
    test::TempRunDir dir;
    dir.write("tri.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nf 1//1 2//1 3//1\n");
    dir.write("other.obj", "v 0 0 0\nv 2 0 0\nv 0 2 0\nvn 0 0 1\nf 1//1 2//1 3//1\n");
    render::ModelCache cache;
    testing::internal::CaptureStdout();
    // The reference is held while other.obj is loaded and is read afterwards, so the cache must
    // not move a stored model when it adds another.
    const render::Model& first = cache.get(dir.file("tri.obj"));
    const render::Model& again = cache.get(dir.file("tri.obj"));
    const render::Model& other = cache.get(dir.file("other.obj"));
    std::string output = testing::internal::GetCapturedStdout();

    EXPECT_EQ(&first, &again);
    EXPECT_NE(&first, &other);
    EXPECT_EQ(first.vertices.size(), 3u);
    EXPECT_EQ(other.vertices[1], glm::vec3(2, 0, 0));
    // Three requests for two paths make two parses.
    EXPECT_EQ(cache.parses(), 2);
    EXPECT_EQ(occurrences(output, "Loading OBJ file " + dir.file("tri.obj")), 1);
}

TEST(ModelCache, AMissingFileIsWaitedForOnceAndStaysEmpty) {
    test::TempRunDir dir;
    render::ModelCache cache;
    // Two characters tell one wait from two: a single wait takes "x" and leaves "y", while a
    // second would take "y" as well.
    test::PipedStdin input("xy");
    testing::internal::CaptureStdout();
    const render::Model& missing = cache.get(dir.file("missing.obj"));
    const render::Model& again = cache.get(dir.file("missing.obj"));
    std::string output = testing::internal::GetCapturedStdout();

    EXPECT_EQ(&missing, &again);
    EXPECT_TRUE(missing.vertices.empty());
    EXPECT_TRUE(missing.normals.empty());
    // The failed attempt counts as a parse, and the second request must not add another.
    EXPECT_EQ(cache.parses(), 1);
    EXPECT_EQ(occurrences(output, "Impossible to open the file"), 1);
    EXPECT_EQ(input.rest(), "y");
}

} // namespace
