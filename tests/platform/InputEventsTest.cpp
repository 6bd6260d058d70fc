// Key events as the event record keeps them: held keys, presses since a mark, the
// scripted tap that reads pressed until it is read, as sticky keys do, and the rule that a
// screen reads only presses made while it is shown; and the window's events: focus, iconify
// and the fullscreen keys.
#include "platform/InputEvents.h"
#include "platform/Input.h"

#include <GLFW/glfw3.h>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(KeyEvents, HeldDownFollowsPressAndReleaseWhileStickyReadsOutlastATap) {
    platform::ScriptedInput input;
    platform::markPresses();
    input.pressKey('W');
    EXPECT_TRUE(platform::keyHeldDown('W'));
    EXPECT_TRUE(platform::keyPressedSinceMark('W'));
    EXPECT_TRUE(platform::isKeyPressed(nullptr, 'W'));
    EXPECT_TRUE(platform::isKeyPressed(nullptr, 'W')) << "a held key reads pressed every time";
    input.releaseKey('W');
    EXPECT_FALSE(platform::keyHeldDown('W'));
    EXPECT_FALSE(platform::isKeyPressed(nullptr, 'W'));

    input.tapKey('T');
    EXPECT_FALSE(platform::keyHeldDown('T'));
    EXPECT_TRUE(platform::keyPressedSinceMark('T'));
    EXPECT_TRUE(platform::isKeyPressed(nullptr, 'T'));
    EXPECT_FALSE(platform::isKeyPressed(nullptr, 'T')) << "the first read uses the tap up";
}

TEST(KeyEvents, ATapBeforeTheMarkStillReadsPressedButIsNotSinceTheMark) {
    platform::ScriptedInput input;
    input.tapKey('X');
    platform::markPresses();
    EXPECT_FALSE(platform::keyPressedSinceMark('X'));
    EXPECT_FALSE(platform::keyHeldDown('X'));
    EXPECT_TRUE(platform::isKeyPressed(nullptr, 'X'));
    // A press after the mark, even of the same key, counts again.
    input.tapKey('X');
    EXPECT_TRUE(platform::keyPressedSinceMark('X'));
}

// What happens to one key around the mark (the screen changing), and what the rule's two
// reads then answer, each read three times in a row.
struct RuleCase {
    const char* name;
    std::function<void(platform::ScriptedInput&)> beforeMark;
    std::function<void(platform::ScriptedInput&)> afterMark;
    std::vector<bool> pressedSinceMark;
    std::vector<bool> downOrPressedSinceMark;
};

TEST(PressRule, AScreenReadsOnlyPressesMadeWhileItIsShown) {
    const int key = 'C';
    auto nothing = [](platform::ScriptedInput&) {};
    auto tap = [&](platform::ScriptedInput& in) { in.tapKey(key); };
    auto press = [&](platform::ScriptedInput& in) { in.pressKey(key); };
    auto pressAgain = [&](platform::ScriptedInput& in) {
        in.releaseKey(key);
        in.pressKey(key);
    };
    const RuleCase cases[] = {
        // The stale sticky press reads pressed once, is used up by that read and never acts.
        {"tapped before the mark", tap, nothing, {false, false, false}, {false, false, false}},
        {"tapped after the mark", nothing, tap, {true, false, false}, {true, false, false}},
        {"pressed after the mark and held", nothing, press, {true, true, true}, {true, true, true}},
        // Held, but not a new press: only the read that takes held keys counts it.
        {"held across the mark", press, nothing, {false, false, false}, {true, true, true}},
        {"held across the mark, then pressed again",
         press,
         pressAgain,
         {true, true, true},
         {true, true, true}},
        {"tapped before and after the mark", tap, tap, {true, false, false}, {true, false, false}},
    };
    using Read = bool (*)(GLFWwindow*, int);
    const std::pair<Read, bool> reads[] = {{platform::isKeyPressedSinceMark, false},
                                           {platform::isKeyDownOrPressedSinceMark, true}};
    for (const RuleCase& c : cases) {
        for (const auto& [read, takesHeld] : reads) {
            SCOPED_TRACE(std::string(c.name) + (takesHeld ? ", down or pressed" : ", pressed"));
            platform::ScriptedInput input;
            c.beforeMark(input);
            platform::markPresses();
            c.afterMark(input);
            const std::vector<bool>& expected =
                takesHeld ? c.downOrPressedSinceMark : c.pressedSinceMark;
            for (size_t i = 0; i < expected.size(); ++i) {
                EXPECT_EQ(read(nullptr, key), expected[i]) << "read " << i;
            }
        }
    }
}

