// A director set up while suspended, as headless play sets it up: no record pool until it is
// resumed, and records are still handed out and taken back on demand.
#include "present_fixture.h"

#include <gtest/gtest.h>

namespace {

TEST_F(PresentTest, ADirectorSetUpSuspendedMakesItsPoolOnlyWhenResumed) {
  BFBoardDirector quiet;
  BFRecordingRenderQueue quietQueue{quiet};
  quiet.SetSuspended(true);
  ASSERT_TRUE(quiet.Setup(&board, &properties, &quietQueue, &views));
  EXPECT_EQ(quiet.EventPool().TotalCount(), 0);

  auto* hit = quiet.CreateEvent<GimmickHitEvent>();
  ASSERT_NE(hit, nullptr) << "made on demand";
  quiet.SubmitEvent(hit);
  quiet.StopAll();
  EXPECT_EQ(quiet.RefusedEventCount(), 0);

  quiet.SetSuspended(false);
  EXPECT_EQ(quiet.EventPool().TotalCount(), director.EventPool().TotalCount()) << "the same pool as a shown stage's";
  quiet.SetSuspended(true);
  quiet.SetSuspended(false);
  EXPECT_EQ(quiet.EventPool().TotalCount(), director.EventPool().TotalCount()) << "made once";
}

}  // namespace
