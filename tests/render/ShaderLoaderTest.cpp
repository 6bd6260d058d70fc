// Building programs from shader files: missing files, fresh programs, the cache above.
#include "render/ShaderLoader.h"
#include "render/ProgramCache.h"
#include "support/GlTest.h"
#include "support/HostileFiles.h"
#include "support/PipedStdin.h"
#include "support/TempRunDir.h"

namespace {

// Runs render::loadShaders on good, missing and refused files and checks the program name it
// returns, what it prints and how much standard input it uses. A vertex file that cannot be opened
// gives 0 after one character is read, while an unusable fragment file still gives a program,
// though one that is not linked. A nonzero name is therefore no proof of success, and the tests
// ask for the link status as well. The later tests compare direct loads with ProgramCache and
// build the game's own shaders.
class ShaderLoader : public test::GlTest {};

const char* vertexSource = "#version 330 core\nlayout(location = 0) in vec3 p;\n"
                           "void main() { gl_Position = vec4(p, 1.0); }\n";
const char* fragmentSource = "#version 330 core\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n";

using test::PipedStdin;

TEST_F(ShaderLoader, MissingVertexFileReadsOneCharacterAndReturnsZero) {
    test::TempRunDir dir;
    dir.write("a.frag", fragmentSource);
    PipedStdin input("xy");
    EXPECT_EQ(render::loadShaders("missing.vert", "a.frag"), 0u);
    // Two characters go in so that both mistakes show: "xy" left would mean no wait for a key, and
    // an empty rest would mean too much was read.
    EXPECT_EQ(input.rest(), "y");
}

TEST_F(ShaderLoader, MissingVertexFileReturnsAtOnceWhenStdinIsClosed) {
    // Empty input ends at once, so the wait for a key has to accept end of file instead of asking
    // again.
    PipedStdin input("");
    EXPECT_EQ(render::loadShaders("missing.vert", "missing.frag"), 0u);
}

TEST_F(ShaderLoader, WhatIsNotARegularFileOrTooLargeIsRefusedThenTakenAsMissing) {
    test::TempRunDir dir;
    dir.write("a.vert", vertexSource);
    dir.write("a.frag", fragmentSource);
    for (const test::HostileCase& c : test::hostileCases()) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file("text.vert");
        test::makeHostile(c.kind, path, render::shaderFileCap);
        const std::string before = test::describePath(path);
        // Starts at a value other than 0, so the 0 expected below has to come from the loader.
        GLuint program = 1;
        std::string printed;
        std::string unread;
        // Reading without a limit from some of these paths might not end, so the load runs under a
        // time limit. The results are declared outside the lambda, which fills them in by
        // reference, and are checked once it has returned.
        test::mustReturnWithin(std::chrono::seconds(30), std::string("shader: ") + c.name, [&] {
            PipedStdin input("xy");
            testing::internal::CaptureStdout();
            program = render::loadShaders(path.c_str(), "a.frag");
            printed = testing::internal::GetCapturedStdout();
            unread = input.rest();
        });
        EXPECT_EQ(program, 0u);
        EXPECT_EQ(unread, "y") << "waits for one key, as for a missing file";
        // The refusal comes first, then the same message and prompt that a missing vertex file
        // gets.
        EXPECT_EQ(printed, test::refusalLine(c.kind, path, render::shaderFileCap) +
                               "\nNo se puede abrir el shader " + path +
                               ". Pulsa Intro para continuar.\n");
        EXPECT_EQ(test::describePath(path), before);
        // Every case is made at the same path, so it has to be cleared before the next one.
        test::removeHostile(path);
    }
    // A fragment file refused the same way leaves a program that does not link, as when it
    // is missing.
    test::makeHostile(test::HostileKind::DevZeroLink, dir.file("zero.frag"), render::shaderFileCap);
    testing::internal::CaptureStdout();
    GLuint program = render::loadShaders("a.vert", "zero.frag");
    const std::string printed = testing::internal::GetCapturedStdout();
    // The line ends right after the file name: a fragment file brings no prompt for a key, and so
    // no input is piped in here.
    EXPECT_NE(printed.find("No se puede abrir el shader zero.frag\n"), std::string::npos)
        << printed;
    GLint linked = GL_TRUE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_FALSE);
    glDeleteProgram(program);
}

TEST_F(ShaderLoader, MissingFragmentFileStillGivesAProgramName) {
    test::TempRunDir dir;
    dir.write("a.vert", vertexSource);
    GLuint program = render::loadShaders("a.vert", "missing.frag");
    EXPECT_NE(program, 0u);
    // Starts as the opposite of the expected answer, so a query that wrote nothing would fail the
    // test.
    GLint linked = GL_TRUE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_FALSE);
    glDeleteProgram(program);
}

TEST_F(ShaderLoader, EveryLoadBuildsANewProgramAndTheCacheSharesOne) {
    test::TempRunDir dir;
    dir.write("a.vert", vertexSource);
    dir.write("a.frag", fragmentSource);
    GLuint first = render::loadShaders("a.vert", "a.frag");
    GLuint second = render::loadShaders("a.vert", "a.frag");
    EXPECT_NE(first, 0u);
    // Both programs are still alive here. Deleting the first any earlier would let GL hand its
    // name out again and spoil the comparison. Whoever calls loadShaders deletes the result.
    EXPECT_NE(first, second);
    GLint linked = GL_FALSE;
    glGetProgramiv(first, GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_TRUE);
    glDeleteProgram(first);
    glDeleteProgram(second);

    render::ProgramCache cache;
    GLuint cached = cache.get("a.vert", "a.frag");
    EXPECT_EQ(cache.get("a.vert", "a.frag"), cached);
    // A broken pair is remembered: asking again neither rebuilds nor waits on stdin.
    PipedStdin input("ab");
    EXPECT_EQ(cache.get("missing.vert", "a.frag"), 0u);
    EXPECT_EQ(cache.get("missing.vert", "a.frag"), 0u);
    // The first request used up "a". A second attempt at loading would have taken "b" too and left
    // nothing.
    EXPECT_EQ(input.rest(), "b");
}

TEST_F(ShaderLoader, TheGamesShaderPairsCompileAndLink) {
    const char* pairs[] = {"menu",  "creditos", "opciones", "puntuaciones", "text",        "fondo",
                           "nuevo", "gema",     "calavera", "calaveraII",   "calaveraIII", "daga"};
    for (const char* pair : pairs) {
        std::string base = std::string("../Skarnvale/videojuego/Codigo/Shaders/") + pair;
        GLuint program = render::loadShaders((base + ".vert").c_str(), (base + ".frag").c_str());
        // Reset for each pair, so that a success does not carry over. If the load returns 0, the
        // query fails without writing and the pair is reported as not linked.
        GLint linked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        EXPECT_EQ(linked, GL_TRUE) << pair;
        glDeleteProgram(program);
    }
}

} // namespace
