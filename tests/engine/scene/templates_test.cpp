/*
 * Checks how text content becomes entities and assets: parameters and overrides, references
 * between parts, placement into scenes, and the messages for mistakes. The fixture adds the lamp
 * template before each test; tests copy it, use it from other entities or point assets at it.
 * HookProbe serves mainly as a component whose fields and operations can be named in content.
 * Content has to be added before the call that looks it up.
 */
#include "engine/base/asset.h"
#include "engine/scene/probe.h"

namespace quellora {
namespace {

class CrateKind final : public Asset {
public:
    // A missing Required entry is an error, as the bare asset in the last test shows; a missing
    // Value leaves the member's default.
    void Describe(Fields& fields) override {
        fields.Required("weight", weight);
        fields.Value("next", next);
        fields.Value("body", body);
    }

    int weight = 0;
    Ref<CrateKind> next;
    Ref<HookProbe> body;
};
REGISTER_ASSET(CrateKind);

class Templates : public EngineTest {
protected:
    Templates() {
        // $watts stands for a whole value and ${watts} for a piece of a string. The first onPoke
        // entry passes on the event's int, the second a fixed entity, and $spare is null unless a
        // user supplies it.
        AddContent("lamp", R"yaml(
            params: {watts: 40, spare: ~}
            HookProbe: {other: Bulb, onPoke: ["Bulb:SetNumber", "Bulb:SetOther(Shade)", $spare]}
            children:
              - {name: Shade, children: [{name: Bulb, tag: "w${watts}", HookProbe: {number: $watts}}]})yaml");
    }
};

TEST_F(Templates, ACopyPointsAtItsOwnParts) {
    Entity* original = FindTemplate("lamp");
    EXPECT_EQ(ProbeLog::Take(), "");
    // Copying a copy shows that references are redirected both times and do not lead back to the
    // template.
    Entity* lamp = Instantiate(Instantiate(original));
    Entity* bulb = lamp->FindChild("Shade/Bulb");
    EXPECT_EQ(lamp->Get<HookProbe>()->other, bulb);

    // RemoveAll leaves the listeners that came from the content, so Invoke(7) still sets the
    // number and points Bulb's other at Shade.
    lamp->Get<HookProbe>()->onPoke.RemoveAll();
    lamp->Get<HookProbe>()->onPoke.Invoke(7);
    EXPECT_EQ(bulb->Get<HookProbe>()->number, 7);
    EXPECT_EQ(bulb->Get<HookProbe>()->other, bulb->Parent());
    EXPECT_EQ(original->FindDescendant("Bulb")->Get<HookProbe>()->number, 40);
}

TEST_F(Templates, UsersOverrideWhatTheyInherit) {
    // The first lamp's Shade merges with the inherited one of that name, so there is still one
    // child. In the second, a null HookProbe drops the component, and override reaches Bulb by
    // name although it sits below Shade.
    Entity* street = Spawn(R"(
        children:
          - {use: lamp, with: {watts: 60}, children: [{name: Shade, active: false}]}
          - {use: lamp, HookProbe: ~, override: {Bulb: {HookProbe: {number: 5}}}})");
    ASSERT_EQ(street->ChildCount(), 2);
    Entity* first = street->Child(0);
    EXPECT_EQ(first->ChildCount(), 1);
    EXPECT_FALSE(first->Child(0)->IsActiveSelf());
    EXPECT_EQ(first->Get<HookProbe>()->other, first->FindDescendant("Bulb"));
    EXPECT_EQ(first->FindDescendant("Bulb")->Tag(), "w60");
    EXPECT_FALSE(street->Child(1)->Get<HookProbe>());
    EXPECT_EQ(street->Child(1)->GetInChildren<HookProbe>()->number, 5);
}

TEST_F(Templates, FeaturesPlaceThingsAtAScenesPoints) {
    AddContent("yard.scene", "{name: Yard, entities: [{name: Post, position: [5, 0, 0], rotation: [0, 90, 0]}]}");
    // Moth stands at Light, which the other place file provides, so points have to be resolved
    // across files.
    AddContent("a.place", R"({scene: Yard, entities: [{name: Moth, at: Light, position: [0, 1, 0]},
                                                      {name: Second, parent: Post, order: 1}]})");
    AddContent("b.place", R"({scene: [Yard], entities: [{name: Light, at: Post, position: [0, 0, 2]},
                                                        {name: First, parent: Post}]})");
    Scenes().Load("Yard");
    Step();
    // Post's 90 degree turn carries Light's (0, 0, 2) to (2, 0, 0), which puts it at (7, 0, 0);
    // Moth adds 1 in y.
    EXPECT_TRUE(Near(FindEntity("Moth")->Position(), {7, 1, 0}));
    EXPECT_EQ(FindEntity("Post/Second")->SiblingIndex(), 1);
}

TEST_F(Templates, AssetsReferToEachOtherAndToTemplates) {
    AddContent("crates.asset", R"(
        type: CrateKind
        defaults: {weight: 3}
        assets: {small: {next: "crates#big", body: "@lamp"}, big: {weight: 9, next: "crates#small"}})");
    const std::vector<CrateKind*> kinds = AllAssets<CrateKind>();
    ASSERT_EQ(kinds.size(), 2u);
    // The two crates point at each other, so loading has to cope with a cycle.
    EXPECT_EQ(kinds[0]->next->next, kinds[0]);
    // 9 for big plus the default 3 for small.
    EXPECT_EQ(kinds[0]->weight + kinds[1]->weight, 12);
    EXPECT_TRUE(kinds[0]->body->GetEntity()->IsTemplate());
}

TEST_F(Templates, MistakesNameTheirFileAndLine) {
    AddContent("ring", "use: ring");
    const std::pair<const char*, const char*> cases[] = {
        {"Teapot: {}", "test:2: no component type \"Teapot\""},
        {"HookProbe: {colour: 1}", "test:2: \"HookProbe\" has no field \"colour\""},
        {"HookProbe: {number: many}", "test:2: \"number\" cannot be \"many\""},
        {"HookProbe: {other: Nobody}", "test:2: no entity \"Nobody\""},
        {"HookProbe: {onPoke: Sing}", "test:2: \"Sing\" names no operation"},
        {"children: [{use: lamp, with: {volts: 1}}]", "test:2: \"lamp\" has no parameter"},
        {"override: {Ghost: {active: false}}", "test:2: nothing named \"Ghost\""},
        {"use: ring", "ring:1: \"ring\" uses itself"},
    };
    for (const auto& [line, message] : cases) {
        ExpectError(message);
        Spawn(std::string("name: a\n") + line);
    }
    AddContent("bare.asset", "type: CrateKind");
    ExpectError("needs \"weight\"");
    FindAsset("bare");
}

} // namespace
} // namespace quellora
