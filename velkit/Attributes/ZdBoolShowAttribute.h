#pragma once

#include <string>

// Inspector: the field shows only while the named bool field equals the value (read-only with IsReadOnly).
class ZdBoolShowAttribute {
public:
    ZdBoolShowAttribute(std::string conditionalSourceField, bool showWhenEqualToValue)
        : ConditionalSourceField(std::move(conditionalSourceField)), ShowWhenEqualToValue(showWhenEqualToValue) {}
    ZdBoolShowAttribute(std::string conditionalSourceField, bool isReadOnly, bool showWhenEqualToValue)
        : ConditionalSourceField(std::move(conditionalSourceField)),
          ShowWhenEqualToValue(showWhenEqualToValue),
          IsReadOnly(isReadOnly) {}

    std::string ConditionalSourceField;
    bool ShowWhenEqualToValue = false;
    bool IsReadOnly = false;
};
