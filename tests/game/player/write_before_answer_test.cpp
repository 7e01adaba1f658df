// The handlers that change the account write it before they answer: a success arrives with the
// change already in the file, and a write that fails answers a refusal that no caller can take
// for one of its own reasons, with the account and the file as they were.
#include <cerrno>
#include <functional>
#include <string>

#include "server_fixture.h"

using namespace player_test;

namespace {

struct HandlerCase {
  const char* Name;
  std::function<void(BFLocalData_Account&)> Prepare;
  std::function<void(const BFResponseCallback&)> Send;
  // The response's reason, or -1 for a response that has none.
  std::function<int32_t(BFPacket&)> Code;
};

template <class Response>
int32_t CodeOf(BFPacket& p) {
  if constexpr (requires(Response r) { r.ResultCode; })
    return static_cast<Response&>(p).ResultCode;
  else
    return -1;
}

template <class Response>
HandlerCase Case(const char* name, std::function<void(BFLocalData_Account&)> prepare,
                 std::function<void(const BFResponseCallback&)> send) {
  return {name, std::move(prepare), std::move(send), &CodeOf<Response>};
}

class WriteBeforeAnswerTest : public StageServerTest {
 protected:
  WriteBeforeAnswerTest() {
    AddFixedDrop(9001, 600002, 100);
    auto quests = std::make_shared<BFQuestCategory>();
    quests->RewardID = 9001;
    auto quest = std::make_shared<BFQuestData>();
    quest->UID = 77;
    quest->GroupID = 1;
    quest->Rate = 1.0f;
    quest->CompleteValue01 = 5;
    quest->RewardID = 9001;
    quests->QuestList.push_back(quest);
    BFSingleton<BFQuestCategory>::SetInstance(quests);
    BFLocalOnlyClientData& c = Account().OnlyClientData;
    c.QuestList = {{1, 77, 5, false, true}};
    c.QuestEndTimeSec = BFTimeUtil::LocalNowSeconds() + 3600;
    c.ExistNewMailItem = true;
    m_Base = Account();
  }

  std::vector<HandlerCase> Cases() {
    auto none = [](BFLocalData_Account&) {};
    return {
        Case<LoginResponse>("login", none, [](const auto& cb) { BFRequestApi::Login(cb); }),
        Case<CreateAccountResponse>("create account", none, [](const auto& cb) { BFRequestApi::CreateAccount(cb); }),
        Case<UpdateQuestResponse>(
            "new quest period", [](BFLocalData_Account& a) { a.OnlyClientData.QuestEndTimeSec = 0; },
            [](const auto& cb) { BFRequestApi::UpdateQuest(cb); }),
        Case<ClearQuestResponse>("quest reward", none, [](const auto& cb) { BFRequestApi::ClearQuest(1, cb); }),
        Case<CompleteQuestAllResponse>(
            "all-quests reward", [](BFLocalData_Account& a) { a.OnlyClientData.QuestList[0].IsComplete = true; },
            [](const auto& cb) { BFRequestApi::CompleteQuestAll(cb); }),
        Case<GetDailyRewardResponse>("daily reward", none,
                                     [](const auto& cb) { BFRequestApi::GetDailyReward(false, cb); }),
        Case<EnterNormalStageResponse>(
            "stage entry", none,
            [](const auto& cb) { BFRequestApi::EnterNormalStage(5, 216323, true, false, false, {300001}, 0, cb); }),
        Case<FailedNormalStageResponse>(
            "stage given up", [](BFLocalData_Account& a) { a.OnlyClientData.LastTryStageLevel = 5; },
            [](const auto& cb) {
              FailedNormalStageRequest failed;
              failed.FieldLevel = 5;
              failed.IsGiveUp = true;
              BFRequestApi::FailedNormalStage(failed, cb);
            }),
        Case<EnterInfiniteStageResponse>(
            "infinite entry",
            [](BFLocalData_Account& a) {
              a.UserData.BestClearStageLevel = 10;
              a.OnlyClientData.InfiniteStageLevel = 3;
            },
            [](const auto& cb) { BFRequestApi::EnterInfiniteStage(false, 216323, {300001}, 0, cb); }),
        Case<GetMailListResponse>("mail list", none, [](const auto& cb) { BFRequestApi::GetMailList(cb); }),
        Case<RemoveMailResponse>("mail removal", none,
                                 [](const auto& cb) { BFRequestApi::RemoveMail(false, {3}, cb); }),
        Case<BuyHeartResponse>("heart purchase", none, [](const auto& cb) { BFRequestApi::BuyHeart(cb); }),
    };
  }

