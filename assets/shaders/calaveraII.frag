#version 330 core
// Enemies: the sprite as painted; its alpha, blended, cuts it out of the arena.
in vec2 UV;
out vec4 colour;
uniform sampler2D picture;
void main() {
    vec4 texel = texture(picture, UV);
    colour = texel;
}
