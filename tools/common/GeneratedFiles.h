#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Image;
}

namespace tools {

// What a generator makes, written to disk or, under --check, compared with what is there: each file that
// differs (or is missing) is named and the run fails, and nothing is written.
class GeneratedFiles {
public:
    using Same = std::function<bool(const std::string& current, const std::string& made)>;

    GeneratedFiles(std::string program, bool check) : program_(std::move(program)), check_(check) {}
    bool checking() const { return check_; }

    // A file that must hold exactly `bytes`, or bytes that `same` accepts.
    void Bytes(const std::filesystem::path& path, const std::string& bytes, const Same& same = nullptr);
    // An image, compared by its pixels: no channel more than `tolerance` apart.
    void Image(const std::filesystem::path& path, const engine::Image& image, int tolerance = 0);
    // A fault of the generator's inputs: reported, and the run fails.
    void Fault(const std::string& message);

    bool ok() const { return faults_ == 0; }

private:
    void Differs(const std::filesystem::path& path);
    void CannotWrite(const std::filesystem::path& path);

    std::string program_;
    bool check_;
    int faults_ = 0;
};

// The whole file as bytes; false when it cannot be read.
bool ReadFile(const std::filesystem::path& path, std::string& out);

// The generators' one main: `tool ARG...` writes everything the tool makes, `tool --check ARG...` checks
// it. `arguments` names the arguments for the usage line; `make` gets them and emits its files.
int GeneratorMain(int argc, char** argv, const std::vector<std::string>& arguments,
                  const std::function<void(const std::vector<std::filesystem::path>&, GeneratedFiles&)>& make);

// One picture a painter makes, by the name of its file without the ".png".
using Picture = std::function<void(const std::string& name, const engine::Image& image)>;

// The painters' main: `tool DIR` writes every picture that `paint` hands over as DIR/<name>.png,
// `tool --check DIR` compares each with the one there, pixel for pixel.
int PainterMain(int argc, char** argv, const std::function<void(const Picture&)>& paint);

}  // namespace tools
