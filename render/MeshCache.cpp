// Welding corners into indexed vertices and finding meshes again by their contents.
#include "render/MeshCache.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iostream>

namespace render {

namespace {

// Takes the shortest list's length and rounds it down to a multiple of three: 8 positions with 7
// normals give 7, then 6 corners. A null `texCoords` sets no limit, while an empty list given for
// it brings the count to 0.
std::size_t cornerCount(const std::vector<glm::vec3>& positions,
                        const std::vector<glm::vec2>* texCoords,
                        const std::vector<glm::vec3>& normals) {
    std::size_t corners = std::min(positions.size(), normals.size());
    if (texCoords != nullptr) {
        corners = std::min(corners, texCoords->size());
    }
    return corners - corners % 3;
}

// An FNV-style multiply over the raw bytes, eight at a time: the key is the exact geometry,
// so a copy of a model's lists finds the mesh its original made. Every entity built looks its mesh
// up here, so the hash must cost little next to the rest of making it.
class ContentHash {
  public:
    // The word is copied out with memcpy, so `data` needs no alignment. Bytes left after the last
    // full word are mixed singly: three positions take 36 bytes, so four words and then four
    // single bytes.
    void add(const void* data, std::size_t bytes) {
        const unsigned char* p = static_cast<const unsigned char*>(data);
        for (; bytes >= sizeof(std::uint64_t); bytes -= sizeof(std::uint64_t)) {
            std::uint64_t word;
            std::memcpy(&word, p, sizeof word);
            mix(word);
            p += sizeof word;
        }
        for (; bytes > 0; --bytes) {
            mix(*p++);
        }
    }
    std::uint64_t value() const { return value_; }

  private:
    void mix(std::uint64_t word) {
        value_ = (value_ ^ word) * 1099511628211ull;
        value_ ^= value_ >> 29; // carries the high bits of a word down into the next product
    }

