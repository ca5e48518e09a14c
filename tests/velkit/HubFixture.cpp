/*
 * Registers the recording attribution types by name during static initialisation; the constant
 * exists only to run the lambda.
 */
#include "velkit/HubFixture.h"

namespace {
const bool registered [[maybe_unused]] = [] {
    engine::TypeRegistry::Register<testsupport::RecordingMmpManager>("RecordingMmpManager", -15);
    engine::TypeRegistry::Register<testsupport::RecordingMmp>("RecordingMmp", -10);
    return true;
}();
}  // namespace
