#version 330 core
// The textured floor, drawn like the meshes with its model matrix as an instance attribute.
layout(location = 0) in vec3 vertexPosition_modelspace;
layout(location = 1) in vec2 vertexUV;
layout(location = 2) in vec3 vertexNormal_modelspace;
layout(location = 3) in mat4 instanceModel; // columns in 3 to 6
out vec2 UV;
out vec3 Position_worldspace;
out vec3 Normal_worldspace;
uniform mat4 P;
uniform mat4 V;
void main() {
    vec4 world = instanceModel * vec4(vertexPosition_modelspace, 1.0);
    gl_Position = P * (V * world); // two matrix-vector products, not a matrix product per vertex
    Position_worldspace = world.xyz;
    mat3 m = mat3(instanceModel);
    vec3 squaredScale = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    Normal_worldspace = m * (vertexNormal_modelspace / max(squaredScale, vec3(1e-12)));
    UV = vertexUV;
}
