// The consumable explanation: its texts from the item table, the don't-show-again mark kept per
// consumable kind on the device, the demonstration set up for the item's skill and cleared when
// the popup closes, and Use confirming.
#include <memory>
#include <vector>

#include "game/player/local_record_store.h"
#include "game/screens/popups/consume_item_explain_popup.h"
#include "game/screens/popups/popup_helper.h"
#include "shop_fixture.h"

namespace {

using Explain = BFPopup_ConsumeItemExplain;

// Opens the popup as the game does, through a request to the helper, and records what comes back:
// each demonstration started, how often it was cleared and how often Use confirmed. The tests
// compare those three records with what is on screen.
class ConsumeItemExplain : public velmira_testing::ShopScene {
 public:
  ConsumeItemExplain() {
    // A new player's start clears the marks.
    BFLocalRecordStore::Init();
    BFLocalRecordStore::ResetAll();
    // The cast gives null when the item is absent or not a consumable, and the skill is then left
    // unset. With 4401 set, the popup has a skill to demonstrate, and the first test expects that
    // same number back.
    if (auto rune =
            std::dynamic_pointer_cast<BFItemData_Consume>(BFSingleton<BFItemCategory>::Instance()->GetItemByUID(kRune)))
      rune->SkillRefUID = 4401;
    m_Texts[Explain::UseTextId] = "Use";
    m_Texts[Explain::DontShowTextId] = "Don't show again";
    // Both hooks capture this fixture and are set through a static call, so they outlive a single
    // popup. The start hook also checks that it receives a parent to build under.
    Explain::SetDemonstration({[this](engine::Transform* parent, uint32_t skill, uint32_t item) {
                                 m_Demo.push_back({skill, item});
                                 EXPECT_NE(parent, nullptr);
                               },
                               [this] { ++m_DemoCleared; }});
  }
  // Replaces the hooks with empty ones, since the old ones would point at a destroyed fixture in
  // the next test.
  ~ConsumeItemExplain() override { Explain::SetDemonstration({}); }

  // The item is the rune whatever the kind, so tests that vary the kind vary only which mark is
  // read and written.
  Explain* Open(int32_t kind) {
    auto request = std::make_shared<ConsumeItemExplainPopupRequest>();
    request->ItemUID = kRune;
    request->ExplainKind = kind;
    request->SetCallbacks([this](BFPopupRequest&) { ++m_Used; }, [](BFPopupRequest&) {});
    BFPopupHelper::RequestPopup(request);
    Seconds(0.3);
    return BFPopupHelper::GetPopup<Explain>(BFPopupType::ConsumeItemExplain);
  }

  std::vector<std::pair<uint32_t, uint32_t>> m_Demo;
  int m_DemoCleared = 0;
  int m_Used = 0;
};

TEST_F(ConsumeItemExplain, ShowsTheItemAndItsDemonstrationAndUseConfirms) {
  Explain* popup = Open(1);
  ASSERT_TRUE(popup && popup->IsShow());
  EXPECT_EQ(TextAt(popup, "Window/Title"), "Rune");
  EXPECT_EQ(TextAt(popup, "Window/Explain"), "Turns one block into a bomb.");
  EXPECT_FALSE(Active(popup, "Window/DontShow/Check"));
  // Comparing the whole list also proves that the demonstration started once, not again on a later
  // frame.
  EXPECT_EQ(m_Demo, (std::vector<std::pair<uint32_t, uint32_t>>{{4401, kRune}}));
  EXPECT_TRUE(Shot(__FILE__, "consume_item_explain"));
  Tap(Find(popup, "Window/Use"));
  Seconds(0.5);
  EXPECT_FALSE(popup->IsShow());
  EXPECT_EQ(m_Used, 1);
  EXPECT_EQ(m_DemoCleared, 1);
}

TEST_F(ConsumeItemExplain, TheDontShowMarkIsKeptForItsKindOnly) {
  Explain* popup = Open(1);
  ASSERT_TRUE(popup);
  Tap(Find(popup, "Window/DontShow"));
  EXPECT_TRUE(Active(popup, "Window/DontShow/Check"));
  // Kind 1 lands on ItemExplain2: the request counts kinds one lower than the record names do. The
  // next check guards against an off-by-one that would mark the neighbouring kind.
  EXPECT_TRUE(BFLocalRecordStore::IsExplainShown(LocalRecordKind::ItemExplain2));
  EXPECT_FALSE(BFLocalRecordStore::IsExplainShown(LocalRecordKind::ItemExplain1));
  m_Manager->CloseAll();
  Seconds(0.5);

  // A later open of that kind shows the mark; unticking brings the explanation back.
  popup = Open(1);
  EXPECT_TRUE(Active(popup, "Window/DontShow/Check"));
  Tap(Find(popup, "Window/DontShow"));
  EXPECT_FALSE(BFLocalRecordStore::IsExplainShown(LocalRecordKind::ItemExplain2));
  m_Manager->CloseAll();
  Seconds(0.5);
  popup = Open(2);
  EXPECT_FALSE(Active(popup, "Window/DontShow/Check"));
  // Ticking the mark and closing through the manager are not a use, so the confirm callback must
  // not have run in any of the three opens.
  EXPECT_EQ(m_Used, 0);
}

}  // namespace
