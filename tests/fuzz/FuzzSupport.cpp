/*
 * Gives harnesses a per-process scratch folder, a check that aborts, and a scope that swaps the
 * assets folder. A harness typically writes its input with WriteScratch, hands the path to a
 * reader, and passes the outcome to Require.
 */
#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/assets/AssetsDirectory.h"
#include "engine/assets/Resources.h"

namespace fuzz {
namespace {

struct Scratch {
    Scratch() {
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        // The process id keeps fuzz programs running side by side out of each other's files.
        path = (ec ? std::filesystem::path("/tmp") : base) / ("kartrace-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path, ec);
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

}  // namespace

void Require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz: broken promise: %s\n", what);
    std::abort();
}

const std::filesystem::path& ScratchDir() {
    static const Scratch scratch;
    return scratch.path;
}

std::filesystem::path WriteScratch(const std::filesystem::path& relative, std::string_view bytes) {
    const std::filesystem::path file = ScratchDir() / relative;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // Truncating matters because names are reused: a short input must not keep the tail of a
    // longer one.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Require(out.good(), "the scratch file can be written");
    return file;
}

std::filesystem::path SourceAssets() { return std::filesystem::path(KARTRACE_SOURCE_DIR) / "assets"; }

// The old path is saved in the initialiser, before Set replaces it.
AssetsScope::AssetsScope(const std::filesystem::path& path) : previous_(engine::AssetsDirectory::Path()) {
    engine::AssetsDirectory::Set(path);
    engine::Resources::Clear();
}

// Scopes can nest, as each restores the path it found.
AssetsScope::~AssetsScope() {
    engine::AssetsDirectory::Set(previous_);
    engine::Resources::Clear();
}

}  // namespace fuzz
