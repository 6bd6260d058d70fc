// A 3D bullet's level, flight and lifetime.
#include "game3d/Bala3D.h"

#include "render/AssetPaths.h"
#include "render/RenderAssets.h"

namespace game3d {

// Fixes a bullet's damage and colour from the level it is fired at, then moves it by an equal step
// on each advance() until its time runs out.
Bala3D::Bala3D(glm::vec3 position, glm::vec3 flightDirection, GLFWwindow* window,
               render::Camera* camera, const render::Model& model, int level)
    : Render3D(window, camera, model, glm::vec3(0.3f, 0.1f, 0.1f), 0.1f,
               render::shaderPath("3D.vert"), render::shaderPath("3D.frag")),
      spawnTime(platform::gameClock()) {
    // The parameter hides the member of the same name, so `this->` is needed to reach the member.
    this->position = position;
    direction = flightDirection;
    useDistantModel(
        render::RenderAssets::of(window).models.get(render::assetPath("3D/bala_lejos.obj")));
    if (level <= 1) {
        damage = 5;
        setColour(glm::vec3(1.0f, 0.0f, 0.0f));
    } else if (level == 2) {
        damage = 10;
        setColour(glm::vec3(0.0f, 1.0f, 1.0f));
    } else {
        damage = 25;
        setColour(glm::vec3(1.0f, 0.0f, 1.0f));
    }
}

void Bala3D::advance() {
    position += direction * (speed * 0.01f);
    // Whole seconds: after 2999 ms the division gives 2 and the bullet shows, at 3000 it gives 3
    // and it disappears.
    visible = (platform::gameClock() - spawnTime) / 1000 < lifetimeSeconds;
}

} // namespace game3d
