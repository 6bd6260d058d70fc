// The full-window quad: texture coordinate (0, 0) at the top-left corner, so a picture
// stored top row first shows upright.
#include "screens/ScreenPicture.h"

#include "render/RenderAssets.h"

namespace screens {

namespace {

// Builds a quad with corners at -1 and 1 once, in the constructor, and draws it with one picture's
// texture. Positions, colours and texture coordinates feed attributes 0, 1 and 2, each from its
// own buffer. The vertex array remembers that layout, so draw() only binds and draws.
const float positions[] = {-1, 1, 0, 1, 1, 0, -1, -1, 0, 1, -1, 0};
const float colours[] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
const float texCoords[] = {0, 0, 1, 0, 0, 1, 1, 1};
// Corners run top-left 0, top-right 1, bottom-left 2, bottom-right 3. Both triangles share the
// diagonal 0-3 and wind counter-clockwise.
const GLuint indices[] = {0, 2, 3, 1, 0, 3};

void fill(GLenum target, const render::GlBuffer& buffer, const void* data, GLsizeiptr bytes) {
    glBindBuffer(target, buffer.get());
    glBufferData(target, bytes, data, GL_STATIC_DRAW);
}

} // namespace

ScreenPicture::ScreenPicture(GLFWwindow* window, const std::string& picturePath,
                             const std::string& vertexPath, const std::string& fragmentPath)
    : vao_(render::makeVertexArray()), positionBuffer_(render::makeBuffer()),
      colourBuffer_(render::makeBuffer()), texCoordBuffer_(render::makeBuffer()),
      indexBuffer_(render::makeBuffer()) {
    render::RenderAssets& assets = render::RenderAssets::of(window);
    const render::TextureInfo& picture =
        assets.textures.get(picturePath, render::TextureOptions{3, false});
    texture_ = picture.name;
    width_ = picture.width;
    height_ = picture.height;

    glBindVertexArray(vao_.get());
    fill(GL_ARRAY_BUFFER, positionBuffer_, positions, sizeof(positions));
    // The attribute takes whichever array buffer is bound at this call, so each pointer call must
    // follow its own fill.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    fill(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_, indices, sizeof(indices));
    glEnableVertexAttribArray(0);
    fill(GL_ARRAY_BUFFER, colourBuffer_, colours, sizeof(colours));
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray(1);
    fill(GL_ARRAY_BUFFER, texCoordBuffer_, texCoords, sizeof(texCoords));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray(2);
    // The vertex array is unbound first, while the index buffer is still bound, because it records
    // that binding and draw() depends on it.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    program_ = assets.programs.get(vertexPath, fragmentPath);
}

void ScreenPicture::draw() const {
    glUseProgram(program_);
    glBindVertexArray(vao_.get());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

} // namespace screens
