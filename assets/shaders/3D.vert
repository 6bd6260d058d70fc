#version 330 core
// Coloured meshes, drawn instanced: each instance brings its model matrix and its colour.
layout(location = 0) in vec3 vertexPosition_modelspace;
layout(location = 1) in vec3 vertexColour;
layout(location = 2) in vec3 vertexNormal_modelspace;
layout(location = 3) in mat4 instanceModel; // columns in 3 to 6
out vec3 fragmentColour;
out vec3 Position_worldspace;
out vec3 Normal_worldspace;
out vec3 EyeDirection_worldspace;
uniform mat4 P;
uniform mat4 V;
void main() {
    vec4 world = instanceModel * vec4(vertexPosition_modelspace, 1.0);
    gl_Position = P * (V * world); // two matrix-vector products, not a matrix product per vertex
    Position_worldspace = world.xyz;
    // With M = R * diag(s) the normals need R * diag(1 / s): dividing by the squared column
    // lengths before mat3(M) does that, so a stretched dagger keeps its shading.
    mat3 m = mat3(instanceModel);
    vec3 squaredScale = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    Normal_worldspace = m * (vertexNormal_modelspace / max(squaredScale, vec3(1e-12)));
    vec3 eye = -(transpose(mat3(V)) * V[3].xyz);
    EyeDirection_worldspace = eye - world.xyz;
    fragmentColour = vertexColour;
}
