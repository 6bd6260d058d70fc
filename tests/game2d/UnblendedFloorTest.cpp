// The opaque floor drawn without blending must give the very frame the all-blended drawing
// gives: a crowded late-game frame rendered both ways into an offscreen framebuffer and
// compared pixel for pixel.
#include "Game2DFixture.h"

#include "render/GlState.h"
#include "support/OffscreenFrame.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int frameWidth = 1024;
constexpr int frameHeight = 768;

class UnblendedFloor : public test::Game2DTest {
  protected:
    std::vector<unsigned char> renderFrame(bool unblendOpaque, long& blendedPixels) {
        render::SpriteBatch& sprites = assets().sprites;
        sprites.unblendOpaque(unblendOpaque);
        blendedPixels = renderWorldCountingBlended();
        sprites.unblendOpaque(true);
        return frame_->pixels();
    }

    void SetUp() override {
        Game2DTest::SetUp();
        frame_ = std::make_unique<test::OffscreenFrame>(frameWidth, frameHeight);
    }
    void TearDown() override {
        frame_.reset();
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glViewport(0, 0, frameWidth, frameHeight);
    }

    std::unique_ptr<test::OffscreenFrame> frame_; // made once the context exists
};

TEST_F(UnblendedFloor, LateFrameIsTheSameAsAllBlended) {
    ASSERT_TRUE(frame_->complete());
    render::useFlatState();
    fillLateGame(7);
    long blendedAll = 0;
    long blendedSome = 0;
    const std::vector<unsigned char> allBlended = renderFrame(false, blendedAll);
    const std::vector<unsigned char> floorUnblended = renderFrame(true, blendedSome);
    ASSERT_EQ(world.skullsI.size(), 60u) << "the frame must draw the scene it was given";

    int largest = 0;
    long differing = 0;
    for (size_t i = 0; i < allBlended.size(); ++i) {
        int difference = std::abs(int(allBlended[i]) - int(floorUnblended[i]));
        largest = std::max(largest, difference);
        differing += difference != 0 ? 1 : 0;
    }
    EXPECT_EQ(largest, 0) << differing << " channel values differ";

    // The scene is really there: sprites change much of the floor...
    world.skullsI.clear();
    world.skullsII.clear();
    world.skullsIII.clear();
    world.gemList.clear();
    world.bullets.clear();
    world.daggers.clear();
    long bareAll = 0;
    long bareSome = 0;
    renderFrame(false, bareAll);
    const std::vector<unsigned char> bare = renderFrame(true, bareSome);
    long changed = 0;
    for (size_t i = 0; i < bare.size(); i += 4) {
        changed += std::abs(int(bare[i]) - int(allBlended[i])) > 8 ? 1 : 0;
    }
    EXPECT_GT(changed, 20000) << "pixels the sprites change";
    // ...the opaque floor is no longer blended (it covers most of the frame), and the
    // sprites still are, as much as before.
    EXPECT_GT(bareAll - bareSome, frameWidth * frameHeight / 2);
    EXPECT_EQ(blendedAll - bareAll, blendedSome - bareSome);
    EXPECT_GT(blendedSome - bareSome, 100000);
}

} // namespace
