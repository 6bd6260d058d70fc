// The frame style all menu screens share: a stone wall under a cold light, a steel frame,
// the engraved title, steel buttons, arrows, recessed panels and labels. Sizes are in
// pixels of a 1024 x 768 picture.
#pragma once

#include "common/Canvas.h"
#include "pictures/Fonts.h"
#include "pictures/TextPainter.h"

#include <string>

namespace assetgen {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr int kScreenSupersample = 2;

struct Rect {
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;

    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
    Vec2 centre() const { return {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}; }
    Vec2 halfSize() const { return {width() * 0.5f, height() * 0.5f}; }
};

inline Rect inset(Rect r, float margin) {
    return {r.x0 + margin, r.y0 + margin, r.x1 - margin, r.y1 - margin};
}

// The picture rectangle of a click box given in normalised screen coordinates
// (x from -1 at the left to 1 at the right, y from 1 at the top to -1 at the bottom).
Rect clickBox(float nxMin, float nxMax, float nyMin, float nyMax);

// The picture rectangle of a text cell the game prints in its 800 x 600 text space
// (origin at the bottom-left).
Rect textCell(float x, float y, float size, int characters);

// A new screen: the wall lit from `light` (picture pixels), vignette and frame.
Canvas newScreen(Vec2 light);

// "SKARNVALE" in engraved cold steel, capitals centred on `centre`, made smaller if needed
// to fit in `maxWidth`.
void drawTitle(Canvas& canvas, const Fonts& fonts, Vec2 centre, float capHeight, float maxWidth);

// A spaced-out heading between two ornamental rules that reach `halfWidth` either side.
void drawHeading(Canvas& canvas, const Fonts& fonts, const std::string& text, Vec2 centre,
                 float capHeight, float halfWidth);

// A bevelled steel plate with an ice rim exactly over `box`, corner radius `radius`.
void drawPlate(Canvas& canvas, Rect box, float radius);

// A steel plate filling `box` less a small margin, with `label` (and an optional smaller
// `caption` below it) centred on it.
void drawButton(Canvas& canvas, const Fonts& fonts, Rect box, const std::string& label,
                const std::string& caption = "", float labelHeight = 0.0f);

// A steel plate with an arrow pointing left or right, filling `box` less a small margin.
void drawArrowButton(Canvas& canvas, Rect box, bool pointsLeft);

// A dark recessed panel with a faint rim; `darkness` is the opacity of its floor.
void drawInset(Canvas& canvas, Rect box, float radius, float darkness = 0.88f,
               float rimAlpha = 0.8f);

// A faint dotted line leading the eye from a label to its control.
void drawLeader(Canvas& canvas, float x0, float x1, float y);

// A small lit socket for a key binding, exactly over `box`.
void drawKeySlot(Canvas& canvas, Rect box);

// A row label in pale steel capitals.
void drawLabel(Canvas& canvas, const Fonts& fonts, const std::string& text, Vec2 anchor,
               float capHeight, Align align);

// Quiet body text (credits lines).
void drawBodyText(Canvas& canvas, const Font& font, const std::string& text, Vec2 anchor,
                  float capHeight, Rgb colour, float tracking = 0.05f);

// A thin horizontal rule with a diamond in its middle.
void drawRule(Canvas& canvas, Vec2 centre, float halfWidth, Rgb colour, float alpha);

} // namespace assetgen
