// The credits' picture and back box.
#include "screens/Creditos.h"

namespace screens {

Creditos::Creditos(GLFWwindow* window)
    : screen_(window, "Creditos.jpg", "creditos", Credits, {{0.45, 0.94, -0.9, -0.75, MainMenu}}) {}

} // namespace screens
