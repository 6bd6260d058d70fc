// Screen text with a texture font: each character is a square cell cut from a
// 16 x 16 glyph atlas stored as a DXT-compressed DDS file.
#pragma once

#include "render/GlHandles.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace render {

// The two triangles of every character of `text`, six corners each, in the order
// (left,bottom) (left,top) (right,bottom) (right,top) (right,bottom) (left,top).
// Cells are `size` units wide, the first one's lower-left corner at (x, y). Characters
// are taken as signed bytes, as the atlas was laid out; `atlasHeight` is the renderer's
// `height` after loading (1 for a font with a full mip chain).
void buildGlyphQuads(const char* text, unsigned x, int y, int size, unsigned atlasHeight,
                     std::vector<glm::vec2>& positions, std::vector<glm::vec2>& uvs);

class TextRenderer {
  public:
    // Loads the font and builds the text program. A font that cannot be loaded leaves
    // `texture` 0 (text then draws untextured) and does not stop the initialisation.
    TextRenderer& init(const char* fontPath);
    // Draws `text` in the text shader's 800 x 600 space, bottom-left origin.
    void print(const char* text, unsigned x, int y, int size);
    // print between beginOverlay and endOverlay.
    void printOverlay(const char* text, unsigned x, int y, int size);
    // Releases the buffers, the texture and the program.
    void cleanup();

    // Reads a DDS file into a new bound texture and sets `width` and `height` as the level
    // walk leaves them. Prints "Error al abrir el fichero" or "Error. Es necesario un
    // fichero DDS" and returns 0 when the file is missing or not DDS; returns 0 silently for
    // an unknown FourCC. A file shorter than its header claims keeps its complete levels, and
    // a mip count beyond the picture's size uploads only the levels the picture has; a file
    // with no complete level, or one larger than GL_MAX_TEXTURE_SIZE, prints a line and
    // returns 0, leaving `width` and `height`. Only the header and the bytes of the kept
    // levels are read. A path that is not a regular file, or a file above ddsFileCap, prints
    // "No se puede leer <path>: ..." and is then treated as a missing file.
    GLuint loadDDS(const char* path);

    GLuint texture = 0;
    unsigned width = 0;
    unsigned height = 0;
    GLuint vertexBuffer = 0;
    GLuint uvBuffer = 0;
    GLuint program = 0;
    GLint samplerLocation = -1;

  private:
    GlTexture ownedTexture_;
    GlBuffer ownedVertexBuffer_;
    GlBuffer ownedUvBuffer_;
    GlProgram ownedProgram_;
    std::vector<glm::vec2> positions_;
    std::vector<glm::vec2> uvs_;
};

} // namespace render
