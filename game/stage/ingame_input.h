#pragma once
// The player's touches and button presses as commands: block views and the screen report to
// IngameInputState, which makes IngameInputCommand records into the IngameInputQueue; the queue
// runs them against the phase machine, which hands each to the input phase or drops it. The
// computer player queues the same commands, so both play through one path. The input state also
// carries the turn record the input phase writes and the resolution reads.
#include "game/data/board_types.h"

#include <cstdint>
#include <string>
#include <vector>

class BFIngameFlow;
class IngamePlayerList;

// How the finished input counts.
enum class BFTurnCountType : int32_t { None = 0, DecTurn = 1, KeepTurn = 2 };

enum class BFInputCommandType : int32_t {
  SwapBlock = 0,
  SrcSelectSwapBlock = 1,
  SelectBlock = 2,
  SelectSkill = 3,
  SelectItem = 4,
  ExecuteSkillForAI = 5,
  CancelSelectBlockMode = 6,
  ShowWeaponInfo = 7,
};

struct IngameInputCommand {
  BFInputCommandType Type = BFInputCommandType::SwapBlock;
  std::string PlayerId;
  uint32_t Value1 = 0;
  uint32_t Value2 = 0;
  uint32_t Value3 = 0;
};

class IngameInputQueue {
 public:
  IngameInputQueue() { m_Pending.reserve(2); }
  bool Setup(BFIngameFlow* flow) {
    m_Flow = flow;
    return true;
  }
  void Release() {
    m_Pending.clear();
    m_Flow = nullptr;
  }
  void Enqueue(IngameInputCommand command) { m_Pending.push_back(std::move(command)); }
  // Runs the pending commands in the order they came, then clears the list. A command queued
  // while one runs waits for the next Execute.
  void Execute();
  int32_t PendingCount() const { return static_cast<int32_t>(m_Pending.size()); }

 private:
  void Run(const IngameInputCommand& command);

  BFIngameFlow* m_Flow = nullptr;
  std::vector<IngameInputCommand> m_Pending;
  std::vector<IngameInputCommand> m_Running;
};

class IngameInputState {
 public:
  IngameInputState() { m_SwappedUids.reserve(16); }
  bool Setup(IngameInputQueue* queue, IngamePlayerList* players) {
    m_Queue = queue;
    m_Players = players;
    return true;
  }
  void Release() {
    m_Queue = nullptr;
    m_Players = nullptr;
  }

  // --- reports of the block views and the screen ---
  void OnDragStart(uint32_t uid);
  // Queues the swap from the drag's source and runs the queue at once, so the swap starts in the
  // frame the drag crosses into the neighbour.
  void OnDragOver(uint32_t uid);
  void OnBlockClick(uint32_t uid) { Queue(BFInputCommandType::SelectBlock, m_PlayerId, uid); }
  void OnSkillClick() { Queue(BFInputCommandType::SelectSkill, std::string(), 0); }
  void OnItemClick(uint32_t itemId);
  void OnCancelSelectMode();
  void OnWeaponInfoClick(uint32_t itemId) { Queue(BFInputCommandType::ShowWeaponInfo, std::string(), itemId); }

  // --- the turn record ---
  bool HasPendingTurn() const { return TurnCount != BFTurnCountType::None; }
  void SetSwapCells(BoardCoord first, BoardCoord second) {
    m_First = first;
    m_Second = second;
  }
  void SetSelectedCell(BoardCoord cell) { m_Selected = cell; }
  void ClearDragSource() { m_DragSource = 0; }
  void ResetCells();
  bool HasSwapOrSelect() const;
  void AddSwappedPair(uint32_t uid1, uint32_t uid2) {
    m_SwappedUids.push_back(uid1);
    m_SwappedUids.push_back(uid2);
  }
  int32_t SelectedCount() const { return static_cast<int32_t>(m_SwappedUids.size()); }
  // 0 outside the list.
  uint32_t GetSelectedUid(int32_t index) const;
  void ClearSwappedPairs() { m_SwappedUids.clear(); }
  // A new turn is prepared.
  void ResetTurn() {
    ResetCells();
    ClearSwappedPairs();
    TurnCount = BFTurnCountType::None;
  }
  // A stage starts: the turn kind stays.
  void ResetInput() {
    ResetCells();
    ClearSwappedPairs();
  }

  BoardCoord FirstCell() const { return m_First; }
  BoardCoord SecondCell() const { return m_Second; }
  BoardCoord SelectedCell() const { return m_Selected; }
  uint32_t DragSource() const { return m_DragSource; }
  const std::string& PlayerId() const { return m_PlayerId; }
  void SetPlayerId(std::string id) { m_PlayerId = std::move(id); }

  BFTurnCountType TurnCount = BFTurnCountType::None;

 private:
  bool HasLocalPlayer() const;
  void Queue(BFInputCommandType type, const std::string& playerId, uint32_t v1, uint32_t v2 = 0, uint32_t v3 = 0);

  IngameInputQueue* m_Queue = nullptr;
  IngamePlayerList* m_Players = nullptr;
  std::string m_PlayerId;
  uint32_t m_DragSource = 0;
  BoardCoord m_First{-1, -1};
  BoardCoord m_Second{-1, -1};
  BoardCoord m_Selected{-1, -1};
  std::vector<uint32_t> m_SwappedUids;
};
