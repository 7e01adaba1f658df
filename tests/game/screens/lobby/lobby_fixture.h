#pragma once
// The on-device server with a player state that the real applier keeps up to date, a small
// kitchen (a first decoration with two children, a grandchild, and one top-level decoration
// that opens once three others are owned), hearts, and a log of the requests that were answered.
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "game/core/game_constants.h"
#include "game/player/player_state.h"
#include "game/player/response_applier.h"
#include "tests/game/player/server_fixture.h"

namespace lobby_test {

constexpr uint32_t kRoot = 100, kShelf = 101, kLamp = 102, kCup = 110, kWindow = 200;
constexpr uint32_t kHeartItem = 600001;

class LobbyTest : public player_test::LocalServerTest {
 protected:
  LobbyTest() {
    auto decos = std::make_shared<BFKitchenDecoDataCategory>();
    // Positions as the kitchen table gives them: relative to the parent, the sale button's to the
    // decoration.
    auto add = [&](uint32_t uid, uint32_t parent, int32_t price, engine::Vector2 at, engine::Vector2 sale,
                   std::vector<uint32_t> pre = {}) {
      auto row = std::make_shared<BFKitchenDecoData>();
      row->UID = uid;
      row->ParentUID = parent;
      row->Price = price;
      row->LocalPositionX = at.x;
      row->LocalPositionY = at.y;
      row->SaleLocalPositionX = sale.x;
      row->SaleLocalPositionY = sale.y;
      row->PreOpenDecoIDList = std::move(pre);
      row->KitchenDecoItemDataList = {std::make_shared<BFKitchenDecoItemData>(),
                                      std::make_shared<BFKitchenDecoItemData>()};
      decos->KitchenDecoDataList.push_back(row);
      if (parent != 0)
        for (const auto& p : decos->KitchenDecoDataList)
          if (p->UID == parent) p->AddChildID(uid);
    };
    add(kRoot, 0, 1, {-150, 20}, {0, -100});
    add(kShelf, kRoot, 3, {-80, 170}, {0, -100});
    add(kLamp, kRoot, 5, {90, 190}, {0, -110});
    add(kCup, kShelf, 2, {-80, 170}, {0, -100});
    add(kWindow, 0, 4, {130, 20}, {0, 110}, {kShelf, kLamp, kCup});
    BFSingleton<BFKitchenDecoDataCategory>::SetInstance(decos);
    GameConstants::RootKitchenDecoUID = kRoot;

    auto heart = std::make_shared<BFItemData_Money>();
    heart->UID = kHeartItem;
    heart->MoneyType = BFMoneyType::Stamina;
    BFSingleton<BFItemCategory>::Shared()->Datas.Add(heart->UID, heart);

    m_Player = std::make_shared<BFPlayerState>();
    BFSingleton<BFPlayerState>::SetInstance(m_Player);
    m_Player->Reset();
    BFLocalServer::SetApplier([this](BFPacket& response) {
      m_Answered.push_back(response.PacketType);
      BFResponseApplier::Apply(response);
    });
  }

  void Login() {
    bool ok = false;
    BFRequestApi::Login([&](BFPacket& r) { ok = r.IsSuccess; });
    ASSERT_TRUE(ok);
    m_Store->Flush();  // as the frame after it would
    m_Answered.clear();
  }

  BFKitchenDecoModule& Kitchen() { return *m_Player->GetModule<BFKitchenDecoModule>(); }

  std::shared_ptr<BFPlayerState> m_Player;
  std::vector<BFPacketType> m_Answered;
};

}  // namespace lobby_test
