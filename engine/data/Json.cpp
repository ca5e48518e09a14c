#include "engine/data/Json.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <utility>
#include <vector>

namespace engine {

namespace {

// A reader for well-formed text that builds the same value as the library's reader (member order, a repeated
// member's last value at its first place, the same number kinds), several times faster: it walks the text by
// pointer and keeps no token text for messages. It gives up at anything it does not take on itself (a fault,
// a byte order mark, a \u escape, a number out of range, nesting deeper than kJsonMaxDepth), and the
// library's reader then reads the text and words the message.
class FastReader {
public:
    explicit FastReader(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

    bool Read(Json& out) {
        if (at_ != end_ && static_cast<unsigned char>(*at_) == 0xEF) return false;
        if (!Value(out)) return false;
        SkipSpace();
        return at_ == end_;
    }

private:
    // One level deeper while it lives.
    struct Nest {
        explicit Nest(int& depth) : depth(depth) { ++depth; }
        ~Nest() { --depth; }
        int& depth;
    };

    void SkipSpace() {
        // Most tokens follow one another without space (every space character is at most ' ').
        if (at_ != end_ && static_cast<unsigned char>(*at_) > ' ') return;
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) {
            ++at_;
            // Indentation comes in long runs of spaces: eight at a time, then the rest of the run at once (the
            // spaces before the first other byte of the eight).
            while (end_ - at_ >= 8) {
                uint64_t eight;
                std::memcpy(&eight, at_, 8);
                const uint64_t others = eight ^ 0x2020202020202020ull;
                if (others == 0) {
                    at_ += 8;
                    continue;
                }
                if constexpr (std::endian::native == std::endian::little) at_ += std::countr_zero(others) / 8;
                break;
            }
        }
    }

    bool Value(Json& out) {
        SkipSpace();
        if (at_ == end_) return false;
        switch (*at_) {
            case '{': return Object(out);
            case '[': return Array(out);
            case '"': {
                std::string text;
                if (!String(text)) return false;
                Place(out, std::move(text));
                return true;
            }
            case 't': return Word("true", 4) && (Place(out, true), true);
            case 'f': return Word("false", 5) && (Place(out, false), true);
            case 'n': return Word("null", 4);  // the place is null already
            default: return Number(out);
        }
    }

    // The list of the current nesting depth, each depth's own (a list of lists keeps each in place as it grows).
    template <class List>
    List& Level(std::vector<std::unique_ptr<List>>& levels) const {
        while (levels.size() < static_cast<size_t>(depth_)) levels.push_back(std::make_unique<List>());
        return *levels[static_cast<size_t>(depth_) - 1];
    }

    // Values are read into places that are null (a fresh value, or a place of the lists below whose value was
    // moved on): `value` is made in the place itself. A null value holds nothing to let go, and the library's
    // assignment would make a temporary for the null and destroy it, for every value read.
    template <class T>
    static void Place(Json& place, T&& value) {
        ::new (static_cast<void*>(&place)) Json(std::forward<T>(value));
    }

    bool Word(const char* word, size_t size) {
        if (static_cast<size_t>(end_ - at_) < size || std::string_view(at_, size) != std::string_view(word, size)) return false;
        at_ += size;
        return true;
    }

    bool Object(Json& out) {
        const Nest nest(depth_);
        if (depth_ > kJsonMaxDepth) return false;
        ++at_;
        // The members are gathered first and the object's list made at its size: its entries' names are
        // const, so a list that grows copies every name.
        // The list's entries are kept from object to object (their values moved on, so null) and written over.
        std::vector<std::pair<std::string, Json>>& members = Level(members_);
        SkipSpace();
        if (at_ != end_ && *at_ == '}') {
            ++at_;
            Place(out, Json::value_t::object);
            return true;
        }
        for (size_t count = 0;;) {
            SkipSpace();
            if (count == members.size()) members.emplace_back();
            auto& member = members[count++];
            if (at_ == end_ || *at_ != '"' || !String(member.first)) return false;
            SkipSpace();
            if (at_ == end_ || *at_ != ':') return false;
            ++at_;
            if (!Value(member.second)) return false;
            SkipSpace();
            if (at_ == end_) return false;
            if (*at_ == '}') {
                ++at_;
                MakeObject(std::span(members.data(), count), out);
                return true;
            }
            if (*at_++ != ',') return false;
        }
    }

    // As the library's reader makes it: a repeated member keeps its first place and takes the last value.
    static void MakeObject(std::span<std::pair<std::string, Json>> members, Json& out) {
        Place(out, Json::value_t::object);
        Json::object_t& object = out.get_ref<Json::object_t&>();
        object.reserve(members.size());
        for (auto& member : members) {
            const std::string& key = member.first;
            const auto same = std::find_if(object.begin(), object.end(), [&](const auto& kept) { return kept.first == key; });
            if (same != object.end())
                same->second = std::move(member.second);
            else
                object.emplace_back(std::move(member.first), std::move(member.second));
        }
    }

