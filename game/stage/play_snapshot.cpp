/*
 * Turns a play snapshot into bytes and back. Encode pushes each field through Writer in a fixed
 * order, and Decode pulls them through Reader in the same order, so a change to one side needs the
 * same change to the other and to the size constants. Decode works in stages: mark, build number,
 * head, then three counted lists, and stops at the first thing that doesn't fit. A snapshot is
 * handed out only when every byte has been used.
 */
#include "game/stage/play_snapshot.h"

#include "engine/core/log.h"

#include <fmt/format.h>

namespace {

// Appends to a vector it does not own, which must outlive it. Wider values are built from narrower
// writes, low part first, so the result does not depend on the byte order of the machine: the mark
// 0x32535056 is stored as 56 50 53 32.
class Writer {
 public:
  explicit Writer(std::vector<uint8_t>& out) : m_Out(out) {}
  void U8(uint8_t v) { m_Out.push_back(v); }
  void U16(uint16_t v) {
    U8(static_cast<uint8_t>(v));
    U8(static_cast<uint8_t>(v >> 8));
  }
  void U32(uint32_t v) {
    U16(static_cast<uint16_t>(v));
    U16(static_cast<uint16_t>(v >> 16));
  }
  // The bit pattern is kept, so a negative seed comes back unchanged through Reader::I32: -1 is
  // stored as FF FF FF FF.
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void Bool(bool v) { U8(v ? 1 : 0); }

 private:
  std::vector<uint8_t>& m_Out;
};

// Cursor over bytes it does not own. Every read checks the bytes left first; a failed read moves
// neither the position nor the output, which is why Pos() can be reported as the place where the
// data ended.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : m_Bytes(bytes) {}
  size_t Left() const { return m_Bytes.size() - m_Pos; }
  size_t Pos() const { return m_Pos; }
  bool U8(uint8_t& v) {
    if (Left() < 1) return false;
    v = m_Bytes[m_Pos++];
    return true;
  }
  bool U16(uint16_t& v) {
    if (Left() < 2) return false;
    v = static_cast<uint16_t>(m_Bytes[m_Pos] | (m_Bytes[m_Pos + 1] << 8));
    m_Pos += 2;
    return true;
  }
  bool U32(uint32_t& v) {
    if (Left() < 4) return false;
    // Each byte is widened to unsigned before its shift; a top byte of 0x80 or more shifted by 24
    // as a plain int would reach the sign bit.
    v = static_cast<uint32_t>(m_Bytes[m_Pos]) | (static_cast<uint32_t>(m_Bytes[m_Pos + 1]) << 8) |
        (static_cast<uint32_t>(m_Bytes[m_Pos + 2]) << 16) | (static_cast<uint32_t>(m_Bytes[m_Pos + 3]) << 24);
    m_Pos += 4;
    return true;
  }
  bool I32(int32_t& v) {
    uint32_t u = 0;
    if (!U32(u)) return false;
    v = static_cast<int32_t>(u);
    return true;
  }

 private:
  std::span<const uint8_t> m_Bytes;
  size_t m_Pos = 0;
};

// Builds a failed result: Snapshot stays unset, so a caller can test either it or Error.
PlaySnapshotCodec::DecodeResult Refuse(PlaySnapshotError error, std::string message) {
  PlaySnapshotCodec::DecodeResult result;
  result.Error = error;
  result.Message = std::move(message);
  return result;
}

}  // namespace

std::vector<uint8_t> PlaySnapshotCodec::Encode(const PlaySnapshot& s) {
  // Checked before anything is written, so the result is either a whole record or nothing. The
  // caps also guarantee that the casts of the list sizes to 32 bits below lose nothing.
  if (s.ConsumeItems.size() > kMaxItems || s.BoostItems.size() > kMaxItems || s.Commands.size() > kMaxCommands) {
    engine::LogError("PlaySnapshotCodec: snapshot too large to store ({} items, {} boosts, {} commands)",
                     s.ConsumeItems.size(), s.BoostItems.size(), s.Commands.size());
    return {};
  }
  std::vector<uint8_t> out;
  // The exact final size: the head, three 4-byte counts (12), then 6 bytes per consume item, 4 per
  // boost and 16 per command. With 2 items, 1 boost and 3 commands that is 50 + 12 + 12 + 4 + 48 =
  // 126.
  out.reserve(kHeadSize + 12 + s.ConsumeItems.size() * 6 + s.BoostItems.size() * 4 + s.Commands.size() * kCommandSize);
  Writer w(out);
  w.U32(kFormatMark);
  w.I32(s.Version);
  w.U32(s.FieldUID);
  w.I32(s.Level);
  w.I32(s.StageKind);
  w.I32(s.DailyFieldType);
  w.U32(s.StageMapUID);
  w.U32(s.StageLayoutChecksum);
  w.I32(s.RandomSeed);
  w.U32(s.WeaponUID);
  w.I32(s.PlayTimeSeconds);
  w.Bool(s.IsInfinite);
  w.I32(s.MoveLimit);
  w.Bool(s.SkillEnabled);
  w.U32(static_cast<uint32_t>(s.ConsumeItems.size()));
  for (const SnapshotItemCount& item : s.ConsumeItems) {
    w.U32(item.UID);
    w.U16(item.Count);
  }
  w.U32(static_cast<uint32_t>(s.BoostItems.size()));
  for (const SnapshotItemId& item : s.BoostItems) w.U32(item.UID);
  w.U32(static_cast<uint32_t>(s.Commands.size()));
  for (const IngameCommand& c : s.Commands) {
    w.U32(static_cast<uint32_t>(c.Type));
    w.U32(c.Value1);
    w.U32(c.Value2);
    w.U32(c.Value3);
  }
  return out;
}

