#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

// The working lists of a piece of work that may run again inside itself (a hook it runs doing the same):
// each nesting depth has lists of its own, kept from one run to the next, so the work allocates nothing once
// they have grown. `Lists` empties itself with Clear(). The first few depths are made at once, so that work
// reaching one of them for the first time late (in a race) finds it there.
template <class Lists>
class NestedLists {
public:
    NestedLists() {
        levels_.reserve(kFirstLevels * 2);
        for (std::size_t i = 0; i < kFirstLevels; ++i) levels_.push_back(std::make_unique<Lists>());
    }

    // The lists of the next nesting depth, emptied, for as long as this lives.
    class InUse {
    public:
        explicit InUse(NestedLists& owner) : owner_(owner) {
            if (owner_.inUse_ == owner_.levels_.size()) owner_.levels_.push_back(std::make_unique<Lists>());
            lists_ = owner_.levels_[owner_.inUse_++].get();
            lists_->Clear();
        }
        ~InUse() { --owner_.inUse_; }
        InUse(const InUse&) = delete;
        InUse& operator=(const InUse&) = delete;
        Lists& operator*() const { return *lists_; }

    private:
        NestedLists& owner_;
        Lists* lists_;
    };

private:
    static constexpr std::size_t kFirstLevels = 4;
    std::vector<std::unique_ptr<Lists>> levels_;
    std::size_t inUse_ = 0;
};

}  // namespace engine
