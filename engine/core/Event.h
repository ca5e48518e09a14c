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

// A combinable one-shot continuation: parts added with += run in order when it is invoked. The first part is
// held in place, so an action of one part (the common case) needs no list.
template <class... Args>
class Action {
public:
    using Fn = std::function<void(Args...)>;

    Action() = default;
    Action(std::nullptr_t) {}
    template <class F>
        requires std::is_invocable_v<F, Args...> && (!std::is_same_v<std::decay_t<F>, Action>)
    Action(F&& f) : first_(std::forward<F>(f)), parts_(1) {}
    Action(const Action&) = default;
    Action& operator=(const Action&) = default;
    // What is moved from is left empty, as a list would be.
    Action(Action&& other) noexcept
        : first_(std::move(other.first_)), more_(std::move(other.more_)), parts_(std::exchange(other.parts_, 0)) {}
    Action& operator=(Action&& other) noexcept {
        if (this == &other) return *this;
        first_ = std::move(other.first_);
        more_ = std::move(other.more_);
        parts_ = std::exchange(other.parts_, 0);
        return *this;
    }

    Action& operator+=(const Action& other) {
        if (other.parts_ == 0) return *this;
        if (parts_ == 0) {
            first_ = other.first_;
        } else {
            more_.push_back(other.first_);
        }
        more_.insert(more_.end(), other.more_.begin(), other.more_.end());
        parts_ += other.parts_;
        return *this;
    }
    friend Action operator+(Action a, const Action& b) { return a += b; }

    explicit operator bool() const { return parts_ != 0; }
    void operator()(Args... args) const {
        if (parts_ == 0) return;
        if (first_) first_(args...);
        for (const auto& part : more_)
            if (part) part(args...);
    }
    void Clear() {
        first_ = nullptr;
        more_.clear();
        parts_ = 0;
    }

private:
    Fn first_;
    std::vector<Fn> more_;  // the parts after the first
    size_t parts_ = 0;
};

}  // namespace engine
