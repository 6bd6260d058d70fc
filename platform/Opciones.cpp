// Loading, saving, committing and reverting the settings record.
#include "platform/Opciones.h"

#include "platform/AtomicFile.h"
#include "platform/MemoryInput.h"
#include "platform/RegularFile.h"
#include "platform/RunTape.h"

#include <GLFW/glfw3.h>
#include <algorithm>
#include <cstdint>
#include <iostream>
#include <sstream>

namespace platform {

namespace {

// The key is taken by reference, so the replacement lands in the record itself. A code that passes
// the check is left alone and prints nothing.
void checkKey(int& key, int fallback, const char* name) {
    if (!isValidKeyCode(key)) {
        std::cout << "opciones.txt: tecla " << name << " no valida (" << key
                  << "), se usa la tecla por defecto " << fallback << std::endl;
        key = fallback;
    }
}

} // namespace

// GLFW's "unknown key" code, -1, is refused here, and so is the 0 that a failed extraction leaves
// in a field.
bool isValidKeyCode(int key) {
    return key >= GLFW_KEY_SPACE && key <= GLFW_KEY_LAST;
}

Opciones::Opciones() {
    load();
}

void Opciones::load() {
    std::string text;
    // A player's settings are part of a recorded game: a replay reads the recorded ones.
    RunTape* tape = RunTape::installed();
    // Both sources use the same cap and return the same kind of result, so the code below treats a
    // replayed problem like a real one.
    const FileProblem problem = tape != nullptr ? tape->fileRead(fileName, settingsFileCap, text)
                                                : readRegularFile(fileName, settingsFileCap, text);
    if (problem == FileProblem::None) {
        readValues(text);
        // The committed copies must match what was just read, or a later revert() would bring back
        // the built-in defaults instead of the file's values.
        commit();
        return;
    }
    // Nothing was read, so the index is still its default 1 and the size becomes 1024 x 768, not
    // the 1920 x 1080 the fields start with.
    Resolution size = resolutionAt(resolutionIndex);
    width = size.width;
    height = size.height;
    // Only a file that is not there is made. Anything else at that path (a FIFO, a
    // directory, a file too large or unreadable) has had its line and stays as it is.
    if (problem == FileProblem::Missing && (tape == nullptr || !tape->playing())) {
        // Skipped during a replay, where the missing file is part of the recording and says
        // nothing about the disk.
        writeFileAtomically(fileName, fileText());
    }
    commit();
}

// The first failed extraction blocks all later ones. With "800 600 x", resolutionIndex becomes 0
// and the fields after it keep what they had. A number too large for an int also counts as a
// failure, but stores the nearest limit. `reserved` accepts only 0 or 1.
void Opciones::readValues(std::string_view text) {
    MemoryInput in(text);
    in >> width >> height >> resolutionIndex >> reserved >> keyUp >> keyDown >> keyRight >>
        keyLeft >> gameMode >> sound >> fov;
    // Read after the six lines' values, so a file that ends before it (written before the
    // line was there) or breaks off earlier opens in the window.
    int fullscreenValue = 0;
    // The extraction is tested before the value, so a stream that has already failed gives false.
    // Any number other than 1 also means the window.
    fullscreen = in >> fullscreenValue && fullscreenValue == 1;
    checkKeyCodes();
}

// The fallbacks repeat the defaults in the class and must be changed together with them.
void Opciones::checkKeyCodes() {
    checkKey(keyUp, 87, "arriba");
    checkKey(keyDown, 83, "abajo");
    checkKey(keyRight, 68, "derecha");
    checkKey(keyLeft, 65, "izquierda");
}

// The order here must stay the order readValues() extracts in. Fullscreen goes last, so that
// readers of six lines stop before it.
std::string Opciones::fileText() const {
    std::ostringstream text;
    text << width << ' ' << height << ' ' << resolutionIndex << '\n'
         << (reserved ? 1 : 0) << '\n'
         << keyUp << ' ' << keyDown << ' ' << keyRight << ' ' << keyLeft << '\n'
         << gameMode << '\n'
         << sound << '\n'
         << fov << '\n'
         << (fullscreen ? 1 : 0) << '\n';
    return text.str();
}

void Opciones::save() {
    Resolution chosen = resolutionAt(resolutionIndex);
    // The size is changed in a copy, so a failed write leaves this record's width and height as
    // they were. Copying does not run load() again.
    Opciones written = *this;
    written.width = chosen.width;
    written.height = chosen.height;
    if (!writeFileAtomically(fileName, written.fileText())) {
        return; // the record keeps its values for the run
    }
    std::string text;
    if (readRegularFile(fileName, settingsFileCap, text) == FileProblem::None) {
        MemoryInput in(text);
        in >> width >> height >> resolutionIndex >> reserved >> keyUp >> keyDown >> keyRight >>
            keyLeft;
    }
}

// Only the copy is reverted, so edits still open in this record survive. Fullscreen has no
// committed copy, which is why revert() leaves the new value in place for writing.
void Opciones::saveFullscreen(bool on) {
    fullscreen = on;
    Opciones written = *this;
    written.revert();
    writeFileAtomically(fileName, written.fileText());
}

// A new editable setting needs a line both here and in revert(), or cancelling would keep its
// edit.
void Opciones::commit() {
    savedResolutionIndex = resolutionIndex;
    savedGameMode = gameMode;
    savedSound = sound;
    savedFov = fov;
    savedKeyUp = keyUp;
    savedKeyDown = keyDown;
    savedKeyRight = keyRight;
    savedKeyLeft = keyLeft;
}

void Opciones::revert() {
    resolutionIndex = savedResolutionIndex;
    gameMode = savedGameMode;
    sound = savedSound;
    fov = savedFov;
    keyUp = savedKeyUp;
    keyDown = savedKeyDown;
    keyRight = savedKeyRight;
    keyLeft = savedKeyLeft;
}

Resolution Opciones::resolutionAt(int index) const {
    // Index -1 gives 800 x 600 and index 7 gives 2560 x 1440.
    return resolutions[std::clamp(index, 0, resolutionCount - 1)];
}

Resolution Opciones::windowSize() const {
    return chooseWindowSize(*this, {0, 0}).size;
}

WindowSizeChoice chooseWindowSize(const Opciones& settings, Resolution screen) {
    const bool screenKnown = screen.width > 0 && screen.height > 0;
    auto fits = [&](Resolution size) {
        return size.width > 0 && size.height > 0 &&
               (!screenKnown || (size.width <= screen.width && size.height <= screen.height));
    };
    const Resolution fromFile{settings.width, settings.height};
    if (fits(fromFile)) {
        return {fromFile, ""};
    }
    Resolution chosen = settings.resolutionAt(settings.resolutionIndex);
    if (!fits(chosen)) {
        // Multiplied in 64 bits, so a large width and height cannot overflow an int.
        auto area = [](Resolution size) { return int64_t(size.width) * size.height; };
        const Resolution* largestFitting = nullptr;
        // Starts at a real entry, so there is a size to open with even when nothing fits.
        const Resolution* smallest = &settings.resolutions[0];
        for (const Resolution& entry : settings.resolutions) {
            if (fits(entry) && (largestFitting == nullptr || area(entry) > area(*largestFitting))) {
                largestFitting = &entry;
            }
            if (area(entry) < area(*smallest)) {
                smallest = &entry;
            }
        }
        // On a 1366 x 768 screen with 1920 x 1080 chosen, the entry taken is 1366 x 768. On 640 x
        // 480 nothing fits and 800 x 600 is taken.
        chosen = largestFitting != nullptr ? *largestFitting : *smallest;
    }
    std::ostringstream line;
    line << settings.fileName << ": la ventana de " << fromFile.width << " x " << fromFile.height;
    // A positive size gets this far only if a known screen refused it, so the screen's numbers
    // printed here are real.
    if (fromFile.width > 0 && fromFile.height > 0) {
        line << " no cabe en la pantalla de " << screen.width << " x " << screen.height;
    } else {
        line << " no es valida";
    }
    line << "; se abre de " << chosen.width << " x " << chosen.height
         << " (el fichero no se cambia)";
    return {chosen, line.str()};
}

} // namespace platform
