/*
 * Checks when and in what order the runtime calls component hooks, and how long objects and the
 * handles to them live. Probe components pass "<label>.<Hook>" through Note into the journal of
 * the running fixture. Tests create objects singly or in a batch, step frames, and compare the
 * whole journal or the part that Only picks out. Awake and OnEnable come with creation or first
 * activation, while Start waits for a frame.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "support/RuntimeFixture.h"

namespace {

// Points at the journal of the running fixture and is null between tests; Note then drops what it
// is given.
std::vector<std::string>* gJournal = nullptr;

void Note(const std::string& s) {
    if (gJournal) gJournal->push_back(s);
}

// Writes every hook it receives into the journal as "<label>.<Hook>".
class Probe : public engine::Component {
public:
    // Add can set this only after AddComponent has returned. On an active object outside a batch,
    // Awake and OnEnable have run by then and are noted under "?".
    std::string label = "?";
    void Awake() override { Note(label + ".Awake"); }
    void OnEnable() override { Note(label + ".OnEnable"); }
    void Start() override { Note(label + ".Start"); }
    void Update() override { Note(label + ".Update"); }
    void OnDisable() override { Note(label + ".OnDisable"); }
    void OnDestroy() override { Note(label + ".OnDestroy"); }
};

class EarlyProbe : public Probe {};
class LateProbe : public Probe {};
class AddedProbe : public Probe {
public:
    // The label is set in the constructor because this component awakes before AddComponent
    // returns to the Spawner.
    AddedProbe() { label = "added"; }
};

// Adds a LateProbe to its own object inside its Awake.
class Spawner : public Probe {
public:
    // The base hook goes first so that the spawner's own entry stands before that of the component
    // it adds.
    void Awake() override {
        Probe::Awake();
        gameObject().AddComponent<AddedProbe>();
    }
};

class Thrower : public engine::Component {
public:
    void Update() override { throw std::runtime_error("boom"); }
};

// Lower numbers run first. Plain Probes are not registered here and take their turn between -10
// and 5, as the expected orders below show.
const bool registered = [] {
    engine::TypeRegistry::Register<EarlyProbe>("EarlyProbe", -10);
    engine::TypeRegistry::Register<LateProbe>("LateProbe", 5);
    engine::TypeRegistry::Register<AddedProbe>("AddedProbe", 5);
    return true;
}();

class Lifecycle : public testsupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        gJournal = &journal;
    }
    // The base tears down while the journal can still take entries from hooks. The pointer is
    // cleared afterwards, before the journal goes with the fixture.
    void TearDown() override {
        RuntimeFixture::TearDown();
        gJournal = nullptr;
    }
    template <class T>
    T& Add(engine::GameObject& go, const std::string& label) {
        T& c = go.AddComponent<T>();
        c.label = label;
        return c;
    }
    // Keeps the entries that end in the given text, in journal order. Callers pass the dot as
    // well, as in ".Start", so that only a whole hook name matches.
    std::vector<std::string> Only(const std::string& hook) const {
        std::vector<std::string> out;
        for (const auto& s : journal)
            if (s.size() > hook.size() && s.compare(s.size() - hook.size(), hook.size(), hook) == 0) out.push_back(s);
        return out;
    }
    std::vector<std::string> journal;
};

TEST_F(Lifecycle, BatchRunsCreationAndStartByPriorityThenCreationOrder) {
    runtime().BeginCreationBatch();
    auto& a = engine::GameObject::Create("a");
    auto& b = engine::GameObject::Create("b");
    // Labels are set after AddComponent returns, so hooks must wait for the batch to close.
    Add<LateProbe>(a, "a-late");
    Add<Probe>(a, "a-plain");
    Add<EarlyProbe>(b, "b-early");
    Add<Probe>(b, "b-plain");
    Add<EarlyProbe>(a, "a-early");
    EXPECT_TRUE(journal.empty());
    runtime().EndCreationBatch();

    // Priority decides first, then creation order across both objects: b-early was made before
    // a-early, so it leads although object a is older.
    const std::vector<std::string> order = {"b-early", "a-early", "a-plain", "b-plain", "a-late"};
    std::vector<std::string> awake, start;
    for (const auto& s : order) {
        awake.push_back(s + ".Awake");
        start.push_back(s + ".Start");
    }
    EXPECT_EQ(Only(".Awake"), awake);
    EXPECT_TRUE(Only(".Start").empty()) << "start waits for a frame";
    Frames(1);
    EXPECT_EQ(Only(".Start"), start);
}

TEST_F(Lifecycle, StartsOfManyBatchesInOneFrameRunByPriorityThenCreationOrder) {
    // Each batch awakens in its own order, so the frame's starts come as one run per batch (and one for the
    // component made outside a batch).
    std::vector<std::string> early, plain, late;
    for (int batch = 0; batch < 5; ++batch) {
        const std::string n = std::to_string(batch);
        runtime().BeginCreationBatch();
        auto& go = engine::GameObject::Create("go" + n);
        Add<LateProbe>(go, "late" + n);
        Add<Probe>(go, "plain" + n);
        // Only batches 0, 2 and 4 have an early component, so some runs begin at a different
        // priority than others.
        if (batch % 2 == 0) Add<EarlyProbe>(go, "early" + n);
        runtime().EndCreationBatch();
        late.push_back("late" + n + ".Start");
        plain.push_back("plain" + n + ".Start");
        if (batch % 2 == 0) early.push_back("early" + n + ".Start");
        if (batch == 2) {
            // Made between batches 2 and 3, it must start between plain2 and plain3. Its label is
            // set in time for Start, which comes with the next frame.
            Add<Probe>(engine::GameObject::Create("loose"), "loose");
            plain.push_back("loose.Start");
        }
    }
    Frames(1);
    std::vector<std::string> expected = early;
    expected.insert(expected.end(), plain.begin(), plain.end());
    expected.insert(expected.end(), late.begin(), late.end());
    EXPECT_EQ(Only(".Start"), expected);
}

TEST_F(Lifecycle, ComponentAddedDuringAwakeStartsInTheSameBatch) {
    runtime().BeginCreationBatch();
    auto& go = engine::GameObject::Create("spawner");
    Add<Spawner>(go, "spawner");
    Add<Probe>(go, "plain");
    runtime().EndCreationBatch();
    // The added component awakes inside the spawner's Awake, before the plain one.
    EXPECT_EQ(Only(".Awake"), (std::vector<std::string>{"spawner.Awake", "added.Awake", "plain.Awake"}));
    Frames(1);
    // Starts of one batch run by priority: the added one has the highest number, so it starts last.
    EXPECT_EQ(Only(".Start"), (std::vector<std::string>{"spawner.Start", "plain.Start", "added.Start"}));
    // The component added during Awake is updated in this first frame too, not one frame later.
    EXPECT_EQ(Only(".Update").size(), 3u);
}

TEST_F(Lifecycle, InactiveObjectIsCreatedAtItsFirstActivation) {
    auto& parent = engine::GameObject::Create("parent");
    parent.SetActive(false);
    auto& child = engine::GameObject::Create("child", &parent.transform());
    Add<Probe>(child, "child");
    Frames(3);
    EXPECT_TRUE(journal.empty()) << "nothing runs on an inactive object";

    parent.SetActive(true);
    // No frame has run since the activation: SetActive calls Awake and OnEnable itself, and only
    // Start is left for the next frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
    Frames(1);
    EXPECT_EQ(Only(".Start"), std::vector<std::string>{"child.Start"});

    journal.clear();
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"child.OnDisable", "child.OnEnable"})) << "Awake runs once";
}

TEST_F(Lifecycle, StartWaitsWhileDisabled) {
    auto& go = engine::GameObject::Create("go");
    auto& p = Add<Probe>(go, "p");
    // Awake has already run at this point, but Start has not, as no frame has passed; disabling
    // now must hold it back.
    p.SetEnabled(false);
    Frames(2);
    EXPECT_TRUE(Only(".Start").empty());
    p.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Only(".Start"), std::vector<std::string>{"p.Start"});
}

TEST_F(Lifecycle, DestroyTakesEffectAtEndOfFrameAndHandlesReadNull) {
    auto& go = engine::GameObject::Create("doomed");
    auto& child = engine::GameObject::Create("child", &go.transform());
    auto& p = Add<Probe>(child, "p");
    engine::Ref<engine::GameObject> goRef(go);
    engine::Ref<Probe> probeRef(p);
    Frames(1);

    // Destroying the parent also takes the child and its Probe, but until the frame ends searches
    // and handles still find them.
    engine::Destroy(go);
    EXPECT_TRUE(goRef) << "still there until the frame ends";
    EXPECT_EQ(engine::FindObjectOfType<Probe>(), &p);
    Frames(1);
    EXPECT_FALSE(goRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(probeRef.Get(), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<Probe>(), nullptr);
    EXPECT_EQ(Only(".OnDestroy"), std::vector<std::string>{"p.OnDestroy"});

    auto& other = engine::GameObject::Create("other");
    engine::Ref<Probe> otherRef(Add<Probe>(other, "q"));
    // No frame follows here, so the handle must read null as soon as the call returns.
    engine::DestroyImmediate(other);
    EXPECT_FALSE(otherRef) << "immediate destruction nulls handles at once";
}

TEST_F(Lifecycle, ExceptionInHookIsLoggedAndTheFrameGoesOn) {
    auto& go = engine::GameObject::Create("go");
    // Thrower is added first, so its exception comes before the Probe's turn. Two frames give two
    // log entries: a component that throws stays enabled and is called again.
    go.AddComponent<Thrower>();
    Add<Probe>(go, "after");
    Frames(2);
    EXPECT_EQ(Only(".Update").size(), 2u);
    EXPECT_EQ(log.Count("boom", engine::LogLevel::Error), 2);
}

TEST_F(Lifecycle, SearchIsDepthFirstInSiblingOrderWithOptionalInactive) {
    auto& first = engine::GameObject::Create("first");
    auto& deep = engine::GameObject::Create("deep", &first.transform());
    auto& second = engine::GameObject::Create("second");
    auto& pDeep = Add<Probe>(deep, "deep");
    auto& pSecond = Add<Probe>(second, "second");
    // The child of first is reached before second, because a root's whole subtree is searched
    // before the next root.
    EXPECT_EQ(engine::FindObjectOfType<Probe>(), &pDeep);
    deep.SetActive(false);
    EXPECT_EQ(engine::FindObjectOfType<Probe>(), &pSecond);
    EXPECT_EQ(engine::FindObjectOfType<Probe>(true), &pDeep);
    // The search follows the present sibling order, not the creation order, so moving second to
    // the front changes the answer.
    second.transform().SetAsFirstSibling();
    EXPECT_EQ(engine::FindObjectOfType<Probe>(true), &pSecond);
    EXPECT_EQ(engine::FindObjectsOfType<Probe>(true).size(), 2u);
}

TEST_F(Lifecycle, SurvivingObjectsOutliveTheirScene) {
    engine::Scene& scene = runtime().CreateScene("level", 1);
    runtime().SetActiveScene(scene);
    // Both objects are created after the new scene was made active, so both belong to it until
    // DontDestroyOnLoad takes the keeper out.
    auto& keeper = engine::GameObject::Create("keeper");
    auto& local = engine::GameObject::Create("local");
    engine::DontDestroyOnLoad(keeper);
    engine::Ref<engine::GameObject> keeperRef(keeper), localRef(local);
    runtime().UnloadScene(scene);
    EXPECT_TRUE(keeperRef);
    EXPECT_FALSE(localRef);
}

// A process that ends through exit() with objects alive and no runtime reset ends cleanly: the runtime's
// objects go after the object table was first used to free a slot, and still find it as they unregister.
TEST(ObjectTable, ProcessEndingWithLiveObjectsExitsCleanly) {
    // This style starts the test program afresh for the child process, so which statics are used
    // first there does not depend on tests that ran earlier.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child leaves through std::exit, which runs the destructors of static objects; a crash in
    // one of them would show as a different exit status.
    EXPECT_EXIT(
        {
            engine::Runtime::Get().DestroyImmediate(engine::GameObject::Create("gone"));
            auto& kept = engine::GameObject::Create("kept");
            engine::GameObject::Create("child", &kept.transform());
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
