// The game's one palette: cold stone and steel, ice-blue light, blood-red accents, and the
// fixed colours of each entity kind.
#pragma once

#include "common/Colour.h"

namespace assetgen::palette {

// Stone and mortar of the arena and the screen walls.
constexpr Rgb kMortar = hex(0x05070a);
constexpr Rgb kStoneDeep = hex(0x0b0e13);
constexpr Rgb kStone = hex(0x1a2029);
constexpr Rgb kStoneLit = hex(0x333e4c);

// Cold light and the steel of frames and buttons.
constexpr Rgb kColdLight = hex(0xd6e8ff);
constexpr Rgb kIce = hex(0x8fd3ff);
constexpr Rgb kIceDeep = hex(0x2f78c0);
constexpr Rgb kSteelDark = hex(0x1f2730);
constexpr Rgb kSteel = hex(0x5d6f83);
constexpr Rgb kSteelLight = hex(0xb4c7da);
constexpr Rgb kInk = hex(0x030406);

// Text.
constexpr Rgb kText = hex(0xeef5fc);
constexpr Rgb kLabel = hex(0xa3b6ca);
constexpr Rgb kQuiet = hex(0x6f8297);

// Blood and gems.
constexpr Rgb kBlood = hex(0xc0122c);
constexpr Rgb kBloodDark = hex(0x2a0206);
constexpr Rgb kBloodLight = hex(0xff5a66);

// Bone, tinted per skull kind.
constexpr Rgb kBone = hex(0xe9e2d2);

// Kinds keep these colours in both game modes.
constexpr Rgb kSkullFirst = hex(0xff3326);
constexpr Rgb kSkullSecond = hex(0x2ee65a);
constexpr Rgb kSkullThird = hex(0x3a7dff);
constexpr Rgb kDaggerFirst = hex(0xffd21f);
constexpr Rgb kDaggerSecond = hex(0x1fe8ff);
constexpr Rgb kDaggerThird = hex(0xff2ee6);
constexpr Rgb kBulletFirst = hex(0xff2a1f);
constexpr Rgb kBulletSecond = hex(0x24e8ff);
constexpr Rgb kBulletThird = hex(0xff2ef0);
constexpr Rgb kBulletFourth = hex(0xfff4d6);
constexpr Rgb kGem = hex(0xff1238);

} // namespace assetgen::palette
