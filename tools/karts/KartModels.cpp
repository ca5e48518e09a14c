/*
 * Gathers the distinct parts of the player karts into templates and finds the template a part can
 * be placed from. The constructor asks Of before storing each part, so the first kart in the list
 * gives a shared shape its path, and later matches add nothing.
 */
#include "KartModels.h"

#include <set>

namespace kartforge {
namespace {

// Pieces are compared by index and exactly, so the same pieces in another order count as another
// shape.
bool SameShape(const Part& a, const Part& b) {
    if (a.name != b.name || a.pieces.size() != b.pieces.size()) return false;
    for (size_t i = 0; i < a.pieces.size(); ++i) {
        const Piece& p = a.pieces[i];
        const Piece& q = b.pieces[i];
        if (p.name != q.name || p.shape != q.shape || p.position != q.position || p.euler != q.euler || p.scale != q.scale)
            return false;
    }
    return true;
}

// A placed model is recoloured piece by piece, found by name, so the names must tell the pieces apart.
bool NamesAreUnique(const Part& part) {
    std::set<std::string> names;
    for (const Piece& piece : part.pieces)
        if (!names.insert(piece.name).second) return false;
    return true;
}

}  // namespace

std::vector<KartModels::KartPart> KartModels::PartsOf(const KartDesign& kart) {
    std::vector<KartPart> parts = {{Kind::Body, &kart.body}, {Kind::Driver, &kart.driver}, {Kind::Handle, &kart.handle}};
    for (const Part& wheel : kart.wheels) parts.push_back({Kind::Wheel, &wheel});
    return parts;
}

KartModels::KartModels(const std::vector<KartDesign>& playerKarts) {
    for (const KartDesign& kart : playerKarts)
        for (const KartPart& p : PartsOf(kart))
            if (!Of(p.kind, *p.part) && NamesAreUnique(*p.part))
                models_.push_back({"KartModels/" + kart.name + "/" + p.part->name, p.kind, *p.part});
}

// Null also for a part the constructor left out because two of its pieces share a name.
const KartModels::Model* KartModels::Of(Kind kind, const Part& part) const {
    for (const Model& model : models_)
        if (model.kind == kind && SameShape(model.part, part)) return &model;
    return nullptr;
}

}  // namespace kartforge
