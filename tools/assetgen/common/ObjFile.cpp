// Wavefront OBJ text in the small subset the game's model loader reads.
#include "common/ObjFile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>

namespace assetgen {

namespace {

std::string number(float value) {
    char text[48];
    std::snprintf(text, sizeof text, "%.6f", static_cast<double>(value));
    // A tiny negative value rounds to "-0.000000"; both read the same, keep the plain one.
    if (std::string(text) == "-0.000000") {
        return "0.000000";
    }
    return text;
}

std::string triple(Vec3 v) {
    return number(v.x) + " " + number(v.y) + " " + number(v.z);
}

bool isSingleWord(const std::string& label) {
    return !label.empty() && std::none_of(label.begin(), label.end(),
                                          [](unsigned char c) { return std::isspace(c) != 0; });
}

} // namespace

std::string objText(const Mesh& mesh, const std::string& label) {
    std::string text;
    if (isSingleWord(label)) {
        text += "# " + label + "\n";
    }
    for (const Vec3& p : mesh.positions) {
        text += "v " + triple(p) + "\n";
    }
    // Smooth surfaces repeat normals at shared corners and flat faces repeat them over a
    // face; each distinct written normal appears once.
    const std::vector<Vec3> normals = cornerNormals(mesh);
    std::map<std::string, int> normalIndex;
    std::vector<int> cornerNormalIndex;
    cornerNormalIndex.reserve(normals.size());
    for (const Vec3& n : normals) {
        const std::string written = triple(n);
        auto found = normalIndex.find(written);
        if (found == normalIndex.end()) {
            found = normalIndex.emplace(written, static_cast<int>(normalIndex.size()) + 1).first;
            text += "vn " + written + "\n";
        }
        cornerNormalIndex.push_back(found->second);
    }
    std::size_t corner = 0;
    for (const Mesh::Triangle& t : mesh.triangles) {
        text += "f";
        for (int v : {t.a, t.b, t.c}) {
            text += " " + std::to_string(v + 1) + "//" + std::to_string(cornerNormalIndex[corner]);
            ++corner;
        }
        text += "\n";
    }
    return text;
}

bool writeObj(const std::string& path, const Mesh& mesh, const std::string& label) {
    const std::string text = objText(mesh, label);
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    if (!out) {
        std::cerr << "assetgen: cannot write " << path << "\n";
        return false;
    }
    return true;
}

} // namespace assetgen
