#pragma once

#include <string>
#include <vector>

#include "KartDesign.h"

namespace kartforge {

// The karts' bodies, drivers, steering handles and wheels as templates of their own: each is written once,
// under the first player kart that shows it, and every kart showing it places that template (recoloured where
// its colours differ) instead of repeating its pieces.
class KartModels {
public:
    enum class Kind { Body, Driver, Handle, Wheel };
    // A part of a kart and what kind of part it is.
    struct KartPart {
        Kind kind;
        const Part* part;
    };
    struct Model {
        std::string path;  // resource path, no extension
        Kind kind;
        Part part;
    };

    explicit KartModels(const std::vector<KartDesign>& playerKarts);

    const std::vector<Model>& models() const { return models_; }
    // The model with the part's pieces (names, shapes and places; the colours may differ), or null.
    const Model* Of(Kind kind, const Part& part) const;

    // The kart's parts that models show, in the order of the kart's children.
    static std::vector<KartPart> PartsOf(const KartDesign& kart);

private:
    std::vector<Model> models_;
};

}  // namespace kartforge
