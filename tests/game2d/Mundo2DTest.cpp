// The 2D world: the order of the physics pass, dropping and counting in the render pass,
// the passes with a dead player, reset, the frame-phase maxima, batching, shared GPU
// objects, and a long crowded game that must stay in range and free of NaN.
#include "Game2DFixture.h"

#include "render/Gl.h"

#include <GLFW/glfw3.h>
#include <algorithm>
#include <gmock/gmock.h>
#include <random>

namespace {

using test::Game2DTest;

// Which targets stand on the one bullet; the first in physics order takes it.
struct OrderCase {
    // The flags stand in the order of the physics pass: ring gems, then the third, second and
    // first kinds of skull.
    bool dagger;
    bool third;
    bool second;
    bool first;
    const char* expectedTarget;
};

class PhysicsOrder : public Game2DTest, public ::testing::WithParamInterface<OrderCase> {};

// Everything chosen stands at (1, 1), so any target could take the bullet. Exactly one must lose
// hit points, and the bullet must be gone from the list.
TEST_P(PhysicsOrder, BulletIsSpentOnTheFirstTargetInPassOrder) {
    const float px = 1.0f;
    const float py = 1.0f;
    std::shared_ptr<game2d::Daga> dagger;
    std::shared_ptr<game2d::CalaveraBase> first;
    std::shared_ptr<game2d::CalaveraBaseII> second;
    std::shared_ptr<game2d::CalaveraBaseIII> third;
    if (GetParam().dagger) {
        dagger = addDagger(px - 0.085f, py, 1); // its ring gem sits on the bullet
    }
    if (GetParam().first) {
        first = addSkullI(px, py);
    }
    if (GetParam().second) {
        second = addSkullII(px, py);
    }
    if (GetParam().third) {
        third = addSkullIII(px, py);
    }
    addBullet(px, py);
    world.physics();

    EXPECT_TRUE(world.bullets.empty());
    // A level 1 bullet takes 5 points, so the second kind goes from 25 to 20. A second damaged
    // target turns the result into "several", which matches no expected name, so a bullet that
    // hits twice fails the test.
    std::string hit = "none";
    if (dagger && dagger->ring[0]->hitPoints == 20) {
        hit = "ring gem";
    }
    if (third && third->hitPoints == 20) {
        hit = hit == "none" ? "third" : "several";
    }
    if (second && second->hitPoints == 20) {
        hit = hit == "none" ? "second" : "several";
    }
    if (first && first->hitPoints == 15) {
        hit = hit == "none" ? "first" : "several";
    }
    EXPECT_EQ(hit, GetParam().expectedTarget);
}

// Each of the first four cases takes away the previous winner, so the next in line must be hit.
// The last leaves out the middle kinds and sets the ring gem directly against the first kind.
INSTANTIATE_TEST_SUITE_P(Targets, PhysicsOrder,
                         ::testing::Values(OrderCase{true, true, true, true, "ring gem"},
                                           OrderCase{false, true, true, true, "third"},
                                           OrderCase{false, false, true, true, "second"},
                                           OrderCase{false, false, false, true, "first"},
                                           OrderCase{true, false, false, true, "ring gem"}));

// The two dead skulls stand side by side between live ones, which catches a removal that skips the
// neighbour of an erased entry. Four kills are two of the first kind and one of each other; the
// dead gem leaves its list uncounted.
TEST_F(Game2DTest, RenderDropsTheDeadKeepsOrderAndCountsOnlySkulls) {
    auto a = addSkullI(1.0f, 1.0f);
    auto deadA = addSkullI(1.0f, 1.0f);
    auto deadB = addSkullI(1.0f, 1.0f);
    auto b = addSkullI(1.0f, 1.0f);
    auto deadII = addSkullII(1.0f, 1.0f);
    auto deadIII = addSkullIII(1.0f, 1.0f);
    auto gem = addFreeGem(1.5f, 1.5f);
    auto deadGem = addFreeGem(1.5f, 1.5f);
    // The list's type is spelled out because the pointers have different types and must all
    // convert to the common base.
    for (auto* sprite : std::initializer_list<render::Renderizable*>{
             deadA.get(), deadB.get(), deadII.get(), deadIII.get(), deadGem.get()}) {
        sprite->alive = false;
    }
    world.render();
    EXPECT_EQ(world.kills, 4);
    // Shared pointers compare by address, so this checks both which skulls survive and their
    // order.
    EXPECT_EQ(world.skullsI, (std::vector<std::shared_ptr<game2d::CalaveraBase>>{a, b}));
    EXPECT_TRUE(world.skullsII.empty());
    EXPECT_TRUE(world.skullsIII.empty());
    EXPECT_EQ(world.gemList, std::vector<std::shared_ptr<game2d::Gema>>{gem});
}

// One level 3 bullet is enough to kill this skull. The physics pass leaves it in the list, and
// only render() removes and counts it, so both numbers are checked on either side of that step.
TEST_F(Game2DTest, SkullsKilledByBulletsAreCountedInTheRenderPassOfTheSameFrame) {
    player().x = -1.5f; // far from the skulls
    auto skull = addSkullI(1.0f, 1.0f);
    addBullet(1.0f, 1.0f, 3);
    world.physics();
    EXPECT_EQ(world.kills, 0);
    EXPECT_EQ(world.skullsI.size(), 1u);
    world.move();
    world.render();
    EXPECT_EQ(world.kills, 1);
    EXPECT_TRUE(world.skullsI.empty());
}

TEST_F(Game2DTest, WithTheLoopsDeadPlayerOnlyBulletsMoveAndTheDeadAreStillCounted) {
    auto skull = addSkullII(1.0f, 1.0f);
    auto bullet = addBullet(1.0f, 1.0f);
    player().playerAlive = false;
    world.physics();
    EXPECT_EQ(skull->hitPoints, 25) << "no hits while the player is dead";
    EXPECT_EQ(world.physicsCount, 0);
    world.move();
    // At angle 0 a bullet flies along x, 0.05 per move.
    EXPECT_FLOAT_EQ(bullet->x, 1.05f);
    EXPECT_EQ(skull->x, 1.0f);
    // The two passes differ with a dead player: move() still counts itself, while physics() left
    // its counter at 0.
    EXPECT_EQ(world.moveCount, 1);

    skull->alive = false; // the results screen keeps calling render()
    world.render();
    EXPECT_EQ(world.kills, 1);
}

TEST_F(Game2DTest, ResetEmptiesTheWorldForANewGame) {
    addDagger(1.0f, 1.0f, 3);
    addSkullI(0.5f, 0.5f);
    addSkullII(0.5f, 0.5f);
    addSkullIII(0.5f, 0.5f);
    addBullet(0.0f, 0.0f);
    // The figures are set to values other than zero so that the checks below can tell a reset from
    // a field left alone.
    world.kills = 7;
    world.maxMoveMs = 4;
    world.meanRenderMs = 2;
    world.physicsCount = 9;
    world.reset();
    EXPECT_TRUE(world.bullets.empty() && world.skullsI.empty() && world.skullsII.empty() &&
                world.skullsIII.empty() && world.daggers.empty() && world.gemList.empty());
    EXPECT_EQ(world.getPlayer(), nullptr);
    EXPECT_EQ(world.background, nullptr);
    EXPECT_EQ(world.kills, 0);
    EXPECT_EQ(world.maxMoveMs, 0);
    EXPECT_EQ(world.meanRenderMs, 0);
    EXPECT_EQ(world.physicsCount, 0);
    world.physics();
    world.move();
    world.render(); // no player, no floor: nothing to do, nothing breaks
}

// A skull whose collision test and step take a chosen number of milliseconds.
class SlowSkull : public game2d::CalaveraBase {
  public:
    using CalaveraBase::CalaveraBase;
    // The physics pass calls this and the move pass calls update(). Advancing the manual clock
    // inside the call makes the phase last exactly costMs. The clock pointer starts null and must
    // be set before the first pass.
    void checkCollisions() override { clock->advance(costMs); }
    void update() override { clock->advance(costMs); }
    platform::ManualClock* clock = nullptr;
    platform::Ticks costMs = 0;
};

// A maximum must be beaten, not equalled, to be printed: the first pass costs 0 against a starting
// 0, and the second 3 ms pass stays silent too. Means are whole numbers, so 3 / 2 prints as 1.
// Physics and move keep separate figures, which is why the first move pass prints a mean of 2 / 1.
TEST_F(Game2DTest, PhaseMaximaArePrintedOnlyWhenTheyGrow) {
    auto slow = std::make_shared<SlowSkull>(1.0f, 1.0f, 0.0f, &world, window(), &camera,
                                            program("calavera"));
    slow->clock = &clock;
    world.skullsI.push_back(slow);
    struct Pass {
        bool physics;
        platform::Ticks costMs;
        const char* printed;
    };
    const Pass passes[] = {
        {true, 0, ""},
        {true, 3, "FISICAS: max = 3 media = 1\n"}, // (0 + 3) / 2
        {true, 1, ""},
        {true, 3, ""},
        {true, 8, "FISICAS: max = 8 media = 3\n"}, // (0 + 3 + 1 + 3 + 8) / 5
        {false, 2, "MOVER: max = 2 media = 2\n"},
        {false, 2, ""},
    };
    for (const Pass& pass : passes) {
        slow->costMs = pass.costMs;
        testing::internal::CaptureStdout();
        pass.physics ? world.physics() : world.move();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), pass.printed) << pass.costMs;
    }
    EXPECT_EQ(world.maxPhysicsMs, 8);
    EXPECT_EQ(world.meanPhysicsMs, 3);
    EXPECT_EQ(world.physicsCount, 5);
    EXPECT_EQ(world.moveCount, 2);

    // A new game clears the maxima, so a pass of only 1 ms is a new record although 8 was reached
    // before. The reset also emptied the skull list, so the slow skull goes in again.
    startGame();
    world.skullsI.push_back(slow);
    slow->costMs = 1;
    testing::internal::CaptureStdout();
    world.physics();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "FISICAS: max = 1 media = 1\n");
}

