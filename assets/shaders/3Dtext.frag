#version 330 core
// Stone under the cold light: a pool of light around the player fading into a dim, cool
// ambient, so the coloured entities stand out against the floor far away.
in vec2 UV;
in vec3 Position_worldspace;
in vec3 Normal_worldspace;
out vec4 colour;
uniform sampler2D floorTexture; // unit 0
uniform vec3 LightPosition_worldspace;
const vec3 lightColour = vec3(0.86, 0.93, 1.0);
const vec3 ambient = vec3(0.30, 0.31, 0.35);
void main() {
    vec3 n = normalize(Normal_worldspace);
    vec3 toLight = LightPosition_worldspace - Position_worldspace;
    float distance2 = dot(toLight, toLight);
    vec3 l = toLight * inversesqrt(max(distance2, 1e-6));
    float reach = 1.0 / (1.0 + 0.01 * distance2);
    float diffuse = max(dot(n, l), 0.0) * reach;
    vec3 stone = texture(floorTexture, UV).rgb;
    colour = vec4(min(stone * (ambient + lightColour * 0.9 * diffuse), vec3(1.0)), 1.0);
}
