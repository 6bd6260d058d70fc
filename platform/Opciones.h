// The settings record and its file "opciones.txt": six lines of decimal values, and a
// seventh for fullscreen (1) or the window (0). Readers that know only six lines read the
// file as they always did; a file without the seventh opens in the window.
// It lives here, at the bottom, because the application and every new player
// (2D and 3D) each read the file for themselves.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The largest settings file read: a real one is six short lines.
constexpr std::uint64_t settingsFileCap = 1u << 20;

struct Resolution {
    int width;
    int height;
};

class Opciones {
  public:
    static constexpr int resolutionCount = 5;

    // Sets the defaults, then loads the file, or creates it with the defaults when it is missing.
    // Values are read as whitespace-separated tokens in file order; a token that is not a
    // number sets its field to 0 and leaves every later field at its default. Key codes
    // outside 32 to the last GLFW key fall back to their defaults, with a diagnostic.
    // Something at that path that cannot be read (a FIFO, a directory, a device, a file over
    // settingsFileCap, no permission) gets one "No se puede leer" line and the defaults of a
    // missing file, but is neither created nor replaced.
    Opciones();

    // Writes the seven lines from the current values (width and height from the resolution
    // table), then reads the first three lines back. Atomic: on failure the old file stays,
    // and a path that is not a regular file is never replaced (see writeFileAtomically).
    void save();
    // Writes the committed values as they are, with the fullscreen line set to `on` (and
    // `fullscreen` with it): the window's choice is kept across starts without saving any
    // edit still open on the options screen. Atomic, like save().
    void saveFullscreen(bool on);
    // Copies the eight edited values into their committed copies.
    void commit();
    // Copies the eight committed copies back into the edited values.
    void revert();

    // The table entry at `index`, clamped into the table: a bad index never reads past it.
    Resolution resolutionAt(int index) const;
    // The size to open the window with when the screen is unknown: `width` x `height`, or
    // the resolution entry when either is not positive. See chooseWindowSize.
    Resolution windowSize() const;

    std::string fileName = "opciones.txt";
    int resolutionIndex = 1;
    int gameMode = 1;
    int savedGameMode = 1;
    int sound = 1;
    int savedSound = 1;
    int fovMax = 120;
    int fovMin = 20;
    int fov = 30;
    int savedFov = 30;
    int savedResolutionIndex = 1;
    Resolution resolutions[resolutionCount] = {
        {800, 600}, {1024, 768}, {1366, 768}, {1920, 1080}, {2560, 1440}};
    bool reserved = false;
    int keyUp = 87;
    int keyDown = 83;
    int keyRight = 68;
    int keyLeft = 65;
    int savedKeyUp = 87;
    int savedKeyDown = 83;
    int savedKeyRight = 68;
    int savedKeyLeft = 65;
    int width = 1920;
    int height = 1080;
    bool fullscreen = false;

    // The values of a settings file's text, in file order, then the key codes checked; the
    // constructor's reading of an existing file.
    void readValues(std::string_view text);

  private:
    void load();
    void checkKeyCodes();
    std::string fileText() const;
};

struct WindowSizeChoice {
    Resolution size;
    std::string diagnostic; // one console line when the file's own size was not taken, else empty
};

// The size to open the window with on a screen of `screen` pixels ({0, 0} when unknown: then
// nothing positive is refused). The file's `width` x `height` when positive and within the
// screen; otherwise the resolution entry, or when that does not fit either the largest
// table entry that does (the smallest entry when none does). Changes nothing, writes nothing:
// the player's file stays as it is.
WindowSizeChoice chooseWindowSize(const Opciones& settings, Resolution screen);

// True for a key code GLFW can be asked about (32 to its last key).
bool isValidKeyCode(int key);

} // namespace platform