// Sprites of one kind that follow each other share a draw call, however many there are: 60 skulls
// cost one call and 20 bullets another.
TEST_F(Game2DTest, RenderPassDrawsEachRunOfOneKindInOneCall) {
    for (int i = 0; i < 60; ++i) {
        addSkullI(-1.0f + i * 0.03f, 0.5f);
    }
    for (int i = 0; i < 20; ++i) {
        addBullet(-1.0f + i * 0.1f, -0.5f);
    }
    long before = assets().sprites.drawCalls();
    world.render();
    // floor, bullets, skulls, player
    EXPECT_EQ(assets().sprites.drawCalls() - before, 4);
}

TEST_F(Game2DTest, EntitiesShareCachedGpuObjectsAndLeaveNoneBehind) {
    // Each probe takes a name and gives it back at once, so it shows which name comes next without
    // holding on to one.
    auto probeTexture = [] {
        GLuint name = 0;
        glGenTextures(1, &name);
        glDeleteTextures(1, &name);
        return name;
    };
    auto probeProgram = [] {
        GLuint name = glCreateProgram();
        glDeleteProgram(name);
        return name;
    };
    // First use of every kind fills the caches.
    addDagger(1.0f, 1.0f, 1);
    // Every dagger level, a wave and a bullet are needed before the probes below, because a
    // texture or program first loaded during the rounds would look like a leak.
    addDagger(1.0f, 1.0f, 2);
    addDagger(1.0f, 1.0f, 3);
    world.daggers.back()->spawnWave();
    addBullet(0.0f, 0.0f);
    world.render();
    GLuint texturesBefore = probeTexture();
    GLuint programsBefore = probeProgram();
    GLuint bulletTexture = world.bullets[0]->texture;

    // The button stays down through all three rounds, so the player's updates keep adding bullets.
    input.pressButton(GLFW_MOUSE_BUTTON_LEFT);
    testing::internal::CaptureStdout(); // a hundred dagger announcements
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 100; ++i) {
            clock.advance(26);
            player().update();
            // The level cycles through 1, 2 and 3, so each round creates and drops every kind of
            // dagger and its wave.
            addDagger(-1.0f, -1.0f, 1 + i % 3)->spawnWave();
        }
        // This must run before the reset, while the bullets and the player whose program they are
        // compared with still exist.
        for (const auto& bullet : world.bullets) {
            ASSERT_EQ(bullet->texture, bulletTexture);
            ASSERT_EQ(bullet->program, player().bulletProgram);
        }
        world.render();
        world.reset();
        startGame();
    }
    testing::internal::GetCapturedStdout();
    // All the bullets that used this texture are gone by now, so it survives only if dropping an
    // entity does not delete it.
    EXPECT_EQ(glIsTexture(bulletTexture), GL_TRUE) << "a dropped entity keeps the shared texture";
    // Names climb only if something keeps allocating: one more is the probe itself.
    EXPECT_LE(static_cast<long>(probeTexture()) - static_cast<long>(texturesBefore), 1);
    EXPECT_LE(static_cast<long>(probeProgram()) - static_cast<long>(programsBefore), 1);
}

