#pragma once
// The messages that tell the lobby something changed, posted on the message bus by screens,
// popups and the result applier; each class fixes its id, the sender fills the payload.
#include <array>
#include <cstdint>

#include "game/core/message_bus.h"
#include "game/core/util.h"
#include "game/player/packets.h"

// Kept light: the payload enums only by name.
enum class TutorialStartConditionType : int32_t;
enum class BFQuestComplementType : int32_t;

// A tutorial trigger for the lobby's tutorial manager (posted at once).
class TutorialTriggerMessage final : public BFUIMessage {
 public:
  static constexpr int32_t Id = 4;
  TutorialTriggerMessage() : BFUIMessage(Id) {}
  TutorialStartConditionType TriggerKind{};
  std::array<uint32_t, 4> Values{};
};

// The daily-reward state that came with a response was applied.
class StateSyncedMessage final : public BFUIMessage {
 public:
  static constexpr int32_t Id = 19;
  StateSyncedMessage() : BFUIMessage(Id) {}
};

// A store purchase completed without a result popup.
class PurchaseDoneMessage final : public BFUIMessage {
 public:
  static constexpr int32_t Id = 21;
  PurchaseDoneMessage() : BFUIMessage(Id) {}
  RewardSummary Reward;
  // The purchase was the account's one-time offer.
  bool IsOnlyOneOffer = false;
};

// A free present was granted.
class FreePresentRewardMessage final : public BFUIMessage {
 public:
  static constexpr int32_t Id = 22;
  FreePresentRewardMessage() : BFUIMessage(Id) {}
  RewardSummary Reward;
};

class OpenFieldContentsMessage final : public BFUIMessage {
 public:
  static constexpr int32_t Id = 23;
  OpenFieldContentsMessage() : BFUIMessage(Id) {}
  FieldContentsType Contents = FieldContentsType::Home;
};

class RefreshHomeMessage final : public BFUIMessage {
 public:
  static constexpr int32_t Id = 24;
  RefreshHomeMessage() : BFUIMessage(Id) {}
};

class TutorialSkippedMessage final : public BFUIMessage {
 public:
  static constexpr int32_t Id = 25;
  TutorialSkippedMessage() : BFUIMessage(Id) {}
  uint32_t TutorialUID = 0;
};

// A free reward was used; the Home tab re-arms its new-quest check.
class FreeRewardUsedMessage final : public BFUIMessage {
 public:
  static constexpr int32_t Id = 26;
  FreeRewardUsedMessage() : BFUIMessage(Id) {}
};

// The quest popup's go button: open what the quest needs (posted at once).
class QuestContentMessage final : public BFUIMessage {
 public:
  static constexpr int32_t Id = 27;
  QuestContentMessage() : BFUIMessage(Id) {}
  BFQuestComplementType ComplementType{};
};
