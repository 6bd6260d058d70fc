// The OBJ loader: token rules, face corners, what the caller's lists receive, the wait on a
// missing file, and bad files that must give a usable model and one diagnostic line.
#include "render/ObjLoader.h"
#include "support/HostileFiles.h"
#include "support/PipedStdin.h"
#include "support/TempRunDir.h"

#include <cmath>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using glm::vec2;
using glm::vec3;

// Parses straight from memory, with no file involved, so the ObjParse tests see the raw result
// before any corners are built.
render::ObjParse parse(const std::string& text) {
    std::istringstream in(text);
    return render::parseOBJ(in);
}

// Splits at line ends and drops them. A last line without one still counts, so the size of the
// result is the number of lines printed.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        result.push_back(line);
    }
    return result;
}

// What one load leaves behind: the three lists handed to the loader, its return value and the
// lines it printed.
struct Loaded {
    bool ok = false;
    std::vector<vec3> vertices;
    std::vector<vec2> uvs{vec2(7.0f, 7.0f)}; // the loader must leave this alone
    std::vector<vec3> normals;
    std::vector<std::string> output;
};

// The lists are taken by value, so the loader appends to a copy and the caller's own stay as they
// were for comparison. Passing an earlier result loads on top of it, while ok and output are
// replaced by those of this load.
Loaded load(const std::string& path, Loaded into = {}) {
    testing::internal::CaptureStdout();
    into.ok = render::loadOBJ(path.c_str(), into.vertices, into.uvs, into.normals);
    into.output = lines(testing::internal::GetCapturedStdout());
    return into;
}

const std::string triangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nf 1//1 2//1 3//1\n";
// Has corners and a normal but no face, so each test adds the faces it needs.
const std::string square = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvn 0 0 1\n";

TEST(ObjParse, ReadsPositionsNegatedTextureCoordinatesNormalsAndFaceIndices) {
    render::ObjParse result = parse("v 1 2 3\nv -1 -2 -3\nv 0.5 0 0\n"
                                    "vt 0.25 0.75\nvt 1 -0.5\n"
                                    "vn 0 1 0\nvn 0 0 -1\n"
                                    "f 3/1/2 1/2/1 2/1/2\n");
    // Positions keep their signs; the second texture coordinate is the one that is negated, so
    // 0.75 becomes -0.75 and -0.5 becomes 0.5.
    EXPECT_EQ(result.positions, (std::vector<vec3>{{1, 2, 3}, {-1, -2, -3}, {0.5f, 0, 0}}));
    EXPECT_EQ(result.texCoords, (std::vector<vec2>{{0.25f, -0.75f}, {1.0f, 0.5f}}));
    EXPECT_EQ(result.normals, (std::vector<vec3>{{0, 1, 0}, {0, 0, -1}}));
    // Indices are kept as written, counted from 1. The corner 3/1/2 gives position 3 and normal 2,
    // and its texture index is not compared here.
    EXPECT_EQ(result.positionIndices, (std::vector<unsigned>{3, 1, 2}));
    EXPECT_EQ(result.normalIndices, (std::vector<unsigned>{2, 1, 2}));
    EXPECT_EQ(result.stopLine, 0);
}

TEST(ObjParse, AWordThatIsNoKeywordConsumesExactlyOneMoreToken) {
    struct Case {
        const char* text;
        std::size_t positions;
    };
    const Case cases[] = {
        {"# comment\nv 1 2 3\n", 1}, // a two-token line goes whole
        {"o Cube\nv 1 2 3\n", 1},    //
        {"s off\nusemtl Stone\nmtllib a.mtl\nv 1 2 3\n", 1},
        {"# two words\nv 1 2 3\n", 0},   // "words" takes the "v" with it
        {"# a few words\nv 1 2 3\n", 1}, // pairs: "#" "a", "few" "words"
        {"usemtl Stone v 1 2 3", 1},     // tokens, not lines
    };
    // Tokens go in pairs whatever the line ends. In "# two words" the pairs are "#" with "two" and
    // "words" with "v", which leaves 1 2 3 without a keyword. In "usemtl Stone v 1 2 3" the pair
    // ends just before "v", so the position is read.
    for (const Case& c : cases) {
        EXPECT_EQ(parse(c.text).positions.size(), c.positions) << c.text;
    }
    // A keyword glued to a NUL byte is not the keyword.
    EXPECT_TRUE(parse(std::string("v\0 1 2 3\n", 9)).positions.empty());
}

