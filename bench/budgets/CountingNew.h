#pragma once

// The budgets program's own operator new counts the allocations made while `countingAllocations` is set.
// It lives in a file of its own: where the replaced operators are seen inlined beside the standard
// containers, the compiler takes their pairing for a mismatch.
namespace budgets {

extern bool countingAllocations;
extern long allocations;

}  // namespace budgets
