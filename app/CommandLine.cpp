// Usage and version texts; the version is the project's, set by the build.
#include "app/CommandLine.h"

namespace app {

namespace {

constexpr const char* usage =
    "Uso: skarnvale [--help | --version]\n"
    "Arena de disparos en 2D y 3D. Sin opciones, abre el juego.\n"
    "\n"
    "  -h, --help   muestra esta ayuda y sale\n"
    "  --version    muestra la version y sale\n"
    "\n"
    "Las opciones (opciones.txt) y los mejores tiempos (puntuaciones.txt) se guardan en\n"
    "$XDG_DATA_HOME/skarnvale/play/ (por defecto ~/.local/share/skarnvale/play/).\n";

} // namespace

std::optional<int> answerCommandLine(const std::vector<std::string>& arguments, std::ostream& out,
                                     std::ostream& errors) {
    for (const std::string& argument : arguments) {
        if (argument != "--help" && argument != "-h" && argument != "--version") {
            errors << "skarnvale: opcion desconocida '" << argument << "'\n" << usage;
            return 2;
        }
    }
    if (arguments.empty()) {
        return std::nullopt;
    }
    // As with most programs, the first option given is the one answered.
    if (arguments[0] == "--version") {
        out << "skarnvale " << SKARNVALE_VERSION << "\n";
    } else {
        out << usage;
    }
    return 0;
}

} // namespace app
