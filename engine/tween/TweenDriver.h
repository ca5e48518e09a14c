#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

// What one tween does to its property: `Begin` reads the start value when the delay is over, `Apply` writes
// the value at an eased progress, `Rewind` runs when a loop starts again. It holds, in place, one object of
// any type with an `Apply(float)` and, where it needs them, a `Begin()` and a `Rewind()`, of up to
// kSize bytes (room for every tween the engine makes, std::functions handed in by a caller included), so
// making a tween allocates nothing.
class TweenDriver {
public:
    static constexpr std::size_t kSize = 112;
    template <class D>
    static constexpr bool kFits =
        sizeof(D) <= kSize && alignof(D) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<D>;

    TweenDriver() = default;
    template <class D>
        requires(!std::is_same_v<std::decay_t<D>, TweenDriver>)
    explicit TweenDriver(D&& driver) {
        using T = std::decay_t<D>;
        static_assert(kFits<T>, "a tween's driver outgrew the room held for it");
        new (storage_) T(std::forward<D>(driver));
        ops_ = &OpsOf<T>();
    }
    TweenDriver(TweenDriver&& other) noexcept { TakeFrom(other); }
    TweenDriver& operator=(TweenDriver&& other) noexcept {
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    TweenDriver(const TweenDriver&) = delete;
    TweenDriver& operator=(const TweenDriver&) = delete;
    ~TweenDriver() { Reset(); }

    void Reset() noexcept {
        if (!ops_) return;
        ops_->destroy(storage_);
        ops_ = nullptr;
    }

    explicit operator bool() const { return ops_ != nullptr; }
    bool hasBegin() const { return ops_ && ops_->begin; }
    bool hasRewind() const { return ops_ && ops_->rewind; }
    void Begin() { ops_->begin(storage_); }
    void Apply(float k) { ops_->apply(storage_, k); }
    void Rewind() { ops_->rewind(storage_); }

private:
    struct Ops {
        void (*begin)(void*);
        void (*apply)(void*, float);
        void (*rewind)(void*);
        void (*relocate)(void* from, void* to) noexcept;  // moves the object over and ends the old one
        void (*destroy)(void* object) noexcept;
    };

    template <class T>
    static T* Held(void* storage) {
        return std::launder(static_cast<T*>(storage));
    }
    template <class T>
    static const Ops& OpsOf() {
        static constexpr Ops ops{BeginOf<T>(), [](void* d, float k) { Held<T>(d)->Apply(k); }, RewindOf<T>(),
                                 [](void* from, void* to) noexcept {
                                     new (to) T(std::move(*Held<T>(from)));
                                     Held<T>(from)->~T();
                                 },
                                 [](void* d) noexcept { Held<T>(d)->~T(); }};
        return ops;
    }
    template <class T>
    static constexpr void (*BeginOf())(void*) {
        if constexpr (requires(T& d) { d.Begin(); })
            return [](void* d) { Held<T>(d)->Begin(); };
        else
            return nullptr;
    }
    template <class T>
    static constexpr void (*RewindOf())(void*) {
        if constexpr (requires(T& d) { d.Rewind(); })
            return [](void* d) { Held<T>(d)->Rewind(); };
        else
            return nullptr;
    }

    void TakeFrom(TweenDriver& other) noexcept {
        if (!other.ops_) return;
        ops_ = other.ops_;
        ops_->relocate(other.storage_, storage_);
        other.ops_ = nullptr;
    }

    alignas(std::max_align_t) std::byte storage_[kSize];
    const Ops* ops_ = nullptr;
};

}  // namespace engine
