#pragma once

#include <string>

// Inspector: the field shows only while the named predicate holds.
class ZdPredicateShowAttribute {
public:
    explicit ZdPredicateShowAttribute(std::string predicate, bool isReadOnly = false)
        : Predicate(std::move(predicate)), IsReadOnly(isReadOnly) {}

    std::string Predicate;
    bool IsReadOnly = false;
};
