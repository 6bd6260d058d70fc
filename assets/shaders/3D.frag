#version 330 core
// Coloured meshes: the colour lit per vertex in 3D.vert.
in vec3 litColour;
out vec4 colour;
void main() {
    colour = vec4(min(litColour, vec3(1.0)), 1.0);
}
