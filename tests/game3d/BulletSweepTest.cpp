// The skulls' turn tests each skull against the bullets sorted along x instead of against
// every bullet: it must take exactly the bullets the plain test takes. A crowd of skulls and
// bullets, many of them a hair inside or outside a skull's reach, tested both ways.
#include "game3d/Game3DFixture.h"

#include <random>
#include <vector>

namespace {

using test::Game3DTest;

struct Outcome {
    std::vector<int> hitPoints;
    std::vector<const game3d::Bala3D*> bulletsLeft;
    size_t gems = 0;
};

class BulletSweepTest : public Game3DTest {
  protected:
    // Every skull's bullet test in list order, with the sweep built for it or not, from the
    // same hit points and bullets each time.
    Outcome skullsTurn(bool sweep, const std::vector<int>& hitPoints,
                       const std::vector<std::shared_ptr<game3d::Bala3D>>& bullets) {
        world.bullets = bullets;
        world.gemList.clear();
        if (sweep) {
            world.bulletSweep.build(world.bullets);
        }
        Outcome outcome;
        for (size_t i = 0; i < world.skulls.size(); ++i) {
            world.skulls[i]->hitPoints = hitPoints[i];
            world.skulls[i]->checkHits();
            outcome.hitPoints.push_back(world.skulls[i]->hitPoints);
        }
        world.bulletSweep.clear();
        for (const auto& bullet : world.bullets) {
            outcome.bulletsLeft.push_back(bullet.get());
        }
        outcome.gems = world.gemList.size();
        return outcome;
    }
};

TEST_F(BulletSweepTest, TakesTheBulletsThePlainTestTakes) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> spot(-3.0f, 3.0f);
    std::uniform_real_distribution<float> direction(-1.0f, 1.0f);
    for (int i = 0; i < 120; ++i) {
        addSkull({spot(random), 1.0f + spot(random) * 0.2f, spot(random)}, 1 + i % 3);
    }
    // Bullets strewn among them, and for every fourth skull one bullet just inside and one
    // just outside its reach, half of them along x (where the sorting cuts), the rest in a
    // direction of their own.
    for (int i = 0; i < 300; ++i) {
        addBullet({spot(random), 1.0f + spot(random) * 0.2f, spot(random)});
    }
    for (size_t i = 0; i < world.skulls.size(); i += 4) {
        const game3d::CalaveraBase3D& skull = *world.skulls[i];
        const glm::vec3 away = i % 8 == 0
                                   ? glm::vec3(i % 16 == 0 ? 1.0f : -1.0f, 0.0f, 0.0f)
                                   : glm::normalize(glm::vec3(direction(random), direction(random),
                                                              direction(random)));
        auto inside = addBullet(skull.position);
        auto outside = addBullet(skull.position);
        const float reach = skull.scale + 0.25f + inside->scale;
        inside->position = skull.position + away * (reach * 0.99999f);
        outside->position = skull.position + away * (reach * 1.00001f);
    }

    std::vector<int> hitPoints;
    for (const auto& skull : world.skulls) {
        hitPoints.push_back(skull->hitPoints);
    }
    const std::vector<std::shared_ptr<game3d::Bala3D>> bullets = world.bullets;
    const Outcome plain = skullsTurn(false, hitPoints, bullets);
    const Outcome swept = skullsTurn(true, hitPoints, bullets);

    EXPECT_EQ(swept.hitPoints, plain.hitPoints);
    EXPECT_EQ(swept.bulletsLeft, plain.bulletsLeft);
    EXPECT_EQ(swept.gems, plain.gems);
    // The crowd is one where the test matters: many bullets taken, many left.
    EXPECT_GT(bullets.size() - plain.bulletsLeft.size(), 60u);
    EXPECT_GT(plain.bulletsLeft.size(), 60u);
    EXPECT_GT(plain.gems, 0u);
}

TEST_F(BulletSweepTest, BuiltOnlyForTheSkullsTurn) {
    auto skull = addSkull({5.0f, 1.0f, 5.0f}, 1);
    skull->hitPoints = 100;
    addBullet({5.0f, 1.0f, 5.1f}, {0.0f, 0.0f, 0.0f});
    world.update();
    EXPECT_FALSE(world.bulletSweep.built());
    EXPECT_TRUE(world.bullets.empty()) << "the skull's turn took the bullet";
    EXPECT_EQ(skull->hitPoints, 95);
}

} // namespace
