// One live behaviour per type, reached by type.
#include <gtest/gtest.h>

#include "audio/SoundManager.h"
#include "engine/core/World.h"
#include "framework/services/SingletonMono.h"
#include "game/GameComponents.h"

namespace {

using engine::SceneObject;
using inkguard::SoundManager;

// Manager hands itself to SingletonMono as the type argument, so there is one slot for Manager.
// GameManager inherits that slot instead of getting its own, which is how a subclass object can
// answer for its base.
class Manager : public Tamsel::SingletonMono<Manager> {};
class GameManager : public Manager {};

// Asks for the sound manager while waking, before the sound manager itself has woken.
class EarlyAsker : public engine::Behaviour {
public:
    // Static, so it outlives the component and the test's world; it is fit only for comparing
    // addresses within the test that set it.
    inline static SoundManager* seen = nullptr;
    void Awake() override { seen = &SoundManager::Instance(); }
};

class SingletonTest : public ::testing::Test {
protected:
    SingletonTest() : scope_(world_) {
        inkguard::RegisterGameComponents();
        auto& registry = engine::ComponentRegistry::Get();
        // These two types are local to this test, so RegisterGameComponents cannot cover them and
        // they are described here before any test adds them.
        registry.Describe<Manager>("Manager").Base<engine::Behaviour>();
        registry.Describe<GameManager>("GameManager").Base<engine::Behaviour>();
    }
    // Destruction is deferred, so a test calls this before asking what has gone.
    void EndTick() { world_.FlushDestroyed(); }

    engine::World world_;
    // Declared after the world on purpose: members are built in order and destroyed in reverse, so
    // the scope is made over a living world and ends before it.
    engine::World::Scope scope_;
};

TEST_F(SingletonTest, ASecondCopyDestroysItsWholeObjectAndTheFirstStays) {
    auto& first = SceneObject::Create("Audio");
    auto& keptManager = first.AddComponent<SoundManager>();
    auto& second = SceneObject::Create("Audio again");
    second.AddComponent<SoundManager>();
    // Taken before the flush, because the plain reference `second` must not be used once its
    // object is destroyed. The Ref can still be asked, and reads false by then.
    engine::Ref<SceneObject> secondRef(&second);
    EndTick();
    EXPECT_EQ(&SoundManager::Instance(), &keptManager);
    EXPECT_FALSE(secondRef);
}

TEST_F(SingletonTest, AnInstanceFoundBeforeItsWakeKeepsItselfOnWake) {
    // Both objects are built detached and added in one go, the asker first. Its Awake then runs
    // while the sound manager is present but still asleep; the other order would wake the sound
    // manager first and miss the case.
    std::vector<std::unique_ptr<SceneObject>> roots;
    roots.push_back(SceneObject::CreateDetached("Asker"));
    roots.back()->AddComponent<EarlyAsker>();
    roots.push_back(SceneObject::CreateDetached("Audio"));
    auto& placed = roots.back()->AddComponent<SoundManager>();
    world_.AddRoots(std::move(roots));
    EndTick();
    EXPECT_EQ(EarlyAsker::seen, &placed);
    EXPECT_EQ(&SoundManager::Instance(), &placed);
    EXPECT_TRUE(placed.sceneObject().IsLive());
}

TEST_F(SingletonTest, ValidityNeverCreatesAndInstanceCreatesAnObjectNamedAfterTheType) {
    // This has to come before the first Instance() call, which would itself create an object and
    // fill one of the scenes checked below.
    EXPECT_FALSE(SoundManager::IsInstanceValid());
    EXPECT_TRUE(world_.activeScene().roots().empty());
    EXPECT_TRUE(world_.persistentScene().roots().empty());
    SoundManager& created = SoundManager::Instance();
    EXPECT_EQ(created.sceneObject().name, "SoundManager");
    EXPECT_TRUE(SoundManager::IsInstanceValid());
}

TEST_F(SingletonTest, AGameSingletonSurvivesSceneLoadsAndIsGoneOnceDestroyed) {
    SoundManager& manager = SoundManager::Instance();
    EXPECT_EQ(manager.sceneObject().scene(), &world_.persistentScene());
    world_.ReplaceActiveScene("Next", 2);
    EXPECT_TRUE(SoundManager::IsInstanceValid());
    engine::Destroy(manager.sceneObject());
    EndTick();
    EXPECT_FALSE(SoundManager::IsInstanceValid());
}

TEST_F(SingletonTest, TheFrameworkSlotIsKeyedByTheBaseTypeAndHoldsTheSubclass) {
    auto& placed = SceneObject::Create("Ads").AddComponent<GameManager>();
    // The component already exists here, yet the slot is still empty. The next line's instance()
    // finds and stores it, so swapping the two checks would fail.
    EXPECT_FALSE(Manager::IsInstanceValid()) << "a framework singleton fills its slot on access";
    EXPECT_EQ(&Manager::instance(), &placed);
    EXPECT_EQ(&Manager::I(), &placed);
}

TEST_F(SingletonTest, TheFrameworkCreatesABracketedObjectAndKeepsDuplicates) {
    Manager& created = Manager::instance();
    EXPECT_EQ(created.sceneObject().name, "[@Manager]");
    EXPECT_NE(created.sceneObject().scene(), &world_.persistentScene());
    // Unlike a second SoundManager, a second Manager lives through the flush, and the slot keeps
    // the first one.
    auto& duplicate = SceneObject::Create("Another").AddComponent<Manager>();
    engine::Ref<Manager> duplicateRef(&duplicate);
    EndTick();
    EXPECT_TRUE(duplicateRef);
    EXPECT_EQ(&Manager::instance(), &created);
}

}  // namespace
