// Bullet flight, bound and lifetime.
#include "game2d/Bala.h"

#include "game2d/Rules2D.h"

#include <cmath>

namespace game2d {

// Moves a bullet in a straight line by the same step each update, and works out `alive` from where
// it is and how old it is.
Bala::Bala(float angle, float x, float y, float z, GLFWwindow* window, render::Camera* camera,
           GLuint program, int level)
    : Renderizable(window, camera, program, numberedPicture("bala", level), size),
      damage(damageForLevel(level)), spawnTime(platform::gameClock()) {
    this->x = x;
    this->y = y;
    this->z = z;
    this->angle = angle;
}

int Bala::damageForLevel(int level) {
    if (level <= 1) {
        return 5;
    }
    return level == 2 ? 10 : 20;
}

void Bala::update() {
    // At speed 10 this is 0.05 per update, however much time has passed since the last one.
    double step = speed * 0.005;
    x = static_cast<float>(x + std::cos(static_cast<double>(angle)) * step);
    y = static_cast<float>(y + std::sin(static_cast<double>(angle)) * step);
    if (x > bound || x < -bound || y > bound || y < -bound) {
        alive = false;
        return;
    }
    // The division drops the fraction: an age of 2999 counts as 2 and the bullet lives, 3000
    // counts as 3.
    alive = (platform::gameClock() - spawnTime) / 1000 < lifetimeSeconds;
}

} // namespace game2d
