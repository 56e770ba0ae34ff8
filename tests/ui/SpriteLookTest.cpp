// Sprite looks: named looks an Image switches to, from code, from data and from templates.
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/SettingsFile.h"
#include "engine/resources/TemplateLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/SpriteLook.h"
#include "ui/UiFixture.h"

namespace {

using engine::Image;
using engine::SceneObject;
using engine::Sprite;
using engine::SpriteLook;
using nlohmann::json;

// A switch as the settings screen has one: its two looks come from data.
class LookSwitch : public engine::Behaviour {
public:
    SpriteLook m_OnImage;
    SpriteLook m_OffImage;
};

class SpriteLookTest : public ui_testing::UiTest {
protected:
    // Registers the switch's two fields by name before a test builds a template, so the loader can
    // fill them from data.
    SpriteLookTest() {
        engine::ComponentRegistry::Get()
            .Describe<LookSwitch>("LookSwitch")
            .Base<engine::Behaviour>()
            .Field("m_OnImage", &LookSwitch::m_OnImage)
            .Field("m_OffImage", &LookSwitch::m_OffImage);
    }

    // For texts that are wrong as a whole: drops the looks and hands back just the errors.
    static std::vector<std::string> Problems(const std::string& text) {
        std::vector<std::string> errors;
        engine::SpriteLooks::Read(text, "UI/SpriteLooks.json", errors);
        return errors;
    }
};

TEST_F(SpriteLookTest, ALookReadsEveryKeyAndLeavesTheRestAtTheImagesDefaults) {
    std::vector<std::string> errors;
    // The first look sets every key and the second none; the checks below take them by position.
    const std::vector<SpriteLook> looks = engine::SpriteLooks::Read(
        R"({"LevelLocked": {"sprite": "lock", "color": "#7A8899", "iconColor": "#FFFDF7",
                            "radius": 32, "borderWidth": 6, "borderColor": "#FFB627",
                            "iconSize": 0.5},
            "Plain": {}})",
        "UI/SpriteLooks.json", errors);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(looks.size(), 2u);
    const SpriteLook& locked = looks[0];
    EXPECT_EQ(locked.name, "LevelLocked");
    EXPECT_EQ(locked.sprite, Sprite::Lock);
    EXPECT_EQ(locked.color, *engine::Color::FromHex("#7A8899"));
    EXPECT_EQ(locked.iconColor, *engine::Color::FromHex("#FFFDF7"));
    EXPECT_EQ(locked.borderColor, *engine::Color::FromHex("#FFB627"));
    EXPECT_EQ(locked.radius, 32.0f);
    EXPECT_EQ(locked.borderWidth, 6.0f);
    EXPECT_EQ(locked.iconSize, 0.5f);
    // The expected values come from a fresh Image rather than from literals, so the test holds
    // when the image's defaults change.
    const Image defaults;
    EXPECT_EQ(looks[1].sprite, defaults.sprite);
    EXPECT_EQ(looks[1].color, defaults.color);
    EXPECT_EQ(looks[1].borderColor, defaults.borderColor);
    EXPECT_EQ(looks[1].iconSize, defaults.iconSize);
}

