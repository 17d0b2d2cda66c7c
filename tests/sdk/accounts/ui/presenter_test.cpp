/*
 * Checks how a screen made by UIFactory::Create finds its view, gets translated, takes its model
 * and reacts to the on-screen keyboard, and how the panel settings follow the shape of the screen.
 * The fixture adds a small view and two translation files of its own, then builds the locale,
 * panel settings and factory, so the texts in the assertions come from here. ProbeDialogPresenter
 * records its model hooks as letters; MissingDialogPresenter has no view and covers the failure.
 * The translation folder and the screen size are set outside the fixture's own members, so they
 * are put back after use.
 */
#include "../../core/sdk_test.h"
#include "engine/base/services.h"
#include "engine/input/input.h"
#include "engine/platform/raw_event.h"
#include "engine/platform/screen.h"
#include "engine/scene/entity.h"
#include "engine/ui/label.h"
#include "sdk/accounts/ui/ui_factory.h"
#include "sdk/accounts/ui/visual_element.h"
#include "sdk/core/velkor_locale.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace quellora::velkor {

/// A dialog of the tests' own that counts its model hooks.
class ProbeDialogPresenter final : public Presenter<EmptyModel> {
public:
    void Attach() override { calls += "A"; }
    void Detach() override { calls += "D"; }
    void OnCreate() override {
        // Records whether the view is already loaded when this hook runs. The panel kept below is
        // the element that the keyboard test expects to be marked.
        startedWithView = View() != nullptr;
        panelVE = Query(View(), "Panel");
    }
    std::string calls;
    bool startedWithView = false;
};
REGISTER_COMPONENT(ProbeDialogPresenter);

/// One whose view document is not packaged.
class MissingDialogPresenter final : public Presenter<EmptyModel> {};
REGISTER_COMPONENT(MissingDialogPresenter);

namespace {

// Each label stands for one translation case: with an entry, without one, nested in another label,
// and nested in a button. The text field comes from a shared widget, whose inner elements
// Placeholder and title both show the field's label.
constexpr std::string_view kProbeView = R"(
name: Root
Rectangle: {anchor: Fill}
children:
  - name: Panel
    Image: {color: paper}
    children:
      - {name: TitleLbl, Label: {text: Written title}}
      - {name: HintLbl, Label: {text: Written hint}}
      - name: OuterLbl
        Label: {text: Outer}
        children:
          - {name: InnerLbl, Label: {text: Inner}}
      - name: OkBtn
        Label: {text: OK}
        Button: {}
        children:
          - {name: BadgeLbl, Label: {text: Badge}}
      - {name: EmailTF, use: sdk/widgets/text_field}
)";

class PresenterTest : public SdkTest {
protected:
    PresenterTest() {
        // The last part of the path is the class name without its Presenter ending, which is how
        // the factory finds the view: ProbeDialogPresenter loads ProbeDialog.
        AddContent("sdk/views/ProbeDialog", kProbeView);
        // The process id keeps test processes that run side by side out of each other's folders.
        folder = std::filesystem::temp_directory_path() / ("velkor-presenter-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        // InnerLbl has an entry that must not be used. HintLbl and the text field have none, to
        // show what a missing entry leaves on the screen.
        Write("en", R"({"ProbeDialogPresenter.TitleLbl.Label.text": "Sign in",
            "ProbeDialogPresenter.InnerLbl.Label.text": "Never", "ProbeDialogPresenter.BadgeLbl.Label.text": "New",
            "ErrorEmailEmpty": "Fill in the e-mail"})");
        Write("id", R"({"ProbeDialogPresenter.TitleLbl.Label.text": "Masuk",
            "ProbeDialogPresenter.EmailTF.TextField.label": "Surel", "ErrorEmailEmpty": "Isi surel"})");
        // Set before the locale is made, so that it starts out with the two files above.
        LocaleSources::Current().translationFolder = folder;
        locale = std::make_shared<VelkorLocale>(std::nullopt);
        settings = std::make_shared<VelkorPanelSettings>();
        root = Entity::Create("VelkorUI");
        factory = std::make_unique<UIFactory>(root, settings, locale);
    }
    ~PresenterTest() override {
        // The sources outlive this fixture, so they must not go on pointing at a folder that is
        // deleted next.
        LocaleSources::Current().translationFolder.clear();
        std::filesystem::remove_all(folder);
    }
    void Write(const std::string& language, const std::string& json) {
        std::ofstream(folder / ("velkor-translation." + language + ".json")) << json;
    }
    // The named element must exist and carry a label itself, since neither lookup is checked for
    // null.
    static std::string TextOf(ProbeDialogPresenter* probe, std::string_view name) {
        return Query(probe->View(), name)->Get<Label>()->Text();
    }

    std::filesystem::path folder;
    std::shared_ptr<VelkorLocale> locale;
    std::shared_ptr<VelkorPanelSettings> settings;
    Entity* root = nullptr;
    std::unique_ptr<UIFactory> factory;
    EmptyModel model;
};

