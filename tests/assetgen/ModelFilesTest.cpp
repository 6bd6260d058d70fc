// Every generated model file, read back as the game reads it: the text subset, the budget,
// faces and normals, closed outward-facing parts, and the files the build wrote.
#include "ObjReading.h"
#include "common/ObjFile.h"
#include "models/Models.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

namespace assetgen {
// Names the model in failure messages instead of dumping the table entry's bytes.
void PrintTo(const ModelFile& file, std::ostream* out) {
    *out << file.fileName;
}
} // namespace assetgen

namespace {

using assetgen::ModelFile;
using modeltest::ObjModel;
using modeltest::Vec3;

class ModelFileTest : public testing::TestWithParam<ModelFile> {
  protected:
    void SetUp() override {
        text = assetgen::objText(GetParam().build(), GetParam().label);
        model = modeltest::readObjLikeTheGame(text);
        ASSERT_FALSE(model.streamFailed);
        for (const auto& face : model.faces) {
            for (const modeltest::ObjCorner& corner : face) {
                ASSERT_GE(corner.position, 1u);
                ASSERT_LE(corner.position, model.positions.size());
                ASSERT_GE(corner.normal, 1u);
                ASSERT_LE(corner.normal, model.normals.size());
            }
        }
    }

    std::string text;
    ObjModel model;
};

TEST_P(ModelFileTest, TextStaysInsideTheLoadersSubset) {
    EXPECT_EQ(std::vector<std::string>{}, modeltest::linesOutsideSubset(text));
    // The label line is the only token pair the loader skips.
    EXPECT_EQ(1, model.skippedTokens);
    std::istringstream lines(text);
    std::string line;
    int faceLines = 0;
    while (std::getline(lines, line)) {
        faceLines += line.rfind("f ", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(static_cast<std::size_t>(faceLines), model.faces.size());
}

TEST_P(ModelFileTest, KeepsWithinItsTriangleBudget) {
    EXPECT_GT(model.faces.size(), 0u);
    EXPECT_LE(model.faces.size(), static_cast<std::size_t>(GetParam().triangleBudget));
}

TEST_P(ModelFileTest, NormalsAreUnitAndOnTheFrontOfTheirFaces) {
    for (const Vec3& n : model.normals) {
        EXPECT_NEAR(1.0f, assetgen::length(n), 1e-5f);
    }
    for (std::size_t f = 0; f < model.faces.size(); ++f) {
        const Vec3 winding = modeltest::windingNormal(model, f);
        // No slivers: a face without area has no side to show.
        ASSERT_GT(assetgen::length(winding), 1e-7f) << "face " << f + 1;
        for (const modeltest::ObjCorner& corner : model.faces[f]) {
            EXPECT_GT(dot(model.normals[corner.normal - 1], assetgen::normalised(winding)), 0.2f)
                << "face " << f + 1;
        }
    }
}

// The solid models; the floor is an open square.
class ClosedModelTest : public ModelFileTest {};

TEST_P(ClosedModelTest, PairsEveryEdgeWithItsReverse) {
    EXPECT_EQ(0, modeltest::unpairedEdges(model));
}

TEST_P(ClosedModelTest, EveryFaceLooksOutOfItsPart) {
    // A ray leaving a face on its front side must cross its own part an even number of
    // times: the front is outside. An odd direction keeps rays off edges and vertices.
    const Vec3 probe = assetgen::normalised({0.3137f, 0.8172f, 0.4832f});
    for (const std::vector<std::size_t>& part : modeltest::connectedParts(model)) {
        EXPECT_GT(modeltest::signedVolume(model, part), 0.0);
        for (std::size_t f : part) {
            const auto p = modeltest::facePositions(model, f);
            const Vec3 centroid = (p[0] + p[1] + p[2]) / 3.0f;
            const Vec3 n = assetgen::normalised(modeltest::windingNormal(model, f));
            const Vec3 start = centroid + n * 1e-4f;
            const Vec3 direction = dot(probe, n) > 0.0f ? probe : -probe;
            EXPECT_EQ(0, modeltest::rayCrossings(model, part, start, direction) % 2)
                << GetParam().fileName << " face " << f + 1 << " looks into its part";
        }
    }
}

TEST_P(ModelFileTest, BuildsTheSameTextEveryTime) {
    EXPECT_EQ(text, assetgen::objText(GetParam().build(), GetParam().label));
}

TEST_P(ModelFileTest, TheBuildWroteItIntoTheAssetTree) {
    const std::string path = std::string(SKARNVALE_ASSET_TREE) + "/3D/" + GetParam().fileName;
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    std::ostringstream written;
    written << in.rdbuf();
    EXPECT_EQ(text, written.str()) << path;
}

std::string labelOf(const testing::TestParamInfo<ModelFile>& info) {
    std::string name = info.param.label;
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

std::vector<ModelFile> closedModels() {
    std::vector<ModelFile> closed;
    for (const ModelFile& file : assetgen::modelFiles()) {
        if (file.closed) {
            closed.push_back(file);
        }
    }
    return closed;
}

INSTANTIATE_TEST_SUITE_P(AllModels, ModelFileTest, testing::ValuesIn(assetgen::modelFiles()),
                         labelOf);
INSTANTIATE_TEST_SUITE_P(SolidModels, ClosedModelTest, testing::ValuesIn(closedModels()), labelOf);

TEST(ModelFiles, NameTheFilesTheGameLoadsAndOnlyTheFloorIsOpen) {
    std::vector<std::string> names;
    for (const ModelFile& file : assetgen::modelFiles()) {
        names.push_back(file.fileName);
        EXPECT_EQ(names.back() != "plano.obj", file.closed) << names.back();
    }
    EXPECT_EQ((std::vector<std::string>{
                  "plano.obj", "cubo.obj", "arma.obj", "gema.obj", "CALAVERAREC.obj", "daga.obj",
                  "bala.obj", "CALAVERAREC_medio.obj", "CALAVERAREC_lejos.obj", "bala_lejos.obj"}),
              names);
}

} // namespace
