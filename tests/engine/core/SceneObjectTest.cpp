/*
 * Checks the tree of scene objects: placement when a parent changes, sibling order, lookups by
 * name, tag, path and type, and objects built from templates. Reparenting runs over a table of
 * cases. The other tests each walk one World through a series of changes, and later checks rely on
 * the state that earlier ones left. Active state matters to the world's lookups, which skip
 * inactive objects unless asked to include them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/World.h"

namespace {

using engine::ParentMode;
using engine::Search;
using engine::Vec3;
using engine::World;

// Compares each axis with a small tolerance, because scaling and dividing by a parent's scale
// leave rounding errors.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

struct ReparentCase {
    const char* name;
    Vec3 parentPosition;
    Vec3 parentScale;
    ParentMode mode;
    Vec3 expectedLocalPosition;
    Vec3 expectedLocalScale;
    Vec3 expectedWorldPosition;
};

void PrintTo(const ReparentCase& c, std::ostream* out) {
    *out << c.name;
}

class Reparenting : public ::testing::TestWithParam<ReparentCase> {};

TEST_P(Reparenting, KeepsWorldOrLocalPlacement) {
    const ReparentCase& c = GetParam();
    World world;
    auto& parent = world.CreateObject("parent");
    parent.SetLocalPosition(c.parentPosition);
    parent.SetLocalScale(c.parentScale);
    auto& object = world.CreateObject("object");
    // Still a root here, so these local values are its world values as well; the KeepWorld cases
    // with a usable scale must preserve them.
    object.SetLocalPosition({4.0f, 6.0f, 0.0f});
    object.SetLocalScale({2.0f, 2.0f, 2.0f});

    ASSERT_TRUE(object.SetParent(&parent, c.mode));
    EXPECT_EQ(object.Parent(), &parent);
    ExpectNear(object.LocalPosition(), c.expectedLocalPosition);
    ExpectNear(object.LocalScale(), c.expectedLocalScale);
    ExpectNear(object.Position(), c.expectedWorldPosition);

    // Back to the root keeping world placement.
    const Vec3 world_position = object.Position();
    // Both world values are read before the object is detached, since they depend on the parent.
    // In the flat case they are (1, 1, 1) and scale 0, and the object carries them back to the
    // root.
    const Vec3 world_scale = object.WorldScale();
    ASSERT_TRUE(object.SetParent(nullptr));
    EXPECT_EQ(object.Parent(), nullptr);
    ExpectNear(object.LocalPosition(), world_position);
    ExpectNear(object.LocalScale(), world_scale);
}

// KeepWorld takes off the parent's position and divides by its scale: (4 - 2) / 2 = 1 and (6 - 2)
// / 4 = 1, with the scale going from 2 to 2 / 2, 2 / 4 and 2 / 1. KeepLocal leaves the local
// values alone, so the object moves to 2 + 2 * 4 = 10 and 2 + 4 * 6 = 26.
INSTANTIATE_TEST_SUITE_P(Cases, Reparenting,
                         ::testing::Values(ReparentCase{"KeepWorldUnderMovedParent",
                                                        {1, 2, 0},
                                                        {1, 1, 1},
                                                        ParentMode::KeepWorld,
                                                        {3, 4, 0},
                                                        {2, 2, 2},
                                                        {4, 6, 0}},
                                           ReparentCase{"KeepWorldUnderScaledParent",
                                                        {2, 2, 0},
                                                        {2, 4, 1},
                                                        ParentMode::KeepWorld,
                                                        {1, 1, 0},
                                                        {1, 0.5f, 2},
                                                        {4, 6, 0}},
                                           ReparentCase{"KeepLocalMovesWithParent",
                                                        {2, 2, 0},
                                                        {2, 4, 1},
                                                        ParentMode::KeepLocal,
                                                        {4, 6, 0},
                                                        {2, 2, 2},
                                                        {10, 26, 0}},
                                           // A flat parent (a piece shrunk to 0) keeps the child's
                                           // local values instead of dividing by zero.
                                           ReparentCase{"KeepWorldUnderFlatParent",
                                                        {1, 1, 1},
                                                        {0, 0, 0},
                                                        ParentMode::KeepWorld,
                                                        {4, 6, 0},
                                                        {2, 2, 2},
                                                        {1, 1, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SceneObject, AddChildResetsLocalPlacementAndCyclesAreRefused) {
    World world;
    auto& parent = world.CreateObject("parent");
    parent.SetLocalPosition({5, 5, 5});
    parent.SetLocalScale({3, 3, 3});
    auto& child = world.CreateObject("child");
    child.SetLocalPosition({7, 8, 9});
    child.SetLocalScale({0.5f, 0.5f, 0.5f});
    // Unlike SetParent, this drops the child's own placement: position 0 and scale 1 put it
    // exactly where the parent is, at the parent's size.
    parent.AddChild(child);
    EXPECT_EQ(child.LocalPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(child.LocalScale(), Vec3::One());
    EXPECT_EQ(child.Position(), (Vec3{5, 5, 5}));
    EXPECT_EQ(child.WorldScale(), (Vec3{3, 3, 3}));

    auto& grandchild = child.CreateChild("grandchild");
    // The path starts at the children, so the parent's own name is not part of it.
    EXPECT_EQ(parent.FindChild("child/grandchild"), &grandchild);
    EXPECT_EQ(parent.FindChild("child/none"), nullptr);
    // The grandchild lies below the parent, so accepting this would close a loop and cut the tree
    // off from its root. A refused call returns false and leaves the existing links as they were.
    EXPECT_FALSE(parent.SetParent(&grandchild));
    EXPECT_FALSE(parent.SetParent(&parent));
    EXPECT_EQ(parent.Parent(), nullptr);
    EXPECT_EQ(grandchild.Parent(), &child);

    auto& second = parent.CreateChild("second");
    EXPECT_EQ(second.SiblingIndex(), 1u);
    // Moving to the front pushes "child" from index 0 to 1; SetAsLastSibling then restores the
    // first order.
    second.SetSiblingIndex(0);
    EXPECT_EQ(&parent.Child(0), &second);
    second.SetAsLastSibling();
    EXPECT_EQ(&parent.Child(1), &second);
    EXPECT_EQ(child.SiblingIndex(), 0u);

    // Setting the world position under a scaled parent.
    grandchild.SetPosition({8, 11, 5});
    // The child sits at (5, 5, 5) with world scale 3, so the local values are (8 - 5) / 3 = 1, (11
    // - 5) / 3 = 2 and (5 - 5) / 3 = 0.
    ExpectNear(grandchild.LocalPosition(), {1, 2, 0});
}

class Marker : public engine::Component {};
// Derived from Marker, so a search for Marker must find it too, whereas Other stays outside that
// search.
class Special : public Marker {};
class Other : public engine::Component {};

TEST(SceneObject, FindsByNameTagAndTypeAcrossScenesAndKeptObjects) {
    World world;
    // The inactive "twin" made here and the active one in the second scene share a name, so a
    // lookup has to tell them apart by active state.
    world.Scenes().Register("First", [](engine::Scene& scene) {
        auto& root = scene.CreateObject("root");
        root.SetTag("Player");
        root.AddComponent<Marker>();
        auto& hidden = root.CreateChild("twin");
        hidden.SetActive(false);
        hidden.AddComponent<Special>();
    });
    world.Scenes().Register("Second", [](engine::Scene& scene) {
        auto& twin = scene.CreateObject("twin");
        twin.SetTag("Player");
        twin.AddComponent<Special>();
        twin.AddComponent<Other>();
    });
    ASSERT_TRUE(world.Scenes().Load("First"));
    // Additive, so the objects of both scenes are there for the searches below.
    ASSERT_TRUE(world.Scenes().Load("Second", engine::LoadMode::Additive));
    auto& kept = world.CreateObject("kept");
    kept.AddComponent<Marker>();
    kept.KeepAcrossScenes();

    // First found: active objects only unless asked otherwise.
    auto* root = world.FindObject("root");
    ASSERT_NE(root, nullptr);
    auto* activeTwin = world.FindObject("twin");
    ASSERT_NE(activeTwin, nullptr);
    EXPECT_EQ(activeTwin->GetScene()->Name(), "Second");
    // With inactive objects included, the twin of the first loaded scene comes first; its parent
    // tells it from the other one.
    EXPECT_EQ(world.FindObject("twin", Search::IncludeInactive)->Parent(), root);
    EXPECT_EQ(world.FindObjects("twin").size(), 1u);
    EXPECT_EQ(world.FindObjects("twin", Search::IncludeInactive).size(), 2u);
    EXPECT_EQ(world.FindObject("nobody"), nullptr);

    EXPECT_EQ(world.FindObjectWithTag("Player"), root);
    EXPECT_EQ(world.FindObjectsWithTag("Player").size(), 2u);
    EXPECT_EQ(world.FindObjectWithTag("Enemy"), nullptr);

    // By path from a root: a descendant only while it is active in the hierarchy.
    EXPECT_EQ(world.FindActiveByPath("root"), root);
    EXPECT_EQ(world.FindActiveByPath("root/twin"), nullptr);
    root->Child(0).SetActive(true);
    EXPECT_EQ(world.FindActiveByPath("root/twin"), &root->Child(0));
    // Restores the inactive state, because the counts by type below rely on this twin being
    // hidden.
    root->Child(0).SetActive(false);
    EXPECT_EQ(world.FindActiveByPath("nobody/twin"), nullptr);

    // By type, derived types included, in tree order, kept objects last.
    EXPECT_EQ(world.FindComponent<Marker>(), root->GetComponent<Marker>());
    // Three active matches: the Marker on root, the Special on the second scene's twin and the
    // Marker on the kept object. Including inactive objects adds the Special on the hidden twin.
    EXPECT_EQ(world.FindComponents<Marker>().size(), 3u);
    EXPECT_EQ(world.FindComponents<Marker>(Search::IncludeInactive).size(), 4u);
    EXPECT_EQ(world.FindComponents<Marker>().back(), kept.GetComponent<Marker>());
    EXPECT_EQ(world.FindComponent<Other>(), activeTwin->GetComponent<Other>());
    EXPECT_EQ(activeTwin->GetComponents<engine::Component>().size(), 2u);
    // Returns the component already there, so the count on the next line stays at 2.
    EXPECT_EQ(&activeTwin->GetOrAddComponent<Other>(), activeTwin->GetComponent<Other>());
    EXPECT_EQ(activeTwin->ComponentCount(), 2u);
    // The twin is inactive at this point and its component is still found, so this search does not
    // filter by active state. It also covers the object itself, ahead of its children.
    EXPECT_EQ(root->GetComponentInChildren<Special>(), root->Child(0).GetComponent<Special>());
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), root->GetComponent<Marker>());

    // A replacing load keeps the kept object only.
    world.Scenes().Register("Third", [](engine::Scene&) {});
    // From here on root and activeTwin point to objects of scenes that were replaced, so they must
    // not be used any more; kept stays valid at the same address.
    ASSERT_TRUE(world.Scenes().Load("Third"));
    EXPECT_EQ(world.FindObject("root"), nullptr);
    EXPECT_EQ(world.FindObject("kept"), &kept);
    EXPECT_EQ(kept.GetScene(), &world.Scenes().KeptScene());
}

TEST(Templates, CopyingATemplateRunsItsBuilderUnderTheParent) {
    World world;
    // Counts the runs of the builder, which shows that each copy is built anew and not cloned from
    // an earlier one.
    int builds = 0;
    world.Templates().Register("prefabs/msgBox", [&builds](engine::SceneObject& root) {
        ++builds;
        root.SetLocalPosition({0, 1, 0});
        root.CreateChild("Title");
        root.AddComponent<Marker>();
    });
    auto& screen = world.CreateObject("screen");
    screen.SetLocalPosition({10, 0, 0});

    engine::SceneObject* box = world.Instantiate("prefabs/msgBox", &screen);
    ASSERT_NE(box, nullptr);
    // The name is the last part of the template's path.
    EXPECT_EQ(box->Name(), "msgBox");
    EXPECT_EQ(box->Parent(), &screen);
    // The builder's local position counts from the parent: (10, 0, 0) + (0, 1, 0).
    EXPECT_EQ(box->Position(), (Vec3{10, 1, 0}));
    EXPECT_NE(box->FindChild("Title"), nullptr);
    EXPECT_NE(box->GetComponent<Marker>(), nullptr);

    engine::SceneObject* second = world.Instantiate("prefabs/msgBox");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, box);
    EXPECT_EQ(second->Parent(), nullptr);
    EXPECT_EQ(builds, 2);
    EXPECT_TRUE(world.Templates().Has("prefabs/msgBox"));

    std::vector<std::string> errors;
    const int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) {
            errors.emplace_back(line);
        }
    });
    // An unknown template gives null and one logged error that names the path, and does not throw.
    EXPECT_EQ(world.Instantiate("prefabs/missing", &screen), nullptr);
    engine::Log::RemoveSink(sink);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("prefabs/missing"), std::string::npos);
    // Still only the first box: the failed call left no empty object under the screen.
    EXPECT_EQ(screen.ChildCount(), 1u);
}

}  // namespace
