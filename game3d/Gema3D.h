// Gema3D: a gem of the 3D game. On a dagger's ring it is held while bullets have not
// taken its hit points; once free it falls to about half a unit, shrinks, drifts to the
// player while the fire button is not held, and is collected on contact or vanishes ten
// seconds after it was freed.
#pragma once

#include "platform/Clock.h"
#include "render/Model.h"
#include "render/Render3D.h"

namespace game3d {

class Mundo3D;

class Gema3D : public render::Render3D {
  public:
    // Red, scale 0.1. Hit points by the player's level: 25 below 10 gems, 50 below 100, then
    // 100.
    Gema3D(glm::vec3 position, glm::vec3 direction, Mundo3D* world, GLFWwindow* window,
           render::Camera* camera, const render::Model& model);

    // Bullets within 1.25 x scale (+ the bullet's) take hit points and are spent, each
    // printing "colision ". True while the gem still holds; when it is freed, its release
    // time is now.
    bool takeHits();
    // Collection on contact with a free gem ("El personaje tiene: N gemas."), then for a
    // free gem falling, shrinking and homing unless the player fires, and the gem's expiry.
    void update();

    float speed = 35.0f;
    platform::Ticks releaseTime = 0;
    Mundo3D* world;
    int hitPoints;
    bool uncollected = true;
    int ringIndex = 1;
};

} // namespace game3d
