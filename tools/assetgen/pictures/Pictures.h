// Every picture the generator writes, and the sprite painters the screens reuse as emblems.
#pragma once

#include "common/Colour.h"
#include "common/Geometry.h"
#include "pictures/Fonts.h"

#include <string>

namespace assetgen {

// Sprite painters in screen orientation at angle 0 (see SpriteFile.h for the arguments).
Colour paintPlayer(Vec2 p, float sample);
Colour paintSkull(int kind, Vec2 p, float sample);   // kind 1, 2 or 3; travels towards +x
Colour paintBullet(int level, Vec2 p, float sample); // level 1 to 4; flies towards +x
Colour paintDagger(int level, Vec2 p, float sample); // level 1 to 3; blade towards the upper right
Colour paintGem(Vec2 p, float sample);

// Writers: each draws its files into the asset folder `dir` and returns false (after a
// message) when a file cannot be written.
bool writePlayerSprite(const std::string& dir);
bool writeSkullSprites(const std::string& dir);
bool writeBulletSprites(const std::string& dir);
bool writeDaggerSprites(const std::string& dir);
bool writeGemSprite(const std::string& dir);
bool writeFloorTexture(const std::string& dir);
bool writeGameOverOverlay(const std::string& dir, const Fonts& fonts);
bool writeMainMenu(const std::string& dir, const Fonts& fonts);
bool writeOptionsScreen(const std::string& dir, const Fonts& fonts);
bool writeBestResultsScreen(const std::string& dir, const Fonts& fonts);
bool writeCreditsScreen(const std::string& dir, const Fonts& fonts);
bool writeFontAtlas(const std::string& dir, const Fonts& fonts);

} // namespace assetgen
