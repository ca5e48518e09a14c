#include "engine/core/Routine.h"

#include <new>

#include <sanitizer/asan_interface.h>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Coroutine frames by size, in steps of 64 bytes up to 1 KiB (a larger one comes from the heap each time): a
// frame given back waits in the list of its size for the next routine. One list per thread, so a routine
// made on another thread needs no lock. While it waits, a block is poisoned for the address sanitizer, so a
// use of a finished routine's frame is still caught there.
constexpr std::size_t kStep = 64;
constexpr std::size_t kSizes = 16;
// Made for every size at the first frame of the thread, so that the first routines of a race find theirs.
constexpr int kFirstBlocks = 4;

struct FreeBlock {
    FreeBlock* next;
};

struct FramePool {
    FreeBlock* free[kSizes] = {};
    bool filled = false;
};

thread_local FramePool pool;

std::size_t SizeIndex(std::size_t bytes) { return bytes == 0 ? 0 : (bytes - 1) / kStep; }
std::size_t BlockBytes(std::size_t index) { return (index + 1) * kStep; }

void Keep(std::size_t index, void* block) {
    auto* free = static_cast<FreeBlock*>(block);
    free->next = pool.free[index];
    pool.free[index] = free;
    ASAN_POISON_MEMORY_REGION(block, BlockBytes(index));
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t index = SizeIndex(size);
    if (index >= kSizes) return ::operator new(size);
    if (!pool.filled) {
        pool.filled = true;
        for (std::size_t i = 0; i < kSizes; ++i)
            for (int n = 0; n < kFirstBlocks; ++n) Keep(i, ::operator new(BlockBytes(i)));
    }
    FreeBlock* block = pool.free[index];
    if (!block) return ::operator new(BlockBytes(index));
    ASAN_UNPOISON_MEMORY_REGION(block, BlockBytes(index));
    pool.free[index] = block->next;
    return block;
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t index = SizeIndex(size);
    if (index >= kSizes) {
        ::operator delete(frame);
        return;
    }
    Keep(index, frame);
}

void Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
    Runtime::Get().scheduler().StartChild(parent, Release());
}

detail::WaitAwaiter WaitForSeconds(float seconds) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::GameTime;
    w.until = Time::timeAsDouble() + seconds;
    return {std::move(w)};
}

detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::RealTime;
    w.until = Time::unscaledTimeAsDouble() + seconds;
    return {std::move(w)};
}

detail::WaitAwaiter NextFrame() { return {RoutineWait{}}; }

detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Until;
    w.condition = std::move(condition);
    return {std::move(w)};
}

}  // namespace engine
