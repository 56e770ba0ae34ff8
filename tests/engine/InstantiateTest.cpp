// Instantiate: what a copy carries over, and where the copy's references point.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/app/EngineComponents.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using Lines = std::vector<std::string>;

// Holds a reference of every shape a field can take.
class Linker : public engine::Behaviour {
public:
    Ref<SceneObject> target;
    Ref<Linker> peer;
    std::vector<Ref<SceneObject>> chain;
    std::vector<Ref<Linker>> peers;
    int weight = 0;

    // Not described, so never copied: what this very component went through.
    bool awoke = false;
    Ref<Linker> peerAtAwake;

    // Keeps what the peer was at this moment, so a test can tell a reference remapped before
    // waking from one corrected afterwards.
    void Awake() override {
        awoke = true;
        peerAtAwake = peer;
    }
};

// Runs before each test, although the registry is shared by the whole process, so describing the
// same type again has to be harmless. Templates can only name types, fields and tags that are
// registered here.
void DescribeTypes() {
    engine::RegisterEngineComponents();
    engine::ComponentRegistry::Get().RegisterTags({"Player", "Limb"});
    engine::ComponentRegistry::Get()
        .Describe<Linker>("EngineTestLinker")
        .Base<engine::Behaviour>()
        .Field("target", &Linker::target)
        .Field("peer", &Linker::peer)
        .Field("chain", &Linker::chain)
        .Field("peers", &Linker::peers)
        .Field("weight", &Linker::weight);
}

// A rig template whose root points into its own tree and whose arm points at another template.
class InstantiateTest : public ::testing::Test {
protected:
    InstantiateTest() {
        // The types come first, because loading the rig below looks up EngineTestLinker and both
        // tags.
        DescribeTypes();
        // The crate exists so that the references starting with @ in the rig have a template to
        // resolve to.
        assets.Write("Props/Crate",
                     R"({"name": "Crate", "components": [{"type": "EngineTestLinker"}]})");
        // Reference paths start at the root of the template, not at the object that holds them:
        // the arm also writes "Arm/Hand" to reach the hand. A dot means the root itself, and @
        // leads to another template.
        assets.Write("Prefabs/Rig", R"({
            "name": "Rig", "tag": "Player", "position": [4, 5, 6], "rotation": 15,
            "components": [{"type": "EngineTestLinker", "weight": 3,
                "target": "Arm/Hand", "peer": "Arm",
                "chain": [".", "Arm", "Arm/Hand"], "peers": ["Arm", "Arm/Hand"]}],
            "children": [{
                "name": "Arm", "tag": "Limb", "position": [1, 2, 0], "rotation": [0, 0, 30],
                "scale": [2, 2, 1],
                "components": [{"type": "EngineTestLinker",
                    "target": "@Props/Crate", "peer": "@Props/Crate",
                    "chain": ["@Props/Crate", "Arm/Hand"], "peers": ["@Props/Crate", "."]}],
                "children": [{
                    "name": "Hand", "active": false, "scale": 0.5,
                    "components": [{"type": "EngineTestLinker", "enabled": false, "weight": 7}]
                }]
            }]
        })");
        // Can be null if loading fails, which is why the tests that use the rig assert it first.
        rig = engine::Resources::Load("Prefabs/Rig");
    }

    // Where a reference points: "copy:Arm/Hand" inside the copy, "template:Arm" inside the rig
    // template, "<root name>:<path>" elsewhere; a component adds "#Linker".
    std::string Where(const engine::Object* target) const {
        if (!target) {
            return "null";
        }
        // A component is not a scene object, so this is null for one and the branch below puts the
        // object that owns it in its place.
        const auto* object = dynamic_cast<const SceneObject*>(target);
        std::string suffix;
        if (const auto* component = dynamic_cast<const engine::Component*>(target)) {
            object = &component->sceneObject();
            suffix = "#Linker";
        }
        const SceneObject* root = object;
        while (root->parent()) {
            root = root->parent();
        }
        // Roots are compared by address because the template and its copy are both named Rig. Only
        // a foreign root is shown by name.
        const std::string owner = root == copy ? "copy" : root == rig ? "template" : root->name;
        // The path of a root from itself is empty, so a reference to the root of the copy reads
        // "copy:".
        return owner + ":" + object->PathFrom(*root) + suffix;
    }

    // The lines come in a fixed order, target, peer, chain, peers, and the expected lists rely on
    // it.
    Lines References(const Linker& linker) const {
        Lines lines{"target " + Where(linker.target.Get()), "peer " + Where(linker.peer.Get())};
        for (const auto& ref : linker.chain) {
            lines.push_back("chain " + Where(ref.Get()));
        }
        for (const auto& ref : linker.peers) {
            lines.push_back("peers " + Where(ref.Get()));
        }
        return lines;
    }

    SceneObject& CopyRig(SceneObject* parent = nullptr) {
        SceneObject& made = engine::Instantiate(*rig, parent);
        // Where needs this to recognise the copy, and a second call moves it to the newest one. A
        // copy made below a parent is not recognised, since Where climbs on to the root of that
        // parent.
        copy = &made;
        return made;
    }

    engine_test::AssetsFolder assets;
    // Declared after the assets, so the world and the objects in it are destroyed before the
    // template folder is taken away.
    engine_test::TickingWorld game;
    SceneObject* rig = nullptr;
    const SceneObject* copy = nullptr;
};

