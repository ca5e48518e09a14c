#pragma once

// Optional log categories of the service library; flags that combine by bitwise or, stored as an int.
enum class ZDLogCategories : int {
    None = 0,
    VKResourceLoad = 1,
    VKRequests = 2,
    AdMediation = 4,
};

constexpr ZDLogCategories operator|(ZDLogCategories a, ZDLogCategories b) {
    return static_cast<ZDLogCategories>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr ZDLogCategories operator&(ZDLogCategories a, ZDLogCategories b) {
    return static_cast<ZDLogCategories>(static_cast<int>(a) & static_cast<int>(b));
}
// True when every bit of `flag` is set in `value`.
constexpr bool HasFlag(ZDLogCategories value, ZDLogCategories flag) { return (value & flag) == flag; }
