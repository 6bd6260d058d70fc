#version 330 core
// Enemies: the sprite as painted, fully transparent texels discarded so the
// arena shows cleanly around the silhouette.
in vec2 UV;
out vec4 colour;
uniform sampler2D picture;
void main() {
    vec4 texel = texture(picture, UV);
    if (texel.a < 0.02) discard;
    colour = texel;
}
