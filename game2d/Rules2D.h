// Rules shared by the 2D entities: the step toward a target, contact tests, the levels
// that follow the player's gem count, seeding, picture names and the skulls' common hits.
#pragma once

#include "platform/Random.h"

#include <cstdint>
#include <string>

namespace render {
class Renderizable;
}

namespace game2d {

class Mundo2D;

// Moves (x, y) by `step` toward (targetX, targetY) and returns true. A point standing
// exactly on its target has no direction to go: it stays put and the call returns false
// (dividing by the zero distance would turn the position into NaN).
bool stepToward(float& x, float& y, float targetX, float targetY, float step);

// Turns `sprite` toward the target and takes one step there; on the target it neither
// turns nor moves.
void stepSprite(render::Renderizable& sprite, float targetX, float targetY, float step);

// stepSprite, then whether the sprite now lies within its half size of the target on both
// axes (the first and third kinds of skull take a new target from there).
bool stepSpriteOnto(render::Renderizable& sprite, float targetX, float targetY, float step);

// True when two squares touch by the game's rule: squared distance of the centres at most
// the sum of the squared half sizes.
bool overlaps(float ax, float ay, float aHalfSize, float bx, float by, float bHalfSize);

// Level of the player's bullets: the number of decimal digits of `gems` (1 to 9 -> 1,
// 10 to 99 -> 2, ...). No gems at all counts as level 1.
int bulletLevel(unsigned gems);

// Hit points of a new second- or third-kind skull and of a new gem: 25 below 10 gems,
// 50 below 100, 100 from there on.
int hitPointsForGems(unsigned gems);

// Seeds for each entity's own generator come from the process's one random device.
using platform::systemSeed;

// "../Skarnvale/videojuego/Codigo/<prefix><number>.png", built once per name so that
// making a bullet or a dagger builds no string.
const std::string& numberedPicture(const std::string& prefix, int number);

// The skull pictures are mapped mirrored: (0, 0), (1, 0), (0, 1), (1, 1) for corners 0 to 3.
void setSkullTexCoords(render::Renderizable& skull);

// Calls the player's die() when `body` touches the player (no player: nothing happens).
void killPlayerOnContact(const render::Renderizable& body, Mundo2D& world);

// Sends "play ../Skarnvale/videojuego/Codigo/Musica/<soundName>" when the player's
// settings have sound on; silent without a player.
void playIfSoundOn(const Mundo2D& world, const std::string& soundName);

// The bullet hits of a skull of any kind: every overlapping bullet is spent and its damage
// taken from `hitPoints`. At 0 or less the kill sound plays and, for the kinds that carry
// one, a free gem drops at the skull's centre. Sets and returns the skull's `alive`.
bool skullTakesHits(render::Renderizable& skull, Mundo2D& world, int& hitPoints, bool dropsGem);

} // namespace game2d
