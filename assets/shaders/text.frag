#version 330 core
// Glyphs from the font atlas; its alpha cuts them out.
in vec2 UV;
out vec4 colour;
uniform sampler2D myTextureSampler;
void main() {
    colour = texture(myTextureSampler, UV);
}
