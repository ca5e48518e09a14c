#include "engine/assets/Resources.h"

#include <algorithm>
#include <functional>
#include <map>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "engine/assets/AssetsDirectory.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/data/InputFile.h"

namespace engine {
namespace {

// Extensions made of two parts belong to data files; a file ending in one is never a plain text asset.
constexpr std::string_view kCompoundExtensions[] = {".asset.json", ".template.json", ".scene.json"};

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The extension of a file name that decides its kind: a compound one when it has one.
std::string_view ExtensionOf(std::string_view fileName) {
    for (std::string_view compound : kCompoundExtensions)
        if (EndsWith(fileName, compound) && fileName.size() > compound.size()) return compound;
    const size_t dot = fileName.rfind('.');
    return dot == std::string_view::npos || dot == 0 ? std::string_view() : fileName.substr(dot);
}

std::shared_ptr<TextAsset> LoadText(const std::filesystem::path& file, std::string& error) {
    std::string text;
    if (!InputFile::Read(file, InputFile::kDataLimit, text, error)) {
        error = "the file " + error;
        return nullptr;
    }
    return std::make_shared<TextAsset>(std::move(text));
}

// Looks a path up by a view of it, without making a string.
struct PathHash {
    using is_transparent = void;
    size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
};

struct Kind {
    std::vector<std::string> extensions;
    // What each path asked for (trimmed) was found as, so a path asked again is one look-up: no file names
    // made, no disk asked.
    std::unordered_map<std::string, std::shared_ptr<void>, PathHash, std::equal_to<>> found;
    std::function<std::shared_ptr<void>(const std::filesystem::path&, const std::string&, std::string&)> load;
    std::function<std::shared_ptr<void>()> makeStandIn;
    std::shared_ptr<void> standIn;  // made once, shared by every broken or missing file of the kind

