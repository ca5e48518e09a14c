#pragma once

// Inspector: the field is edited with a picker of the project's tags.
class ZdTagSelectorAttribute {
public:
    bool UseDefaultTagFieldDrawer = false;
};
