/*
 * Feeds hand-built finger frames to one pinch object per test and checks the zoom returned after
 * each. The frames build on each other, since every zoom step comes from the change in finger
 * distance since an earlier frame.
 */
#include "game/screens/lobby/kitchen_pinch.h"

#include <gtest/gtest.h>

namespace {

using Frame = BFKitchenPinch::Frame;

Frame Fingers(float apart, bool onPicture = true) { return Frame{{{0, 0}, {apart, 0}}, onPicture, false}; }

TEST(KitchenPinch, ZoomFollowsTheFingersWithinItsBounds) {
  BFKitchenPinch pinch;
  EXPECT_FLOAT_EQ(pinch.Update(Fingers(200)), 1.0f) << "fingers already down when the kitchen opened";
  pinch.Update(Frame{});
  EXPECT_FLOAT_EQ(pinch.Update(Fingers(200)), 1.0f) << "the first frame only measures";
  EXPECT_EQ(pinch.State(), KitchenPinchState::Use);
  float centre = -1;
  EXPECT_FLOAT_EQ(pinch.Update(Fingers(300), &centre), 1.15f) << "100 px: 0.03 x 100 x 0.05";
  EXPECT_FLOAT_EQ(centre, 150.0f);
  EXPECT_FLOAT_EQ(pinch.Update(Fingers(300)), 1.15f);
  // 2000 px more would add 3.0 and give 4.15, so the upper bound holds it at 2.5.
  EXPECT_FLOAT_EQ(pinch.Update(Fingers(2300)), 2.5f);
  EXPECT_FLOAT_EQ(pinch.Update(Fingers(10)), 1.0f);
  // A blocked frame (a lock, a tutorial) changes nothing, and the gesture goes on after it.
  Frame blocked = Fingers(110);
  blocked.Blocked = true;
  EXPECT_FLOAT_EQ(pinch.Update(blocked), 1.0f);
  // The distance is still measured from the 10 px before the block, so 100 px adds 0.15; had the
  // blocked frame been measured, this would stay 1.0.
  EXPECT_FLOAT_EQ(pinch.Update(Fingers(110)), 1.15f);
}

TEST(KitchenPinch, APinchStartedOffThePictureIsIgnoredUntilTheFingersLift) {
  BFKitchenPinch pinch;
  pinch.Update(Frame{});  // no fingers yet
  pinch.Update(Fingers(100, false));
  EXPECT_EQ(pinch.State(), KitchenPinchState::NotUse);
  // Moving onto the picture does not revive the gesture; counted, these 300 px would give 1.45.
  EXPECT_FLOAT_EQ(pinch.Update(Fingers(400, true)), 1.0f);
  pinch.Update(Frame{{{0, 0}}, true, false});  // one finger left
  EXPECT_EQ(pinch.State(), KitchenPinchState::None);
  pinch.Update(Fingers(100));
  EXPECT_FLOAT_EQ(pinch.Update(Fingers(200)), 1.15f);
}

}  // namespace
