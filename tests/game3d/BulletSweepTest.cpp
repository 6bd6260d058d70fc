// The skulls' and daggers' turns test each skull, dagger and ring gem against the bullets
// sorted along x instead of against every bullet: they must take exactly the bullets the
// plain test takes. Crowds of them and of bullets, many a hair inside or outside a reach,
// tested both ways.
#include "game3d/Game3DFixture.h"

#include <random>
#include <string>
#include <vector>

namespace {

using test::Game3DTest;

struct Outcome {
    std::vector<int> hitPoints;
    std::vector<const game3d::Bala3D*> bulletsLeft;
    size_t gems = 0;
    std::vector<size_t> ringSizes;
    std::string console;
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

    // Every dagger's bullet test (its own, then its ring gems') in list order, with the sweep
    // built for it or not, from the same rings, gem hit points and bullets each time.
    Outcome daggersTurn(bool sweep,
                        const std::vector<std::vector<std::shared_ptr<game3d::Gema3D>>>& rings,
                        const std::vector<int>& gemHitPoints,
                        const std::vector<std::shared_ptr<game3d::Bala3D>>& bullets) {
        world.bullets = bullets;
        std::vector<game3d::Gema3D*> gems;
        for (size_t i = 0; i < world.daggers.size(); ++i) {
            world.daggers[i]->ring = rings[i];
            for (const auto& gem : rings[i]) {
                gem->hitPoints = gemHitPoints[gems.size()];
                gems.push_back(gem.get());
            }
        }
        if (sweep) {
            world.bulletSweep.build(world.bullets);
        }
        testing::internal::CaptureStdout();
        for (const auto& dagger : world.daggers) {
            dagger->checkHits();
        }
        Outcome outcome;
        outcome.console = testing::internal::GetCapturedStdout();
        world.bulletSweep.clear();
        for (const game3d::Gema3D* gem : gems) {
            outcome.hitPoints.push_back(gem->hitPoints);
        }
        for (const auto& dagger : world.daggers) {
            outcome.ringSizes.push_back(dagger->ring.size());
        }
        for (const auto& bullet : world.bullets) {
            outcome.bulletsLeft.push_back(bullet.get());
        }
        return outcome;
    }

    // One bullet a hair inside and one a hair outside `reach` plus a bullet's scale of
    // `centre`: along x when `alongX` (where the sorting cuts), else in a random direction.
    void bracket(glm::vec3 centre, float reach, bool alongX, std::mt19937& random) {
        std::uniform_real_distribution<float> direction(-1.0f, 1.0f);
        const glm::vec3 away = alongX
                                   ? glm::vec3(direction(random) < 0.0f ? -1.0f : 1.0f, 0.0f, 0.0f)
                                   : glm::normalize(glm::vec3(direction(random), direction(random),
                                                              direction(random)));
        auto inside = addBullet(centre);
        auto outside = addBullet(centre);
        const float full = reach + inside->scale;
        inside->position = centre + away * (full * 0.99999f);
        outside->position = centre + away * (full * 1.00001f);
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

TEST_F(BulletSweepTest, DaggersAndRingsTakeTheBulletsThePlainTestTakes) {
    player().position = glm::vec3(-40.0f, 0.5f, -40.0f);
    std::mt19937 random(23);
    std::uniform_real_distribution<float> spot(-6.0f, 6.0f);
    for (int i = 0; i < 12; ++i) {
        addDagger({spot(random), 2.0f + spot(random) * 0.1f, spot(random)}, 3);
    }
    // One update places the rings; the waves it sends play no part here.
    for (const auto& dagger : world.daggers) {
        dagger->update();
    }
    world.skulls.clear();
    std::vector<std::vector<std::shared_ptr<game3d::Gema3D>>> rings;
    std::vector<int> gemHitPoints;
    for (size_t i = 0; i < world.daggers.size(); ++i) {
        const game3d::Daga3D& dagger = *world.daggers[i];
        rings.push_back(dagger.ring);
        bracket(dagger.position, 2.0f * dagger.scale, i % 2 == 0, random);
        for (size_t g = 0; g < dagger.ring.size(); ++g) {
            const game3d::Gema3D& gem = *dagger.ring[g];
            bracket(gem.position, gem.scale * 1.25f, g % 2 == 0, random);
            // Some gems are freed by the one bullet that reaches them, some survive it.
            gemHitPoints.push_back(g == 1 ? 50 : 5);
        }
    }
    for (int i = 0; i < 300; ++i) {
        addBullet({spot(random), 2.0f + spot(random) * 0.5f, spot(random)});
    }

    const std::vector<std::shared_ptr<game3d::Bala3D>> bullets = world.bullets;
    const Outcome plain = daggersTurn(false, rings, gemHitPoints, bullets);
    const Outcome swept = daggersTurn(true, rings, gemHitPoints, bullets);

    EXPECT_EQ(swept.bulletsLeft, plain.bulletsLeft);
    EXPECT_EQ(swept.hitPoints, plain.hitPoints);
    EXPECT_EQ(swept.ringSizes, plain.ringSizes);
    EXPECT_EQ(swept.console, plain.console);
    // The crowd is one where the test matters: bullets taken and left, rings shot apart.
    EXPECT_GT(bullets.size() - plain.bulletsLeft.size(), 24u);
    EXPECT_GT(plain.bulletsLeft.size(), 100u);
    EXPECT_NE(plain.hitPoints, gemHitPoints);
    EXPECT_NE(plain.ringSizes, std::vector<size_t>(world.daggers.size(), 3u));
}

TEST_F(BulletSweepTest, BuiltOnlyForTheTurns) {
    auto skull = addSkull({5.0f, 1.0f, 5.0f}, 1);
    skull->hitPoints = 100;
    addBullet({5.0f, 1.0f, 5.1f}, {0.0f, 0.0f, 0.0f});
    auto dagger = addDagger({-5.0f, 2.0f, -5.0f}, 1);
    addBullet(dagger->position, {0.0f, 0.0f, 0.0f});
    world.update();
    EXPECT_FALSE(world.bulletSweep.built());
    EXPECT_TRUE(world.bullets.empty()) << "the skull's and the dagger's turns took a bullet each";
    EXPECT_EQ(skull->hitPoints, 95);
}

} // namespace
