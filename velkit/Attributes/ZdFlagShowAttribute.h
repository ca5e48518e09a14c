#pragma once

#include <initializer_list>
#include <string>
#include <vector>

// Inspector: the field shows only while the named flags field matches one of the values (as integers).
class ZdFlagShowAttribute {
public:
    template <class E>
    ZdFlagShowAttribute(std::string conditionalSourceField, std::initializer_list<E> enumValues)
        : ZdFlagShowAttribute(std::move(conditionalSourceField), false, enumValues) {}
    template <class E>
    ZdFlagShowAttribute(std::string conditionalSourceField, bool isReadOnly, std::initializer_list<E> enumValues)
        : ConditionalSourceField(std::move(conditionalSourceField)), IsReadOnly(isReadOnly) {
        for (E value : enumValues) ShowWhenEqualToValues.push_back(static_cast<int>(value));
    }

    std::string ConditionalSourceField;
    std::vector<int> ShowWhenEqualToValues;
    bool IsReadOnly = false;
};
