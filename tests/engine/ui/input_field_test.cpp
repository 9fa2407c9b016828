/*
 * Drives text fields the way a player does: clicks move the keyboard focus, and queued text and
 * keys are delivered when the engine steps. The tests then read the stored text, the text shown on
 * screen, the events raised and whether the input system still wants text. Stored and shown text
 * are checked apart, because a focused field may add a caret and a password field shows a mask.
 * Order within one frame matters too, since a key can change which field receives the letters
 * queued after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/InputField.hpp"
#include "tests/engine/ui/UIFixture.hpp"

namespace engine {
namespace {

using testing::UIFixture;

// Builds fields on the shared UI fixture and wraps input so that each helper returns with its
// input already handled by a step.
struct FieldFixture : UIFixture {
    /// A field with a background image and a text child, centred at `at`.
    InputField& Field(const std::string& name, Vec2 at) {
        GameObject& obj = Element(name, at, {600, 100});
        obj.AddComponent<UIImage>();
        auto& field = obj.AddComponent<InputField>();
        // Both children fill the 600 by 100 parent: their centre, 300 by 50, is given relative to
        // it.
        field.textComponent = &Element("Text", {300, 50}, {600, 100}, &obj).AddComponent<Text>();
        field.placeholder = &Element("Placeholder", {300, 50}, {600, 100}, &obj).AddComponent<Text>("Name");
        return field;
    }
    void Type(const std::string& typed) {
        // Queued text reaches a field only during the step, so checks made before it would see the
        // old value.
        engine.input().QueueText(typed);
        engine.Step();
    }
    void Key(engine::Key key) {
        engine.input().QueueKeyDown(key);
        engine.Step();
        // The release gets a frame of its own, so the next call with the same key counts as a new
        // press.
        engine.input().QueueKeyUp(key);
        engine.Step();
    }
};

constexpr Vec2 kFirst{540, 1200};
constexpr Vec2 kSecond{540, 900};

TEST(InputField, TakesTypingOnlyWhileFocused) {
    FieldFixture f;
    InputField& field = f.Field("Name", kFirst);
    f.Type("lost");
    EXPECT_EQ(field.text(), "") << "nobody has the keyboard yet";
    EXPECT_FALSE(f.engine.input().textInputWanted());

    f.Click(kFirst);
    EXPECT_TRUE(field.isFocused());
    EXPECT_TRUE(f.engine.input().textInputWanted());
    f.Type("Ann");
    f.Type("a b");
    EXPECT_EQ(field.text(), "Anna b");
    // Only the first six characters are compared, because a caret may follow them while the field
    // is focused.
    EXPECT_EQ(field.textComponent->text.substr(0, 6), "Anna b");
    EXPECT_FALSE(field.placeholder->enabled());

    // A press off the field takes the keyboard away; typing goes nowhere.
    f.Click({100, 100});
    EXPECT_FALSE(field.isFocused());
    EXPECT_FALSE(f.engine.input().textInputWanted());
    f.Type("x");
    EXPECT_EQ(field.text(), "Anna b");
    EXPECT_EQ(field.textComponent->text, "Anna b") << "no caret without the keyboard";
}

TEST(InputField, BackspaceRemovesWholeCharactersAndControlsAreDropped) {
    FieldFixture f;
    InputField& field = f.Field("Name", kFirst);
    std::vector<std::string> changes;
    field.onValueChanged.Add([&](const std::string& v) { changes.push_back(v); });
    f.Click(kFirst);
    f.Type("Ren\xC3\xA9");  // "René": the last character is two bytes
    // Tab, newline and delete arrive here as text, not as keys. They must change nothing and raise
    // no event, as the list of changes at the end confirms.
    f.Type("\t\n\x7F");
    EXPECT_EQ(field.text(), "Ren\xC3\xA9");
    f.Key(Key::Backspace);
    EXPECT_EQ(field.text(), "Ren");
    // Three letters are left for five presses; the last two meet an empty field and add no further
    // event.
    for (int i = 0; i < 5; ++i) f.Key(Key::Backspace);
    EXPECT_EQ(field.text(), "");
    EXPECT_TRUE(field.placeholder->enabled() == false) << "focused: the caret shows, not the hint";
    EXPECT_EQ(changes, (std::vector<std::string>{"Ren\xC3\xA9", "Ren", "Re", "R", ""}));
}

TEST(InputField, CharacterLimitCountsCharacters) {
    FieldFixture f;
    InputField& field = f.Field("Name", kFirst);
    field.characterLimit = 3;
    // Four characters of two bytes each are cut to three, which leaves six bytes. A limit counted
    // in bytes would keep only one whole character.
    field.SetText("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
    EXPECT_EQ(utf8::Length(field.text()), 3U);
    f.Click(kFirst);
    // The field is already full, so typing is dropped and does not push out earlier characters.
    f.Type("zz");
    EXPECT_EQ(field.text(), "\xC3\xA9\xC3\xA9\xC3\xA9");
}

TEST(InputField, PasswordShowsOnlyTheMask) {
    FieldFixture f;
    InputField& field = f.Field("Password", kFirst);
    field.contentType = InputField::ContentType::Password;
    f.Click(kFirst);
    f.Type("s3cr\xC3\xA9t");
    EXPECT_EQ(field.text(), "s3cr\xC3\xA9t");
    // The text is seven bytes but six characters, and the mask has one star for each character.
    EXPECT_EQ(field.displayText(), "******");
    for (int i = 0; i < 40; ++i) {
        f.engine.Step();  // through a few caret blinks
        EXPECT_EQ(field.textComponent->text.find("s3"), std::string::npos);
        EXPECT_EQ(field.textComponent->text.substr(0, 6), "******");
    }
}

TEST(InputField, TabMovesOnAndEnterSubmits) {
    FieldFixture f;
    InputField& name = f.Field("Name", kFirst);
    InputField& password = f.Field("Password", kSecond);
    // The two fields point at each other, so Tab goes from name to password and later back again.
    name.next = &password;
    password.next = &name;
    std::vector<std::string> submitted;
    password.onSubmit.Add([&](const std::string& v) { submitted.push_back(v); });

    f.Click(kFirst);
    f.Type("ann");
    // A letter, Tab and the next letter in one frame (a fast typist): each where it was typed.
    f.engine.input().QueueText("e");
    // Focus has to move in the middle of the queue: the e before Tab belongs to name and the p
    // after it to password. Handling all text before all keys would put both letters in one field.
    f.engine.input().QueueKeyDown(Key::Tab);
    f.engine.input().QueueText("p");
    f.engine.Step();
    f.engine.input().QueueKeyUp(Key::Tab);
    f.engine.Step();
    EXPECT_TRUE(password.isFocused());
    EXPECT_FALSE(name.isFocused());
    EXPECT_EQ(name.text(), "anne");
    EXPECT_EQ(password.text(), "p");
    f.Type("w");
    f.Key(Key::Return);
    EXPECT_EQ(submitted, (std::vector<std::string>{"pw"}));
    f.Key(Key::Tab);
    EXPECT_TRUE(name.isFocused());

    // Backspace and Enter keep their place among the letters too.
    name.onSubmit.Add([&](const std::string& v) {
        submitted.push_back(v);
        password.ActivateInputField();  // as a sign-in panel does: on to the password
    });
    // Clears the anne left from the first half, so that the result below comes from this queue
    // alone.
    name.SetText("");
    // Traced in order: bx, Backspace leaves b, o makes bo, and Return submits bo. The handler then
    // activates password during the same step, so the exclamation mark is added to its pw.
    f.engine.input().QueueText("bx");
    f.engine.input().QueueKeyDown(Key::Backspace);
    f.engine.input().QueueText("o");
    f.engine.input().QueueKeyDown(Key::Return);
    f.engine.input().QueueText("!");
    f.engine.Step();
    EXPECT_EQ(name.text(), "bo");
    EXPECT_EQ(submitted.back(), "bo");
    EXPECT_EQ(password.text(), "pw!") << "after the Enter that moved the keyboard";
}

TEST(InputField, HidingTheFieldReleasesTheKeyboard) {
    FieldFixture f;
    InputField& field = f.Field("Name", kFirst);
    f.Click(kFirst);
    ASSERT_TRUE(f.engine.input().textInputWanted());
    field.gameObject().SetActive(false);
    // No step runs between hiding and this check, so the keyboard must be released by the
    // deactivation itself.
    EXPECT_FALSE(f.engine.input().textInputWanted());
    // Showing the field again must not restore its focus; that takes a new click.
    field.gameObject().SetActive(true);
    f.Type("x");
    EXPECT_EQ(field.text(), "");
    field.interactable = false;
    f.Click(kFirst);
    EXPECT_FALSE(field.isFocused());
}

}  // namespace
}  // namespace engine
