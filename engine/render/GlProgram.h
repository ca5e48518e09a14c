#pragma once

#include <string>

namespace engine {

// A linked GLSL program; compile and link errors are logged and leave it invalid.
class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const char* vertexSource, const char* fragmentSource, const std::string& name);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;

    bool valid() const { return program_ != 0; }
    unsigned id() const { return program_; }
    int Uniform(const char* name) const;

private:
    unsigned program_ = 0;
};

}  // namespace engine
