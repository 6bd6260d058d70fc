// Bitmap text through freeglut's bitmap fonts.
#include "render/BitmapText.h"

#include "render/Gl.h"

#include <GL/freeglut.h>

namespace render {

void initBitmapFonts(int& argc, char** argv) {
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowPosition(0, 0);
}

void drawBitmapText(const std::string& text, float x, float y, int green, int blue) {
    glUseProgram(0);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    // The raster position takes the current colour, so the colour comes first.
    glColor3f(1.0f, static_cast<float>(green), static_cast<float>(blue));
    glRasterPos3f(x, y, 0.0f);
    glDisable(GL_TEXTURE_2D);
    for (char character : text) {
        glutBitmapCharacter(GLUT_BITMAP_TIMES_ROMAN_24, static_cast<unsigned char>(character));
    }
    glEnable(GL_TEXTURE_2D);
}

} // namespace render
