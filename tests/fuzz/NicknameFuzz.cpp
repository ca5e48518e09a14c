// The world ranking's nickname table (WorldRank/PSEUDOS).
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"
#include "game/UI/PlayerWorldRank.h"

// A failed read must leave the list empty as well as set the error, so no half-read table gets
// used.
KARTRACE_FUZZ_TARGET(nickname) {
    std::vector<std::string> names;
    std::string error;
    const bool read = PlayerWorldRank::ReadNicknames(bytes, names, error);
    fuzz::Require(read ? error.empty() : !error.empty() && names.empty(), "a nickname table reads, or says why not");
}
