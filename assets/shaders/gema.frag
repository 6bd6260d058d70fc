#version 330 core
// Gems and bullets glow: their colour is lifted a little above the painted value.
in vec2 UV;
out vec4 colour;
uniform sampler2D picture;
void main() {
    vec4 texel = texture(picture, UV);
    colour = vec4(min(texel.rgb * 1.25, vec3(1.0)), texel.a);
}