    bool Array(Json& out) {
        const Nest nest(depth_);
        if (depth_ > kJsonMaxDepth) return false;
        ++at_;
        Place(out, Json::value_t::array);
        SkipSpace();
        if (at_ != end_ && *at_ == ']') {
            ++at_;
            return true;
        }
        // The items are gathered first and the array made at its size (most are a few numbers: growing one
        // item at a time would allocate for each of them).
        // The list's items are kept from array to array (moved on, so null) and written over.
        std::vector<Json>& items = Level(items_);
        for (size_t count = 0;;) {
            if (count == items.size()) items.emplace_back();
            if (!Value(items[count++])) return false;
            SkipSpace();
            if (at_ == end_) return false;
            if (*at_ == ']') {
                ++at_;
                Json::array_t& array = out.get_ref<Json::array_t&>();
                array.reserve(count);
                for (size_t i = 0; i < count; ++i) array.push_back(std::move(items[i]));
                return true;
            }
            if (*at_++ != ',') return false;
        }
    }

    // The string at the opening quote into `out`: plain characters, the one-letter escapes and well-formed
    // UTF-8 (the library's rules: no overlong forms, no surrogates, nothing past U+10FFFF).
    bool String(std::string& out) {
        ++at_;
        out.clear();
        const char* run = at_;
        for (;;) {
            // Plain characters eight at a time, up to the first one that is not (a quote, a backslash, a control
            // or a byte of a multi-byte character).
            while (end_ - at_ >= 8) {
                uint64_t eight;
                std::memcpy(&eight, at_, 8);
                const uint64_t special = Special(eight);
                if (special == 0) {
                    at_ += 8;
                    continue;
                }
                if constexpr (std::endian::native == std::endian::little) at_ += std::countr_zero(special) / 8;
                break;
            }
            if (at_ == end_) return false;
            const auto c = static_cast<unsigned char>(*at_);
            if (c == '"') {
                out.append(run, static_cast<size_t>(at_ - run));
                ++at_;
                return true;
            }
            if (c < 0x20) return false;
            if (c == '\\') {
                out.append(run, static_cast<size_t>(at_ - run));
                if (++at_ == end_) return false;
                switch (*at_) {
                    case '"': out += '"'; break;
                    case '\\': out += '\\'; break;
                    case '/': out += '/'; break;
                    case 'b': out += '\b'; break;
                    case 'f': out += '\f'; break;
                    case 'n': out += '\n'; break;
                    case 'r': out += '\r'; break;
                    case 't': out += '\t'; break;
                    default: return false;  // \u and faults: the library's reader
                }
                run = ++at_;
                continue;
            }
            if (c < 0x80) {
                ++at_;
                continue;
            }
            if (!Utf8()) return false;
        }
    }

    // The high bit of each of the eight bytes (in memory order from the lowest) that is a quote, a backslash,
    // below 0x20 or from 0x80 on. Bits above the lowest may also mark plain bytes after a marked one; the lowest
    // marks the first such byte exactly, and none means none.
    static uint64_t Special(uint64_t eight) {
        constexpr uint64_t kOnes = 0x0101010101010101ull;
        constexpr uint64_t kHighs = 0x8080808080808080ull;
        const auto zeroIn = [](uint64_t x) { return (x - kOnes) & ~x & kHighs; };
        const uint64_t below = (eight - kOnes * 0x20) & ~eight & kHighs;
        return zeroIn(eight ^ (kOnes * '"')) | zeroIn(eight ^ (kOnes * '\\')) | below | (eight & kHighs);
    }

