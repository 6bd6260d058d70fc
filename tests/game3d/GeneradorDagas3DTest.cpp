// The 3D dagger driver: its three quickening timers and how pauses are left out of them.
#include "game3d/GeneradorDagas3D.h"
#include "game3d/Game3DFixture.h"

#include <vector>

namespace {

using test::Game3DTest;

class Driver : public Game3DTest {
  protected:
    void SetUp() override {
        Game3DTest::SetUp();
        player().position = glm::vec3(0.0f, 0.5f, 0.0f);
        testing::internal::CaptureStdout();
        driver = std::make_unique<game3d::GeneradorDagas3D>(&world, window());
        driver->startTimers();
        lines = testing::internal::GetCapturedStdout();
    }

    // Advances the clock a millisecond at a time, updating the driver at every step, and
    // returns the times since the start at which daggers of `level` came.
    std::vector<long> spawnTimes(int level, long untilMs) {
        std::vector<long> times;
        const long start = platform::gameClock();
        size_t seen = world.daggers.size();
        for (long t = 0; t <= untilMs; t += 1) {
            driver->update();
            for (; seen < world.daggers.size(); ++seen) {
                if (world.daggers[seen]->level == level) {
                    times.push_back(platform::gameClock() - start);
                }
            }
            clock.advance(1);
        }
        return times;
    }

    std::unique_ptr<game3d::GeneradorDagas3D> driver;
    std::string lines;
};

TEST_F(Driver, TheFirstDaggerComesAfter3Point8SecondsThen15Then14Point25Then13Point5) {
    EXPECT_EQ(lines, "MEGA LOL " + std::to_string(model("daga").vertices.size()) + "\n");
    testing::internal::CaptureStdout();
    const std::vector<long> times = spawnTimes(1, 3800 + 15000 + 14250 + 13500);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(times, (std::vector<long>{3800, 18800, 33050, 46550}));
    EXPECT_NE(printed.find("Genera cada: 15\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Genera cada: 14.25\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Genera cada: 12.75\n"), std::string::npos) << printed;
}

TEST_F(Driver, CyanComesAfter39SecondsAndMagentaAfter244) {
    // Only the first dagger of each level matters here: jump close, then step.
    clock.advance(38990);
    EXPECT_EQ(spawnTimes(2, 20), (std::vector<long>{10}));
    clock.advance(244000 - 39011 - 10);
    EXPECT_EQ(spawnTimes(3, 20), (std::vector<long>{10}));
    for (const auto& dagger : world.daggers) {
        EXPECT_NEAR(glm::length(dagger->direction), 1.0f, 1e-5f) << "a dagger without a facing";
        EXPECT_FLOAT_EQ(dagger->position.y, 5.0f);
    }
}

TEST_F(Driver, OfTwoPausesOnlyTheSecondIsLeftOut) {
    clock.advance(1000);
    driver->update();
    world.paused = true; // first pause: 2 s
    driver->update();
    clock.advance(2000);
    driver->update();
    world.paused = false;
    driver->update();
    clock.advance(500);
    world.paused = true; // second pause: 1 s
    driver->update();
    clock.advance(1000);
    world.paused = false;
    driver->update();
    // 4.5 s have passed since the start; only the second pause (1 s) is left out, so the
    // level-1 dagger (3.8 s) is due at 4.8 s: 300 ms from now.
    EXPECT_TRUE(world.daggers.empty());
    EXPECT_EQ(spawnTimes(1, 400), (std::vector<long>{300}));
}

TEST_F(Driver, NoDaggerComesForADeadPlayer) {
    player().playerAlive = false;
    EXPECT_TRUE(spawnTimes(1, 4000).empty());
}

} // namespace
