/*
 * Writes what a generator makes or, under --check, compares it with the files on disk.
 * GeneratorMain reads the command line, builds one GeneratedFiles and hands it to the generator's
 * callback, which emits through Bytes and Image. A difference, a failed write or a bad input is
 * printed and counted without stopping the run, so one run names them all. The count then decides
 * the exit code. PainterMain is a thin layer over this for tools that only make pictures.
 */
#include "GeneratedFiles.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/graphics/Image.h"

namespace tools {
namespace {

bool SamePixels(const engine::Image& a, const engine::Image& b, int tolerance) {
    // Sizes are settled first, as the comparisons below read the same number of bytes, four a
    // pixel, from both images.
    if (a.width() != b.width() || a.height() != b.height()) return false;
    const size_t n = static_cast<size_t>(a.width()) * a.height() * 4;
    if (tolerance == 0) return std::memcmp(a.data(), b.data(), n) == 0;
    // The limit is inclusive: with a tolerance of 2, channel values 10 and 12 match and 10 and 13
    // do not.
    for (size_t i = 0; i < n; ++i)
        if (std::abs(static_cast<int>(a.data()[i]) - static_cast<int>(b.data()[i])) > tolerance) return false;
    return true;
}

}  // namespace

// `out` is left as it was when the file cannot be opened. An empty file counts as read and gives
// an empty string.
bool ReadFile(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

void GeneratedFiles::Differs(const std::filesystem::path& path) {
    std::fprintf(stderr, "%s differs from what %s makes; run it without --check\n", path.string().c_str(),
                 program_.c_str());
    ++faults_;
}

void GeneratedFiles::CannotWrite(const std::filesystem::path& path) {
    std::fprintf(stderr, "%s: cannot write %s\n", program_.c_str(), path.string().c_str());
    ++faults_;
}

void GeneratedFiles::Fault(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    ++faults_;
}

void GeneratedFiles::Bytes(const std::filesystem::path& path, const std::string& bytes, const Same& same) {
    if (check_) {
        std::string current;
        // A missing file counts as different. Without a `same` function the bytes must match
        // exactly.
        if (!ReadFile(path, current) || !(same ? same(current, bytes) : current == bytes)) Differs(path);
        return;
    }
    // The error code keeps a failure here from throwing; if the directory is really missing,
    // opening the file fails and is reported below.
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) CannotWrite(path);
}

void GeneratedFiles::Image(const std::filesystem::path& path, const engine::Image& image, int tolerance) {
    if (check_) {
        // Existence is tested first, so a missing file is never passed to Load.
        if (!std::filesystem::exists(path) || !SamePixels(engine::Image::Load(path.string()), image, tolerance))
            Differs(path);
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (!image.WritePng(path.string())) CannotWrite(path);
}

int GeneratorMain(int argc, char** argv, const std::vector<std::string>& arguments,
                  const std::function<void(const std::vector<std::filesystem::path>&, GeneratedFiles&)>& make) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // --check is recognised only as the first argument; anywhere else it counts as an ordinary
    // one.
    const bool check = !args.empty() && args[0] == "--check";
    if (check) args.erase(args.begin());
    const std::string program = std::filesystem::path(argv[0]).filename().string();
    if (args.size() != arguments.size()) {
        std::string names;
        for (const std::string& a : arguments) names += " " + a;
        std::fprintf(stderr, "usage: %s [--check]%s\n", program.c_str(), names.c_str());
        return 2;
    }
    GeneratedFiles files(program, check);
    make(std::vector<std::filesystem::path>(args.begin(), args.end()), files);
    // Exit codes: 0 when all went well, 1 after any fault, and 2 above for a wrong number of
    // arguments.
    return files.ok() ? 0 : 1;
}

int PainterMain(int argc, char** argv, const std::function<void(const Picture&)>& paint) {
    return GeneratorMain(argc, argv, {"DIR"}, [&](const std::vector<std::filesystem::path>& dirs, GeneratedFiles& files) {
        // dirs[0] exists because GeneratorMain calls back only when exactly one argument, DIR, was
        // given.
        paint([&](const std::string& name, const engine::Image& image) { files.Image(dirs[0] / (name + ".png"), image); });
    });
}

}  // namespace tools
