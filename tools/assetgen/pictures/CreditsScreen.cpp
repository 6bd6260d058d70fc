// "Creditos.jpg": the title, who made what, the three skull kinds as a small frieze, and the
// back button inside its click box.
#include "common/ImageFiles.h"
#include "common/OutputDir.h"
#include "pictures/Palette.h"
#include "pictures/Pictures.h"
#include "pictures/ScreenStyle.h"
#include "pictures/SpriteFile.h"

namespace assetgen {

namespace {

struct CreditLine {
    const char* role;
    const char* who;
};

// The loop below gives each entry 82 units of height, so a fifth one would push the closing rule
// and the thanks down by 82, while the skulls and the button stay at their fixed places.
constexpr CreditLine kCredits[] = {
    {"PROGRAMACION", "EQUIPO SKARNVALE"},
    {"ARTE Y GRAFICOS", "DIBUJADOS CON CODIGO, PIXEL A PIXEL"},
    {"MUSICA Y SONIDO", "SINTETIZADOS NOTA A NOTA"},
    {"TIPOGRAFIA", "FUENTES DEJAVU"},
};

} // namespace

bool writeCreditsScreen(const std::string& dir, const Fonts& fonts) {
    Canvas canvas = newScreen({512.0f, 240.0f});
    drawTitle(canvas, fonts, {512.0f, 78.0f}, 50.0f, 480.0f);
    drawHeading(canvas, fonts, "CREDITOS", {512.0f, 152.0f}, 15.0f, 300.0f);

    // Roles land at y = 218, 300, 382 and 464, each with its name 30 lower. The loop leaves y at
    // 546, one step past the last role, which puts the rule at 540 and the thanks at 580.
    float y = 218.0f;
    for (const CreditLine& line : kCredits) {
        drawBodyText(canvas, fonts.sansBold, line.role, {512.0f, y}, 11.0f, palette::kIce, 0.3f);
        drawBodyText(canvas, fonts.sansBold, line.who, {512.0f, y + 30.0f}, 19.0f, palette::kText,
                     0.06f);
        y += 82.0f;
    }
    drawRule(canvas, {512.0f, y - 6.0f}, 240.0f, palette::kSteel, 0.6f);
    TextStyle thanks;
    thanks.top = palette::kColdLight;
    thanks.bottom = palette::kIce;
    thanks.outline = palette::kInk;
    thanks.outlineWidth = 1.5f;
    thanks.glow = palette::kIceDeep;
    thanks.glowRadius = 14.0f;
    thanks.glowAlpha = 0.5f;
    thanks.shadowOffset = {0.0f, 3.0f};
    thanks.shadowBlur = 2.0f;
    thanks.shadowAlpha = 0.8f;
    thanks.tracking = 0.16f;
    drawText(canvas, fonts.serifBold, "GRACIAS POR JUGAR", {512.0f, y + 34.0f}, 24.0f,
             Align::Centre, thanks);

    // The three skull kinds drifting along the bottom left, jaws first.
    for (int kind = 1; kind <= 3; ++kind) {
        // Kind 1 is drawn at a smaller scale, 26 against 40, and its centre sits at y = 700 while
        // the other two sit at 696. Across, the centres fall at x = 90, 210 and 330.
        const float half = kind == 1 ? 26.0f : 40.0f;
        const Vec2 at{90.0f + 120.0f * static_cast<float>(kind - 1),
                      700.0f - (kind == 1 ? 0.0f : 4.0f)};
        paintLocal(canvas, at, half, 0.0f,
                   [kind](Vec2 p, float s) { return paintSkull(kind, p, s); });
    }
    drawButton(canvas, fonts, clickBox(0.45f, 0.94f, -0.9f, -0.75f), "ATRAS", "", 22.0f);
    // Drawing reports no errors here, so the result depends on the JPEG write alone.
    return writeJpg(joinPath(dir, "Creditos.jpg"), canvas);
}

} // namespace assetgen
