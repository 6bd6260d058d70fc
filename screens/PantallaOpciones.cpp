// The options screen's boxes, key capture and printed values.
#include "screens/PantallaOpciones.h"

#include "platform/Input.h"
#include "platform/InputEvents.h"
#include "render/AssetPaths.h"
#include "render/Overlay.h"

#include <GLFW/glfw3.h>
#include <iostream>

namespace screens {

namespace {

enum Box {
    Save,
    Back,
    ResolutionLeft,
    ResolutionRight,
    ModeLeft,
    ModeRight,
    SoundLeft,
    SoundRight,
    FovLeft,
    FovRight,
    UpKey,
    DownKey,
    LeftKey,
    RightKey,
};

struct BoxInfo {
    ClickBox box;
    const char* message;
};

// Tested in this order; the first box holding the point acts.
const BoxInfo boxes[] = {
    {{0.1288, 0.4363, -0.8825, -0.724, Save}, "GUARDAR"},
    {{-0.4304, -0.1185, -0.8825, -0.72229, Back}, "ATRAS"},
    {{-0.1786, -0.0219, 0.3698, 0.4633, ResolutionLeft}, "PULSADO FLECHA IZQ RESOLUCION"},
    {{0.5549, 0.6969, 0.3832, 0.46595, ResolutionRight}, "PULSADO FLECHA DER RESOLUCIÓN"},
    {{-0.1742, -0.0219, -0.295, -0.1935, ModeLeft}, "PULSADO FLECHA IZQ MODO"},
    {{0.5534, 0.6998, -0.295, -0.1935, ModeRight}, "PULSADO FLECHA DER MODO"},
    {{-0.1757, -0.0205, -0.4633, -0.3692, SoundLeft}, "PULSADO FLECHA IZQ SONIDO"},
    {{0.5534, 0.6999, -0.4633, -0.3692, SoundRight}, "PULSADO FLECHA DER SONIDO"},
    {{-0.1757, -0.01756, -0.6635, -0.5674, FovLeft}, "PULSADO FLECHA IZQ FOV"},
    {{0.5505, 0.6983, -0.6635, -0.5674, FovRight}, "PULSADO FLECHA DER FOV"},
    {{0.3836, 0.4202, 0.2149, 0.2657, UpKey}, "PULSADO TECLA DE ARRIBA"},
    {{0.385, 0.4187, 0.10814, 0.1615, DownKey}, "PULSADO TECLA DE ABAJO"},
    {{0.3865, 0.4202, 0.0147, 0.0654, LeftKey}, "PULSADO TECLA DE IZQUIERDA"},
    {{0.3806, 0.4158, -0.0707, -0.02, RightKey}, "PULSADO TECLA DE DERECHA"},
};

const char* const separator = "_______________________";

// Key codes the capture scans; GLFW's keys above 255 (arrows, function keys) are left out.
const int firstCapturedKey = 32;
const int lastCapturedKey = 255;

// Where each direction's key is printed, and where "Pulsa una tecla" replaces it.
struct KeyPlace {
    int keyY;
    int promptY;
};
const unsigned keyX = 550;
const KeyPlace keyPlaces[] = {{362, 367}, {330, 335}, {302, 307}, {275, 280}};

// Key codes from the capture and the usual files are printable ASCII and show as their
// character. A code outside 32..126 (GLFW's WORLD keys, or one above 255 read from the
// file) has no readable glyph in the atlas, so it shows as "?" instead of a stray cell.
std::string keyText(int key) {
    if (key < 32 || key > 126) {
        return "?";
    }
    return std::string(1, static_cast<char>(key));
}

} // namespace

PantallaOpciones::PantallaOpciones(platform::Opciones& settings, GLFWwindow* window,
                                   render::Camera* /*camera2D*/, render::TextRenderer& text)
    : settings_(settings), window_(window), text_(text),
      picture_(window, render::assetPath("Opciones.jpg"), render::shaderPath("opciones.vert"),
               render::shaderPath("opciones.frag")),
      resolutionAtStart_(settings.resolutionIndex) {}

int& PantallaOpciones::keyOf(int direction) {
    switch (direction) {
    case Down:
        return settings_.keyDown;
    case Left:
        return settings_.keyLeft;
    case Right:
        return settings_.keyRight;
    default:
        return settings_.keyUp;
    }
}

void PantallaOpciones::act(int box) {
    platform::Opciones& s = settings_;
    switch (box) {
    case Save:
        // Only the keys are committed here; the other four keep their start-up copies, so
        // a later ATRAS brings back the resolution the window was opened with.
        s.savedKeyUp = s.keyUp;
        s.savedKeyDown = s.keyDown;
        s.savedKeyRight = s.keyRight;
        s.savedKeyLeft = s.keyLeft;
        s.save();
        next_ = MainMenu;
        break;
    case Back:
        s.revert();
        next_ = MainMenu;
        break;
    case ResolutionLeft:
        if (s.resolutionIndex > 0) {
            --s.resolutionIndex;
        }
        break;
    case ResolutionRight:
        if (s.resolutionIndex < platform::Opciones::resolutionCount - 1) {
            ++s.resolutionIndex;
        }
        break;
    case ModeLeft:
        if (s.gameMode == 2) {
            s.gameMode = 1;
        }
        break;
    case ModeRight:
        if (s.gameMode == 1) {
            s.gameMode = 2;
        }
        break;
    case SoundLeft:
        if (s.sound == 1) {
            s.sound = 2;
        }
        break;
    case SoundRight:
        if (s.sound == 2) {
            s.sound = 1;
        }
        break;
    case FovLeft:
        if (s.fov > s.fovMin) {
            s.fov -= 5;
        }
        break;
    case FovRight:
        if (s.fov < s.fovMax) {
            s.fov += 5;
        }
        break;
    case UpKey:
    case DownKey:
    case LeftKey:
    case RightKey:
        keyBeingSet = box - UpKey;
        waitingForKey = true;
        // From here on a tap counts. The resolution question marks too, but it never
        // shows while a key is awaited: clicks are ignored until the key comes.
        platform::markPresses();
        break;
    }
}

void PantallaOpciones::captureKey() {
    // Sticky keys keep a press until the key is next read, so a letter tapped long before
    // (on the menu, or in a game that never reads it) still reads pressed. Only a key down
    // now or pressed since the box was clicked is taken; every code is read each pass so
    // the stale presses are used up.
    int pressed = -1;
    for (int code = firstCapturedKey; code <= lastCapturedKey; ++code) {
        if (platform::isKeyDownOrPressedSinceMark(window_, code) && pressed < 0) {
            pressed = code;
        }
    }
    if (pressed < 0) {
        return;
    }
    bool usedElsewhere = false;
    for (int direction = Up; direction <= Right; ++direction) {
        if (direction != keyBeingSet && keyOf(direction) == pressed) {
            usedElsewhere = true;
        }
    }
    if (!usedElsewhere) {
        keyOf(keyBeingSet) = pressed;
    }
    waitingForKey = false;
}

ScreenId PantallaOpciones::update() {
    next_ = Options;
    NormalisedPoint point = normalisedPointer(window_);
    platform::enableStickyMouseButtons(window_);
    bool pressed = platform::isMouseButtonPressed(window_, GLFW_MOUSE_BUTTON_LEFT);

    if (latch_.releasedAfterPress(pressed)) {
        latch_.clear();
    }
    // While the latch is set nothing is tested and no key is taken: a key box clicked with
    // no key held waits for the button's release before it listens.
    if (!latch_.latched()) {
        if (pressed && !waitingForKey) {
            std::cout << "x: " << point.nx << " ;; y: " << point.ny << std::endl;
            for (const BoxInfo& info : boxes) {
                if (info.box.contains(point)) {
                    act(info.box.choice);
                    std::cout << info.message << std::endl << separator << std::endl;
                    latch_.latch();
                    break;
                }
            }
        }
        if (waitingForKey) {
            captureKey();
        }
    }
    latch_.remember(pressed);

    picture_.draw();
    for (const Caption& caption : captions()) {
        text_.print(caption.text.c_str(), caption.x, caption.y, caption.size);
    }
    return next_;
}

ScreenId PantallaOpciones::serve() {
    if (confirmingResolution_) {
        return serveResolutionQuestion();
    }
    ScreenId next = update();
    if (next != Options && settings_.resolutionIndex != resolutionAtStart_) {
        askResolutionQuestion();
        return Options;
    }
    return next;
}

void PantallaOpciones::askResolutionQuestion() {
    confirmingResolution_ = true;
    // Sticky keys keep a press until the key is next read: an N from an earlier answer,
    // or an S walked with in the last game, must not answer this question.
    platform::markPresses();
}

ScreenId PantallaOpciones::serveResolutionQuestion() {
    render::beginOverlay();
    text_.printOverlay("CAMBIAR LA RESOLUCION CERRARA EL JUEGO", 100, 300, 14);
    text_.printOverlay("DESEA CONTINUAR ?", 200, 260, 14);
    text_.printOverlay("PUELSE S PARA CONTINUAR, N PARA NO", 150, 220, 14);
    render::endOverlay();
    // Both keys are read every pass, so a stale sticky press is used up here, and only a
    // press made while the question shows counts.
    const bool yes = platform::isKeyPressedSinceMark(window_, GLFW_KEY_S);
    const bool no = platform::isKeyPressedSinceMark(window_, GLFW_KEY_N);
    ScreenId next = Options;
    if (yes) {
        next = QuitForResolution;
    }
    // N wins when both are held: closing the game is the one answer that cannot be undone.
    if (no) {
        confirmingResolution_ = false;
        next = Options;
    }
    return next;
}

std::vector<PantallaOpciones::Caption> PantallaOpciones::captions() const {
    const platform::Opciones& s = settings_;
    platform::Resolution resolution = s.resolutionAt(s.resolutionIndex);
    std::vector<Caption> texts = {
        {std::to_string(resolution.width) + "x" + std::to_string(resolution.height), 428, 415, 20},
        {s.gameMode == 1 ? "JUEGO 2D" : "JUEGO 3D", 427, 215, 20},
        {s.sound == 1 ? "SI" : "NO", 487, 160, 20},
        {std::to_string(s.fov), 487, 103, 20},
    };
    const int keys[] = {s.keyUp, s.keyDown, s.keyLeft, s.keyRight};
    for (int direction = Up; direction <= Right; ++direction) {
        const KeyPlace& place = keyPlaces[direction];
        if (waitingForKey && keyBeingSet == direction) {
            texts.push_back({"Pulsa una tecla", keyX, place.promptY, 15});
        } else {
            texts.push_back({keyText(keys[direction]), keyX, place.keyY, 20});
        }
    }
    return texts;
}

} // namespace screens