// A crowded game driven for a long time: shots, spreads, waves, deaths of every kind and
// bullets erased by many targets in one pass. Every entity must stay finite and listed.
TEST_F(Game2DTest, LongCrowdedGameStaysFiniteAndConsistent) {
    // A very wide view keeps every sprite a few pixels big: this test is about the lists.
    camera.setPerspective(178.0f, 1024.0f / 768.0f);
    game2d::GeneradorDagas spawner(&world);
    // The 1500 frames of 50 ms make 75 s of game time, enough for level 1 daggers from 3.8 s and
    // level 2 from 39 s, but not for level 3 at 244 s.
    spawner.startTimers();
    std::mt19937 script(77);
    std::uniform_real_distribution<float> anywhere(-1.9f, 1.9f);
    std::uniform_int_distribution<int> coin(0, 3);
    testing::internal::CaptureStdout();
    for (int frame = 0; frame < 1500; ++frame) {
        clock.advance(50);
        // The cursor goes round an ellipse about the window's centre, x from 112 to 912 and y from
        // 84 to 684, once in about 63 frames, so the player aims in every direction.
        input.moveCursor(512 + 400 * std::cos(frame * 0.1), 384 + 300 * std::sin(frame * 0.1));
        // The coin gives 0 to 3, so the left button is down in about a quarter of the frames and
        // the right one in about half.
        coin(script) == 0 ? input.pressButton(GLFW_MOUSE_BUTTON_LEFT)
                          : input.releaseButton(GLFW_MOUSE_BUTTON_LEFT);
        coin(script) < 2 ? input.pressButton(GLFW_MOUSE_BUTTON_RIGHT)
                         : input.releaseButton(GLFW_MOUSE_BUTTON_RIGHT);
        for (int i = 0; i < 8; ++i) {
            addBullet(anywhere(script), anywhere(script), 1 + coin(script), anywhere(script));
        }
        // This happens at frames 0, 100 and so on up to 1400, fifteen times in all.
        if (frame % 100 == 0) {
            addSkullII(anywhere(script), anywhere(script));
            addFreeGem(anywhere(script), anywhere(script));
        }
        // The order is that of the game loop. The render pass comes last, so the lists checked
        // below have already dropped this frame's dead.
        spawner.update();
        world.physics();
        world.move();
        world.render();
        // Keep the game going: revive the player and hold it inside the arena.
        player().playerAlive = true;
        player().x = std::clamp(player().x, -1.5f, 1.5f);
        player().y = std::clamp(player().y, -1.5f, 1.5f);

        // A failed ASSERT returns only from this lambda, not from the test. The HasFatalFailure()
        // check after the calls is what ends the loop.
        auto check = [](const auto& list) {
            for (const auto& entity : list) {
                ASSERT_NE(entity, nullptr);
                ASSERT_TRUE(test::finite(*entity));
            }
        };
        check(world.bullets);
        check(world.skullsI);
        check(world.skullsII);
        check(world.skullsIII);
        check(world.daggers);
        check(world.gemList);
        ASSERT_TRUE(test::finite(player()));
        if (HasFatalFailure()) {
            break;
        }
    }
    testing::internal::GetCapturedStdout();
    // These show that the run really exercised the game: skulls died, the player gained gems
    // beyond the one it starts with, and daggers arrived.
    EXPECT_GT(world.kills, 0);
    EXPECT_GT(player().gems, 1u);
    EXPECT_FALSE(world.daggers.empty());
}

} // namespace
