// Buttons calling operations named in data, and what bad UI data reports.
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/TemplateLoader.h"
#include "engine/ui/Button.h"
#include "ui/UiFixture.h"

namespace {

using engine::SceneObject;
using nlohmann::json;

// Stands in for a menu component and records its calls: settingsOpened counts clicks, stageOpened
// keeps the last stage passed, 0 meaning OpenStage has not run.
class MainMenuStub : public engine::Behaviour {
public:
    int settingsOpened = 0;
    int stageOpened = 0;
    void OnSettingButtonClick() { ++settingsOpened; }
    void OpenStage(int stage) { stageOpened = stage; }
};

// Canvas/MainMenu holds the stub; Canvas/Settings is a 200 unit button at the bottom-left.
json MenuTemplate(const json& onClick) {
    return {{"name", "Menu"},
            {"children",
             {{{"name", "Canvas"},
               {"components", {{{"type", "Canvas"}}}},
               {"children",
                {{{"name", "MainMenu"}, {"components", {{{"type", "MainMenuStub"}}}}},
                 {{"name", "Settings"},
                  {"components",
                   {{{"type", "LayoutRect"},
                     {"anchorMin", {0, 0}},
                     {"anchorMax", {0, 0}},
                     {"pivot", {0, 0}},
                     {"sizeDelta", {200, 200}}},
                    {{"type", "Image"}, {"sprite", "gear"}},
                    {{"type", "Button"}, {"onClick", onClick}}}}}}}}}}};
}

class ButtonBindingTest : public ui_testing::UiTest {
protected:
    ButtonBindingTest() {
        // Registered before a template is built, since the template's "type" and the bindings'
        // "method" refer to these strings, not to the C++ names.
        engine::ComponentRegistry::Get()
            .Describe<MainMenuStub>("MainMenuStub")
            .Base<engine::Behaviour>()
            .Method("OnSettingButtonClick", &MainMenuStub::OnSettingButtonClick)
            .Method("OpenStage", &MainMenuStub::OpenStage);
    }

    // Builds the menu with these bindings and puts a copy in the scene.
    SceneObject& Place(const json& onClick) {
        engine::TemplateLoadResult loaded =
            engine::BuildTemplate(MenuTemplate(onClick), "Menu.json");
        // errors.front() is evaluated only when the check fails, so an empty list is never read.
        EXPECT_TRUE(loaded.errors.empty()) << loaded.errors.front();
        // Moved into the fixture so the template outlives this call and a test can compare it with
        // the copy.
        template_ = std::move(loaded.root);
        return engine::Instantiate(*template_);
    }
    static MainMenuStub& Stub(SceneObject& menu) {
        return *menu.Find("Canvas/MainMenu")->GetComponent<MainMenuStub>();
    }

