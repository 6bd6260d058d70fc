// "Opciones.jpg": rows of settings with steel arrows around dark value wells (the game
// prints the values there), key sockets for the movement keys, and the save and back
// buttons, each inside its click box.
#include "common/ImageFiles.h"
#include "common/OutputDir.h"
#include "pictures/Palette.h"
#include "pictures/Pictures.h"
#include "pictures/ScreenStyle.h"

#include <algorithm>

namespace assetgen {

namespace {

// Lays out the options screen from two tables, one of arrow rows and one of key rows, whose boxes
// are converted to pixels before anything is drawn. Each arrow row becomes a dark well, two arrow
// buttons, a label and a dotted leader; each key row becomes a label, a leader and a socket. The
// wall and the large sunken field have to come first, because every later call paints over them.
struct ArrowRow {
    const char* label;
    Rect left;
    Rect right;
    Rect value; // where the game prints the value (widest text)
};

struct KeyRow {
    const char* label;
    Rect slot;
};

constexpr float kLabelX = 70.0f;
constexpr float kLabelHeight = 15.0f;
constexpr float kKeyLabelX = 250.0f;
constexpr float kKeyLabelHeight = 12.0f;

// Smallest box holding both. For RESOLUCION the arrows span ny 0.3698 to 0.4633 and 0.3832 to
// 0.46595, so the result spans 0.3698 to 0.46595.
Rect unite(Rect a, Rect b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

} // namespace

bool writeOptionsScreen(const std::string& dir, const Fonts& fonts) {
    const ArrowRow rows[] = {
        {"RESOLUCION", clickBox(-0.1786f, -0.0219f, 0.3698f, 0.4633f),
         clickBox(0.5549f, 0.6969f, 0.3832f, 0.46595f), textCell(428.0f, 415.0f, 20.0f, 9)},
        {"MODO", clickBox(-0.1742f, -0.0219f, -0.295f, -0.1935f),
         clickBox(0.5534f, 0.6998f, -0.295f, -0.1935f), textCell(427.0f, 215.0f, 20.0f, 8)},
        {"SONIDO", clickBox(-0.1757f, -0.0205f, -0.4633f, -0.3692f),
         clickBox(0.5534f, 0.6999f, -0.4633f, -0.3692f), textCell(487.0f, 160.0f, 20.0f, 2)},
        {"CAMPO DE VISION", clickBox(-0.1757f, -0.01756f, -0.6635f, -0.5674f),
         clickBox(0.5505f, 0.6983f, -0.6635f, -0.5674f), textCell(487.0f, 103.0f, 20.0f, 3)},
    };
    const KeyRow keys[] = {
        {"ARRIBA", clickBox(0.3836f, 0.4202f, 0.2149f, 0.2657f)},
        {"ABAJO", clickBox(0.385f, 0.4187f, 0.10814f, 0.1615f)},
        {"IZQUIERDA", clickBox(0.3865f, 0.4202f, 0.0147f, 0.0654f)},
        {"DERECHA", clickBox(0.3806f, 0.4158f, -0.0707f, -0.02f)},
    };

    Canvas canvas = newScreen({512.0f, 160.0f});
    drawTitle(canvas, fonts, {512.0f, 66.0f}, 42.0f, 420.0f);
    drawHeading(canvas, fonts, "OPCIONES", {512.0f, 140.0f}, 14.0f, 300.0f);
    // A calm sunken field behind every setting.
    drawInset(canvas, {44.0f, 178.0f, 980.0f, 652.0f}, 12.0f, 0.35f, 0.45f);

    for (const ArrowRow& row : rows) {
        const Rect arrows = unite(row.left, row.right);
        Rect well{row.left.x1 + 5.0f, arrows.y0, row.right.x0 - 5.0f, arrows.y1};
        // The value cell, grown by 3 pixels, can reach past the arrows: SONIDO's text starts at ny
        // -0.4667, below the arrows' edge at -0.4633. Only that vertical growth is wanted, so the
        // next two lines put the sides back to 5 pixels from each arrow.
        well = unite(well, inset(row.value, -3.0f));
        well.x0 = row.left.x1 + 5.0f;
        well.x1 = row.right.x0 - 5.0f;
        drawInset(canvas, inset(well, 1.0f), 6.0f);
        drawArrowButton(canvas, row.left, true);
        drawArrowButton(canvas, row.right, false);
        const float y = (arrows.y0 + arrows.y1) * 0.5f;
        drawLabel(canvas, fonts, row.label, {kLabelX, y}, kLabelHeight, Align::Left);
        // drawLabel sets its own tracking of 0.1, while this measurement uses a default style; the
        // factor 1.1 widens the result before the leader's gap is added.
        const float labelEnd =
            kLabelX +
            textWidth(canvas, fonts.sansBold, row.label, kLabelHeight, TextStyle{}) * 1.1f;
        drawLeader(canvas, labelEnd + 14.0f, row.left.x0 - 12.0f, y);
    }

    // Movement keys: a group label on the left, then one line per direction leading to its
    // socket.
    const float keysTop = keys[0].slot.y0;
    // Index 3 is the last row. The table has to stay in top-to-bottom order for TECLAS to be
    // centred on the whole group.
    const float keysBottom = keys[3].slot.y1;
    drawLabel(canvas, fonts, "TECLAS", {kLabelX, (keysTop + keysBottom) * 0.5f}, kLabelHeight,
              Align::Left);
    for (const KeyRow& key : keys) {
        const float y = key.slot.centre().y;
        drawLabel(canvas, fonts, key.label, {kKeyLabelX, y}, kKeyLabelHeight, Align::Left);
        const float labelEnd =
            kKeyLabelX +
            textWidth(canvas, fonts.sansBold, key.label, kKeyLabelHeight, TextStyle{}) * 1.1f;
        drawLeader(canvas, labelEnd + 14.0f, key.slot.x0 - 12.0f, y);
        drawKeySlot(canvas, key.slot);
    }

    // An empty caption makes drawButton centre the label, and the fixed height of 20 gives both
    // buttons the same starting text size.
    drawButton(canvas, fonts, clickBox(0.1288f, 0.4363f, -0.8825f, -0.724f), "GUARDAR", "", 20.0f);
    drawButton(canvas, fonts, clickBox(-0.4304f, -0.1185f, -0.8825f, -0.72229f), "ATRAS", "",
               20.0f);
    return writeJpg(joinPath(dir, "Opciones.jpg"), canvas);
}

} // namespace assetgen
