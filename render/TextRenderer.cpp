// Font loading, glyph quads and text drawing.
#include "render/TextRenderer.h"

#include "platform/RegularFile.h"
#include "render/AssetPaths.h"
#include "render/DdsImage.h"
#include "render/Overlay.h"
#include "render/ShaderLoader.h"

#include <cstring>
#include <iostream>

namespace render {

// Turns text into textured triangles and draws them with a font read from a DDS file. init loads
// the font, makes two buffers and builds the program; print then has buildGlyphQuads fill the
// position and texture coordinate arrays, uploads both and draws them blended. The height that
// loadDDS stores feeds the coordinate arithmetic, so init must come before print. The owned
// handles hold the GL objects, while the public names are plain copies that init and cleanup keep
// in step.
void buildGlyphQuads(const char* text, unsigned x, int y, int size, unsigned atlasHeight,
                     std::vector<glm::vec2>& positions, std::vector<glm::vec2>& uvs) {
    positions.clear();
    uvs.clear();
    size_t length = std::strlen(text);
    for (size_t i = 0; i < length; ++i) {
        // A byte above 127 turns negative, and so may its column and row: byte 233 is -23, giving
        // column -7 and row -1, which repeat wrapping reads as column 9 and row 15.
        auto code = static_cast<signed char>(text[i]);
        float left = static_cast<float>(x + static_cast<unsigned>(i) * static_cast<unsigned>(size));
        float right =
            static_cast<float>(x + static_cast<unsigned>(i) * static_cast<unsigned>(size) +
                               static_cast<unsigned>(size));
        float bottom = static_cast<float>(y);
        float top = static_cast<float>(y + size);
        positions.insert(positions.end(), {{left, bottom},
                                           {left, top},
                                           {right, bottom},
                                           {right, top},
                                           {right, bottom},
                                           {left, top}});

        int column = code % 16;
        int row = code / 16;
        float u0 = static_cast<float>(column) / 16.0f;
        float u1 = u0 + 1.0f / 16.0f;
        // With atlasHeight 1, 'A' (65) is column 1, row 4: offset is 0.6875, and v runs from 0.25
        // at the cell's top to 0.3125 at its bottom. A larger height shifts v by whole units,
        // which the default repeat wrapping cancels.
        auto offset = static_cast<float>(double(atlasHeight) - 1.0 / 16.0 - row / 16.0);
        float vBottom = 1.0f - offset;
        float vTop = 1.0f - (offset + 1.0f / 16.0f);
        uvs.insert(
            uvs.end(),
            {{u0, vBottom}, {u0, vTop}, {u1, vBottom}, {u1, vTop}, {u1, vBottom}, {u0, vTop}});
    }
}

GLuint TextRenderer::loadDDS(const char* path) {
    platform::RegularFile file = platform::RegularFile::open(path, ddsFileCap);
    if (!file.isOpen()) {
        // A missing file gets only the general line below; any other refusal prints its own reason
        // first.
        if (file.problem() != platform::FileProblem::Missing) {
            std::cout << file.refusalLine() << std::endl;
        }
        std::cout << "Error al abrir el fichero" << std::endl;
        return 0;
    }
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    DdsImage image;
    DdsError error = readDds(file, image, maxSide > 0 ? static_cast<unsigned>(maxSide) : ~0u);
    if (error == DdsError::NotDds) {
        std::cout << "Error. Es necesario un fichero DDS" << std::endl;
        return 0;
    }
    if (error == DdsError::UnknownFormat) {
        return 0;
    }
    if (error == DdsError::NoImage) {
        // A texture without a single level would sample as nothing at all.
        std::cout << "Error. El fichero DDS no tiene ninguna imagen completa" << std::endl;
        return 0;
    }
    if (error == DdsError::TooLarge) {
        // The GL would refuse every level with an error and leave an empty texture.
        std::cout << "Error. El fichero DDS mide mas de " << maxSide
                  << " pixeles de lado, mas de lo que admite OpenGL" << std::endl;
        return 0;
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    for (size_t level = 0; level < image.levels.size(); ++level) {
        const DdsLevel& data = image.levels[level];
        glCompressedTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), image.format,
                               static_cast<GLsizei>(data.width), static_cast<GLsizei>(data.height),
                               0, static_cast<GLsizei>(data.size), image.data.data() + data.offset);
    }
    // With three levels the last one is 2; under GL's default limit of 1000, a mipmapped filter
    // would expect levels down to 1 x 1.
    if (!image.levels.empty()) {
        // A chain cut short stays complete, so the font still samples.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL,
                        static_cast<GLint>(image.levels.size()) - 1);
    }
    // Set only on success, so a failed load keeps the earlier size. The new texture stays bound.
    width = image.width;
    height = image.height;
    return name;
}

TextRenderer& TextRenderer::init(const char* fontPath) {
    ownedTexture_.reset(loadDDS(fontPath));
    texture = ownedTexture_.get();
    ownedVertexBuffer_ = makeBuffer();
    ownedUvBuffer_ = makeBuffer();
    vertexBuffer = ownedVertexBuffer_.get();
    uvBuffer = ownedUvBuffer_.get();
    ownedProgram_.reset(
        loadShaders(shaderPath("text.vert").c_str(), shaderPath("text.frag").c_str()));
    program = ownedProgram_.get();
    // Asking program 0 for a location would raise a GL error, while glUniform1i quietly ignores
    // -1.
    samplerLocation = program != 0 ? glGetUniformLocation(program, "myTextureSampler") : -1;
    return *this;
}

void TextRenderer::print(const char* text, unsigned x, int y, int size) {
    buildGlyphQuads(text, x, y, size, height, positions_, uvs_);
    // Both arrays hold six vec2 per character, so one byte count serves both: two characters make
    // 12 corners and 96 bytes. Empty text gives zero corners and draws nothing.
    auto bytes = static_cast<GLsizeiptr>(positions_.size() * sizeof(glm::vec2));

    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, bytes, positions_.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, uvBuffer);
    glBufferData(GL_ARRAY_BUFFER, bytes, uvs_.data(), GL_STATIC_DRAW);

    glUseProgram(program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform1i(samplerLocation, 0);

    glEnableVertexAttribArray(0);
    // glVertexAttribPointer records the buffer bound at that moment, so each bind must come before
    // its pointer call.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray(1);
    glBindBuffer(GL_ARRAY_BUFFER, uvBuffer);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(positions_.size()));
    // Blending, the attribute arrays and the buffer binding are reset, but the program and texture
    // stay bound for whatever draws next.
    glDisable(GL_BLEND);

    glDisableVertexAttribArray(0);
    glDisableVertexAttribArray(1);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void TextRenderer::printOverlay(const char* text, unsigned x, int y, int size) {
    beginOverlay();
    print(text, x, y, size);
    endOverlay();
}

void TextRenderer::cleanup() {
    ownedVertexBuffer_.reset();
    ownedUvBuffer_.reset();
    ownedTexture_.reset();
    ownedProgram_.reset();
    // Zeroing the copies keeps them from naming released objects; width and height keep their
    // values.
    vertexBuffer = uvBuffer = texture = program = 0;
    samplerLocation = -1;
}

} // namespace render
