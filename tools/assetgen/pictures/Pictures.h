// Every picture the generator writes, and the sprite painters the screens reuse as emblems.
#pragma once

#include "common/Canvas.h"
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

// The game's emblem, a red skull over two crossed cyan daggers, as the main menu shows it
// (about 250 x 250 logical pixels at `scale` 1) with the skull at `centre`.
void drawEmblem(Canvas& canvas, Vec2 centre, float scale);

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
// The desktop icon at each size a menu asks for, "skarnvale-<size>.png" in `dir`.
bool writeDesktopIcons(const std::string& dir);

} // namespace assetgen
