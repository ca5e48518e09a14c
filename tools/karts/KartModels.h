#pragma once

#include <string>
#include <vector>

#include "KartDesign.h"

namespace kartforge {

// The karts' bodies, drivers and steering handles as templates of their own: each is written once, under
// the first player kart that shows it, and every kart showing it places that template (recoloured where its
// colours differ) instead of repeating its pieces.
class KartModels {
public:
    enum class Kind { Body, Driver, Handle };
    struct Model {
        std::string path;  // resource path, no extension
        Kind kind;
        Part part;
    };

    explicit KartModels(const std::vector<KartDesign>& playerKarts);

    const std::vector<Model>& models() const { return models_; }
    // The model with the part's pieces (names, shapes and places; the colours may differ), or null.
    const Model* Of(Kind kind, const Part& part) const;

    static const Part& PartOf(const KartDesign& kart, Kind kind);

private:
    std::vector<Model> models_;
};

}  // namespace kartforge
