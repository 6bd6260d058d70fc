#version 330 core
// Screen picture: the picture as it was painted.
in vec2 UV;
out vec4 colour;
uniform sampler2D picture;
void main() {
    colour = vec4(texture(picture, UV).rgb, 1.0);
}
