/*
 * Answers requests for the advertising identifier from one answer held for the whole process.
 * Requests are put on the scheduler in real time, so they do not depend on the game clock.
 */
#include "services/AdvertisingIdentifier.h"

#include <utility>

#include "engine/core/ResetRegistry.h"
#include "engine/core/Runtime.h"

namespace services {
namespace {

AdvertisingIdentifier::Answer& Current() {
    static AdvertisingIdentifier::Answer answer;
    return answer;
}

}  // namespace

void AdvertisingIdentifier::RequestAsync(Callback callback) {
    if (!callback) return;
    engine::Runtime::Get().scheduler().Invoke(nullptr, 0, engine::TimeKind::Real, [callback = std::move(callback)] {
        // The answer is read when the callback runs, so a SetAnswer made after the request still
        // counts.
        const Answer& a = Current();
        callback(a.identifier, a.trackingEnabled, a.error);
    });
}

void AdvertisingIdentifier::SetAnswer(Answer answer) { Current() = std::move(answer); }
const AdvertisingIdentifier::Answer& AdvertisingIdentifier::answer() { return Current(); }
void AdvertisingIdentifier::Reset() { Current() = Answer{}; }

namespace {
const bool reset [[maybe_unused]] = engine::ResetRegistry::Add(&AdvertisingIdentifier::Reset);
}  // namespace

}  // namespace services
