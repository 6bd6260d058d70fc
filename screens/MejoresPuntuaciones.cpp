// Reading the best-results file for display, and drawing the two-column list.
#include "screens/MejoresPuntuaciones.h"

#include "platform/AtomicFile.h"
#include "platform/Input.h"
#include "platform/InputEvents.h"
#include "platform/MemoryInput.h"
#include "platform/RegularFile.h"
#include "render/AssetPaths.h"

#include <GLFW/glfw3.h>
#include <iostream>

namespace screens {

namespace {

// The file the diagnostics name (the screen's fileName_).
const char* const fileName = "puntuaciones.txt";

const char* const labels[MejoresPuntuaciones::entryCount] = {
    "1ST: ", "2ND: ", "3RD: ", "4TH:", "5TH:", "6TH:", "7TH:", "8TH:", "9TH:", "10TH:"};

// Reads one line up to a line feed, keeping no more than `keep` bytes of it so that a
// huge file without line feeds costs no memory. `length` is the line's whole length.
// False when the stream is already at its end (no line there).
bool readLine(std::streambuf& in, size_t keep, std::string& kept, size_t& length) {
    using traits = std::char_traits<char>;
    kept.clear();
    length = 0;
    traits::int_type c = in.sbumpc();
    if (traits::eq_int_type(c, traits::eof())) {
        return false;
    }
    while (!traits::eq_int_type(c, traits::eof()) && traits::to_char_type(c) != '\n') {
        if (kept.size() < keep) {
            kept.push_back(traits::to_char_type(c));
        }
        ++length;
        c = in.sbumpc();
    }
    return true;
}

} // namespace

MejoresPuntuaciones::MejoresPuntuaciones(GLFWwindow* window, render::Camera* /*camera2D*/,
                                         render::TextRenderer& text)
    : window_(window), text_(text),
      picture_(window, render::assetPath("MejoresPuntuaciones.jpg"),
               render::shaderPath("puntuaciones.vert"), render::shaderPath("puntuaciones.frag")) {
    reload();
}

void MejoresPuntuaciones::reload() {
    for (std::string& line : lines) {
        line.clear();
    }
    std::string text;
    platform::FileProblem problem =
        platform::readRegularFile(fileName_, platform::scoresFileCap, text);
    if (problem == platform::FileProblem::Missing) {
        std::cout << fileName_ << " no existe: se crea con 0" << std::endl;
        platform::writeFileAtomically(fileName_, "0\n");
        return;
    }
    if (problem == platform::FileProblem::None) {
        lines = shownLines(text);
    }
}

std::array<std::string, MejoresPuntuaciones::entryCount>
MejoresPuntuaciones::shownLines(std::string_view text) {
    std::array<std::string, entryCount> shown;
    platform::MemoryBuffer in(text);
    bool cut = false;
    bool unreadable = false;
    std::string kept;
    size_t length = 0;
    int count = 0;
    // One byte more than is shown, so that a carriage return ending a full-width line is
    // told apart from a line that is too long.
    while (count < entryCount && readLine(in, maxLineLength + 1, kept, length)) {
        if (length == kept.size() && !kept.empty() && kept.back() == '\r') {
            kept.pop_back(); // written on a system that ends lines with CR LF
            --length;
        }
        if (length > maxLineLength) {
            kept.resize(maxLineLength);
            cut = true;
        }
        // Only printable ASCII has readable cells in the font atlas.
        for (char& c : kept) {
            if (c < 32 || c > 126) {
                c = '?';
                unreadable = true;
            }
        }
        shown[static_cast<size_t>(count++)] = kept;
    }
    bool more = count == entryCount &&
                !std::char_traits<char>::eq_int_type(in.sgetc(), std::char_traits<char>::eof());
    if (cut) {
        std::cout << fileName << ": lineas de mas de " << maxLineLength
                  << " caracteres, se muestran recortadas" << std::endl;
    }
    if (unreadable) {
        std::cout << fileName << ": caracteres no imprimibles, se muestran como ?" << std::endl;
    }
    if (more) {
        std::cout << fileName << ": mas de " << entryCount
                  << " lineas, solo se muestran las primeras" << std::endl;
    }
    return shown;
}

ClickBox MejoresPuntuaciones::entryBox(int entry) {
    // The captions' cells in the text's 800 x 600 space: a label's 100 units and up to
    // maxLineLength cells of 20, 20 high, with a margin of 10 above and below (lines are 50
    // apart, so a click between two lines chooses neither).
    const double x = entry < 5 ? 70.0 : 470.0;
    const double y = 350.0 - 50.0 * (entry % 5);
    const double right = x + 100.0 + 20.0 * static_cast<double>(maxLineLength);
    return {x / 400.0 - 1.0, right / 400.0 - 1.0, (y - 10.0) / 300.0 - 1.0,
            (y + 30.0) / 300.0 - 1.0, entry};
}

std::optional<int> MejoresPuntuaciones::takeChosenEntry() {
    std::optional<int> chosen = chosenEntry_;
    chosenEntry_.reset();
    return chosen;
}

ScreenId MejoresPuntuaciones::update() {
    static const std::vector<ClickBox> boxes = [] {
        std::vector<ClickBox> all = {{0.5, 0.96, -0.89, -0.74, -1}};
        for (int i = 0; i < entryCount; ++i) {
            all.push_back(entryBox(i));
        }
        return all;
    }();
    ScreenId next = BestResults;
    NormalisedPoint point = normalisedPointer(window_);
    platform::enableStickyMouseButtons(window_);
    bool pressed = platform::isMouseButtonPressed(window_, GLFW_MOUSE_BUTTON_LEFT);
    const int chosen = latch_.update(pressed, point, boxes);
    if (chosen == 0) {
        next = MainMenu;
    } else if (chosen > 0 && !lines[static_cast<size_t>(chosen - 1)].empty() &&
               platform::buttonPressedSinceMark(GLFW_MOUSE_BUTTON_LEFT)) {
        // Only a click made on this screen: the menu's PUNTUACIONES click, still held as
        // the list appears, lies over the seventh time.
        chosenEntry_ = chosen - 1;
    }

    picture_.draw();
    for (const Caption& caption : captions()) {
        text_.print(caption.text.c_str(), caption.x, caption.y, caption.size);
    }
    return next;
}

std::vector<MejoresPuntuaciones::Caption> MejoresPuntuaciones::captions() const {
    std::vector<Caption> texts;
    unsigned x = 70;
    int y = 350;
    for (int i = 0; i < entryCount; ++i) {
        texts.push_back({labels[i], x, y, 20});
        texts.push_back({lines[static_cast<size_t>(i)], x + 100, y, 20});
        if (i == 4) {
            x += 400;
            y = 350;
        } else {
            y -= 50;
        }
    }
    return texts;
}

} // namespace screens
