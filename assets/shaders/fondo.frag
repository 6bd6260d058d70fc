#version 330 core
// Floors and overlays: the picture with its own transparency.
in vec2 UV;
out vec4 colour;
uniform sampler2D picture;
void main() {
    colour = texture(picture, UV);
}
