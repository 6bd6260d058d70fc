#version 330 core
// Coloured meshes, drawn instanced: each instance brings its model matrix and its colour.
// A dark stone arena under a cold light: a cool sky-and-ground ambient keeps entities on the
// far side readable in their own colour, the light above the player adds diffuse and a
// little specular that fade with distance, and a faint rim lifts silhouettes off the floor.
// Lit per vertex: on a software rasteriser every value carried to the fragments costs setup
// per triangle, and the meshes are small on screen (a frame about 30% faster than per pixel).
layout(location = 0) in vec3 vertexPosition_modelspace;
layout(location = 1) in vec3 vertexColour;
layout(location = 2) in vec3 vertexNormal_modelspace;
layout(location = 3) in mat4 instanceModel; // columns in 3 to 6
out vec3 litColour;
uniform mat4 P;
uniform mat4 V;
uniform vec3 LightPosition_worldspace;
const vec3 lightColour = vec3(0.86, 0.93, 1.0);
const vec3 groundAmbient = vec3(0.22, 0.23, 0.27);
const vec3 skyAmbient = vec3(0.42, 0.45, 0.52);
void main() {
    vec4 world = instanceModel * vec4(vertexPosition_modelspace, 1.0);
    gl_Position = P * (V * world); // two matrix-vector products, not a matrix product per vertex

    // With M = R * diag(s) the normals need R * diag(1 / s): dividing by the squared column
    // lengths before mat3(M) does that, so a stretched dagger keeps its shading.
    mat3 m = mat3(instanceModel);
    vec3 squaredScale = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vec3 n = normalize(m * (vertexNormal_modelspace / max(squaredScale, vec3(1e-12))));

    vec3 eye = -(transpose(mat3(V)) * V[3].xyz);
    vec3 e = normalize(eye - world.xyz);
    vec3 toLight = LightPosition_worldspace - world.xyz;
    float distance2 = dot(toLight, toLight);
    vec3 l = toLight * inversesqrt(max(distance2, 1e-6));
    float reach = 1.0 / (1.0 + 0.004 * distance2);

    vec3 ambient = mix(groundAmbient, skyAmbient, 0.5 + 0.5 * n.y);
    float diffuse = max(dot(n, l), 0.0) * reach;
    float specular = pow(max(dot(e, reflect(-l, n)), 0.0), 24.0) * 0.3 * reach;
    float rim = pow(1.0 - max(dot(n, e), 0.0), 3.0) * 0.3;
    litColour = vertexColour * (ambient + lightColour * 0.8 * diffuse) + lightColour * specular +
                mix(vertexColour, lightColour, 0.4) * rim;
}
