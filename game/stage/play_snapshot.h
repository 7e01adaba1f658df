#pragma once
// What an interrupted stage needs to be played again: the launch record's identity, seed and
// loadout, the play time and every command given. The stage is rebuilt from its seed and the
// commands are replayed; the board itself is never stored.
//
// Stored form (little-endian, no padding): a format mark, then the fields in declaration order
// (booleans one byte, item counts two), each list after its 32-bit count, and each command as
// four 32-bit words (type, value 1, 2, 3): block uids and the fall counter pass 255 early in a
// stage, so no value is narrowed. Bytes of an older layout (no mark) or another build are
// refused, never read as this one.
#include "game/rules/model/stage_start_info.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct SnapshotItemCount {
  uint32_t UID = 0;
  uint16_t Count = 0;
  bool operator==(const SnapshotItemCount&) const = default;
};
struct SnapshotItemId {
  uint32_t UID = 0;
  bool operator==(const SnapshotItemId&) const = default;
};

struct PlaySnapshot {
  int32_t Version = 0;
  uint32_t FieldUID = 0;
  int32_t Level = 0;
  int32_t StageKind = 0;
  int32_t DailyFieldType = 0;
  uint32_t StageMapUID = 0;
  uint32_t StageLayoutChecksum = 0;
  int32_t RandomSeed = 0;
  uint32_t WeaponUID = 0;
  int32_t PlayTimeSeconds = 0;
  bool IsInfinite = false;
  int32_t MoveLimit = 0;
  bool SkillEnabled = false;
  std::vector<SnapshotItemCount> ConsumeItems;
  std::vector<SnapshotItemId> BoostItems;
  std::vector<IngameCommand> Commands;

  bool operator==(const PlaySnapshot&) const = default;
};

enum class PlaySnapshotError : int32_t {
  None = 0,
  Empty,       // no bytes: no snapshot stored
  OldFormat,   // written before commands kept their full values
  OtherBuild,  // written by another build of the app
  Truncated,   // ends inside a field or a list
  Corrupt,     // a count beyond the bytes left or the list's cap, a value out of range, bytes after the end
};

class PlaySnapshotCodec {
 public:
  static constexpr uint32_t kFormatMark = 0x32535056;  // "VPS2"
  // The head before the first list: the mark and the fields up to SkillEnabled.
  static constexpr size_t kHeadSize = 4 + 46;
  static constexpr size_t kCommandSize = 16;
  // Far above any stage; a count past them means a damaged record.
  static constexpr uint32_t kMaxItems = 1024;
  static constexpr uint32_t kMaxCommands = 1u << 18;

  struct DecodeResult {
    std::optional<PlaySnapshot> Snapshot;
    PlaySnapshotError Error = PlaySnapshotError::None;
    std::string Message;
  };

  // Empty, logged, when a list is past its cap (the decoder would refuse it).
  static std::vector<uint8_t> Encode(const PlaySnapshot& snapshot);
  // Refuses, with a message, anything but a whole snapshot of this layout written by that build
  // (the app's build number); allocates no more than the bytes given can hold.
  static DecodeResult Decode(std::span<const uint8_t> bytes, int32_t buildNumber);
};