PlaySnapshotCodec::DecodeResult PlaySnapshotCodec::Decode(std::span<const uint8_t> bytes, int32_t buildNumber) {
  if (bytes.empty()) return Refuse(PlaySnapshotError::Empty, "no snapshot stored");
  Reader r(bytes);
  // Holds the reader by reference, so the message gives the position at the time of the failure,
  // not at the time the lambda was made.
  auto truncated = [&](const char* what) {
    return Refuse(PlaySnapshotError::Truncated,
                  fmt::format("snapshot of {} bytes ends inside {} at byte {}", bytes.size(), what, r.Pos()));
  };
  uint32_t mark = 0;
  // Fewer than four bytes also end up here, since the mark cannot be read.
  if (!r.U32(mark) || mark != kFormatMark)
    return Refuse(PlaySnapshotError::OldFormat,
                  "snapshot of an older layout (commands narrowed to 8 bits); it cannot be replayed");
  PlaySnapshot s;
  if (!r.I32(s.Version)) return truncated("the build number");
  // Compared before the rest of the head is read, so the fields of another build are never
  // interpreted.
  if (s.Version != buildNumber)
    return Refuse(PlaySnapshotError::OtherBuild,
                  fmt::format("snapshot written by build {}, this is build {}", s.Version, buildNumber));

  uint8_t infinite = 0, skill = 0;
  if (!r.U32(s.FieldUID) || !r.I32(s.Level) || !r.I32(s.StageKind) || !r.I32(s.DailyFieldType) ||
      !r.U32(s.StageMapUID) || !r.U32(s.StageLayoutChecksum) || !r.I32(s.RandomSeed) || !r.U32(s.WeaponUID) ||
      !r.I32(s.PlayTimeSeconds) || !r.U8(infinite) || !r.I32(s.MoveLimit) || !r.U8(skill))
    return truncated("the head");
  // The flags are read as bytes and tested before they become bool; a 2 would otherwise pass as
  // true and hide a damaged record.
  if (infinite > 1 || skill > 1)
    return Refuse(PlaySnapshotError::Corrupt,
                  fmt::format("snapshot flags {} and {} are not booleans", infinite, skill));
  s.IsInfinite = infinite == 1;
  s.SkillEnabled = skill == 1;

  // Each count is checked against the bytes left before anything is allocated.
  auto readCount = [&](const char* list, size_t entrySize, uint32_t cap, uint32_t& count,
                       std::optional<DecodeResult>& refusal) {
    if (!r.U32(count)) {
      refusal = truncated(list);
      return false;
    }
    // With 40 bytes left, 3 commands need 48 and are refused. The cap is tested first, so the
    // product is at most 262144 * 16, and it is computed in 64 bits.
    if (count > cap || static_cast<uint64_t>(count) * entrySize > r.Left()) {
      refusal = Refuse(PlaySnapshotError::Corrupt,
                       fmt::format("snapshot claims {} {} with {} bytes left (cap {})", count, list, r.Left(), cap));
      return false;
    }
    return true;
  };
  std::optional<DecodeResult> refusal;
  uint32_t count = 0;
  // Whenever readCount returns false it has filled the refusal, so the dereference is valid.
  if (!readCount("consume items", 6, kMaxItems, count, refusal)) return std::move(*refusal);
  s.ConsumeItems.resize(count);
  for (SnapshotItemCount& item : s.ConsumeItems) {
    // The results of these reads are ignored because readCount has already proved that all entries
    // fit. That holds only while the entry size passed to it equals what the loop reads, here 4 +
    // 2 = 6.
    r.U32(item.UID);
    r.U16(item.Count);
  }
  if (!readCount("boost items", 4, kMaxItems, count, refusal)) return std::move(*refusal);
  s.BoostItems.resize(count);
  for (SnapshotItemId& item : s.BoostItems) r.U32(item.UID);
  if (!readCount("commands", kCommandSize, kMaxCommands, count, refusal)) return std::move(*refusal);
  s.Commands.resize(count);
  for (IngameCommand& c : s.Commands) {
    uint32_t type = 0;
    r.U32(type);
    // The range is tested on the raw number, before the cast, so no command carries a type above
    // the last accepted one into a replay.
    if (type > static_cast<uint32_t>(IngameCommandType::BuyItemCashShop))
      return Refuse(PlaySnapshotError::Corrupt, fmt::format("snapshot command of unknown type {}", type));
    c.Type = static_cast<IngameCommandType>(type);
    r.U32(c.Value1);
    r.U32(c.Value2);
    r.U32(c.Value3);
  }
  // Leftover bytes mean that the counts and the data disagree, so the record is refused even
  // though every field was read.
  if (r.Left() != 0)
    return Refuse(PlaySnapshotError::Corrupt, fmt::format("snapshot has {} bytes after its end", r.Left()));
  DecodeResult result;
  result.Snapshot = std::move(s);
  return result;
}