    std::uint64_t value_ = 14695981039346656037ull;
};

using CornerKey = std::array<std::uint32_t, 8>; // position, normal, texture coordinate bits

// Spreads the key's eight words over the hash. The map settles equality on the integer words, not
// as floats, so 0.0 and -0.0 stay separate vertices and a NaN matches the same NaN bits.
struct CornerKeyHash {
    std::size_t operator()(const CornerKey& key) const {
        std::uint64_t h = 0;
        for (std::uint32_t word : key) {
            h = (h ^ word) * 0x9E3779B97F4A7C15ull;
            h ^= h >> 29;
        }
        return static_cast<std::size_t>(h);
    }
};

// True when `given` starts with the contents of `stored`.
template <typename Vec>
bool sameLeading(const std::vector<Vec>& stored, const std::vector<Vec>& given) {
    // An empty vector's data() may be null, which memcmp must not be given even for zero bytes.
    if (stored.empty()) {
        return true;
    }
    return given.size() >= stored.size() &&
           std::memcmp(stored.data(), given.data(), stored.size() * sizeof(Vec)) == 0;
}

// Needs the mesh's vertex array bound: glVertexAttribPointer records in it the buffer bound to
// GL_ARRAY_BUFFER at that moment. Stride 0 means the values are tightly packed.
template <typename Vec>
void uploadAttribute(GlBuffer& buffer, GLuint location, const std::vector<Vec>& values) {
    buffer = makeBuffer();
    glBindBuffer(GL_ARRAY_BUFFER, buffer.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(values.size() * sizeof(Vec)),
                 values.empty() ? nullptr : values.data(), GL_STATIC_DRAW);
    glVertexAttribPointer(location, static_cast<GLint>(Vec::length()), GL_FLOAT, GL_FALSE, 0,
                          nullptr);
    glEnableVertexAttribArray(location);
}

// Expects a freshly made Mesh, because the bounding radius only grows from its starting 0. A GL
// context must be current on the calling thread.
void upload(Mesh& mesh, const WeldedMesh& welded, bool textured) {
    mesh.textured = textured;
    mesh.vertexCount = static_cast<GLsizei>(welded.positions.size());
    mesh.indexCount = static_cast<GLsizei>(welded.indices.size());
    for (const glm::vec3& position : welded.positions) {
        mesh.boundingRadius = std::max(mesh.boundingRadius, glm::length(position));
    }
    mesh.vertexArray = makeVertexArray();
    glBindVertexArray(mesh.vertexArray.get());
    uploadAttribute(mesh.positionBuffer, 0, welded.positions);
    if (textured) {
        uploadAttribute(mesh.texCoordBuffer, 1, welded.texCoords);
    }
    uploadAttribute(mesh.normalBuffer, 2, welded.normals);
    mesh.indexBuffer = makeBuffer();
    // The index buffer binding belongs to the bound vertex array, so it is made here and the
    // vertex array is released before anything else could replace it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(welded.indices.size() * sizeof(GLuint)),
                 welded.indices.empty() ? nullptr : welded.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

} // namespace

WeldedMesh weldCorners(const std::vector<glm::vec3>& positions,
                       const std::vector<glm::vec2>* texCoords,
                       const std::vector<glm::vec3>& normals) {
    std::size_t corners = cornerCount(positions, texCoords, normals);
    WeldedMesh welded;
    welded.indices.reserve(corners);
    std::unordered_map<CornerKey, GLuint, CornerKeyHash> seen;
    seen.reserve(corners);
    for (std::size_t i = 0; i < corners; ++i) {
        // Zeroed first, so without texture coordinates the last two words are equal for every
        // corner and never keep two apart.
        CornerKey key{};
        std::memcpy(&key[0], &positions[i], sizeof(glm::vec3));
        std::memcpy(&key[3], &normals[i], sizeof(glm::vec3));
        if (texCoords != nullptr) {
            std::memcpy(&key[6], &(*texCoords)[i], sizeof(glm::vec2));
        }
        // The index offered is the one the next new vertex would get; emplace leaves an existing
        // key's index alone. Corners A B C A C D store four vertices and give indices 0 1 2 0 2 3.
        auto inserted = seen.emplace(key, static_cast<GLuint>(welded.positions.size()));
        if (inserted.second) {
            welded.positions.push_back(positions[i]);
            welded.normals.push_back(normals[i]);
            if (texCoords != nullptr) {
                welded.texCoords.push_back((*texCoords)[i]);
            }
        }
        welded.indices.push_back(inserted.first->second);
    }
    return welded;
}

const Mesh& MeshCache::get(const std::vector<glm::vec3>& positions,
                           const std::vector<glm::vec3>& normals) {
    return find(positions, nullptr, normals);
}

const Mesh& MeshCache::get(const std::vector<glm::vec3>& positions,
                           const std::vector<glm::vec2>& texCoords,
                           const std::vector<glm::vec3>& normals) {
    return find(positions, &texCoords, normals);
}

// The hash only picks a bucket; the stored lists are then compared byte for byte, so two
// geometries with colliding hashes still get their own meshes.
const Mesh& MeshCache::find(const std::vector<glm::vec3>& positions,
                            const std::vector<glm::vec2>* texCoords,
                            const std::vector<glm::vec3>& normals) {
    std::size_t corners = cornerCount(positions, texCoords, normals);
    bool textured = texCoords != nullptr;
    ContentHash hash;
    // Only the corners that will be drawn are hashed, so lists differing just in their unused tail
    // reach the same bucket.
    hash.add(&corners, sizeof corners);
    hash.add(&textured, sizeof textured);
    hash.add(positions.data(), corners * sizeof(glm::vec3));
    hash.add(normals.data(), corners * sizeof(glm::vec3));
    if (textured) {
        hash.add(texCoords->data(), corners * sizeof(glm::vec2));
    }

    // Creates an empty bucket for a new hash. The reference holds until the push_back below, as
    // nothing else is added to the map in between.
    std::vector<std::unique_ptr<Entry>>& bucket = entries_[hash.value()];
    for (const std::unique_ptr<Entry>& entry : bucket) {
        if (entry->textured == textured && entry->positions.size() == corners &&
            sameLeading(entry->positions, positions) && sameLeading(entry->normals, normals) &&
            (!textured || sameLeading(entry->texCoords, *texCoords))) {
            return entry->mesh;
        }
    }

    // Reached only when no stored mesh matches, so a repeated request prints nothing again. Seven
    // positions with seven normals are even but still reported, since one corner is left over.
    bool uneven =
        positions.size() != normals.size() || (textured && texCoords->size() != positions.size());
    if (uneven || positions.size() % 3 != 0) {
        std::cout << "Malla con " << positions.size() << " posiciones y " << normals.size()
                  << " normales: se dibujan " << corners / 3 << " triangulos" << std::endl;
    }
    // Held by pointer so the mesh keeps its address when the bucket grows: callers keep the
    // reference, and MeshBatch tells meshes apart by address.
    auto entry = std::make_unique<Entry>();
    entry->textured = textured;
    // The trimmed lists are kept in memory beside the GPU copy, as later lookups compare against
    // them.
    entry->positions.assign(positions.begin(), positions.begin() + corners);
    entry->normals.assign(normals.begin(), normals.begin() + corners);
    if (textured) {
        entry->texCoords.assign(texCoords->begin(), texCoords->begin() + corners);
    }
    upload(entry->mesh, weldCorners(positions, texCoords, normals), textured);
    ++uploads_;
    bucket.push_back(std::move(entry));
    return bucket.back()->mesh;
}

} // namespace render
