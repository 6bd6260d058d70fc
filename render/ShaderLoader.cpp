// loadShaders: read, compile, link, report.
#include "render/ShaderLoader.h"

#include "platform/RegularFile.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace render {

namespace {

// Turns two source files into one GL program and reports trouble on the console. Both shader
// objects exist before any file is read, so the early return for the vertex file has to delete
// both. Later failures do not stop the build, so a non-zero name does not prove that the program
// linked.
bool readWholeFile(const char* path, std::string& text) {
    return platform::readRegularFile(path, shaderFileCap, text) == platform::FileProblem::None;
}

// The info log of a shader or a program, read with the matching pair of GL calls.
template <typename GetLength, typename GetLog>
std::string infoLog(GLuint object, GetLength getLength, GetLog getLog) {
    GLint length = 0;
    getLength(object, GL_INFO_LOG_LENGTH, &length);
    // At least one zero byte is kept, so an object without a log still gives a valid empty string.
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1), '\0');
    getLog(object, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.data();
}

void compile(GLuint shader, const std::string& source, const char* path) {
    const char* text = source.c_str();
    // The null length array makes GL read up to the terminating zero. GL copies the source during
    // the call, so the string need not outlive it.
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    // A failure is only printed. The caller goes on to link, which then fails and prints its own
    // message.
    if (ok != GL_TRUE) {
        std::cout << "Error compilando el shader " << path << ": "
                  << infoLog(shader, glGetShaderiv, glGetShaderInfoLog) << std::endl;
    }
}

} // namespace

GLuint loadShaders(const char* vertexPath, const char* fragmentPath) {
    GLuint vertexShader = glCreateShader(GL_VERTEX_SHADER);
    GLuint fragmentShader = glCreateShader(GL_FRAGMENT_SHADER);

    std::string vertexSource;
    if (!readWholeFile(vertexPath, vertexSource)) {
        std::cout << "No se puede abrir el shader " << vertexPath << ". Pulsa Intro para continuar."
                  << std::endl;
        std::getchar();
        glDeleteShader(vertexShader);
        glDeleteShader(fragmentShader);
        return 0;
    }
    std::string fragmentSource;
    if (!readWholeFile(fragmentPath, fragmentSource)) {
        // The source stays empty and the build carries on, unlike the vertex case above.
        std::cout << "No se puede abrir el shader " << fragmentPath << std::endl;
    }

    compile(vertexShader, vertexSource, vertexPath);
    compile(fragmentShader, fragmentSource, fragmentPath);

    GLuint program = glCreateProgram();
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        std::cout << "Error enlazando " << vertexPath << " y " << fragmentPath << ": "
                  << infoLog(program, glGetProgramiv, glGetProgramInfoLog) << std::endl;
    }

    // A linked program no longer needs its shaders. Deleting one that is still attached only marks
    // it, and it would stay in memory as long as the program, so both are detached first.
    glDetachShader(program, vertexShader);
    glDetachShader(program, fragmentShader);
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    return program;
}

} // namespace render