TEST(ObjParse, CornersWithoutTextureIndexGiveTheSameCornersAsCornersWithOne) {
    std::string vertices = "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 1\nvt 0 0\nvn 0 0 1\nvn 1 0 0\n";
    render::ObjParse withTexture = parse(vertices + "f 1/1/1 2/1/1 3/1/2\nf 4/1/2 3/1/1 2/1/2\n");
    render::ObjParse withoutTexture = parse(vertices + "f 1//1 2//1 3//2\nf 4//2 3//1 2//2\n");
    EXPECT_EQ(withTexture.positionIndices, withoutTexture.positionIndices);
    EXPECT_EQ(withTexture.normalIndices, withoutTexture.normalIndices);

    std::vector<vec3> a, an, b, bn;
    // Turns the indices into plain lists with one entry per corner, shared positions being
    // repeated. The result is 0 here, where each index points at an existing position and normal.
    EXPECT_EQ(render::appendFaceCorners(withTexture, a, an), 0u);
    EXPECT_EQ(render::appendFaceCorners(withoutTexture, b, bn), 0u);
    EXPECT_EQ(a, b);
    EXPECT_EQ(an, bn);
    // The second face names positions 4, 3 and 2, so the list ends with (1, 1, 1), (0, 1, 0) and
    // (1, 0, 0), in the order of the face and not of the file.
    EXPECT_EQ(
        a, (std::vector<vec3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 1}, {0, 1, 0}, {1, 0, 0}}));
    EXPECT_EQ(
        an, (std::vector<vec3>{{0, 0, 1}, {0, 0, 1}, {1, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 0}}));
}

TEST(ObjParse, AQuadIsNotSplitAndItsFourthCornerIsReadAsAKeyword) {
    render::ObjParse result = parse(square + "f 1//1 2//1 3//1 4//1\nv 5 5 5\n");
    EXPECT_EQ(result.positionIndices, (std::vector<unsigned>{1, 2, 3}));
    // The extra corner does not spoil the face: its first three corners are kept as a triangle and
    // the face is counted.
    EXPECT_EQ(result.facesWithExtraCorners, 1);
    // "4//1" took the next line's "v" as its partner, so no fifth position was read.
    EXPECT_EQ(result.positions.size(), 4u);
}

TEST(ObjLoader, AppendsThreeCornersPerFaceAndLoadingTwiceDoublesTheLists) {
    test::TempRunDir dir;
    dir.write("two.obj", square + "f 1//1 2//1 3//1\nf 1//1 3//1 4//1\n");
    Loaded first = load(dir.file("two.obj"));
    ASSERT_TRUE(first.ok);
    EXPECT_EQ(first.output,
              std::vector<std::string>{"Loading OBJ file " + dir.file("two.obj") + "..."});
    ASSERT_EQ(first.vertices.size(), 6u);
    ASSERT_EQ(first.normals.size(), 6u);
    // Entry 4 is the second corner of the second face, which names position 3 of the square.
    EXPECT_EQ(first.vertices[4], vec3(1, 1, 0));
    EXPECT_EQ(first.uvs, std::vector<vec2>{vec2(7.0f, 7.0f)});

    // Starts from the lists of the first load. Its six corners stay at the front and the new ones
    // follow from index 6, so the loader must append and not clear.
    Loaded twice = load(dir.file("two.obj"), first);
    ASSERT_EQ(twice.vertices.size(), 12u);
    EXPECT_EQ(std::vector<vec3>(twice.vertices.begin() + 6, twice.vertices.end()), first.vertices);
    EXPECT_EQ(std::vector<vec3>(twice.normals.begin() + 6, twice.normals.end()), first.normals);
    EXPECT_EQ(twice.uvs.size(), 1u);
}

