#pragma once
// The resolver fixture with what the turn phases use besides the processor: the shuffle, the
// move hint (with its own director over a queue that keeps what it gets, so a hint stays
// readable after the director's same-frame update), and the spreading rules. The local
// records live in a throwaway preference folder.
#include "engine/core/data_folder.h"
#include "engine/core/prefs.h"
#include "game/player/local_record_store.h"
#include "game/rules/resolve/move_hint.h"
#include "game/rules/resolve/shuffle.h"
#include "game/rules/resolve/spread_gimmick.h"
#include "game/stage/board_services.h"
#include "tests/game/stage/resolve_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <string>

// Keeps every record until it is dropped; the director's per-frame update only counts.
class HoldingRenderQueue final : public IBFRenderQueue {
 public:
  explicit HoldingRenderQueue(BFBoardDirector& director) : m_Director(director) {}

  bool AddEvent(BFRenderEvent* record) override {
    if (record == nullptr) return false;
    Queued.push_back(record);
    return true;
  }
  void UpdateFrame() override { ++UpdateCount; }
  bool IsBusy() const override { return !Queued.empty(); }
  float GetMaxPendingDelay() const override { return 0.0f; }
  void Stop(bool) override { DropAll(); }
  void DropAll() {
    for (BFRenderEvent* record : Queued) m_Director.DiscardEvent(record);
    Queued.clear();
  }

  template <class T>
  std::vector<T*> Of() const {
    std::vector<T*> out;
    for (BFRenderEvent* r : Queued)
      if (r->Type == T::kType) out.push_back(static_cast<T*>(r));
    return out;
  }

  std::vector<BFRenderEvent*> Queued;
  int32_t UpdateCount = 0;

 private:
  BFBoardDirector& m_Director;
};

class TurnTest : public ResolveTest {
 protected:
  void SetUp() override {
    ResolveTest::SetUp();
    std::string pattern = (std::filesystem::temp_directory_path() / "velmira-turn-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_Folder = pattern;
    engine::DataFolder::SetSetting(m_Folder);
    engine::Prefs::ResetCurrent();
    BFLocalRecordStore::Init();
  }
  void TearDown() override {
    hintQueue.DropAll();
    hint.Release();
    hintDirector.Release();
    shuffle.Release();
    queue.PlayAll();
    ResolveTest::TearDown();
    BFLocalRecordStore::Release();
    engine::Prefs::ResetCurrent();
    engine::DataFolder::Reset();
    std::error_code ec;
    std::filesystem::remove_all(m_Folder, ec);
  }

  // A board for the shuffle and the hint.
  void Use(std::string_view text) {
    hintQueue.DropAll();
    UseBoard(text);
    ASSERT_TRUE(shuffle.Init(&board, &scanner, &director, processor.ListPool(), &random, &properties));
    if (!m_HintDirectorReady) {
      ASSERT_TRUE(hintDirector.Setup(&board, &properties, &hintQueue));
    }
    m_HintDirectorReady = true;
    ASSERT_TRUE(hint.Init(&board, &scanner, &hintDirector, input, &services));
  }

  void ShowHint() { hint.ShowMoveHint(board.MinX(), board.MaxX(), board.MinY(), board.PlayableMaxY()); }

  // Stands in for the stage's input state, which the records only carry.
  IngameInputState* const input = reinterpret_cast<IngameInputState*>(&m_InputStandIn);

  BFBoardShuffle shuffle;
  BFBoardDirector hintDirector;
  HoldingRenderQueue hintQueue{hintDirector};
  BFIngameBoardServices services;
  BFMoveHint hint;

 private:
  std::filesystem::path m_Folder;
  bool m_HintDirectorReady = false;
  int m_InputStandIn = 0;
};