    // One multi-byte UTF-8 character at `at_`, stepped over when well-formed.
    bool Utf8() {
        const auto byte = [&](ptrdiff_t i) { return static_cast<unsigned char>(at_[i]); };
        const auto inRange = [&](ptrdiff_t i, unsigned lo, unsigned hi) { return at_ + i < end_ && byte(i) >= lo && byte(i) <= hi; };
        const unsigned c = byte(0);
        size_t size = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            size = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            if (!inRange(1, c == 0xE0 ? 0xA0 : 0x80, c == 0xED ? 0x9F : 0xBF)) return false;
            size = 3;
        } else if (c >= 0xF0 && c <= 0xF4) {
            if (!inRange(1, c == 0xF0 ? 0x90 : 0x80, c == 0xF4 ? 0x8F : 0xBF)) return false;
            size = 4;
        } else {
            return false;
        }
        for (size_t i = c >= 0xE0 ? 2 : 1; i < size; ++i)
            if (!inRange(static_cast<ptrdiff_t>(i), 0x80, 0xBF)) return false;
        at_ += size;
        return true;
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?: an integer without fraction or exponent (unsigned unless
    // negative), otherwise a double. The digits before the exponent are taken as one whole number as they are
    // read, for the integers that fit and the decimals that Exact takes; the rest go to the full readers.
    bool Number(Json& out) {
        const char* start = at_;
        uint64_t whole = 0;  // meaningful while `count` is at most 19
        int count = 0;
        const auto digits = [&] {
            const char* from = at_;
            for (; at_ != end_ && *at_ >= '0' && *at_ <= '9'; ++at_) whole = whole * 10 + static_cast<uint64_t>(*at_ - '0');
            count += static_cast<int>(at_ - from);
            return at_ - from;
        };
        const bool negative = *at_ == '-';
        if (negative) ++at_;
        if (at_ == end_) return false;
        if (*at_ == '0') {
            ++at_;
            ++count;
        } else if (digits() == 0) {
            return false;
        }
        int fraction = -1;
        if (at_ != end_ && *at_ == '.') {
            ++at_;
            fraction = static_cast<int>(digits());
            if (fraction == 0) return false;
        }
        bool exponent = false;
        if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
            ++at_;
            if (at_ != end_ && (*at_ == '+' || *at_ == '-')) ++at_;
            const char* from = at_;
            while (at_ != end_ && *at_ >= '0' && *at_ <= '9') ++at_;
            if (at_ == from) return false;
            exponent = true;
        }
        if (fraction < 0 && !exponent) {
            // At most 18 digits fit a signed whole number, 19 an unsigned one.
            if (negative && count <= 18) {
                Place(out, -static_cast<int64_t>(whole));
            } else if (!negative && count <= 19) {
                Place(out, whole);
            } else if (negative) {
                int64_t value = 0;
                if (std::from_chars(start, at_, value).ec != std::errc()) return false;
                Place(out, value);
            } else {
                uint64_t value = 0;
                if (std::from_chars(start, at_, value).ec != std::errc()) return false;
                Place(out, value);
            }
        } else if (double value = 0; !exponent && Exact(whole, count, fraction, value)) {
            Place(out, negative ? -value : value);
        } else {
            if (std::from_chars(start, at_, value).ec != std::errc()) return false;
            Place(out, value);
        }
        return true;
    }

    // A decimal without an exponent whose digits, taken as a whole number, and whose power of ten are both
    // doubles exactly: their quotient, rounded once, is the nearest double to the decimal, as a full reader
    // makes it. False for any other (the full reader takes it).
    static bool Exact(uint64_t whole, int digits, int fraction, double& out) {
        static constexpr double kTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                           1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        if (digits > 15 || fraction > 22) return false;
        out = static_cast<double>(whole) / kTens[fraction];
        return true;
    }

    const char* at_;
    const char* end_;
    int depth_ = 0;
    // Per nesting depth, the members of the object being read there.
    std::vector<std::unique_ptr<std::vector<std::pair<std::string, Json>>>> members_;
    // Per nesting depth, the items of the array being read there.
    std::vector<std::unique_ptr<std::vector<Json>>> items_;
};

// "line L, column C" of the character at `at`.
std::string Position(std::string_view text, size_t at) {
    size_t line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < at; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return "line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1);
}

// Where the text first nests deeper than the limit, as "line L, column C"; empty when it never does. Only
// brackets outside strings count; the parser judges everything else. Strings are skipped whole, and lines
// are counted only for the answer.
std::string TooDeepAt(std::string_view text) {
    int depth = 0;
    const size_t size = text.size();
    for (size_t i = 0; i < size; ++i) {
        const char c = text[i];
        if (c == '"') {
            // To the closing quote, past escaped characters.
            for (++i; i < size && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        } else if (c == '[' || c == '{') {
            if (++depth > kJsonMaxDepth) return Position(text, i);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return {};
}

}  // namespace

bool ParseJson(std::string_view text, Json& out, std::string* error) noexcept {
    try {
        if (Json fast; FastReader(text).Read(fast)) {
            out = std::move(fast);
            return true;
        }
        if (const std::string at = TooDeepAt(text); !at.empty()) {
            if (error) *error = "nesting deeper than " + std::to_string(kJsonMaxDepth) + " levels at " + at;
            return false;
        }
        out = Json::parse(text.begin(), text.end());
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

namespace {

void Release(Json& json, int depth) {
    // Deeper than any text ParseJson reads: the library's clean-up takes the rest.
    if (depth > kJsonMaxDepth) return;
    if (json.is_array()) {
        Json::array_t& items = json.get_ref<Json::array_t&>();
        for (Json& item : items)
            if (item.is_structured()) Release(item, depth + 1);
        items.clear();
    } else if (json.is_object()) {
        Json::object_t& members = json.get_ref<Json::object_t&>();
        for (auto& member : members)
            if (member.second.is_structured()) Release(member.second, depth + 1);
        members.clear();
    }
}

}  // namespace

void ReleaseJson(Json& json) noexcept {
    Release(json, 0);
    json = nullptr;
}

std::string WriteJson(const Json& value, int indent) {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
