#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Runtime.h"
#include "support/RuntimeFixture.h"

namespace {

// Records its calls; can add or remove another system from inside its own fixed step.
class Recorder : public engine::EngineSystem {
public:
    engine::FrameSlot slot() const override { return engine::FrameSlot::Game; }
    void OnFixedStep(float) override {
        ++fixedSteps;
        if (add) engine::Runtime::Get().AddSystem(*add);
        if (remove) engine::Runtime::Get().RemoveSystem(*remove);
        add = remove = nullptr;
    }
    void OnUpdate(const engine::FrameDelta&) override { ++updates; }
    int fixedSteps = 0, updates = 0;
    Recorder* add = nullptr;
    Recorder* remove = nullptr;
};

class EngineSystemTest : public testsupport::RuntimeFixture {
protected:
    void TearDown() override {
        for (Recorder* r : {&first, &second, &third}) runtime().RemoveSystem(*r);
        RuntimeFixture::TearDown();
    }
    Recorder first, second, third;
};

TEST_F(EngineSystemTest, ASystemAddedOrRemovedInsideAnotherOnesCallbackJoinsOrLeavesCleanly) {
    runtime().AddSystem(first);
    runtime().AddSystem(third);
    first.add = &second;  // many additions would move the list's storage under the loop
    Frames(1, 0.02);
    EXPECT_EQ(second.fixedSteps, 0);  // it joins after the round that added it
    EXPECT_EQ(second.updates, 1);
    EXPECT_EQ(runtime().FindSystem<Recorder>(), &first);

    first.remove = &third;
    Frames(1, 0.02);
    EXPECT_EQ(third.fixedSteps, 1);  // removed before its turn in that round
    EXPECT_EQ(third.updates, 1);
    Frames(1, 0.02);
    EXPECT_EQ(third.fixedSteps, 1);
    EXPECT_EQ(second.fixedSteps, 2);
}

}  // namespace
