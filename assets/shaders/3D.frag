#version 330 core
// A dark stone arena under a cold light: a cool sky-and-ground ambient keeps entities on the
// far side readable in their own colour, the light above the player adds diffuse and a
// little specular that fade with distance, and a faint rim lifts silhouettes off the floor.
in vec3 fragmentColour;
in vec3 Position_worldspace;
in vec3 Normal_worldspace;
in vec3 EyeDirection_worldspace;
out vec4 colour;
uniform vec3 LightPosition_worldspace;
const vec3 lightColour = vec3(0.86, 0.93, 1.0);
const vec3 groundAmbient = vec3(0.22, 0.23, 0.27);
const vec3 skyAmbient = vec3(0.42, 0.45, 0.52);
void main() {
    vec3 n = normalize(Normal_worldspace);
    vec3 e = normalize(EyeDirection_worldspace);
    vec3 toLight = LightPosition_worldspace - Position_worldspace;
    float distance2 = dot(toLight, toLight);
    vec3 l = toLight * inversesqrt(max(distance2, 1e-6));
    float reach = 1.0 / (1.0 + 0.004 * distance2);

    vec3 ambient = mix(groundAmbient, skyAmbient, 0.5 + 0.5 * n.y);
    float diffuse = max(dot(n, l), 0.0) * reach;
    float specular = pow(max(dot(e, reflect(-l, n)), 0.0), 24.0) * 0.3 * reach;
    float rim = pow(1.0 - max(dot(n, e), 0.0), 3.0) * 0.3;

    vec3 lit = fragmentColour * (ambient + lightColour * 0.8 * diffuse) +
               lightColour * specular + mix(fragmentColour, lightColour, 0.4) * rim;
    colour = vec4(min(lit, vec3(1.0)), 1.0);
}
