#pragma once

#include <string>

#include "engine/assets/Asset.h"

namespace engine {

// The text of a file (.txt, .json, .csv, .xml, .bytes).
class TextAsset : public Asset {
public:
    TextAsset() = default;
    explicit TextAsset(std::string text) : text_(std::move(text)) {}
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

}  // namespace engine
