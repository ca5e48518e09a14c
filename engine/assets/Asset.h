#pragma once

#include <string>

namespace engine {

// Something loaded from the resource tree. Loaded assets are shared by everything that references them
// and live for the run.
class Asset {
public:
    virtual ~Asset() = default;
    // The file name without its extension.
    const std::string& name() const { return name_; }
    // The resource path without extension, relative to Resources/ ("Sounds/Effects/Horn").
    const std::string& path() const { return path_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // Names the asset after its resource path: the name is the last part of the path.
    void SetResourcePath(std::string path) {
        const size_t slash = path.rfind('/');
        name_ = slash == std::string::npos ? path : path.substr(slash + 1);
        path_ = std::move(path);
    }

private:
    std::string name_;
    std::string path_;
};

}  // namespace engine