TEST(ObjLoader, CleanFilesPrintOnlyTheLoadingLine) {
    struct Case {
        const char* name;
        std::string contents;
    };
    const Case cases[] = {
        {"no final line end", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nf 1//1 2//1 3//1"},
        {"comments and names", "# made by hand\no Tri\ns off\nusemtl Stone\n" + triangle},
        {"windows line ends", "v 0 0 0\r\nv 1 0 0\r\nv 0 1 0\r\nvn 0 0 1\r\nf 1//1 2//1 3//1\r\n"},
    };
    test::TempRunDir dir;
    for (const Case& c : cases) {
        // The same name is written again for each case, so each load sees that case's contents
        // alone.
        dir.write("clean.obj", c.contents);
        Loaded result = load(dir.file("clean.obj"));
        EXPECT_TRUE(result.ok) << c.name;
        EXPECT_EQ(result.vertices.size(), 3u) << c.name;
        // One line is the loading message, so a second would mean a clean file drew a diagnostic.
        EXPECT_EQ(result.output.size(), 1u) << c.name;
    }
}

TEST(ObjLoader, MissingFileWaitsForOneCharacterAndLeavesTheListsUntouched) {
    test::TempRunDir dir;
    Loaded before;
    before.vertices = {vec3(1, 2, 3)};
    before.normals = {vec3(0, 1, 0)};
    {
        // Stands in for the keyboard. The loader must take "x" and leave "y", which shows that it
        // waits for exactly one character.
        test::PipedStdin input("xy");
        Loaded result = load(dir.file("missing.obj"), before);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(input.rest(), "y");
        EXPECT_EQ(result.output,
                  (std::vector<std::string>{"Loading OBJ file " + dir.file("missing.obj") + "...",
                                            "Impossible to open the file ! Are you in the right "
                                            "path ? See Tutorial 1 for details"}));
        EXPECT_EQ(result.vertices, before.vertices);
        EXPECT_EQ(result.normals, before.normals);
        EXPECT_EQ(result.uvs, before.uvs);
    }
    {
        // A closed standard input does not hold the game up.
        test::PipedStdin input("");
        // With nothing to read, the wait must end at end of input and the load still report
        // failure.
        EXPECT_FALSE(load(dir.file("missing.obj")).ok);
    }
}

TEST(ObjLoader, WhatIsNotARegularFileOrTooLargeIsRefusedThenTakenAsMissing) {
    test::TempRunDir dir;
    for (const test::HostileCase& c : test::hostileCases()) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file("gema.obj");
        test::makeHostile(c.kind, path, render::objFileCap);
        // Taken before the load and compared after it, so a loader that changed or removed what it
        // refused would be caught.
        const std::string before = test::describePath(path);
        Loaded untouched;
        untouched.vertices = {vec3(1, 2, 3)};
        untouched.normals = {vec3(0, 1, 0)};
        Loaded result;
        // Kept outside the lambda because the piped input lives and dies inside it.
        std::string unread;
        // Opening something that is not a regular file can block, so the load runs under a time
        // limit and a hang shows up as a failure.
        test::mustReturnWithin(std::chrono::seconds(30), std::string("model: ") + c.name, [&] {
            test::PipedStdin input("xy");
            result = load(path, untouched);
            unread = input.rest();
        });
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(unread, "y") << "waits for one key, as for a missing file";
        // The refusal adds one line between the two that a missing file prints.
        EXPECT_EQ(result.output,
                  (std::vector<std::string>{"Loading OBJ file " + path + "...",
                                            test::refusalLine(c.kind, path, render::objFileCap),
                                            "Impossible to open the file ! Are you in the right "
                                            "path ? See Tutorial 1 for details"}));
        EXPECT_EQ(result.vertices, untouched.vertices);
        EXPECT_EQ(result.normals, untouched.normals);
        EXPECT_EQ(test::describePath(path), before);
        // The next kind is made under the same name, so this one must be gone first.
        test::removeHostile(path);
    }
}

// Deterministic junk drawn from the characters that matter to the reader, NULs included.
std::string junk(std::size_t length) {
    const char alphabet[] = "vfnt/ \n\r\t0123456789.-+eE#\xff\x80";
    std::string text;
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < length; ++i) {
        // Unsigned 32-bit arithmetic wraps by definition, so the sequence is the same on every
        // platform.
        state = state * 1664525u + 1013904223u;
        // The upper half of the state is used because the low bits of such a generator repeat
        // after short cycles.
        std::size_t pick = (state >> 16) % sizeof alphabet; // the array's NUL is a pick too
        text += alphabet[pick];
    }
    return text;
}

