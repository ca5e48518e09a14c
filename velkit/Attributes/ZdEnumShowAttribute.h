#pragma once

#include <string>
#include <vector>

// Inspector: the field shows only while the named enumeration field holds one of the values (by their text).
class ZdEnumShowAttribute {
public:
    ZdEnumShowAttribute(std::string conditionalSourceField, std::vector<std::string> enumValues)
        : ConditionalSourceField(std::move(conditionalSourceField)), ShowWhenEqualToValues(std::move(enumValues)) {}
    ZdEnumShowAttribute(std::string conditionalSourceField, bool isReadOnly, std::vector<std::string> enumValues)
        : ConditionalSourceField(std::move(conditionalSourceField)),
          ShowWhenEqualToValues(std::move(enumValues)),
          IsReadOnly(isReadOnly) {}

    std::string ConditionalSourceField;
    std::vector<std::string> ShowWhenEqualToValues;
    bool IsReadOnly = false;
};
