#version 330 core
// Full-window screen picture: positions are already in normalised device coordinates.
layout(location = 0) in vec3 vertexPosition;
layout(location = 1) in vec3 vertexColour;
layout(location = 2) in vec2 vertexUV;
out vec2 UV;
void main() {
    gl_Position = vec4(vertexPosition, 1.0);
    UV = vertexUV;
}
