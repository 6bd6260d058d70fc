// The OBJ reader: one token at a time through two fixed buffers, as the game's models were
// always read, with every index checked before it is used.
#include "render/ObjLoader.h"

#include "platform/MemoryInput.h"
#include "platform/RegularFile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <istream>

namespace render {

namespace {

constexpr std::size_t keywordBufferSize = 128;
constexpr std::size_t skipBufferSize = 1000;
// How far a corner's slash is looked for; a real corner has it within a few digits.
constexpr int slashSearchLimit = 100;

bool isSpace(std::istream::int_type c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Whitespace-delimited reading that counts lines for the diagnostics.
class TokenReader {
  public:
    explicit TokenReader(std::istream& in) : in_(in) {}

    int line() const { return line_; }

    // Reads one token, keeping at most capacity - 1 characters in `buffer` (the rest is
    // read and dropped) and NUL-terminating it. Returns the token's whole length, 0 at the
    // end of input.
    std::size_t token(char* buffer, std::size_t capacity) {
        buffer[0] = '\0';
        if (!skipSpace()) {
            return 0;
        }
        std::size_t length = 0;
        for (;;) {
            std::istream::int_type c = in_.peek();
            if (c == std::istream::traits_type::eof() || isSpace(c)) {
                break;
            }
            in_.get();
            if (length + 1 < capacity) {
                buffer[length] = static_cast<char>(c);
            }
            ++length;
        }
        buffer[std::min(length, capacity - 1)] = '\0';
        return length;
    }

    // Formatted extraction after the whitespace (line ends included) before it.
    template <typename T> bool number(T& value) {
        skipSpace();
        in_ >> value;
        return !in_.fail();
    }

    // Discards characters up to and including the next '/'. False when whitespace, the end
    // of input or the search limit comes first: the corner has no a/t/n or a//n form.
    bool skipPastSlash() {
        for (int i = 0; i < slashSearchLimit; ++i) {
            std::istream::int_type c = in_.peek();
            if (c == std::istream::traits_type::eof() || isSpace(c)) {
                return false;
            }
            in_.get();
            if (c == '/') {
                return true;
            }
        }
        return false;
    }

    // True when another token follows on the current line (only blanks are consumed).
    bool moreOnLine() {
        for (;;) {
            std::istream::int_type c = in_.peek();
            if (c == std::istream::traits_type::eof() || c == '\n') {
                return false;
            }
            if (!isSpace(c)) {
                return true;
            }
            in_.get();
        }
    }

    void skipLine() {
        for (;;) {
            std::istream::int_type c = in_.peek();
            if (c == std::istream::traits_type::eof()) {
                return;
            }
            in_.get();
            if (c == '\n') {
                ++line_;
                return;
            }
        }
    }

  private:
    // False at the end of input.
    bool skipSpace() {
        for (;;) {
            std::istream::int_type c = in_.peek();
            if (c == std::istream::traits_type::eof()) {
                return false;
            }
            if (!isSpace(c)) {
                return true;
            }
            if (c == '\n') {
                ++line_;
            }
            in_.get();
        }
    }

    std::istream& in_;
    int line_ = 1;
};

bool isKeyword(const char* token, std::size_t length, const char* keyword) {
    // Compared by length too: binary junk may hold a NUL right after a keyword's letters.
    return length == std::strlen(keyword) && std::memcmp(token, keyword, length) == 0;
}

enum class FaceRead { Ok, WithoutNormals, NumberFailed };

FaceRead readFace(TokenReader& reader, unsigned (&positions)[3], unsigned (&normals)[3]) {
    for (int corner = 0; corner < 3; ++corner) {
        if (!reader.number(positions[corner])) {
            return FaceRead::NumberFailed;
        }
        if (!reader.skipPastSlash() || !reader.skipPastSlash()) {
            return FaceRead::WithoutNormals;
        }
        if (!reader.number(normals[corner])) {
            return FaceRead::NumberFailed;
        }
    }
    return FaceRead::Ok;
}

template <typename List> bool names(unsigned index, const List& list) {
    return index >= 1 && index <= list.size();
}

} // namespace

ObjParse parseOBJ(std::istream& in) {
    ObjParse parse;
    TokenReader reader(in);
    char keyword[keywordBufferSize];
    char skipped[skipBufferSize];
    for (;;) {
        std::size_t length = reader.token(keyword, sizeof keyword);
        if (length == 0) {
            break;
        }
        bool numberFailed = false;
        if (length >= sizeof keyword) {
            // Cannot be a keyword: it consumes one more token like any other word.
            ++parse.longTokens;
            if (reader.token(skipped, sizeof skipped) >= sizeof skipped) {
                ++parse.longTokens;
            }
        } else if (isKeyword(keyword, length, "v")) {
            glm::vec3 p;
            numberFailed = !(reader.number(p.x) && reader.number(p.y) && reader.number(p.z));
            if (!numberFailed) {
                parse.positions.push_back(p);
            }
        } else if (isKeyword(keyword, length, "vt")) {
            glm::vec2 uv;
            numberFailed = !(reader.number(uv.x) && reader.number(uv.y));
            if (!numberFailed) {
                parse.texCoords.emplace_back(uv.x, -uv.y);
            }
        } else if (isKeyword(keyword, length, "vn")) {
            glm::vec3 n;
            numberFailed = !(reader.number(n.x) && reader.number(n.y) && reader.number(n.z));
            if (!numberFailed) {
                parse.normals.push_back(n);
            }
        } else if (isKeyword(keyword, length, "f")) {
            unsigned positions[3] = {};
            unsigned normals[3] = {};
            FaceRead read = readFace(reader, positions, normals);
            if (read == FaceRead::NumberFailed) {
                numberFailed = true;
            } else if (read == FaceRead::WithoutNormals) {
                ++parse.facesWithoutNormals;
                reader.skipLine();
            } else {
                parse.positionIndices.insert(parse.positionIndices.end(), positions, positions + 3);
                parse.normalIndices.insert(parse.normalIndices.end(), normals, normals + 3);
                // The extra corners are left in the stream and read as keywords.
                if (reader.moreOnLine()) {
                    ++parse.facesWithExtraCorners;
                }
            }
        } else if (reader.token(skipped, sizeof skipped) >= sizeof skipped) {
            ++parse.longTokens;
        }
        if (numberFailed) {
            parse.stopLine = reader.line();
            break;
        }
    }
    return parse;
}

std::size_t appendFaceCorners(const ObjParse& parse, std::vector<glm::vec3>& vertices,
                              std::vector<glm::vec3>& normals) {
    std::size_t faces = parse.positionIndices.size() / 3;
    vertices.reserve(vertices.size() + faces * 3);
    normals.reserve(normals.size() + faces * 3);
    std::size_t dropped = 0;
    for (std::size_t face = 0; face < faces; ++face) {
        bool resolves = true;
        for (std::size_t i = face * 3; i < face * 3 + 3; ++i) {
            resolves = resolves && names(parse.positionIndices[i], parse.positions) &&
                       names(parse.normalIndices[i], parse.normals);
        }
        if (!resolves) {
            ++dropped;
            continue;
        }
        for (std::size_t i = face * 3; i < face * 3 + 3; ++i) {
            vertices.push_back(parse.positions[parse.positionIndices[i] - 1]);
            normals.push_back(parse.normals[parse.normalIndices[i] - 1]);
        }
    }
    return dropped;
}

std::string describeObjProblems(const ObjParse& parse, std::size_t unresolvedFaces) {
    std::string text;
    auto add = [&text](const std::string& part) { text += text.empty() ? part : "; " + part; };
    if (parse.stopLine != 0) {
        add("numero ilegible en la linea " + std::to_string(parse.stopLine) +
            ", se deja de leer ahi");
    }
    if (parse.facesWithoutNormals > 0) {
        add(std::to_string(parse.facesWithoutNormals) + " caras sin indice de normal descartadas");
    }
    if (unresolvedFaces > 0) {
        add(std::to_string(unresolvedFaces) + " caras con indices fuera de las listas descartadas");
    }
    if (parse.facesWithExtraCorners > 0) {
        add(std::to_string(parse.facesWithExtraCorners) +
            " caras de mas de tres vertices, solo se usan los tres primeros");
    }
    if (parse.longTokens > 0) {
        add(std::to_string(parse.longTokens) + " palabras demasiado largas descartadas");
    }
    if (parse.positionIndices.size() / 3 == unresolvedFaces) {
        add("ninguna cara utilizable, el modelo queda vacio");
    }
    return text;
}

std::string appendOBJ(std::string_view text, std::vector<glm::vec3>& vertices,
                      std::vector<glm::vec3>& normals) {
    platform::MemoryInput in(text);
    ObjParse parse = parseOBJ(in);
    std::size_t dropped = appendFaceCorners(parse, vertices, normals);
    return describeObjProblems(parse, dropped);
}

bool loadOBJ(const char* path, std::vector<glm::vec3>& vertices, std::vector<glm::vec2>& uvs,
             std::vector<glm::vec3>& normals) {
    (void)uvs; // meshes of this game carry no texture coordinates
    std::cout << "Loading OBJ file " << path << "..." << std::endl;
    std::string text;
    if (platform::readRegularFile(path, objFileCap, text) != platform::FileProblem::None) {
        std::cout << "Impossible to open the file ! Are you in the right path ? See Tutorial 1 "
                     "for details"
                  << std::endl;
        std::getchar();
        return false;
    }
    std::string problems = appendOBJ(text, vertices, normals);
    if (!problems.empty()) {
        std::cout << "Modelo " << path << ": " << problems << std::endl;
    }
    return true;
}

} // namespace render
