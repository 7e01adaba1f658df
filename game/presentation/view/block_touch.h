#pragma once
// What a block widget reports of the touches on it, and the small command records they become.
// A tap is a click on one block; a drag that started on one block and enters the collider of
// another asks for the swap of the two at once. Whether the swap is allowed (neighbours, walls,
// fixed blocks) is for the input phase and the resolver to decide.
#include <cstdint>
#include <functional>

class IBFBlockTouchReceiver {
 public:
  virtual ~IBFBlockTouchReceiver() = default;
  virtual void ClickBlock(uint32_t uid) = 0;
  virtual void BeginSwapDrag(uint32_t uid) = 0;
  virtual void DragOverBlock(uint32_t uid) = 0;
  virtual void EndSwapDrag() {}
};

enum class BFBlockTouchCommandType : int32_t { None = 0, ClickBlock = 1, SwapBlock = 2 };

struct BFBlockTouchCommand {
  BFBlockTouchCommandType Type = BFBlockTouchCommandType::None;
  uint32_t Uid1 = 0;
  uint32_t Uid2 = 0;
};

// Turns the widgets' reports into commands for the input phase, one per tap or swap.
class BFBlockTouchInput final : public IBFBlockTouchReceiver {
 public:
  using Sink = std::function<void(const BFBlockTouchCommand&)>;
  explicit BFBlockTouchInput(Sink sink) : m_Sink(std::move(sink)) {}

  void ClickBlock(uint32_t uid) override;
  void BeginSwapDrag(uint32_t uid) override { m_DragUid = uid; }
  // Entering another block swaps once; the drag then ends, so going on to a third block or
  // back asks for nothing more.
  void DragOverBlock(uint32_t uid) override;
  void EndSwapDrag() override { m_DragUid = 0; }
  uint32_t DragUid() const { return m_DragUid; }

 private:
  Sink m_Sink;
  uint32_t m_DragUid = 0;
};
