/*
 * Replaces the global allocation operators with malloc and free, and adds one to a shared counter
 * for each request made while counting is on.
 */
#include "CountingNew.h"

#include <cstdlib>
#include <new>

namespace budgets {

bool countingAllocations = false;
long allocations = 0;

}  // namespace budgets

void* operator new(std::size_t size) {
    if (budgets::countingAllocations) ++budgets::allocations;
    // malloc(0) may return null, which would look like exhausted memory, so a zero size asks for
    // one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Forwards to the single-object form, which does the counting, so an array counts once.
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (budgets::countingAllocations) ++budgets::allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return ::operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