TEST_F(InstantiateTest, ReferencesIntoTheCopiedTreePointToTheCopies) {
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(
        References(*CopyRig().GetComponent<Linker>()),
        (Lines{"target copy:Arm/Hand", "peer copy:Arm#Linker", "chain copy:", "chain copy:Arm",
               "chain copy:Arm/Hand", "peers copy:Arm#Linker", "peers copy:Arm/Hand#Linker"}));
}

TEST_F(InstantiateTest, ReferencesToAnotherTemplateKeepTheirTarget) {
    ASSERT_NE(rig, nullptr);
    // The arm mixes both kinds in one list: the crate stays the crate, while "Arm/Hand" and the
    // root move to the copy.
    EXPECT_EQ(References(*CopyRig().Find("Arm")->GetComponent<Linker>()),
              (Lines{"target Crate:", "peer Crate:#Linker", "chain Crate:", "chain copy:Arm/Hand",
                     "peers Crate:#Linker", "peers copy:#Linker"}));
}

TEST_F(InstantiateTest, ReferencesToAnotherRootKeepTheirTarget) {
    SceneObject& beacon = SceneObject::Create("Beacon");
    SceneObject& original = SceneObject::Create("Original");
    SceneObject& part = SceneObject::Create("Part", &original);
    Linker& linker = original.AddComponent<Linker>();
    linker.target = &beacon;
    linker.peer = &beacon.AddComponent<Linker>();
    linker.chain = {&beacon, &part};
    linker.peers = {&part.AddComponent<Linker>(), linker.peer};
    // The source is a live object here, not a template, so CopyRig does not apply and the copy has
    // to be recorded by hand for Where.
    copy = &engine::Instantiate(original);
    EXPECT_EQ(References(*copy->GetComponent<Linker>()),
              (Lines{"target Beacon:", "peer Beacon:#Linker", "chain Beacon:", "chain copy:Part",
                     "peers copy:Part#Linker", "peers Beacon:#Linker"}));
}

TEST_F(InstantiateTest, ACopyWakesWithItsReferencesAlreadyRemapped) {
    ASSERT_NE(rig, nullptr);
    // Awake runs inside Instantiate, so the peer it saw would still be the arm of the template if
    // remapping came after waking.
    EXPECT_EQ(Where(CopyRig().GetComponent<Linker>()->peerAtAwake.Get()), "copy:Arm#Linker");
}

// One line per object: what a copy must carry over.
Lines Summary(SceneObject& root) {
    Lines lines;
    root.ForEachInTree([&](SceneObject& object) {
        const engine::Transform& t = object.transform();
        std::ostringstream line;
        // Paths are taken from the given root, so a copy and its template give equal lines even
        // when the copy hangs below another object.
        line << object.PathFrom(root) << " tag=" << object.tag << " active=" << object.activeSelf()
             << " position=" << t.localPosition.x << "," << t.localPosition.y << ","
             << t.localPosition.z << " rotation=" << t.localRotation.w << "," << t.localRotation.x
             << "," << t.localRotation.y << "," << t.localRotation.z << " scale=" << t.localScale.x
             << "," << t.localScale.y << "," << t.localScale.z;
        for (const Linker* linker : object.GetComponents<Linker>()) {
            line << " linker(enabled=" << linker->enabled() << " weight=" << linker->weight << ")";
        }
        lines.push_back(line.str());
    });
    return lines;
}

TEST_F(InstantiateTest, LocalPosesTagsActiveAndEnabledFlagsAreCopiedBelowAMovedParent) {
    ASSERT_NE(rig, nullptr);
    // The holder is moved and turned so that a copy which kept its world pose, or took on the pose
    // of its parent, would show different local values.
    SceneObject& holder = SceneObject::Create("Holder");
    holder.transform().localPosition = {10.0f, -3.0f, 0.0f};
    holder.transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    EXPECT_EQ(Summary(CopyRig(&holder)), Summary(*rig));
}

TEST_F(InstantiateTest, TheTemplateStaysDormantAfterItsCopiesWake) {
    ASSERT_NE(rig, nullptr);
    CopyRig();
    CopyRig();
    game.Run(3);
    std::vector<bool> awoke;
    rig->ForEachInTree([&](SceneObject& object) {
        for (const Linker* linker : object.GetComponents<Linker>()) {
            awoke.push_back(linker->awoke);
        }
    });
    // The rig has three linkers, on the root, the arm and the hand, so the length of the list also
    // proves that each was visited.
    EXPECT_EQ(awoke, std::vector<bool>(3, false));
}

}  // namespace
