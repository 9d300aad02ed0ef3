/*
 * Drives a headless world frame by frame and checks how objects, components, routines, events,
 * templates and scenes behave in it. A test usually fills a scene through Build, changes
 * something, calls Step and compares what was recorded. Probe components write their lifecycle
 * calls to one global list, so the order across several objects can be compared as a whole. Much
 * of what is checked is timing: what happens at once, and what waits for a frame to run or end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/headless_world.h"

using namespace engine;

namespace {

// Shared by all probes, which makes the order of calls between different objects visible. Tests
// clear it between phases, so that each comparison holds the calls of one phase only.
std::vector<std::string> g_calls;

struct Probe : Component {
    std::string id = "p";
    void Awake() override { g_calls.push_back(id + ".Awake"); }
    void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
    void Start() override { g_calls.push_back(id + ".Start"); }
    void Update() override { g_calls.push_back(id + ".Update"); }
    void LateUpdate() override { g_calls.push_back(id + ".LateUpdate"); }
    void FixedUpdate() override { g_calls.push_back(id + ".FixedUpdate"); }
    void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
};

// Counts updates and routine steps separately, which lets a test tell a disabled component from a
// stopped routine.
struct Ticker : Component {
    int ticks = 0;
    int routineSteps = 0;
    void Update() override { ++ticks; }
    // Never finishes by itself. The counter goes up before each wait, so it reads one more than
    // the number of frames that have resumed the routine.
    Routine Count() {
        for (;;) {
            ++routineSteps;
            co_await NextFrame();
        }
    }
};

class ObjectModel : public ::testing::Test {
protected:
    // The list is global and outlives the fixture, so calls left by an earlier test must be
    // dropped here.
    void SetUp() override { g_calls.clear(); }
    HeadlessWorld world{0.02f};  // one physics step per frame
};

}  // namespace

TEST_F(ObjectModel, LifecycleRunsInOrderAndStartWaitsForTheFrame) {
    Probe* built = nullptr;
    world.Build([&](Scene& s) {
        built = &s.CreateObject("a").AddComponent<Probe>();
        built->id = "built";  // set after AddComponent, still seen by Awake
    });
    EXPECT_EQ(g_calls, (std::vector<std::string>{"built.Awake", "built.OnEnable"}));
    g_calls.clear();
    world.Step();
    // The physics step comes first in the frame, so a component can get FixedUpdate before its
    // Start.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"built.FixedUpdate", "built.Start", "built.Update",
                                                 "built.LateUpdate"}));

    // Added at run time: awake at once, started in the next frame.
    g_calls.clear();
    Probe& late = built->gameObject().CreateChild("b").AddComponent<Probe>();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    // Awake and OnEnable have already been logged under the default id. Only calls from here on
    // carry the new name.
    late.id = "late";
    g_calls.clear();
    world.Step();
    // Each phase goes through all components before the next phase begins, parent before child.
    // The new component's Start comes ahead of the first Update of the frame, even that of the
    // older one.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"built.FixedUpdate", "late.FixedUpdate",
                                                 "late.Start", "built.Update", "late.Update",
                                                 "built.LateUpdate", "late.LateUpdate"}));

    g_calls.clear();
    // Disabling here, before the list is cleared, is why the last comparison shows only OnDestroy
    // for this component: its OnDisable is already behind it.
    late.SetEnabled(false);
    world.Step();
    // Only marks the object. It still gets one full frame of calls in the Step below before it is
    // torn down.
    world.engine.Destroy(built->gameObject());
    EXPECT_TRUE(std::find(g_calls.begin(), g_calls.end(), "late.Update") == g_calls.end());
    g_calls.clear();
    world.Step();
    // Destroyed objects finish the frame, then end children first.
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"built.FixedUpdate", "built.Update", "built.LateUpdate",
                                        "late.OnDestroy", "built.OnDisable", "built.OnDestroy"}));
}

TEST_F(ObjectModel, InactiveObjectWakesWhenActivated) {
    GameObject* object = nullptr;
    world.Build([&](Scene& s) {
        object = &s.CreateObject("a");
        // Deactivated before the component is added, so Awake is held back through Build and the
        // following frame, until SetActive(true) calls it directly.
        object->SetActive(false);
        object->AddComponent<Probe>();
    });
    world.Step();
    EXPECT_TRUE(g_calls.empty());
    object->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    object->SetActive(false);
    EXPECT_EQ(g_calls.back(), "p.OnDisable");
}

TEST_F(ObjectModel, RoutineSurvivesDisableButStopsWithItsObject) {
    Ticker* t = nullptr;
    world.Build([&](Scene& s) { t = &s.CreateObject("a").AddComponent<Ticker>(); });
    t->StartRoutine(t->Count());
    EXPECT_EQ(t->routineSteps, 1);  // runs up to its first wait at once
    world.Step(2);
    // One step at the start plus one for each of two frames.
    EXPECT_EQ(t->routineSteps, 3);

    t->SetEnabled(false);
    world.Step(2);
    // The routine goes on from 3 to 5 although the component is disabled, while ticks keeps the 2
    // from the first two frames.
    EXPECT_EQ(t->routineSteps, 5);
    EXPECT_EQ(t->ticks, 2);

    // Deactivating the object ends the routine for good. Activating it again brings back updates
    // but not the routine, so the step count stays at 5 and the engine holds no routine.
    t->gameObject().SetActive(false);
    world.Step(2);
    t->gameObject().SetActive(true);
    world.Step(2);
    EXPECT_EQ(t->routineSteps, 5);
    EXPECT_EQ(world.engine.routines().Count(), 0u);
}

namespace {
// Passes through one kind of wait after another and logs the frame in which each wait ended, so
// the test can compare exact frame numbers.
struct Waiter : Component {
    std::vector<std::string> log;
    Routine Timed() {
        co_await WaitForSeconds(0.095f);
        log.push_back("game " + std::to_string(time().frameCount));
        co_await WaitForSecondsRealtime(0.095f);
        log.push_back("real " + std::to_string(time().frameCount));
        co_await EndOfFrame();
        log.push_back("end " + std::to_string(time().frameCount));
        co_await NextPhysicsStep();
        log.push_back("physics " + std::to_string(time().frameCount));
        // Awaiting another routine suspends this one until that routine has run to its end.
        co_await Child();
        log.push_back("after child");
    }
    Routine Child() {
        // The condition reads the member when it is tested, so the test can release the routine by
        // setting flag between frames.
        co_await WaitUntil([this] { return flag; });
        log.push_back("child");
    }
    bool flag = false;
};
}  // namespace

TEST_F(ObjectModel, RoutineWaitsResumeAtTheirFrameBoundaries) {
    Waiter* w = nullptr;
    world.Build([&](Scene& s) { w = &s.CreateObject("a").AddComponent<Waiter>(); });
    w->StartRoutine(w->Timed());
    // Each frame adds 0.02 * 0.5 = 0.01 s of game time: 0.09 s after nine frames is too little,
    // 0.10 s after ten is enough.
    world.engine.time.timeScale = 0.5f;  // game time at half speed: 0.095 s takes ten frames
    world.Step(10);
    ASSERT_EQ(w->log.size(), 1u);
    EXPECT_EQ(w->log[0], "game 10");
    world.engine.time.timeScale = 1;
    // The realtime wait starts in frame 10 and gains 0.02 s a frame: 0.08 s after four frames,
    // 0.10 s after five, hence frame 15. The end of that same frame follows, and the physics step
    // belongs to frame 16, the last of these six.
    world.Step(6);
    EXPECT_EQ(w->log[1], "real 15");
    EXPECT_EQ(w->log[2], "end 15");
    EXPECT_EQ(w->log[3], "physics 16");
    // With flag still false the child routine keeps waiting, so three more frames add no entry.
    world.Step(3);
    EXPECT_EQ(w->log.size(), 4u);
    w->flag = true;
    // One frame is enough for both: the child sees the flag and finishes, and its caller resumes
    // in the same frame.
    world.Step();
    EXPECT_EQ(w->log.back(), "after child");
}

TEST_F(ObjectModel, EventSubscriptionsDieWithTheirOwner) {
    Event<int> event;
    event.Raise(1);  // nobody listening: nothing happens
    int sum = 0;
    Ticker* t = nullptr;
    world.Build([&](Scene& s) { t = &s.CreateObject("a").AddComponent<Ticker>(); });
    // Tied to the component, so this handler goes away with it and needs no Remove.
    event.Add(t, [&](int v) { sum += v; });
    // Has no owner, so it stays until it is removed by the id returned here.
    SubscriptionId plain = event.Add([&](int v) { sum += 10 * v; });
    // A handler added during a raise waits for the next raise.
    event.Add([&](int) { event.Add([&](int v) { sum += 100 * v; }); });
    event.Raise(1);
    // 1 from the owned handler and 10 from the plain one. The handler worth 100 was added during
    // this raise and has not run.
    EXPECT_EQ(sum, 11);
    world.engine.Destroy(t->gameObject());
    // Destruction completes at the end of a frame, so the owner is gone only after this step.
    world.Step();
    event.Remove(plain);
    sum = 0;
    event.Raise(1);
    // Only the handler added by the first raise counts now. The second raise adds another one,
    // which again has to wait.
    EXPECT_EQ(sum, 100);
}

TEST_F(ObjectModel, DestroyIsDeferredAndReferencesReadEmpty) {
    Ref<GameObject> object;
    Ref<Ticker> ticker;
    world.Build([&](Scene& s) {
        object = &s.CreateObject("a");
        ticker = &object->CreateChild("b").AddComponent<Ticker>();
    });
    // The object is marked at once and looked up by name no more, but it exists until the frame
    // ends. That is why the reference still reads as set and can be followed below.
    world.engine.Destroy(*object);
    EXPECT_TRUE(object);
    EXPECT_TRUE(object->IsDestroyed());
    EXPECT_EQ(world.engine.activeScene()->FindByName("a"), nullptr);
    world.Step();
    EXPECT_FALSE(object);
    // The child and its component go with the parent, and references to them empty without being
    // reset.
    EXPECT_FALSE(ticker);
    EXPECT_EQ(ticker.Get(), nullptr);
}

// The tree is a with children b and c, and d below b. Searches go down it in that order, so the
// component on b comes before the one on c.
TEST_F(ObjectModel, FindsComponentsInHierarchyOrder) {
    world.Build([&](Scene& s) {
        GameObject& a = s.CreateObject("a");
        GameObject& b = a.CreateChild("b");
        b.AddComponent<Probe>().id = "first";
        a.CreateChild("c").AddComponent<Probe>().id = "second";
        b.CreateChild("d").tag = "Marked";
    });
    Scene& scene = *world.engine.activeScene();
    EXPECT_EQ(scene.FindObjectOfType<Probe>()->id, "first");
    EXPECT_EQ(scene.FindObjectsOfType<Probe>().size(), 2u);
    GameObject* d = scene.FindWithTag("Marked");
    ASSERT_NE(d, nullptr);
    // d has no such component itself, so the search climbs to its parent b.
    EXPECT_EQ(d->GetComponentInParent<Probe>()->id, "first");
    scene.FindByName("b")->SetActive(false);
    // An inactive object is passed over by default, which makes c the first match. Passing true
    // includes it again.
    EXPECT_EQ(scene.FindObjectOfType<Probe>()->id, "second");
    EXPECT_EQ(scene.FindObjectOfType<Probe>(true)->id, "first");
}

// The cases form one sequence: each starts from the scene the previous one left, so their order
// matters. Searches and update calls are compared after each change, since both must follow it.
TEST_F(ObjectModel, FindsAndTicksFollowEveryChangeOfTheScene) {
    GameObject *a = nullptr, *b = nullptr;
    world.Build([&](Scene& s) {
        a = &s.CreateObject("a");
        a->AddComponent<Probe>().id = "a";
        b = &s.CreateObject("b");
        b->AddComponent<Probe>().id = "b";
    });
    world.Step();
    Probe* c = nullptr;
    struct Case {
        const char* what;
        std::function<void()> change;
        // The two differ on purpose. A disabled component is still found but does not tick, and a
        // destroyed one ticks to the end of the frame but is no longer found.
        std::string found, ticked;  // ids in order
    };
    // Moving b to the front gives b, a, c, and putting c under b gives b, c, a. As c has left a by
    // then, it outlives the destruction of a in the next case.
    const Case cases[] = {
        {"at rest", [] {}, "ab", "ab"},
        {"b deactivated", [&] { b->SetActive(false); }, "a", "a"},
        {"c added under a", [&] { (c = &a->CreateChild("c").AddComponent<Probe>())->id = "c"; },
         "ac", "ac"},
        {"c disabled", [&] { c->SetEnabled(false); }, "ac", "a"},
        {"b back, moved first", [&] { b->SetActive(true), b->SetSiblingIndex(0); }, "bac", "ba"},
        {"c moved under b", [&] { c->gameObject().SetParent(b), c->SetEnabled(true); }, "bca",
         "bca"},
        {"a destroyed: found no more, ticks to the frame's end", [&] { world.engine.Destroy(*a); },
         "bc", "bca"},
        {"after the frame", [] {}, "bc", "bc"},
    };
    for (const Case& step : cases) {
        // The search comes straight after the change, without a frame between them, so it must see
        // the new state immediately.
        step.change();
        std::string found;
        for (Probe* p : world.engine.FindObjectsOfType<Probe>()) found += p->id;
        EXPECT_EQ(found, step.found) << step.what;
        g_calls.clear();
        world.Step();
        std::string ticked;
        // The dot in the suffix matters: it keeps LateUpdate and FixedUpdate out. What stands
        // before it is the id, a single letter here, so the joined string shows the order.
        for (const std::string& call : g_calls)
            if (call.ends_with(".Update")) ticked += call.substr(0, call.find('.'));
        EXPECT_EQ(ticked, step.ticked) << step.what;
    }
}

TEST_F(ObjectModel, WorldAndLocalTransformsAgree) {
    world.Build([&](Scene& s) {
        GameObject& parent = s.CreateObject("parent");
        parent.transform().localPosition = {10, 0, 0};
        parent.transform().localRotation = Quat::Euler(0, 90, 0);
        parent.transform().localScale = {2, 2, 2};
        GameObject& child = parent.CreateChild("child");
        child.transform().localPosition = {0, 0, 1};
        // The parent's scale makes the offset (0, 0, 2), its quarter turn makes that (2, 0, 0),
        // and its position adds 10.
        EXPECT_EQ(child.transform().position(), Vec3(12, 0, 0));  // +z turns to +x
        child.transform().SetPosition({10, 0, 4});
        // The same path backwards: the world offset (0, 0, 4) turns back to (-4, 0, 0), and
        // dividing by the scale of 2 gives -2.
        EXPECT_EQ(child.transform().localPosition, Vec3(-2, 0, 0));
        // Leaving the parent keeps the world pose, so the parent's scale and rotation move into
        // the child's own values.
        child.SetParent(nullptr);
        EXPECT_EQ(child.transform().position(), Vec3(10, 0, 4));
        EXPECT_EQ(child.transform().localScale, Vec3(2, 2, 2));
        EXPECT_EQ(child.transform().rotation(), Quat::Euler(0, 90, 0));
    });
    EXPECT_EQ(Quat::Euler(30, 120, 10).EulerAngles(), Vec3(30, 120, 10));
}

namespace {
// Holds one reference into its own tree and one out of it, to show which of them a clone
// redirects.
struct Linked : Component {
    Ref<GameObject> target;
    Ref<GameObject> outside;
    int value = 0;
    // A plain member copy: both references still point at the originals until RemapReferences has
    // run.
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Linked>(*this); }
    // The map replaces a reference whose object was cloned as well and leaves other references as
    // they are. A component that holds references has to pass each one through here.
    void RemapReferences(const CloneMap& map) override {
        map.Remap(target);
        map.Remap(outside);
    }
};
}  // namespace

TEST_F(ObjectModel, TemplatesBuildAndCloneTrees) {
    Template car("Car", [](GameObject& root) {
        auto& link = root.AddComponent<Linked>();
        link.target = &root.CreateChild("Wheel");
        link.value = 7;
    });
    GameObject* elsewhere = nullptr;
    GameObject* made = nullptr;
    world.Build([&](Scene& s) {
        elsewhere = &s.CreateObject("Elsewhere");
        made = &car.Instantiate(s, elsewhere, {1, 2, 3});
    });
    Linked* link = made->GetComponent<Linked>();
    EXPECT_TRUE(link->IsAwake());
    EXPECT_EQ(made->parent(), elsewhere);
    EXPECT_EQ(made->transform().position(), Vec3(1, 2, 3));
    // Set on the live object, not in the template's builder, so the copy can only get it by
    // cloning the object as it is now.
    link->outside = elsewhere;

    GameObject& copy =
        Template::Of(*made).Instantiate(*world.engine.activeScene(), nullptr, {5, 0, 0});
    Linked* copied = copy.GetComponent<Linked>();
    EXPECT_EQ(copied->value, 7);
    EXPECT_EQ(copied->target.Get(), copy.FindChild("Wheel"));  // points into the clone
    EXPECT_EQ(copied->outside.Get(), elsewhere);               // outside references stay
    EXPECT_TRUE(copied->IsAwake());
}

TEST_F(ObjectModel, SceneLoadsReplaceTheSceneAndSurvivorsStay) {
    int builds = 0;
    Ref<GameObject> survivor;
    Ref<GameObject> ordinary;
    world.engine.RegisterScene(1, "Menu", [&](Scene& s) { s.CreateObject("menu"); });
    world.Build([&](Scene& s) {
        ++builds;
        ordinary = &s.CreateObject("ordinary");
        // The builder runs again on reload. Without this check it would create a second object and
        // point the reference at that one, and the test would no longer show that the first
        // survived.
        if (!survivor) {
            survivor = &s.CreateObject("music");
            world.engine.DontDestroyOnLoad(*survivor);
        }
    });
    std::vector<std::string> loaded;
    survivor->AddComponent<Ticker>();
    // The owner sits on the surviving object, so the subscription lasts through both loads. The
    // first build came before it and is therefore not in the list.
    world.engine.onSceneLoaded.Add(survivor->GetComponent<Ticker>(),
                                   [&](Scene& s) { loaded.push_back(s.name()); });

    world.engine.ReloadActiveScene();
    EXPECT_EQ(builds, 1);  // the load waits for the end of the frame
    world.Step();
    EXPECT_EQ(builds, 2);
    EXPECT_TRUE(survivor);
    EXPECT_TRUE(ordinary);  // the new scene's object
    world.engine.LoadScene("Menu");
    world.Step();
    EXPECT_FALSE(ordinary);
    EXPECT_EQ(world.engine.activeScene()->name(), "Menu");
    EXPECT_EQ(loaded, (std::vector<std::string>{"Test", "Menu"}));
    EXPECT_TRUE(survivor);
}

TEST_F(ObjectModel, BackgroundLoadHoldsUntilActivationThenUnloads) {
    world.engine.RegisterScene(2, "Room",
                               [](Scene& s) { s.CreateObject("room").AddComponent<Probe>(); });
    world.Build([](Scene& s) { s.CreateObject("main"); });
    auto load = world.engine.LoadSceneAdditiveAsync("Room");
    // Holds the load just short of its end: progress stops at 0.9 and the scene cannot be found,
    // however many frames pass.
    load->allowSceneActivation = false;
    world.Step(5);
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(world.engine.GetScene("Room"), nullptr);
    load->allowSceneActivation = true;
    world.Step();
    EXPECT_TRUE(load->isDone);
    ASSERT_NE(world.engine.GetScene("Room"), nullptr);
    EXPECT_EQ(world.engine.activeScene()->name(), "Test");  // additive: the active scene stays
    EXPECT_NE(world.engine.FindObjectOfType<Probe>(), nullptr);
    g_calls.clear();
    world.engine.UnloadScene("Room");
    // Unloading waits for a frame too, and destroys the scene's objects with their usual calls.
    world.Step();
    EXPECT_EQ(world.engine.GetScene("Room"), nullptr);
    EXPECT_EQ(g_calls.back(), "p.OnDestroy");
}
