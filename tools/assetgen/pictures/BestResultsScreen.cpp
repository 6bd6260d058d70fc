// "MejoresPuntuaciones.jpg": a calm dark table where the game prints the ten best times in
// two columns, its heading, and the back button inside its click box.
#include "common/ImageFiles.h"
#include "common/OutputDir.h"
#include "pictures/Palette.h"
#include "pictures/Pictures.h"
#include "pictures/ScreenStyle.h"

namespace assetgen {

namespace {

// Rows the game prints at y = 350, 300, ... 150 (800 x 600 text space, size 20).
constexpr float kFirstRowY = 350.0f;
constexpr float kRowStep = 50.0f;
constexpr int kRows = 5;

} // namespace

bool writeBestResultsScreen(const std::string& dir, const Fonts& fonts) {
    Canvas canvas = newScreen({512.0f, 200.0f});
    drawTitle(canvas, fonts, {512.0f, 70.0f}, 44.0f, 440.0f);
    drawHeading(canvas, fonts, "MEJORES PUNTUACIONES", {512.0f, 196.0f}, 17.0f, 420.0f);

    const Rect table = clickBox(-0.9f, 0.96f, -0.6f, 0.31f);
    drawInset(canvas, table, 10.0f, 0.82f);
    // Faint bands behind alternate rows and a rule between the two columns.
    for (int row = 0; row < kRows; ++row) {
        const float y = kFirstRowY - kRowStep * static_cast<float>(row);
        const Rect cell = textCell(70.0f, y, 20.0f, 1);
        const float middle = cell.centre().y;
        if (row % 2 == 0) {
            const Rect band{table.x0 + 10.0f, middle - 22.0f, table.x1 - 10.0f, middle + 22.0f};
            canvas.paint(band.x0, band.y0, band.x1, band.y1, [&](Vec2 p) {
                const float fade =
                    1.0f - std::pow((p.x - band.centre().x) / (band.width() * 0.5f), 4.0f);
                return paint(palette::kSteel, 0.07f * clamp01(fade));
            });
        }
    }
    const float divider = clickBox(0.045f, 0.045f, 0.0f, 0.0f).x0;
    canvas.paint(divider - 2.0f, table.y0 + 14.0f, divider + 2.0f, table.y1 - 14.0f, [&](Vec2 p) {
        const float t = (p.y - table.y0) / table.height();
        const float fade = 1.0f - std::pow(2.0f * t - 1.0f, 4.0f);
        return paint(palette::kSteel,
                     0.5f * clamp01(fade) *
                         coverage(std::fabs(p.x - divider) - 0.5f, canvas.sampleSize()));
    });

    drawRule(canvas, {512.0f, table.y1 + 26.0f}, 300.0f, palette::kSteel, 0.5f);
    drawButton(canvas, fonts, clickBox(0.5f, 0.96f, -0.89f, -0.74f), "ATRAS", "", 22.0f);
    return writeJpg(joinPath(dir, "MejoresPuntuaciones.jpg"), canvas);
}

} // namespace assetgen
