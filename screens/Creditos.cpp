// The credits' picture and back box.
#include "screens/Creditos.h"

namespace screens {

Creditos::Creditos(GLFWwindow* window)
    : screen_(window, "Creditos.jpg", "creditos", Credits, {backBox()}) {}

} // namespace screens