TEST(ObjLoader, BadFilesGiveAUsableModelAndOneDiagnosticLine) {
    // Marks cases whose corner count is not fixed in advance. No real count is negative, so it
    // cannot be mistaken for one.
    constexpr long any = -1;
    struct Case {
        const char* name;
        std::string contents;
        long corners;
        const char* diagnostic;
    };
    const Case cases[] = {
        {"empty", "", 0, "ninguna cara utilizable"},
        {"only comments", "# nothing here\n", 0, "ninguna cara utilizable"},
        {"quad", square + "f 1//1 2//1 3//1 4//1\n", 3, "mas de tres vertices"},
        {"index zero", triangle + "f 0//1 2//1 3//1\n", 3, "1 caras con indices fuera"},
        {"position beyond", triangle + "f 1//1 2//1 4//1\n", 3, "1 caras con indices fuera"},
        {"normal beyond", triangle + "f 1//2 2//2 3//2\n", 3, "1 caras con indices fuera"},
        {"relative indices", triangle + "f -1//1 -2//1 -3//1\n", 3, "1 caras con indices fuera"},
        {"every face beyond", "v 0 0 0\nvn 0 0 1\nf 1//1 2//1 3//1\n", 0, "ninguna cara"},
        {"no slashes", "f 1 2 3\n" + triangle, 3, "1 caras sin indice de normal"},
        {"texture, no normal", "vt 0 0\nf 1/1 2/1 3/1\n" + triangle, 3, "sin indice de normal"},
        {"long keyword", std::string(300, 'k') + " partner\n" + triangle, 3, "demasiado largas"},
        {"long skipped token", "o " + std::string(1500, 'n') + "\n" + triangle, 3,
         "demasiado largas"},
        {"number fails", triangle + "v 1 oops 3\nf 1//1 2//1 3//1\n", 3,
         "numero ilegible en la linea 6"},
        {"huge number", triangle + "v 1 1e999 3\n", 3, "numero ilegible"},
        {"face cut at the end", triangle + "f 1//1 2", 3, "sin indice de normal"},
        {"keyword at the end", triangle + "v", 3, "numero ilegible"},
        {"binary junk", junk(20000), any, ""},
        {"junk after a model", triangle + junk(5000), any, ""},
    };
    test::TempRunDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write("bad.obj", c.contents);
        Loaded result = load(dir.file("bad.obj"));
        // Even a file without one usable face loads successfully, with empty lists. Failure is
        // kept for files that cannot be opened or are refused.
        EXPECT_TRUE(result.ok);
        // An assertion that stops the test, because the checks below read output[1].
        ASSERT_EQ(result.output.size(), 2u);
        // Searching backwards from position 0 can match at the very start alone, so this tests for
        // a prefix.
        EXPECT_EQ(result.output[1].rfind("Modelo " + dir.file("bad.obj") + ": ", 0), 0u)
            << result.output[1];
        EXPECT_NE(result.output[1].find(c.diagnostic), std::string::npos) << result.output[1];
        // Positions and normals are appended in pairs and by whole triangles, and this must hold
        // for junk as well.
        EXPECT_EQ(result.vertices.size(), result.normals.size());
        EXPECT_EQ(result.vertices.size() % 3, 0u);
        if (c.corners != any) {
            EXPECT_EQ(static_cast<long>(result.vertices.size()), c.corners);
        }
        for (std::size_t i = 0; i < result.vertices.size(); ++i) {
            for (int axis = 0; axis < 3; ++axis) {
                // Values such as 1e999 do not fit a float and must not reach the model as infinity
                // or NaN.
                EXPECT_TRUE(std::isfinite(result.vertices[i][axis]));
                EXPECT_TRUE(std::isfinite(result.normals[i][axis]));
            }
        }
        // Still the one placeholder that Loaded starts with, even for files that contain texture
        // coordinates.
        EXPECT_EQ(result.uvs.size(), 1u);
    }
}

} // namespace
