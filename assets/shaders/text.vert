#version 330 core
// Text cells in an 800 x 600 space with the origin at the bottom-left.
layout(location = 0) in vec2 vertexPosition_screenspace;
layout(location = 1) in vec2 vertexUV;
out vec2 UV;
void main() {
    vec2 centred = vertexPosition_screenspace - vec2(400.0, 300.0);
    gl_Position = vec4(centred / vec2(400.0, 300.0), 0.0, 1.0);
    UV = vertexUV;
}