  // The account of the case, saved, with saving allowed again after an earlier failure.
  void Start(const HandlerCase& c) {
    Account() = m_Base;
    c.Prepare(Account());
    m_Store->ClearDiskFull();
    m_Store->ClearSaveError();
    ASSERT_TRUE(m_Store->SaveNow());
  }

  // The free present (shop row 15001, a drop of 100 gold).
  static void AddPresentRow() {
    auto shops = std::make_shared<BFShopCategory>();
    auto goldShop = std::make_shared<BFShopData>();
    goldShop->UID = 2;
    goldShop->ShopType = BFShopType::Gold_Ads;
    auto row = std::make_shared<BFShopItemData>();
    row->UID = 15001;
    row->RewardID = 9001;
    goldShop->ShopItemDatas.push_back(row);
    shops->Datas.Add(2, goldShop);
    BFSingleton<BFShopCategory>::SetInstance(shops);
  }

  BFLocalData_Account m_Base;
};

TEST_F(WriteBeforeAnswerTest, ASuccessArrivesWithTheChangeInTheFile) {
  for (const HandlerCase& c : Cases()) {
    SCOPED_TRACE(c.Name);
    Start(c);
    const BFLocalData_Account before = Account();
    bool answered = false;
    c.Send([&](BFPacket& r) {
      answered = true;
      ASSERT_TRUE(r.IsSuccess);
      const BFLocalData_Account onDisk = Reloaded();
      EXPECT_EQ(onDisk, Account());
      EXPECT_NE(onDisk, before);
    });
    EXPECT_TRUE(answered);
  }
}

TEST_F(WriteBeforeAnswerTest, AFailedWriteRefusesAndLeavesTheAccountAsItWas) {
  for (int error : {ENOSPC, EIO}) {
    for (const HandlerCase& c : Cases()) {
      SCOPED_TRACE(std::string(c.Name) + " " + std::to_string(error));
      Start(c);
      const std::string file = ReadBytes(AccountFile());
      const BFLocalData_Account before = Account();
      const int applied = m_Applied;
      bool answered = false;
      engine::AtomicFile::SetFaultHookForTests([&](std::string_view step) { return step == "write" ? error : 0; });
      c.Send([&](BFPacket& r) {
        answered = true;
        EXPECT_FALSE(r.IsSuccess);
        const int32_t code = c.Code(r);
        if (code != -1) {
          EXPECT_EQ(code, BFLocalServer::AccountUnavailableResultCode);
        }
      });
      engine::AtomicFile::SetFaultHookForTests({});
      EXPECT_TRUE(answered);
      EXPECT_EQ(Account(), before);
      EXPECT_EQ(ReadBytes(AccountFile()), file);
      EXPECT_EQ(m_Applied, applied);
    }
  }
}

// Reason 0 of a stage entry opens the heart offer and of the kitchen says "too few stars": a
// refusal for any other cause carries its response's own reason, or one that is not 0.
TEST_F(WriteBeforeAnswerTest, RefusalsCarryTheirReason) {
  auto decos = std::make_shared<BFKitchenDecoDataCategory>();
  BFSingleton<BFKitchenDecoDataCategory>::SetInstance(decos);
  AddPresentRow();
  auto noHearts = [](BFLocalData_Account& a) { a.UserData.HeartModifyTimeSec = kNow; };
  auto none = [](BFLocalData_Account&) {};
  auto enter = [](int32_t level, std::vector<uint32_t> boosts) {
    return [level, boosts](const BFResponseCallback& cb) {
      BFRequestApi::EnterNormalStage(level, 216323, true, false, false, boosts, 0, cb);
    };
  };
  struct Refusal {
    HandlerCase Sent;
    int32_t Code;
  } refusals[] = {
      {Case<EnterNormalStageResponse>("entry without hearts", noHearts, enter(5, {})), 0},
      {Case<EnterNormalStageResponse>("entry above the open level", none, enter(7, {})), 1},
      {Case<EnterNormalStageResponse>("entry with a missing booster", none, enter(5, {300002})), 2},
      {Case<EnterNormalStageResponse>(
           "entry without an account",
           [](BFLocalData_Account&) { BFSingleton<BFLocalSaveManager>::SetInstance(nullptr); }, enter(5, {})),
       BFLocalServer::AccountUnavailableResultCode},
      {Case<EnterInfiniteStageResponse>(
           "infinite entry before the last level", none,
           [](const auto& cb) { BFRequestApi::EnterInfiniteStage(false, 216323, {}, 0, cb); }),
       2},
      {Case<BuyKitchenDecoResponse>("unknown decoration", none,
                                    [](const auto& cb) { BFRequestApi::BuyKitchenDeco(4242, cb); }),
       BFLocalServer::RequestUnknownResultCode},
      {Case<BuyFreeGoldItemResponse>("advert present without its transaction", none,
                                     [](const auto& cb) { BFRequestApi::BuyFreeGoldItem(true, 15001, false, "", cb); }),
       BFLocalServer::RequestUnknownResultCode},
      {Case<BuyFreeGoldItemResponse>("unknown present", none,
                                     [](const auto& cb) { BFRequestApi::BuyFreeGoldItem(false, 1, false, "", cb); }),
       0},
      {Case<BuyCashItemResponse>("purchase of a row outside the in-app shop", none,
                                 [](const auto& cb) {
                                   BuyCashItemRequest request;
                                   request.ShopItemUID = 15001;
                                   request.TransactionID = "GPA.9";
                                   BFRequestApi::BuyCashItem(request, cb);
                                 }),
       BFLocalServer::RequestUnknownResultCode},
      {Case<RestoreCashItemResponse>("restore without its transaction", none,
                                     [](const auto& cb) { BFRequestApi::RestoreCashItem(14338, "receipt", "", cb); }),
       BFLocalServer::RequestUnknownResultCode},
      {Case<GetStarChestRewardResponse>(
           "star chest without a chest table", none,
           [](const auto& cb) { BFRequestApi::GetStarChestReward(StarChestKind::Normal, cb); }),
       BFLocalServer::RequestUnknownResultCode},
      {Case<RemoveMailResponse>("removal of no mail", none,
                                [](const auto& cb) { BFRequestApi::RemoveMail(true, {}, cb); }),
       0},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.Sent.Name);
    Start(r.Sent);
    const BFLocalData_Account before = Account();
    bool answered = false;
    const int applied = m_Applied;
    r.Sent.Send([&](BFPacket& p) {
      answered = true;
      EXPECT_FALSE(p.IsSuccess);
      EXPECT_EQ(r.Sent.Code(p), r.Code);
    });
    EXPECT_TRUE(answered);
    EXPECT_EQ(m_Applied, applied);
    BFSingleton<BFLocalSaveManager>::SetInstance(m_Store);
    EXPECT_EQ(Account(), before);
  }
}

