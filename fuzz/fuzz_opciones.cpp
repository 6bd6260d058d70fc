// Fuzzing the settings reader through Opciones::readValues, what the constructor does with an
// existing file's text: the keys always valid GLFW codes, and whatever the other values, a
// resolution entry inside the table and a window size that can open.
#include "FuzzCheck.h"
#include "platform/Opciones.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <unistd.h>

namespace {

// A record as the constructor leaves it when no file exists, made once in a folder of its
// own: constructing one reads (and here creates) "opciones.txt" in the working directory.
const platform::Opciones* defaults = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    silenceConsole();
    char folder[] = "/tmp/fuzz_opciones-XXXXXX";
    if (::mkdtemp(folder) == nullptr || ::chdir(folder) != 0) {
        std::abort();
    }
    defaults = new platform::Opciones();
    ::unlink("opciones.txt");
    ::rmdir(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::Opciones settings = *defaults;
    settings.readValues(std::string_view(reinterpret_cast<const char*>(data), size));

    for (int key : {settings.keyUp, settings.keyDown, settings.keyRight, settings.keyLeft}) {
        FUZZ_CHECK(platform::isValidKeyCode(key));
    }
    const platform::Resolution entry = settings.resolutionAt(settings.resolutionIndex);
    bool inTable = false;
    for (const platform::Resolution& r : settings.resolutions) {
        inTable = inTable || (r.width == entry.width && r.height == entry.height);
    }
    FUZZ_CHECK(inTable);
    const platform::Resolution window = settings.windowSize();
    FUZZ_CHECK(window.width > 0 && window.height > 0);
    const platform::WindowSizeChoice onScreen = platform::chooseWindowSize(settings, {1366, 768});
    FUZZ_CHECK(onScreen.size.width > 0 && onScreen.size.height > 0);
    FUZZ_CHECK(onScreen.size.width <= 1366 && onScreen.size.height <= 768);
    FUZZ_CHECK(onScreen.diagnostic.find('\n') == std::string::npos);
    return 0;
}