    std::shared_ptr<void> StandIn() {
        if (!standIn && makeStandIn) standIn = makeStandIn();
        return standIn;
    }
};

struct State {
    std::unordered_map<std::type_index, Kind> kinds;
    // Keyed by file, so one file is one asset whoever asks for it; failures are kept as null.
    std::unordered_map<std::string, std::shared_ptr<void>> loaded;
    // Missing files already reported as stood in for, so each is logged once.
    std::unordered_set<std::string> reportedMissing;
    std::filesystem::path root;
    // The assets directory the root was made from (compared as text: no path is made per look-up).
    std::string rootOf;
};

State& RawState() {
    // Never destroyed: the loaded assets live for the run, and freeing them one by one at exit only costs.
    static State& state = *new State;
    return state;
}

// A picture no real one looks like: magenta and black squares.
std::shared_ptr<Sprite> PlaceholderSprite() {
    Image image(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            image.Set(x, y, (x / 4 + y / 4) % 2 ? glm::u8vec4{0, 0, 0, 255} : glm::u8vec4{255, 0, 255, 255});
    return std::make_shared<Sprite>(std::move(image));
}

const bool builtIn [[maybe_unused]] =
    Resources::RegisterKind<TextAsset>({".txt", ".json", ".csv", ".xml", ".bytes"}, LoadText) &&
    Resources::RegisterKind<Sprite>({".png", ".jpg", ".jpeg"}, Sprite::FromFile) &&
    Resources::RegisterStandIn<Sprite>(PlaceholderSprite);

void Forget(State& state) {
    state.loaded.clear();
    state.reportedMissing.clear();
    for (auto& [type, kind] : state.kinds) kind.found.clear();
}

State& GetState() {
    State& state = RawState();
    // A new assets directory (set by the command line before anything loaded, or by a test) starts afresh.
    if (const std::string& assets = AssetsDirectory::Path().native(); state.rootOf != assets || state.root.empty()) {
        if (state.root != AssetsDirectory::Resources()) Forget(state);
        state.root = AssetsDirectory::Resources();
        state.rootOf = assets;
    }
    return state;
}

std::string_view TrimmedView(std::string_view path) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    return path;
}

std::string Trimmed(std::string_view path) { return std::string(TrimmedView(path)); }

// A path from data names a file inside the resource tree: no ".." part, no NUL. Others read as none.
bool InsideTree(const std::string& relative, std::string_view asked) {
    bool inside = relative.find('\0') == std::string::npos;
    for (size_t start = 0; inside && start <= relative.size();) {
        const size_t end = std::min(relative.find('/', start), relative.size());
        if (relative.compare(start, end - start, "..") == 0) inside = false;
        start = end + 1;
    }
    if (!inside) Log::Error("[Resources] \"" + std::string(asked) + "\" is not a path inside the resource tree");
    return inside;
}

std::shared_ptr<void> LoadOne(State& state, Kind& kind, const std::filesystem::path& file,
                              const std::string& path, std::string_view extension) {
    const std::string key = file.string();
    if (auto it = state.loaded.find(key); it != state.loaded.end()) return it->second;
    // Entered before loading, so a file that refers back to itself reads as none instead of looping.
    std::shared_ptr<void>& slot = state.loaded[key];
    std::string error;
    std::shared_ptr<void> asset = kind.load(file, path, error);
    if (!asset) {
        std::shared_ptr<void> standIn = kind.StandIn();
        Log::Error("[Resources] Cannot load " + path + std::string(extension) + " (" + key + "): " + error +
                   (standIn ? "; a stand-in takes its place" : ""));
        slot = std::move(standIn);
        return slot;
    }
    slot = std::move(asset);
    return slot;
}

}  // namespace

bool Resources::RegisterKind(std::type_index type, std::vector<std::string> extensions, Loader load) {
    // Registration runs from static initialisers: reach the table without looking for the directory.
    Kind& kind = RawState().kinds[type];
    kind.extensions = std::move(extensions);
    kind.load = std::move(load);
    return true;
}

bool Resources::RegisterStandIn(std::type_index type, std::function<std::shared_ptr<void>()> make) {
    RawState().kinds[type].makeStandIn = std::move(make);
    return true;
}

std::shared_ptr<void> Resources::StandInFor(std::type_index type, std::string_view path) {
    State& state = GetState();
    const auto kind = state.kinds.find(type);
    std::shared_ptr<void> standIn = kind == state.kinds.end() ? nullptr : kind->second.StandIn();
    if (standIn && state.reportedMissing.insert(std::string(path)).second)
        Log::Error("[Resources] No file for " + std::string(path) + " under " + state.root.string() +
                   "; a stand-in takes its place");
    return standIn;
}

void Resources::Clear() { Forget(GetState()); }

std::filesystem::path Resources::FindFile(std::type_index type, std::string_view path) {
    State& state = GetState();
    const auto kind = state.kinds.find(type);
    if (kind == state.kinds.end()) return {};
    const std::string relative = Trimmed(path);
    if (!InsideTree(relative, path)) return {};
    std::error_code ec;
    for (const std::string& extension : kind->second.extensions) {
        const std::filesystem::path file = state.root / (relative + extension);
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return {};
}

std::shared_ptr<void> Resources::LoadFile(std::type_index type, std::string_view path) {
    State& state = GetState();
    const auto kind = state.kinds.find(type);
    if (kind == state.kinds.end()) {
        Log::Error(std::string("[Resources] No asset kind is registered for ") + type.name());
        return nullptr;
    }
    if (const auto known = kind->second.found.find(TrimmedView(path)); known != kind->second.found.end())
        return known->second;
    const std::string relative = Trimmed(path);
    if (!InsideTree(relative, path)) return nullptr;
    std::error_code ec;
    for (const std::string& extension : kind->second.extensions) {
        const std::filesystem::path file = state.root / (relative + extension);
        if (std::filesystem::is_regular_file(file, ec)) {
            std::shared_ptr<void> asset = LoadOne(state, kind->second, file, relative, extension);
            // Assigned after the load: a file that refers back to itself finds none while it loads.
            kind->second.found.insert_or_assign(relative, asset);
            return asset;
        }
    }
    return nullptr;
}

std::vector<std::shared_ptr<void>> Resources::LoadFolder(std::type_index type, std::string_view folder) {
    State& state = GetState();
    const auto kind = state.kinds.find(type);
    if (kind == state.kinds.end()) return {};
    const std::string relative = Trimmed(folder);
    if (!InsideTree(relative, folder)) return {};
    const std::filesystem::path dir = relative.empty() ? state.root : state.root / relative;
    // Path with extension -> (file, extension); the map keeps them in path order.
    std::map<std::string, std::pair<std::filesystem::path, std::string>> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec); !ec && it != std::filesystem::end(it);
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string name = it->path().filename().string();
        const std::string_view extension = ExtensionOf(name);
        const auto& extensions = kind->second.extensions;
        if (extension.empty() || std::find(extensions.begin(), extensions.end(), extension) == extensions.end()) continue;
        // The walk's paths start with the root as given: no need to resolve links on the disk.
        const std::string withExtension = it->path().lexically_relative(state.root).generic_string();
        files.emplace(withExtension, std::make_pair(it->path(), std::string(extension)));
    }
    std::vector<std::shared_ptr<void>> out;
    for (const auto& [withExtension, file] : files) {
        const std::string path = withExtension.substr(0, withExtension.size() - file.second.size());
        if (auto asset = LoadOne(state, kind->second, file.first, path, file.second)) out.push_back(std::move(asset));
    }
    return out;
}

namespace {
const bool reset [[maybe_unused]] = ResetRegistry::Add(&Resources::Clear);
}  // namespace

}  // namespace engine
