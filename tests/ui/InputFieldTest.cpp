// Typing into a text field: focus, characters, limits and Enter.
#include <SDL_keycode.h>

#include <string>
#include <vector>

#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "ui/UiFixture.h"

namespace {

using engine::InputField;
using engine::Label;
using engine::SceneObject;

// A name field at the bottom-left with its "Text" and "Placeholder" labels.
class InputFieldTest : public ui_testing::UiTest {
protected:
    // The two child labels and the placeholder text are set up before RunPendingStarts, so the
    // field finds them in place when its start runs.
    InputFieldTest() {
        SceneObject& canvas = MakeCanvas();
        SceneObject& object = Box(canvas, "Name", {0, 0}, {600, 120});
        text_ = &SceneObject::Create("Text", &object).AddComponent<Label>();
        placeholder_ = &SceneObject::Create("Placeholder", &object).AddComponent<Label>();
        field_ = &object.AddComponent<InputField>();
        field_->placeholder = "Your name";
        world_.RunPendingStarts();
    }

    // One tick in which `typed` and `keys` arrive.
    void Tick(const std::string& typed, const std::vector<int>& keys = {}) {
        // Text and keys are queued before BeginTick and the components update after it, so one
        // update sees both together. The Enter test depends on this.
        engine::Input::queue().Text(typed);
        for (int key : keys) {
            engine::Input::queue().Key(key);
        }
        engine::Input::queue().BeginTick();
        world_.RunUpdates();
    }

    InputField* field_ = nullptr;
    Label* text_ = nullptr;
    Label* placeholder_ = nullptr;
};

TEST_F(InputFieldTest, TypedTextGoesInOnlyWhileFocusedAndThePlaceholderShowsWhenEmpty) {
    // Nothing has been tapped yet, so the field has no focus and the text is dropped rather than
    // kept for later.
    Tick("ignored");
    EXPECT_EQ(field_->text, "");
    EXPECT_TRUE(placeholder_->enabled());
    EXPECT_EQ(placeholder_->text, "Your name");

    // (100, 60) lies inside the 600 × 120 field. (900, 900) further down lies outside it, and that
    // tap takes the focus away.
    Tap({100, 60});
    EXPECT_TRUE(field_->focused());
    Tick("Ada");
    EXPECT_EQ(text_->text, "Ada");
    EXPECT_FALSE(placeholder_->enabled());

    Tap({900, 900});
    EXPECT_FALSE(field_->focused());
    Tick("!");
    EXPECT_EQ(field_->text, "Ada");
}

TEST_F(InputFieldTest, EditingCountsCharactersNotBytes) {
    // A limit of 0 means no limit, as "Ink" goes in whole. In the second case the four kept
    // characters take 1 + 2 + 3 + 4 = 10 bytes in UTF-8, yet they just fill a limit of 4, and the
    // "x" is the fifth. A limit on bytes would have cut the text after the second character.
    struct Case {
        const char* name;
        int limit;
        std::string before, typed;
        std::vector<int> keys;
        std::string after;
    } const cases[] = {
        {"plain text", 0, "", "Ink", {}, "Ink"},
        {"the limit counts each character once",
         4,
         "",
         "A\u00f1\u20ac\U0001F600x",
         {},
         "A\u00f1\u20ac\U0001F600"},
        {"typing stops at the limit", 3, "ab", "cdef", {}, "abc"},
        {"backspace removes one whole character",
         0,
         "A\u00f1\u20ac",
         "",
         {SDLK_BACKSPACE},
         "A\u00f1"},
        {"backspace on empty text", 0, "", "", {SDLK_BACKSPACE}, ""},
        {"control characters are dropped", 0, "", "a\tb\x7f", {}, "ab"},
    };
    for (const Case& c : cases) {
        // The cases share one field, so the limit and the text left by the case before are both
        // overwritten here.
        field_->characterLimit = c.limit;
        field_->text = c.before;
        field_->Focus();
        Tick(c.typed, c.keys);
        EXPECT_EQ(field_->text, c.after) << c.name;
    }
}

TEST_F(InputFieldTest, EnterSubmitsTheTextAndLetsGoOfTheFocus) {
    std::vector<std::string> submitted;
    field_->AddSubmitListener([&](const std::string& text) { submitted.push_back(text); });
    Tap({100, 60});
    // The letters and Enter arrive in the same tick. The listener must still get "Bo", so typed
    // text has to be applied before the submit.
    Tick("Bo", {SDLK_RETURN});
    EXPECT_EQ(submitted, std::vector<std::string>{"Bo"});
    EXPECT_FALSE(field_->focused());
}

}  // namespace