TEST_F(PresenterTest, AScreenLoadsTheViewNamedAfterItHiddenTranslatedAndStartedLast) {
    ProbeDialogPresenter* probe = factory->Create<ProbeDialogPresenter>(&model);
    EXPECT_EQ(probe->ViewName(), "ProbeDialog");
    EXPECT_EQ(probe->GetEntity()->Name(), "ProbeDialogPresenter");
    EXPECT_EQ(probe->GetEntity()->Parent(), root);
    EXPECT_TRUE(probe->startedWithView);
    // A single letter: Create attaches the model exactly once and detaches nothing.
    EXPECT_EQ(probe->calls, "A");
    EXPECT_FALSE(probe->Visible());
    EXPECT_EQ(factory->AdPlaceholder()->ViewName(), "VelkorAdPlaceholder");
    EXPECT_EQ(factory->AdPlaceholder()->Document()->SortingOrder(), 1);
    EXPECT_EQ(probe->Document()->SortingOrder(), 0);

    // A label with an entry takes it and one without keeps the view's text; a field without one shows the key, in its
    // own label and its title; a label inside a label is left, one inside a button is not.
    EXPECT_EQ(TextOf(probe, "TitleLbl"), "Sign in");
    EXPECT_EQ(TextOf(probe, "HintLbl"), "Written hint");
    EXPECT_EQ(TextOf(probe, "InnerLbl"), "Inner");
    EXPECT_EQ(TextOf(probe, "BadgeLbl"), "New");
    EXPECT_EQ(TextOf(probe, "OkBtn"), "OK");
    EXPECT_EQ(TextOf(probe, "Placeholder"), "ProbeDialogPresenter.EmailTF.TextField.label");
    EXPECT_EQ(TextOf(probe, "title"), "ProbeDialogPresenter.EmailTF.TextField.label");

    probe->SetVisible(true);
    EXPECT_TRUE(probe->Visible());
    EXPECT_TRUE(IsVisible(probe->View()));
}

// Neither screen is made again after the change, so the existing views must be translated in
// place, the hidden one included. The field's title goes from the bare key to "Surel", because
// only the second language has an entry for it.
TEST_F(PresenterTest, ALanguageChangeTranslatesEveryScreenAgainAndTheValidationMessages) {
    ProbeDialogPresenter* shown = factory->Create<ProbeDialogPresenter>(&model);
    ProbeDialogPresenter* hidden = factory->Create<ProbeDialogPresenter>(&model);
    shown->SetVisible(true);
    EXPECT_EQ(Utility::Messages().errorEmailEmpty, "Fill in the e-mail");
    locale->SetUserPrefsLanguage("id");
    for (ProbeDialogPresenter* probe : {shown, hidden}) {
        EXPECT_EQ(TextOf(probe, "TitleLbl"), "Masuk");
        EXPECT_EQ(TextOf(probe, "title"), "Surel");
        EXPECT_EQ(TextOf(probe, "Placeholder"), "Surel");
    }
    EXPECT_EQ(Utility::Messages().errorEmailEmpty, "Isi surel");
    locale->SetUserPrefsLanguage("");
}

// Create leaves "A". Setting the same model again still detaches and attaches, which gives "ADA";
// null only detaches, which gives "ADAD"; a second null finds nothing to detach.
TEST_F(PresenterTest, ModelsComeAndGoThroughTheHooks) {
    ProbeDialogPresenter* probe = factory->Create<ProbeDialogPresenter>(&model);
    probe->SetModel(&model);
    EXPECT_EQ(probe->calls, "ADA");
    probe->SetModel(nullptr);
    EXPECT_EQ(probe->calls, "ADAD");
    probe->SetModel(nullptr);
    EXPECT_EQ(probe->calls, "ADAD");
}

TEST_F(PresenterTest, AnEmptyModelOrAMissingViewIsRefused) {
    const int before = root->ChildCount();
    // EXPECT_THROW looks at the type alone, so the inner catch compares the message and throws the
    // same exception on.
    EXPECT_THROW(
        {
            try {
                factory->Create<ProbeDialogPresenter>(static_cast<EmptyModel*>(nullptr));
            } catch (const std::invalid_argument& error) {
                EXPECT_STREQ(error.what(), "model");
                throw;
            }
        },
        std::invalid_argument);
    // A null model is refused before any object is added under the root, unlike the missing view
    // below, which is noticed only after the object is made.
    EXPECT_EQ(root->ChildCount(), before);

    ExpectError("no template");
    try {
        factory->Create<MissingDialogPresenter>(&model);
        ADD_FAILURE() << "a screen without a view was made";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "visualTreeAsset");
    }
    // The half-made object stays, inactive.
    Entity* halfMade = root->FindChild("MissingDialogPresenter");
    ASSERT_TRUE(halfMade);
    EXPECT_FALSE(halfMade->IsActiveSelf());
}

