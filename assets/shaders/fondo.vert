#version 330 core
// World-space sprite corners through the camera's projection * view * model.
layout(location = 0) in vec3 vertexPosition;
layout(location = 1) in vec3 vertexColour;
layout(location = 2) in vec2 vertexUV;
out vec2 UV;
uniform mat4 MVP;
void main() {
    gl_Position = MVP * vec4(vertexPosition, 1.0);
    UV = vertexUV;
}