// A button held across the mark is no press of the new screen, even while its release is
// lost and it keeps reading pressed; the next press event is, whatever the state read.
TEST(PressRule, AButtonCountsFromItsFirstPressEventAfterTheMark) {
    const int left = 0;
    platform::ScriptedInput input;
    input.pressButton(left);
    platform::markPresses();
    EXPECT_TRUE(platform::isMouseButtonPressed(nullptr, left));
    EXPECT_FALSE(platform::isMouseButtonPressedSinceMark(nullptr, left));
    input.pressButton(left); // pressed again: the release between came outside the window
    EXPECT_TRUE(platform::isMouseButtonPressedSinceMark(nullptr, left));
    input.releaseButton(left);
    EXPECT_FALSE(platform::isMouseButtonPressedSinceMark(nullptr, left)) << "reads released";
    platform::markPresses();
    input.pressButton(left);
    EXPECT_TRUE(platform::isMouseButtonPressedSinceMark(nullptr, left));
}

TEST(KeyEvents, AScriptGoingAwayLetsItsHeldKeysGo) {
    {
        platform::ScriptedInput input;
        input.pressKey('Q');
        ASSERT_TRUE(platform::keyHeldDown('Q'));
    }
    EXPECT_FALSE(platform::keyHeldDown('Q'));
}

struct FullscreenKeys {
    const char* name;
    std::vector<int> held; // down before the key
    int key;
    bool asks;
};

TEST(WindowEvents, F11OrEnterWithAltAsksForFullscreenOnceAndNothingElseDoes) {
    const FullscreenKeys cases[] = {
        {"f11", {}, GLFW_KEY_F11, true},
        {"leftAltEnter", {GLFW_KEY_LEFT_ALT}, GLFW_KEY_ENTER, true},
        {"rightAltKeypadEnter", {GLFW_KEY_RIGHT_ALT}, GLFW_KEY_KP_ENTER, true},
        {"enterAlone", {}, GLFW_KEY_ENTER, false},
        {"ctrlEnter", {GLFW_KEY_LEFT_CONTROL}, GLFW_KEY_ENTER, false},
        {"altF10", {GLFW_KEY_LEFT_ALT}, GLFW_KEY_F10, false},
    };
    for (const FullscreenKeys& c : cases) {
        platform::ScriptedInput input;
        platform::takeFullscreenRequest();
        for (int key : c.held) {
            input.pressKey(key);
        }
        input.tapKey(c.key);
        EXPECT_EQ(platform::takeFullscreenRequest(), c.asks) << c.name;
        EXPECT_FALSE(platform::takeFullscreenRequest()) << c.name << ": asked twice";
    }
}

TEST(WindowEvents, FocusAndIconifyFollowTheirLastEventsAndAScriptsEndRestoresThem) {
    {
        platform::ScriptedInput input;
        EXPECT_TRUE(platform::windowFocused()) << "a window nothing was said of counts as focused";
        input.setFocused(false);
        input.setIconified(true);
        EXPECT_FALSE(platform::windowFocused());
        EXPECT_TRUE(platform::windowIconified());
        EXPECT_TRUE(platform::takeInputEvents()) << "a still screen would not draw again";
        input.setIconified(false);
        EXPECT_FALSE(platform::windowIconified());
    }
    EXPECT_TRUE(platform::windowFocused());
    EXPECT_FALSE(platform::windowIconified());
}

TEST(WindowEvents, SpentPressesNoLongerReadPressed) {
    platform::ScriptedInput input;
    platform::markPresses();
    EXPECT_FALSE(platform::anyPressSinceMark());
    input.tapKey('K');
    EXPECT_TRUE(platform::anyPressSinceMark());
    platform::spendPressesSinceMark(nullptr);
    EXPECT_FALSE(platform::anyPressSinceMark());
    EXPECT_FALSE(platform::isKeyPressed(nullptr, 'K')) << "the sticky tap outlived the spending";
}

} // namespace
