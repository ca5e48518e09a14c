#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Dispatch.h"

namespace engine {

using ListenerId = uint64_t;

// Ordered multicast event: listeners run in subscription order. A listener added while the event runs
// waits for the next call; one removed while it runs is not called any more. A throwing listener is
// logged and the rest still run.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    ListenerId AddListener(Listener listener) {
        const ListenerId id = ++lastId_;
        listeners_.push_back({id, std::move(listener)});
        return id;
    }
    void RemoveListener(ListenerId id) {
        for (auto& entry : listeners_)
            if (entry.id == id) entry.id = 0;
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& entry : listeners_) entry.id = 0;
        Compact();
    }
    size_t ListenerCount() const {
        size_t n = 0;
        for (const auto& entry : listeners_) n += entry.id != 0;
        return n;
    }
    void Invoke(Args... args) {
        ++depth_;
        const size_t count = listeners_.size();
        for (size_t i = 0; i < count; ++i) {
            if (listeners_[i].id == 0) continue;
            Listener listener = listeners_[i].fn;  // survives removal during its own call
            Dispatch("event listener", [&] { listener(args...); });
        }
        --depth_;
        Compact();
    }

private:
    struct Entry {
        ListenerId id;
        Listener fn;
    };
    void Compact() {
        if (depth_ > 0) return;
        std::erase_if(listeners_, [](const Entry& e) { return e.id == 0; });
    }
    std::vector<Entry> listeners_;
    ListenerId lastId_ = 0;
    int depth_ = 0;
};

// A combinable one-shot continuation: parts added with += run in order when it is invoked.
template <class... Args>
class Action {
public:
    using Fn = std::function<void(Args...)>;

    Action() = default;
    Action(std::nullptr_t) {}
    template <class F>
        requires std::is_invocable_v<F, Args...> && (!std::is_same_v<std::decay_t<F>, Action>)
    Action(F&& f) {
        parts_.emplace_back(std::forward<F>(f));
    }

    Action& operator+=(const Action& other) {
        parts_.insert(parts_.end(), other.parts_.begin(), other.parts_.end());
        return *this;
    }
    friend Action operator+(Action a, const Action& b) { return a += b; }

    explicit operator bool() const { return !parts_.empty(); }
    void operator()(Args... args) const {
        for (const auto& part : parts_)
            if (part) part(args...);
    }
    void Clear() { parts_.clear(); }

private:
    std::vector<Fn> parts_;
};

}  // namespace engine
