// The opaque floor drawn without blending must give the very frame the all-blended drawing
// gives: a crowded late-game frame rendered both ways into an offscreen framebuffer and
// compared pixel for pixel.
#include "Game2DFixture.h"

#include "render/GlHandles.h"
#include "render/GlState.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int frameWidth = 1024;
constexpr int frameHeight = 768;

// A colour and depth framebuffer of the window's size, bound while it lives.
class OffscreenFrame {
  public:
    OffscreenFrame() {
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(2, renderbuffers_);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, frameWidth, frameHeight);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, frameWidth, frameHeight);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  renderbuffers_[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  renderbuffers_[1]);
        complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glViewport(0, 0, frameWidth, frameHeight);
    }
    ~OffscreenFrame() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteRenderbuffers(2, renderbuffers_);
        glDeleteFramebuffers(1, &framebuffer_);
    }
    OffscreenFrame(const OffscreenFrame&) = delete;
    OffscreenFrame& operator=(const OffscreenFrame&) = delete;

    bool complete() const { return complete_; }
    std::vector<unsigned char> pixels() const {
        std::vector<unsigned char> rgba(static_cast<size_t>(frameWidth * frameHeight) * 4);
        glReadPixels(0, 0, frameWidth, frameHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }

  private:
    GLuint framebuffer_ = 0;
    GLuint renderbuffers_[2] = {};
    bool complete_ = false;
};

class UnblendedFloor : public test::Game2DTest {
  protected:
    // A late game: every kind of sprite, turned every way, many overlapping.
    void fillLateGame() {
        std::mt19937 random(7);
        auto uniform = [&](float low, float high) {
            return std::uniform_real_distribution<float>(low, high)(random);
        };
        auto turn = [&](render::Renderizable& sprite) { sprite.angle = uniform(0.0f, 6.2832f); };
        for (int i = 0; i < 60; ++i) {
            turn(*addSkullI(uniform(-1.9f, 1.9f), uniform(-1.9f, 1.9f)));
            turn(*addSkullII(uniform(-1.9f, 1.9f), uniform(-1.9f, 1.9f)));
            turn(*addSkullIII(uniform(-1.9f, 1.9f), uniform(-1.9f, 1.9f)));
            turn(*addFreeGem(uniform(-1.9f, 1.9f), uniform(-1.9f, 1.9f)));
            turn(*addBullet(uniform(-1.9f, 1.9f), uniform(-1.9f, 1.9f), 1 + i % 4,
                            uniform(-3.1f, 3.1f)));
        }
        for (int level = 1; level <= 3; ++level) {
            for (int i = 0; i < 4; ++i) {
                turn(*addDagger(uniform(-1.7f, 1.7f), uniform(-1.7f, 1.7f), level));
            }
        }
        player().angle = 0.7f;
    }

    std::vector<unsigned char> renderFrame(bool unblendOpaque, long& blendedPixels) {
        render::SpriteBatch& sprites = assets().sprites;
        sprites.unblendOpaque(unblendOpaque);
        sprites.countBlendedPixels(true);
        const long before = sprites.blendedPixels();
        glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        world.render();
        blendedPixels = sprites.blendedPixels() - before;
        sprites.countBlendedPixels(false);
        sprites.unblendOpaque(true);
        return frame_->pixels();
    }

    void SetUp() override {
        Game2DTest::SetUp();
        frame_ = std::make_unique<OffscreenFrame>();
    }
    void TearDown() override {
        frame_.reset();
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glViewport(0, 0, frameWidth, frameHeight);
    }

    std::unique_ptr<OffscreenFrame> frame_; // made once the context exists
};

TEST_F(UnblendedFloor, LateFrameIsTheSameAsAllBlended) {
    ASSERT_TRUE(frame_->complete());
    render::useFlatState();
    fillLateGame();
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