TEST_F(PresenterTest, TheOnScreenKeyboardMarksTheDialogsPanelWhileItIsUp) {
    ProbeDialogPresenter* probe = factory->Create<ProbeDialogPresenter>(&model);
    Entity* panel = Query(probe->View(), "Panel");
    Input& input = Service<Input>();
    input.Push(TouchEvent{0, TouchPhase::Began, {10, 10}});
    input.Push(TouchEvent{0, TouchPhase::Ended, {10, 10}});
    Step(2);
    // The rest of the test starts from touch being the last device used, which the tap above
    // brings about.
    ASSERT_EQ(input.LastDevice(), InputDevice::Touch);
    input.SetTextEntry(true);
    Step(3);
    EXPECT_TRUE(HasClass(panel, PresenterBase::kKeyboardShownClass));
    // The keyboard has been up for several frames by now, and the mark must not pile up in the
    // class list.
    EXPECT_EQ(std::count(VisualElement::Of(panel).Classes().begin(), VisualElement::Of(panel).Classes().end(),
                         PresenterBase::kKeyboardShownClass),
              1);
    input.SetTextEntry(false);
    Step(1);
    EXPECT_FALSE(HasClass(panel, PresenterBase::kKeyboardShownClass));
}

// Portrait matches the width: 720 pixels over 360 units give a scale of 2 and a panel 360 units
// wide. Landscape matches the height: 720 over 360 gives 2 again, and a panel 360 units high.
TEST_F(PresenterTest, ThePanelTurnsWithTheScreen) {
    auto* monitor = root->Add<ScreenRotationMonitor>();
    monitor->PanelSettings = settings;
    Screen& screen = Service<Screen>();
    const glm::ivec2 was = screen.Size();
    screen.SetSize({720, 1280});
    Step(1);
    EXPECT_EQ(settings->referenceResolution, Vec2(360, 800));
    EXPECT_EQ(settings->match, 0);
    // A document on the panel fits 360 units across a portrait screen.
    ProbeDialogPresenter* probe = factory->Create<ProbeDialogPresenter>(&model);
    Step(1);
    EXPECT_NEAR(probe->Document()->PanelSize().x, 360, 0.5);
    screen.SetSize({1280, 720});
    Step(1);
    EXPECT_EQ(settings->referenceResolution, Vec2(800, 360));
    EXPECT_EQ(settings->match, 1);
    // The settings change in the step before; the document gets another frame to take them up
    // before its panel is measured.
    Step(1);
    EXPECT_NEAR(probe->Document()->PanelSize().y, 360, 0.5);
    // A frame without a turn leaves a setting that was changed by hand alone.
    settings->match = 0.5f;
    Step(1);
    EXPECT_EQ(settings->match, 0.5f);
    // The screen is a service and not the fixture's own, so its former size is restored.
    screen.SetSize(was);
}

TEST_F(PresenterTest, StyleClassesApplyTheThemeAndHideTakesTheElementOut) {
    ProbeDialogPresenter* probe = factory->Create<ProbeDialogPresenter>(&model);
    Entity* hint = Query(probe->View(), "HintLbl");
    // A class is held once however often it is added, so the single removal below is enough to
    // bring the element back.
    AddClass(hint, "hide");
    AddClass(hint, "hide");
    EXPECT_FALSE(hint->IsActiveSelf());
    EXPECT_EQ(VisualElement::Of(hint).Classes().size(), 1u);
    RemoveClass(hint, "hide");
    EXPECT_TRUE(hint->IsActiveSelf());
    // The visibility flag is another state: the element keeps its place.
    SetVisible(hint, false);
    EXPECT_TRUE(hint->IsActiveSelf());
    EXPECT_FALSE(IsVisible(hint));
    // OkBtn carries both a Label and a Button but has one kind, Button. A search by kind alone
    // therefore finds it, while asking for a Label of that name finds nothing, although TextOf,
    // which names no kind, can still read its text.
    EXPECT_EQ(KindName(Query(probe->View(), "EmailTF")), "TextField");
    EXPECT_EQ(KindName(Query(probe->View(), "OkBtn")), "Button");
    EXPECT_EQ(Query(probe->View(), "", "Button"), Query(probe->View(), "OkBtn"));
    EXPECT_EQ(Query(probe->View(), "OkBtn", "Label"), nullptr);
}

} // namespace
} // namespace quellora::velkor
