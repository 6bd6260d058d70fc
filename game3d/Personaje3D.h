// Personaje3D: the player of the 3D game. At once the first-person camera rig, the weapon
// drawn in front of the eye, the emitter of bullets and the sound listener. The C key
// swaps to a free camera that flies at double speed, zooms with the wheel and pauses the
// world; C again returns to the body.
#pragma once

#include "platform/Clock.h"
#include "platform/Opciones.h"
#include "render/Camera.h"
#include "render/Model.h"
#include "render/Render3D.h"

#include <memory>
#include <random>

struct GLFWwindow;

namespace game3d {

class Bala3D;
class Mundo3D;

class Personaje3D : public render::Render3D {
  public:
    // The weapon at `position` on the shared `camera`. Reads "opciones.txt" for the keys,
    // the field of view and the sound switch; takes the cursor's position now as the
    // reference of the mouse look, so the first view looks along +x, level. Becomes the
    // target of the mouse wheel.
    Personaje3D(glm::vec3 position, Mundo3D* world, GLFWwindow* window, render::Camera* camera,
                const render::Model& weaponModel);
    ~Personaje3D();
    Personaje3D(const Personaje3D&) = delete;
    Personaje3D& operator=(const Personaje3D&) = delete;

    // The mouse look is measured from where the cursor is now, not from the window's corner
    // or from where it was before the cursor was last released: the view does not jump.
    void takeCursorReference();

    // One frame while alive: listener, shared camera (the matrices of the last frame's
    // input), input, and death outside the arena (the border itself is inside).
    void update();
    // Mouse look, movement, the C toggle, the cameras and, in first person, firing.
    void handleInput();
    // One bullet, turned off the view by up to 0.05 on each axis.
    void fireShot();
    // Eight bullets, each turned by up to 0.2 on each axis, added to the world together.
    void fireSpread();
    // Prints "muerto", ends the life and, with sound on, plays the death sound where the
    // player stands. Every call does all three.
    void die();
    // The bullets' level: the number of digits of `gems`.
    int level() const;

    // The wheel: in the free camera it zooms (its field of view kept within 1 to 179
    // degrees, printed); in first person it does nothing.
    static void onScroll(GLFWwindow* window, double xOffset, double yOffset);
    // The player the wheel acts on (the one last updated); null when none lives.
    static Personaje3D* scrollTarget;

    float speed = 5.0f;
    float mouseSensitivity = 20.0f;
    int gems = 1;
    platform::Ticks lastShotTime;
    float fireIntervalMs = 25.0f;
    std::mt19937 rng;
    std::uniform_real_distribution<float> spreadDistribution{-1.0f, 1.0f};
    bool spreadArmed = true;
    bool playerAlive = true;
    bool firing = false;
    Mundo3D* world;
    platform::Opciones settings;
    int keyUp;
    int keyDown;
    int keyLeft;
    int keyRight;
    render::Camera firstPersonCamera;
    render::Camera freeCamera;
    int cameraMode = 0;
    double yaw = 0.0;
    double pitch = 0.0;
    double lastCursorX = 0.0;
    double lastCursorY = 0.0;
    render::Model bulletModel;
    glm::vec3 freeCameraPosition{0.0f, 0.0f, 0.0f};
    bool cameraKeyArmed = true;

  private:
    void look(double cursorX, double cursorY);
    void move();
    void toggleCameraOnC();
    // Rebuilds the current mode's camera for `eye`; keeps the projection while the
    // framebuffer has no area (a minimised window has no aspect ratio).
    void rebuildCamera(render::Camera& camera, glm::vec3 eye);
    void fire();
    // A bullet from half a unit ahead, its flight turned off the view by up to `spread`.
    std::shared_ptr<Bala3D> makeBullet(float spread);
};

} // namespace game3d
