// The 3D world's frame: bullets in flight and their lifetime, the order of drawing and
// dropping, kills, the pause, reset and the game clock.
#include "game3d/Game3DFixture.h"
#include "game3d/Juego3D.h"

#include <GLFW/glfw3.h>

namespace {

using test::Game3DTest;

// frame() renders before it updates, so the bullet is first drawn at z = 3 and each update then
// adds 0.6 along its unit flight: 3.0, 3.6, 4.2.
TEST_F(Game3DTest, ABulletIsDrawnAtItsStartThenFliesPointSixAFrame) {
    auto bullet = addBullet({0.0f, 0.5f, 3.0f}, {0.0f, 0.0f, 1.0f});
    frame();
    EXPECT_FLOAT_EQ(bullet->position.z, 3.6f);
    frame();
    EXPECT_FLOAT_EQ(bullet->position.z, 4.2f);
    EXPECT_TRUE(bullet->visible);
}

TEST_F(Game3DTest, ABulletLivesThreeWholeSecondsOnTheClockEvenThroughAPause) {
    auto bullet = addBullet({0.0f, 0.5f, 3.0f});
    world.paused = true;
    // These 2999 ms pass during the pause and still count towards the lifetime, because the
    // bullet's age is read from the clock and not from the updates it took part in. One more
    // millisecond makes 3000 and ends it.
    clock.advance(2999);
    frame();
    EXPECT_FLOAT_EQ(bullet->position.x, 0.0f) << "a paused bullet moved";
    world.paused = false;
    frame();
    EXPECT_TRUE(bullet->visible);
    clock.advance(1);
    frame(); // its lifetime ran out: invisible after this update...
    EXPECT_FALSE(bullet->visible);
    ASSERT_EQ(world.bullets.size(), 1u);
    frame(); // ...drawn once more and dropped by the next render
    EXPECT_TRUE(world.bullets.empty() || world.bullets[0] != bullet);
}

TEST_F(Game3DTest, RenderDropsFinishedEntitiesInOrderAndCountsEachSkullOnce) {
    auto first = addSkull({8.0f, 1.0f, 8.0f}, 1);
    auto second = addSkull({-8.0f, 1.0f, 8.0f}, 1);
    auto third = addSkull({8.0f, 1.0f, -8.0f}, 1);
    // Hiding the middle skull leaves a survivor on each side, whose order is then checked. Only
    // render() runs, so dropping and counting are both its work, and a second render finds nothing
    // left to count.
    second->visible = false;
    world.render();
    ASSERT_EQ(world.skulls.size(), 2u);
    EXPECT_EQ(world.skulls[0], first);
    EXPECT_EQ(world.skulls[1], third);
    EXPECT_EQ(world.kills, 1);
    world.render();
    EXPECT_EQ(world.kills, 1);
}

TEST_F(Game3DTest, APausedWorldStandsStillWhileThePlayerStillMoves) {
    auto skull = addSkull({8.0f, 1.0f, 8.0f}, 2);
    world.paused = true;
    const glm::vec3 skullAt = skull->position;
    // The first view faces +x, so W has to raise the player's x from 0 although the world is
    // paused.
    input.pressKey(GLFW_KEY_W);
    frame();
    frame();
    EXPECT_EQ(skull->position, skullAt);
    EXPECT_GT(player().position.x, 0.0f);
}

TEST_F(Game3DTest, ResetEmptiesTheListsAndKeepsTheFloorUntilANewPlayer) {
    addSkull({8.0f, 1.0f, 8.0f}, 1);
    addBullet({0.0f, 0.5f, 3.0f});
    addDagger({15.0f, 5.0f, 15.0f}, 2);
    world.kills = 4;
    const auto floor = world.floor;
    world.reset();
    EXPECT_TRUE(world.skulls.empty() && world.bullets.empty() && world.daggers.empty() &&
                world.gemList.empty());
    EXPECT_EQ(world.player, nullptr);
    EXPECT_EQ(world.kills, 0);
    EXPECT_EQ(world.floor, floor);
    // reset() alone left the floor in place, so the new floor must come from the setPlayer() call
    // inside startGame().
    startGame();
    EXPECT_NE(world.floor, floor);
    EXPECT_FLOAT_EQ(world.floor->scale, 10.0f);
}

TEST_F(Game3DTest, EntitiesOfAMissingModelAreInvisibleButStillBehave) {
    const render::Model missing; // what the model cache keeps for a file it cannot open
    auto skull = std::make_shared<game3d::CalaveraBase3D>(
        glm::vec3(5.0f, 0.5f, 0.0f), glm::vec3(0.0f), &world, window(), &camera, missing, 2);
    world.skulls.push_back(skull);
    auto dagger = std::make_shared<game3d::Daga3D>(glm::vec3(15.0f, 5.0f, 15.0f), glm::vec3(0.0f),
                                                   &world, window(), &camera, missing, 1);
    world.daggers.push_back(dagger);
    const long triangles = assets().meshBatch.trianglesDrawn();
    player().update();
    const glm::vec3 skullAt = skull->position;
    frame();
    EXPECT_LT(skull->position.x, skullAt.x) << "the skull stood still";
    // Nine skulls released by the dagger plus the one placed by hand.
    EXPECT_EQ(world.skulls.size(), 9u + 1u) << "the dagger released no wave";
    // A bullet with no flight, placed on the skull itself, hits without depending on how either of
    // them moves.
    addBullet(skull->position, glm::vec3(0.0f));
    frame();
    EXPECT_TRUE(skull->exploding);
    EXPECT_GT(assets().meshBatch.trianglesDrawn(), triangles) << "the rest of the world vanished";
}

TEST_F(Game3DTest, TheGameClockFreezesWhilePausedAndResumesWithoutAJump) {
    render::TextRenderer text;
    game3d::Juego3D game(window(), &camera, text);
    // Sets the moment from which the first stepClock() measures. The game is built without the
    // fixture's world, so its pause is set through game.world().
    game.resumeClock();
    clock.advance(1000);
    game.stepClock();
    EXPECT_EQ(game.clock().elapsedMs(), 1000);
    game.world().paused = true;
    // The clock is stepped twice within the pause, so 10000 ms are taken in and discarded. Only
    // the 250 ms after it count: 1000 + 250 = 1250.
    clock.advance(5000);
    game.stepClock();
    clock.advance(5000);
    game.stepClock();
    EXPECT_EQ(game.clock().elapsedMs(), 1000);
    game.world().paused = false;
    clock.advance(250);
    game.stepClock();
    EXPECT_EQ(game.clock().elapsedMs(), 1250);
    EXPECT_EQ(platform::threeDecimals(game.seconds()), "1.250");
}

} // namespace