    std::unique_ptr<SceneObject> template_;
};

TEST_F(ButtonBindingTest, AClickCallsTheBoundMethodsOfTheCopyThenTheListeners) {
    SceneObject& menu = Place(json::parse(R"([
        {"target": "Canvas/MainMenu", "method": "OnSettingButtonClick"},
        {"target": "Canvas/MainMenu", "method": "OpenStage", "args": [7]}])"));
    auto& button = *menu.Find("Canvas/Settings")->GetComponent<engine::Button>();
    auto& image = *menu.Find("Canvas/Settings")->GetComponent<engine::Image>();
    int heard = 0;
    // Reads the stage at the moment the listener runs: 7 shows OpenStage had already been called,
    // 0 would show the listener came first.
    button.AddListener([&] { heard = Stub(menu).stageOpened; });

    Press({100, 100});
    EXPECT_EQ(image.tint, button.pressedColor);
    Release({100, 100});
    EXPECT_EQ(image.tint, button.normalColor);
    EXPECT_EQ(Stub(menu).settingsOpened, 1);
    EXPECT_EQ(Stub(menu).stageOpened, 7);
    EXPECT_EQ(heard, 7);
    // The binding must act on the stub in the copy; the template's own stub stays untouched.
    EXPECT_EQ(Stub(*template_).settingsOpened, 0);

    button.interactable = false;
    Tap({100, 100});
    // Still 1 from the first click: a button that is not interactable calls nothing.
    EXPECT_EQ(Stub(menu).settingsOpened, 1);
}

// Each binding here passes Place without a load error, so a method's existence and its arguments
// are checked only at the click.
TEST_F(ButtonBindingTest, ABrokenBindingLogsTheTargetAndTheMethodWhenClicked) {
    struct Case {
        const char* name;
        json binding;
        const char* because;
    } const cases[] = {
        {"no such method",
         {{"target", "Canvas/MainMenu"}, {"method", "OnShopClick"}},
         "has no component with a method"},
        {"arguments of the wrong type",
         {{"target", "Canvas/MainMenu"}, {"method", "OpenStage"}, {"args", {"seven"}}},
         "expected an integer"},
        {"arguments missing",
         {{"target", "Canvas/MainMenu"}, {"method", "OpenStage"}},
         "expected 1 argument"},
    };
    for (const Case& c : cases) {
        // json::array makes a list of one binding, the form onClick takes.
        SceneObject& menu = Place(json::array({c.binding}));
        // Capturing starts after Place, so the messages found below come from the tap.
        engine::LogCapture log;
        Tap({100, 100});
        const std::string method = c.binding["method"];
        EXPECT_TRUE(log.Contains(c.because, engine::LogLevel::Error)) << c.name;
        EXPECT_TRUE(log.Contains("\"Canvas/MainMenu\"", engine::LogLevel::Error)) << c.name;
        EXPECT_TRUE(log.Contains("\"" + method + "\"", engine::LogLevel::Error)) << c.name;
        // A call refused for its arguments must not have reached OpenStage.
        EXPECT_EQ(Stub(menu).stageOpened, 0) << c.name;
        // Each pass taps the same point, so this menu has to be gone before the next one is placed
        // there.
        engine::Destroy(menu);
        world_.FlushDestroyed();
    }
}

// The target exists while the template is built and is removed from the copy afterwards, so
// loading succeeds and the missing object is found at the click.
TEST_F(ButtonBindingTest, ATargetDestroyedSinceLoadingIsReportedWhenClicked) {
    SceneObject& menu = Place(json::parse(R"([
        {"target": "Canvas/MainMenu", "method": "OnSettingButtonClick"}])"));
    engine::Destroy(*menu.Find("Canvas/MainMenu"));
    world_.FlushDestroyed();
    engine::LogCapture log;
    Tap({100, 100});
    EXPECT_TRUE(log.Contains(
        "click target \"Canvas/MainMenu\" for method \"OnSettingButtonClick\" does not exist",
        engine::LogLevel::Error));
}

TEST_F(ButtonBindingTest, BadUiDataNamesTheFileAndThePath) {
    // In MenuTemplate /children/0 is Canvas and its /children/1 is Settings, whose components are
    // 0 LayoutRect, 1 Image and 2 Button; each expected error continues from here with a component
    // index.
    const std::string settings = "Menu.json: /children/0/children/1/components/";
    struct Case {
        const char* name;
        std::size_t component;
        const char* field;
        json value;
        std::string error;
    } const cases[] = {
        {"a click target that leads nowhere", 2, "onClick",
         json::parse(R"([{"target": "Canvas/Shop", "method": "Open"}])"),
         settings + "2/onClick/0/target: no object at \"Canvas/Shop\""},
        {"a click binding without a method", 2, "onClick",
         json::parse(R"([{"target": "Canvas/MainMenu"}])"),
         settings + "2/onClick/0: a click binding needs a \"target\" and a \"method\""},
        {"an unknown key in a binding", 2, "onClick",
         json::parse(R"([{"target": "Canvas/MainMenu", "method": "Open", "arg": 1}])"),
         settings + "2/onClick/0/arg: unknown key \"arg\""},
        {"arguments that are no array", 2, "onClick",
         json::parse(R"([{"target": "Canvas/MainMenu", "method": "Open", "args": 1}])"),
         settings + "2/onClick/0/args: expected an array, found number"},
        {"an unknown sprite", 1, "sprite", "sparkle",
         settings + "1/sprite: unknown value \"sparkle\""},
        {"a colour that is no colour", 1, "color", "blue",
         settings + "1/color: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"blue\""},
        {"an anchor of one number", 0, "anchorMin", 0.5,
         settings + "0/anchorMin: expected an array of 2 numbers"},
    };
    for (const Case& c : cases) {
        // Starts from a valid menu with no bindings, so the one field set next is the sole cause
        // of an error.
        json document = MenuTemplate(json::array());
        // Replaces the field, or adds it when absent: "color" on component 1 is new, and "blue"
        // there gives the error at components/1/color.
        document["children"][0]["children"][1]["components"][c.component][c.field] = c.value;
        const engine::TemplateLoadResult loaded = engine::BuildTemplate(document, "Menu.json");
        // One bad field is enough for no tree to be returned.
        EXPECT_EQ(loaded.root, nullptr) << c.name;
        // An ASSERT, because errors[0] is read next and an empty list would have no such element.
        ASSERT_EQ(loaded.errors.size(), 1u) << c.name;
        EXPECT_EQ(loaded.errors[0], c.error) << c.name;
    }
}

}  // namespace
