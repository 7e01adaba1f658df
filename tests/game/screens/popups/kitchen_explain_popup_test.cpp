// The kitchen's explanation: Play runs the kitchen's play action once, after the popup closed;
// the close button leaves it alone.
#include <memory>

#include "game/screens/popups/kitchen_explain_popup.h"
#include "game/screens/popups/popup_helper.h"
#include "popup_server_scene.h"

namespace {

using Popup = BFPopup_KitchenExplain;

class KitchenExplain : public velmira_testing::PopupServerScene {
 public:
  KitchenExplain() {
    m_Texts = {{Popup::TitleTextId, "The kitchen"},
               {Popup::BodyTextId, "Clear stages to earn stars for the kitchen"},
               {Popup::PlayTextId, "Play"}};
  }
  Popup* Open() {
    EXPECT_TRUE(Popup::Open([this] {
      ++m_Plays;
      m_OpenWhenPlayed = BFPopupHelper::IsPopupShowing(BFPopupType::KitchenExplain);
    }));
    Seconds(0.3);
    return BFPopupHelper::GetPopup<Popup>(BFPopupType::KitchenExplain);
  }
  int m_Plays = 0;
  bool m_OpenWhenPlayed = true;
};

TEST_F(KitchenExplain, PlayRunsTheKitchensActionOnceAndCloseDoesNot) {
  Popup* popup = Open();
  ASSERT_TRUE(popup && popup->IsShow());
  EXPECT_EQ(TextAt(popup, "Window/Body"), "Clear stages to earn stars for the kitchen");
  EXPECT_TRUE(Shot(__FILE__, "kitchen_explain"));
  Tap(Find(popup, "Window/Play"));
  Seconds(0.5);
  EXPECT_EQ(m_Plays, 1);
  EXPECT_FALSE(m_OpenWhenPlayed) << "the popup is off the open list before the stage is asked for";
  EXPECT_FALSE(popup->IsShow());

  popup = Open();
  Tap(Find(popup, "Window/Close"));
  Seconds(0.5);
  EXPECT_FALSE(popup->IsShow());
  EXPECT_EQ(m_Plays, 1);
  EXPECT_FALSE(BFPopupHelper::RequestPopup(std::make_shared<BFPopupRequest>(BFPopupType::KitchenExplain)))
      << "only its own request, which carries the play action";
}

}  // namespace
