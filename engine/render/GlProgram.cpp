/*
 * Builds a GLSL program from two sources and owns the GL object. The constructor compiles both
 * stages, links them and drops the shader objects; a failure at any step is logged and leaves the
 * id at 0, which valid() reports. Moving hands the id over, so just one object deletes it.
 * Building and destroying need a current GL context.
 */
#include "engine/render/GlProgram.h"

#include <GL/glcorearb.h>

#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Returns 0 after logging a failure; the caller deletes a shader that is not 0.
GLuint Compile(GLenum type, const char* source, const std::string& name) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // One byte more than the reported length, zero-filled, so the text is terminated even when
        // the driver's log is empty.
        std::vector<char> text(static_cast<size_t>(length) + 1);
        glGetShaderInfoLog(shader, length, nullptr, text.data());
        Log::Error("Renderer: shader " + name + " does not compile: " + text.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource, const std::string& name) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name);
    // Compiled even when the vertex stage failed, so one run logs the errors of both.
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    if (vs && fs) {
        program_ = glCreateProgram();
        glAttachShader(program_, vs);
        glAttachShader(program_, fs);
        glLinkProgram(program_);
        GLint ok = 0;
        glGetProgramiv(program_, GL_LINK_STATUS, &ok);
        if (!ok) {
            GLint length = 0;
            glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
            std::vector<char> text(static_cast<size_t>(length) + 1);
            glGetProgramInfoLog(program_, length, nullptr, text.data());
            Log::Error("Renderer: shader " + name + " does not link: " + text.data());
            glDeleteProgram(program_);
            program_ = 0;
        }
    }
    // Detached, the shader objects (their source and compiled form) are freed now; the linked program
    // keeps what it runs.
    if (program_) {
        glDetachShader(program_, vs);
        glDetachShader(program_, fs);
    }
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    glReleaseShaderCompiler();  // see GlRenderer::Present
}

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

// The source is left with 0, which its destructor skips.
GlProgram::GlProgram(GlProgram&& other) noexcept : program_(std::exchange(other.program_, 0)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    if (this != &other) {
        if (program_) glDeleteProgram(program_);
        program_ = std::exchange(other.program_, 0);
    }
    return *this;
}

// Gives -1 for a name the linked program does not use; glUniform calls ignore that location.
int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

}  // namespace engine
