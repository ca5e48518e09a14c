#pragma once

#include <map>
#include <string>

// Editor-side debug data of the service library: entries the editor's debug window shows. Nothing in the
// running game reads or writes it.
class ZDEditorUtils {
public:
    static inline std::map<std::string, std::string> debugWindowCustomDatas;
};
