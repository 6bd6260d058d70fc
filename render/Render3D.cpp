// Render3D: shared meshes and programs from the window's caches, drawn through its batch.
#include "render/Render3D.h"

#include "render/AssetPaths.h"
#include "render/RenderAssets.h"

#include <algorithm>
#include <cmath>

namespace render {

// Places a mesh or a floor in the world and queues it on the window's mesh batch. The constructors
// take geometry, program and texture from the window's caches and keep bare pointers and GL names,
// so the RenderAssets must outlive the object. A draw reads position, direction, scale, stretch
// and colour as they are at that moment, builds the model matrix, picks a mesh by its apparent
// size and hands everything to the batch.
glm::mat4 placementMatrix(const glm::vec3& position, const glm::vec3& direction,
                          const glm::vec3& scale) {
    // Divided by its largest component first, so huge and tiny facings normalise too.
    float largest =
        std::max({std::fabs(direction.x), std::fabs(direction.y), std::fabs(direction.z)});
    glm::vec3 forward(1.0f, 0.0f, 0.0f);
    bool finite =
        std::isfinite(direction.x) && std::isfinite(direction.y) && std::isfinite(direction.z);
    // A zero facing would divide zero by zero here, so it keeps the +x default. Without the
    // division, a component of 1e30 would overflow when squared; (0, 0, -5) becomes (0, 0, -1).
    if (finite && largest > 0.0f) {
        forward = glm::normalize(direction / largest);
    }
    glm::vec3 side = glm::cross(forward, glm::vec3(0.0f, 1.0f, 0.0f));
    // The cross product vanishes when the facing is nearly vertical, and normalising it would give
    // NaN. For a facing of (0, 1, 0) the second reference gives side (-1, 0, 0) and upward (0, 0,
    // -1).
    if (!(glm::dot(side, side) > 1e-10f)) {
        side = glm::cross(forward, glm::vec3(0.0f, 0.0f, -1.0f));
    }
    side = glm::normalize(side);
    glm::vec3 upward = glm::cross(side, forward);

    glm::mat4 placement(1.0f);
    // glm indexes columns first, so each assignment sets where one local axis lands. The third is
    // negated because the mesh looks along its local -z: a facing of (0, 0, -1) with scale 1 gives
    // no rotation at all.
    placement[0] = glm::vec4(side * scale.x, 0.0f);
    placement[1] = glm::vec4(upward * scale.y, 0.0f);
    placement[2] = glm::vec4(-forward * scale.z, 0.0f);
    placement[3] = glm::vec4(position, 1.0f);
    return placement;
}

Render3D::Render3D(GLFWwindow* window, Camera* camera, const std::vector<glm::vec3>& vertices,
                   const std::vector<glm::vec2>& uvs, const std::vector<glm::vec3>& normals,
                   glm::vec3 colour, float scale, const std::string& vertexPath,
                   const std::string& fragmentPath)
    : PI(4.0f * std::atan(1.0f)), scale(scale), colour(colour), window(window), camera(camera) {
    (void)uvs; // meshes are coloured, never textured
    RenderAssets& assets = RenderAssets::of(window);
    batch_ = &assets.meshBatch;
    // Both helpers may run here because `window` is already set by the initialiser list, and
    // useProgram reads it.
    useMesh(assets.meshes.get(vertices, normals));
    useProgram(vertexPath, fragmentPath);
}

Render3D::Render3D(GLFWwindow* window, Camera* camera, const Model& model, glm::vec3 colour,
                   float scale, const std::string& vertexPath, const std::string& fragmentPath)
    : Render3D(window, camera, model.vertices, model.uvs, model.normals, colour, scale, vertexPath,
               fragmentPath) {}

Render3D::Render3D(GLFWwindow* window, Camera* camera, const std::string& imagePath, float repeat,
                   float scale)
    : PI(4.0f * std::atan(1.0f)), scale(scale), window(window), camera(camera), textured(true) {
    RenderAssets& assets = RenderAssets::of(window);
    batch_ = &assets.meshBatch;

    const std::vector<glm::vec3> corners = {{1, 0, 1}, {-1, 0, -1}, {-1, 0, 1},
                                            {1, 0, 1}, {1, 0, -1},  {-1, 0, -1}};
    std::vector<glm::vec2> texCoords = {{1, 1}, {0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (glm::vec2& uv : texCoords) {
        // Coordinates beyond 1 rely on the repeating texture asked for below. With `repeat` 8 the
        // far corner becomes (8, 8), which shows eight copies along each side.
        uv *= repeat;
    }
    const std::vector<glm::vec3> up(corners.size(), glm::vec3(0.0f, 1.0f, 0.0f));
    useMesh(assets.meshes.get(corners, texCoords, up));
    useProgram(shaderPath("3Dtext.vert"), shaderPath("3Dtext.frag"));

    const TextureInfo& image = assets.textures.get(imagePath, TextureOptions{4, true});
    texture = image.name;
    imageWidth = image.width;
    imageHeight = image.height;
    imageChannels = image.channels;
}

// Keeps the address of the cached mesh, not a copy, so that entry must stay where it is for as
// long as this object or a copy of it is drawn.
void Render3D::useMesh(const Mesh& shared) {
    mesh = &shared;
    vao = shared.vertexArray.get();
    vertexBuffer = shared.positionBuffer.get();
    normalBuffer = shared.normalBuffer.get();
}

void Render3D::useProgram(const std::string& vertexPath, const std::string& fragmentPath) {
    program = RenderAssets::of(window).programs.get(vertexPath, fragmentPath);
    if (program == 0) {
        return; // the loader has said why; the object is simply not drawn
    }
    // A uniform that the linked program does not use gives -1, a location that glUniform calls
    // silently ignore.
    uniformP = glGetUniformLocation(program, "P");
    uniformM = glGetUniformLocation(program, "M");
    uniformV = glGetUniformLocation(program, "V");
    uniformLight = glGetUniformLocation(program, "LightPosition_worldspace");
}

glm::mat4 Render3D::modelMatrix() const {
    glm::vec3 size = scale * stretch;
    // The floor's matrix is a plain diagonal, so changing `position` or `direction` does not move
    // it. A scale of 10 puts its corners at +-10.
    if (textured) {
        glm::mat4 placement(1.0f);
        placement[0][0] = size.x;
        placement[1][1] = size.y;
        placement[2][2] = size.z;
        return placement;
    }
    return placementMatrix(position, direction, size);
}

bool Render3D::draw() {
    // Set before the test below, so `model` is current even for an object that has no program and
    // is not queued.
    model = modelMatrix();
    if (mesh != nullptr && program != 0) {
        static const glm::mat4 identity(1.0f);
        // Without a camera both matrices are the identity, so the model matrix alone takes the
        // mesh to clip space.
        const glm::mat4& projection = camera != nullptr ? camera->projection : identity;
        const glm::mat4& view = camera != nullptr ? camera->view : identity;
        batch_->add(meshForSize(projection, view),
                    MeshShading{program, uniformP, uniformV, uniformLight, texture}, projection,
                    view, lightPosition, model, colour);
    }
    return visible;
}

void Render3D::useDistantModel(const Model& coarse) {
    distantMesh = sharedLevel(coarse);
}

void Render3D::useMiddleModel(const Model& coarse) {
    middleMesh = sharedLevel(coarse);
}

const Mesh* Render3D::sharedLevel(const Model& coarse) const {
    const Mesh& shared = RenderAssets::of(window).meshes.get(coarse.vertices, coarse.normals);
    // Null stands for "no such level", which lets meshForSize fall through to the next finer mesh
    // without looking at index counts.
    return shared.indexCount > 0 ? &shared : nullptr;
}

const Mesh& Render3D::meshForSize(const glm::mat4& projection, const glm::mat4& view) const {
    // A missing full model draws nothing at any distance, not a coarse stand-in.
    if (mesh->indexCount == 0 || (distantMesh == nullptr && middleMesh == nullptr)) {
        return *mesh;
    }
    // The eye from the view's rotation and translation; the sphere's size on screen is its
    // radius over its distance, times the projection's vertical focal length.
    const glm::vec3 eye = -(glm::transpose(glm::mat3(view)) * glm::vec3(view[3]));
    const glm::vec3 size = scale * stretch;
    // The largest axis keeps the sphere around the whole mesh under an uneven stretch: radius 1,
    // scale 2 and stretch (1, 2, 1) give 4.
    const float radius = mesh->boundingRadius * std::max({size.x, size.y, size.z});
    const float onScreen = radius * projection[1][1];
    const float distance = glm::distance(eye, position);
    // The distant level is tested first because its range lies inside the middle one's.
    // Multiplying by the distance avoids dividing by zero when the eye is at the object, which
    // then gets the full mesh. With `onScreen` 2, a distance of 40 gives 2 < 2.6 and the distant
    // mesh; 20 gives 2 < 4.2 and the middle one; 9 gives 1.89 and the full mesh.
    if (distantMesh != nullptr && onScreen < distantScreenFraction * distance) {
        return *distantMesh;
    }
    if (middleMesh != nullptr && onScreen < middleScreenFraction * distance) {
        return *middleMesh;
    }
    return *mesh;
}

void Render3D::setColour(glm::vec3 newColour) {
    colour = newColour;
}

} // namespace render
