// "MenuPrincipal.jpg": the title and the emblem (a skull over two crossed daggers) on the
// left, the five menu buttons on the right, each painted inside its click box.
#include "common/ImageFiles.h"
#include "common/OutputDir.h"
#include "pictures/Palette.h"
#include "pictures/Pictures.h"
#include "pictures/ScreenStyle.h"
#include "pictures/SpriteFile.h"

namespace assetgen {

namespace {

// Paints the main menu on a fresh wall screen and saves it as a JPEG. Wall, emblem, title, buttons
// and rule go onto one canvas in that order, and later paint covers earlier paint. The button
// table holds normalised boxes with y pointing up, which clickBox turns into pixels before
// drawButton fills them.
struct MenuButton {
    float nyMin, nyMax;
    const char* label;
    const char* caption;
};

// Every box spans 0.11 <= nx <= 0.85.
constexpr MenuButton kButtons[] = {
    {0.57f, 0.88f, "JUGAR", "ENTRA EN LA ARENA"},
    {0.21f, 0.51f, "OPCIONES", "PANTALLA, SONIDO Y TECLAS"},
    {-0.15f, 0.15f, "PUNTUACIONES", "LOS MEJORES TIEMPOS"},
    {-0.5f, -0.2f, "CREDITOS", "QUIEN FORJO ESTA ARENA"},
    {-0.87f, -0.54f, "SALIR", "VOLVER AL ESCRITORIO"},
};

} // namespace

void drawEmblem(Canvas& canvas, Vec2 centre, float scale) {
    // The daggers cross 10 units below the skull's centre. The skull is painted last so that it
    // hides the crossing.
    const Vec2 crossing = centre + Vec2{0.0f, 10.0f} * scale;
    paintLocal(canvas, crossing, 120.0f * scale, 0.0f,
               [](Vec2 p, float s) { return paintDagger(2, p, s); });
    paintLocal(canvas, crossing, 120.0f * scale, kPi * 0.5f,
               [](Vec2 p, float s) { return paintDagger(2, p, s); });
    paintLocal(canvas, centre, 82.0f * scale, -kPi * 0.5f,
               [](Vec2 p, float s) { return paintSkull(1, p, s); });
}

bool writeMainMenu(const std::string& dir, const Fonts& fonts) {
    Canvas canvas = newScreen({280.0f, 300.0f});
    drawEmblem(canvas, {276.0f, 212.0f}, 1.0f);
    drawTitle(canvas, fonts, {276.0f, 392.0f}, 52.0f, 460.0f);
    drawHeading(canvas, fonts, "ARENA DE PIEDRA", {276.0f, 456.0f}, 12.0f, 210.0f);
    // For JUGAR, ny 0.57 to 0.88 becomes 0.06 to 0.215 of the screen height from the top, so the
    // greatest ny gives the highest button.
    for (const MenuButton& button : kButtons) {
        drawButton(canvas, fonts, clickBox(0.11f, 0.85f, button.nyMin, button.nyMax), button.label,
                   button.caption);
    }
    drawRule(canvas, {276.0f, 640.0f}, 190.0f, palette::kSteel, 0.6f);
    drawBodyText(canvas, fonts.sansBold, "SOBREVIVE. DISPARA. RECOGE LAS GEMAS.", {276.0f, 668.0f},
                 10.0f, palette::kQuiet, 0.14f);
    return writeJpg(joinPath(dir, "MenuPrincipal.jpg"), canvas);
}

} // namespace assetgen
