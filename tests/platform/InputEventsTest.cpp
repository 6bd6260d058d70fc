// Key events as the event record keeps them: held keys, presses since a mark, and the
// scripted tap that reads pressed until it is read, as sticky keys do.
#include "platform/InputEvents.h"
#include "platform/Input.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyEvents, HeldDownFollowsPressAndReleaseWhileStickyReadsOutlastATap) {
    platform::ScriptedInput input;
    platform::markKeyPresses();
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
    platform::markKeyPresses();
    EXPECT_FALSE(platform::keyPressedSinceMark('X'));
    EXPECT_FALSE(platform::keyHeldDown('X'));
    EXPECT_TRUE(platform::isKeyPressed(nullptr, 'X'));
    // A press after the mark, even of the same key, counts again.
    input.tapKey('X');
    EXPECT_TRUE(platform::keyPressedSinceMark('X'));
}

TEST(KeyEvents, AScriptGoingAwayLetsItsHeldKeysGo) {
    {
        platform::ScriptedInput input;
        input.pressKey('Q');
        ASSERT_TRUE(platform::keyHeldDown('Q'));
    }
    EXPECT_FALSE(platform::keyHeldDown('Q'));
}

} // namespace