TEST_F(SpriteLookTest, ALookWithAProblemIsLeftOutWithOneLineNamingItsPath) {
    // Each case gives the value of one faulty look and the start of the message expected after the
    // file's name.
    const struct {
        const char* name;
        const char* look;
        const char* says;
    } cases[] = {
        {"unknownKey", R"({"colour": "#FFFFFF"})", "/Bad/colour: unknown key"},
        {"unknownSprite", R"({"sprite": "heart"})", "/Bad/sprite: unknown value \"heart\""},
        {"badColour", R"({"color": "red"})", "/Bad/color: expected a colour"},
        {"negativeRadius", R"({"radius": -4})", "/Bad/radius: expected a number from 0"},
        {"hugeBorder", R"({"borderWidth": 1e30})", "/Bad/borderWidth: expected a number from 0"},
        {"iconTooBig", R"({"iconSize": 2})", "/Bad/iconSize: expected a number from 0 to 1"},
        {"textSize", R"({"radius": "40"})", "/Bad/radius: expected a number"},
        {"notAnObject", "5", "/Bad: expected an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> errors;
        // Puts the faulty look beside a sound one. The case with 5, for example, reads {"Good":
        // {"sprite": "coin"}, "Bad": 5}.
        const auto looks = engine::SpriteLooks::Read(
            std::string(R"({"Good": {"sprite": "coin"}, "Bad": )") + c.look + "}",
            "UI/SpriteLooks.json", errors);
        // The fault costs only the look it is in: Good is still read, and there is one error, not
        // one for each later step.
        ASSERT_EQ(looks.size(), 1u);
        EXPECT_EQ(looks[0].name, "Good");
        ASSERT_EQ(errors.size(), 1u);
        // A search for part of the text, so a message may go on after the expected words, for
        // instance with an upper limit.
        EXPECT_NE(errors[0].find(std::string("UI/SpriteLooks.json: ") + c.says), std::string::npos)
            << errors[0];
    }
    // Faults of the whole text: valid JSON that is not an object, then JSON that breaks off. Each
    // gives a single error.
    EXPECT_EQ(Problems("[1, 2]").size(), 1u);
    EXPECT_EQ(Problems("{").size(), 1u);
}

TEST_F(SpriteLookTest, TheShippedLooksAllRead) {
    std::string error;
    const auto text = engine::ReadSettingsText(engine::kSpriteLooksPath, error);
    ASSERT_TRUE(text) << error;
    std::vector<std::string> errors;
    const auto looks = engine::SpriteLooks::Read(*text, engine::kSpriteLooksPath, errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    // Without a lower bound, an empty file would pass the loop below without checking anything.
    EXPECT_GE(looks.size(), 10u);
    for (const SpriteLook& look : looks) {
        // A look read here must equal the one found by name, so the lookup table and the file
        // agree in every value.
        const SpriteLook* found = engine::SpriteLooks::Find(look.name);
        ASSERT_NE(found, nullptr) << look.name;
        EXPECT_EQ(*found, look);
    }
}

TEST_F(SpriteLookTest, SwitchingByNameTakesTheWholeLookAndAnUnknownNameKeepsTheOld) {
    SceneObject& canvas = MakeCanvas();
    Image& image = *Box(canvas, "Music", {0, 0}, {140, 140}).GetComponent<Image>();
    image.SetLook(std::string("MusicOn"));
    // A copy of the look as the table has it; the image's own fields are compared with it, since
    // switching writes the look's values into them.
    const SpriteLook on = *engine::SpriteLooks::Find("MusicOn");
    EXPECT_EQ(image.look(), "MusicOn");
    EXPECT_EQ(image.sprite, on.sprite);
    EXPECT_EQ(image.color, on.color);
    EXPECT_EQ(image.iconColor, on.iconColor);
    EXPECT_EQ(image.radius, on.radius);

    // This time the look itself is passed, not its name; look() must report the name all the same.
    image.SetLook(*engine::SpriteLooks::Find("LevelLocked"));
    EXPECT_EQ(image.look(), "LevelLocked");
    EXPECT_EQ(image.sprite, Sprite::Lock);
    EXPECT_EQ(image.iconSize, engine::SpriteLooks::Find("LevelLocked")->iconSize);

    // Starts capturing just before the failing switch, so the messages found below come from it.
    engine::LogCapture log;
    image.SetLook(std::string("Sparkly"));
    // An unknown name changes neither the name nor the picture. The error gives both the missing
    // look and the object's name, so the faulty data can be found.
    EXPECT_EQ(image.look(), "LevelLocked");
    EXPECT_EQ(image.sprite, Sprite::Lock);
    EXPECT_TRUE(log.Contains("no sprite look \"Sparkly\"", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("'Music'", engine::LogLevel::Error));
}

// A canvas with a switch whose looks are named in data, and a button that switches the icon.
json SwitchTemplate(const json& onLook) {
    // The look is a json value rather than a string so that a test can also pass one of the wrong
    // type. In these brace lists a list of string-keyed pairs becomes an object and other lists
    // become arrays, so each extra pair of braces around children and components matters.
    return {{"name", "Settings"},
            {"children",
             {{{"name", "Canvas"},
               {"components", {{{"type", "Canvas"}}}},
               {"children",
                {{{"name", "Switch"},
                  {"components",
                   {{{"type", "LookSwitch"}, {"m_OnImage", onLook}, {"m_OffImage", "MusicOff"}}}}},
                 {{"name", "Music"},
                  {"components",
                   {{{"type", "Image"}},
                    {{"type", "Button"},
                     {"onClick",
                      {{{"target", "Canvas/Music"},
                        {"method", "SetLook"},
                        {"args", {"MusicOff"}}}}}}}}}}}}}}};
}

TEST_F(SpriteLookTest, TemplatesNameLooksAndButtonsSwitchToThemByName) {
    // Building only reads the data and gathers errors; the objects the test works on come from
    // Instantiate, which needs a root without load errors.
    engine::TemplateLoadResult loaded =
        engine::BuildTemplate(SwitchTemplate("MusicOn"), "Settings.json");
    ASSERT_TRUE(loaded.errors.empty()) << loaded.errors.front();
    SceneObject& settings = engine::Instantiate(*loaded.root);
    const LookSwitch& toggle = *settings.Find("Canvas/Switch")->GetComponent<LookSwitch>();
    // The data holds only the names; the loader has replaced them with the complete looks.
    EXPECT_EQ(toggle.m_OnImage, *engine::SpriteLooks::Find("MusicOn"));
    EXPECT_EQ(toggle.m_OffImage, *engine::SpriteLooks::Find("MusicOff"));

    // The click runs the button's onClick entry, which finds the target by its path from the
    // template's root and calls SetLook on it with the name from args.
    settings.Find("Canvas/Music")->GetComponent<engine::Button>()->Click();
    const Image& music = *settings.Find("Canvas/Music")->GetComponent<Image>();
    EXPECT_EQ(music.look(), "MusicOff");
    EXPECT_EQ(music.color, engine::SpriteLooks::Find("MusicOff")->color);
}

TEST_F(SpriteLookTest, ATemplateNamingALookThatIsNotThereIsALoadErrorWithItsPath) {
    const struct {
        const char* name;
        // A json value, because one case is a name that no look has and the other an object where
        // a name belongs.
        json look;
        const char* says;
    } cases[] = {
        {"unknown", "Sparkly", "no sprite look \"Sparkly\" in UI/SpriteLooks.json"},
        {"notAName", json::object({{"sprite", "coin"}}), "expected the name of a sprite look"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the On look is faulty and the Off look stays valid, so exactly one error is
        // expected.
        const engine::TemplateLoadResult loaded =
            engine::BuildTemplate(SwitchTemplate(c.look), "Settings.json");
        ASSERT_EQ(loaded.errors.size(), 1u);
        // The one error must lead to the fault: it names the file, the field and the reason.
        EXPECT_NE(loaded.errors[0].find("Settings.json"), std::string::npos) << loaded.errors[0];
        EXPECT_NE(loaded.errors[0].find("m_OnImage"), std::string::npos) << loaded.errors[0];
        EXPECT_NE(loaded.errors[0].find(c.says), std::string::npos) << loaded.errors[0];
    }
}

}  // namespace
