// The overlay pair over the compatibility profile's attribute and matrix stacks.
#include "render/Overlay.h"

#include "render/Gl.h"

namespace render {

void beginOverlay() {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    // Goes on the caller's current stack, which must be modelview for endOverlay's pops to match.
    glPushMatrix();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Drawing must keep z between 0 and -30: clipping still applies with depth testing off.
    glOrtho(-9, 9, -9, 9, 0, 30);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

void endOverlay() {
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    // Last, so saved values override the enables above: lighting that was off before beginOverlay
    // ends off.
    glPopAttrib();
}

} // namespace render
