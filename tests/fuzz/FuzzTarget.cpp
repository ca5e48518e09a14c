/*
 * Keeps harnesses in a name-keyed map, created on first use because registration runs during
 * static initialisation, in unspecified order across files.
 */
#include "fuzz/FuzzTarget.h"

namespace fuzz {
namespace {

std::map<std::string, Target>& Table() {
    static std::map<std::string, Target> table;
    return table;
}

}  // namespace

bool Register(const char* name, Target target) {
    Table()[name] = target;
    return true;
}

const std::map<std::string, Target>& Targets() { return Table(); }

}  // namespace fuzz
