// CalaveraBase3D: the flying skull of the 3D game, in three kinds told apart by colour.
// Red (1) homes in with inertia and never dives below half a unit; green (2) flies straight
// at the player; blue (3) wanders between random points and, within 10 units of the player,
// is steered by the trained network unless the player looks straight at it. A skull
// screams now and then where it is, kills the player within twice its radius, and when
// bullets have taken its hit points bursts into twenty cubes (green and blue drop a gem).
#pragma once

#include "game3d/Explosion3D.h"
#include "nn/Network.h"
#include "platform/Clock.h"
#include "render/Model.h"
#include "render/Render3D.h"

#include <memory>
#include <random>

namespace game3d {

class Mundo3D;

class CalaveraBase3D : public render::Render3D {
  public:
    // At `position` with a random upward-leaning heading (`direction` is replaced). Hit
    // points: 25 for kind 1; for kinds 2 and 3, (int)(log10(player gems) x 50 + 1).
    CalaveraBase3D(glm::vec3 position, glm::vec3 direction, Mundo3D* world, GLFWwindow* window,
                   render::Camera* camera, const render::Model& skullModel, int kind);

    // One frame: a flying skull moves and takes its hits; a dying one plays its burst (the
    // pieces are drawn here) and turns invisible once the 250 ms are over.
    void update();
    // The scream, the steering of its kind, and contact with the player.
    void move();
    // Every bullet within reach takes hit points and is spent (all of them, even past
    // zero). False once the skull is dead, after dropping a gem when it is green or blue.
    bool checkHits();

    float speed;
    float turnInertia;
    bool chasing = false;
    int hitPoints;
    bool exploding = false;
    int kind;
    platform::Ticks lastSoundTime;
    float soundInterval;
    glm::vec3 target{0.0f, 0.0f, 0.0f};
    std::mt19937 rng;
    std::uniform_real_distribution<float> unitDistribution{-1.0f, 1.0f};
    std::uniform_real_distribution<float> soundIntervalDistribution{2.0f, 14.0f};
    std::uniform_real_distribution<float> wanderXZDistribution{-10.0f, 10.0f};
    std::uniform_real_distribution<float> wanderYDistribution{0.5f, 2.0f};
    Mundo3D* world;
    std::unique_ptr<Explosion3D> explosion;

  private:
    void steerHoming(glm::vec3 playerPosition);
    void steerStraight(glm::vec3 playerPosition);
    void steerByNetwork(glm::vec3 playerPosition, glm::vec3 playerFacing);
    void wander();
    // Moves one step along `heading` and faces it; a zero heading stays put.
    void step(glm::vec3 heading);
    void playBurst();
    // The network's turn for a normalised angle, 0 without a network or for a NaN answer.
    double networkTurn(double normalisedAngle);

    nn::Vector networkInput_ = nn::Vector(1);
};

} // namespace game3d