// A request that first rolls the quest period over sends that roll-over as a request of its own,
// which writes and answers. When the roll-over's write succeeds and the request's own then
// fails, what stays in memory is what is on disk: the new period, and no present.
TEST_F(WriteBeforeAnswerTest, ARollOverInsideARequestIsWrittenOnItsOwn) {
  AddPresentRow();
  Account().OnlyClientData.QuestEndTimeSec = 0;
  ASSERT_TRUE(m_Store->SaveNow());
  const int32_t gold = Account().UserData.Gold;
  int writes = 0;
  engine::AtomicFile::SetFaultHookForTests(
      [&](std::string_view step) { return step == "write" && ++writes == 2 ? EIO : 0; });
  bool ok = true;
  BFRequestApi::BuyFreeGoldItem(true, 15001, false, "ad-1", [&](BFPacket& r) { ok = r.IsSuccess; });
  engine::AtomicFile::SetFaultHookForTests({});
  EXPECT_EQ(writes, 2);
  EXPECT_FALSE(ok);
  EXPECT_EQ(Reloaded(), Account());
  EXPECT_GT(Account().OnlyClientData.QuestEndTimeSec, BFTimeUtil::LocalNowSeconds());
  EXPECT_EQ(Account().UserData.Gold, gold);
  EXPECT_FALSE(Account().OnlyClientData.IsTransactionGranted("ad-1"));
}

}  // namespace
