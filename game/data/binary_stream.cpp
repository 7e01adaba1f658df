/*
 * Decodes and encodes the little-endian numbers and length-prefixed texts that the table files are
 * made of, and moves whole files between disk and memory. The reader keeps one offset into bytes
 * it is given; its reads pass through a single bounds check that throws before the offset moves.
 * The writer appends to a growing buffer in the same layout, so values must be read back in the
 * order they were written. Texts are treated differently on the two sides: the writer refuses
 * invalid UTF-8, while the reader repairs it.
 */
#include "game/data/binary_stream.h"

#include <fmt/format.h>

#include <bit>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/resources.h"

// The base class is initialised before the members, so the message is formatted while `source`
// still holds its text, before it is moved.
BFTagReadError::BFTagReadError(std::string source, size_t offset, const std::string& what)
    : std::runtime_error(fmt::format("{}: offset {}: {}", source, offset, what)),
      m_Source(std::move(source)),
      m_Offset(offset) {}

namespace {
// Length of the valid UTF-8 sequence at p (1 to 4), or 0 with `bad` set to the length of the
// maximal invalid subpart to replace.
size_t Utf8SequenceAt(const uint8_t* p, size_t left, size_t& bad) {
  // The first byte decides how many bytes follow and which values the second one may take; later
  // bytes range over 80 to BF.
  uint8_t b0 = p[0];
  if (b0 < 0x80) return 1;
  size_t need = 0;
  uint8_t lo = 0x80, hi = 0xBF;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 1;
  } else if (b0 == 0xE0) {
    // A second byte below A0 would be an overlong form of a shorter sequence; F0 below 90 is the
    // same case for four bytes.
    need = 2, lo = 0xA0;
  } else if ((b0 >= 0xE1 && b0 <= 0xEC) || b0 == 0xEE || b0 == 0xEF) {
    need = 2;
  } else if (b0 == 0xED) {
    // Second bytes above 9F would encode the surrogates U+D800 to U+DFFF, which UTF-8 does not
    // allow.
    need = 2, hi = 0x9F;
  } else if (b0 == 0xF0) {
    need = 3, lo = 0x90;
  } else if (b0 >= 0xF1 && b0 <= 0xF3) {
    need = 3;
  } else if (b0 == 0xF4) {
    // Second bytes above 8F would go past U+10FFFF, the last code point.
    need = 3, hi = 0x8F;
  } else {
    // Reached by stray continuation bytes and by C0, C1 and F5 to FF, which start no valid
    // sequence.
    bad = 1;
    return 0;
  }
  for (size_t i = 1; i <= need; ++i) {
    uint8_t lower = i == 1 ? lo : 0x80, upper = i == 1 ? hi : 0xBF;
    if (i >= left || p[i] < lower || p[i] > upper) {
      // The bytes before the failing one form the invalid part; the failing byte is looked at
      // again as a new start. For E2 82 41, bad is 2 and the 41 is then read as "A". It is at
      // least 1, so decoding moves forward.
      bad = i;
      return 0;
    }
  }
  return need + 1;
}
}  // namespace

// Valid sequences are copied unchanged. The result can be longer than the input, since one invalid
// byte turns into the three bytes of U+FFFD.
std::string BFTagDecodeUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  size_t i = 0;
  while (i < bytes.size()) {
    size_t bad = 0;
    size_t n = Utf8SequenceAt(p + i, bytes.size() - i, bad);
    if (n > 0) {
      out.append(bytes.substr(i, n));
      i += n;
    } else {
      out.append("\xEF\xBF\xBD");
      i += bad;
    }
  }
  return out;
}

bool BFTagIsValidUtf8(std::string_view bytes) {
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  size_t i = 0;
  while (i < bytes.size()) {
    size_t bad = 0;
    size_t n = Utf8SequenceAt(p + i, bytes.size() - i, bad);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

BFTagByteReader::BFTagByteReader(std::span<const uint8_t> bytes, std::string source)
    : m_Bytes(bytes), m_Source(std::move(source)) {}

void BFTagByteReader::Fail(const std::string& what) const { FailAt(m_Offset, what); }

void BFTagByteReader::FailAt(size_t offset, const std::string& what) const {
  throw BFTagReadError(m_Source, offset, what);
}

// Called after the count has been read, so Remaining covers the elements only. Dividing instead of
// multiplying keeps a huge count from overflowing: with 399 bytes left and 4 per element, 100 is
// refused because 399 / 4 is 99. Zero and negative counts pass, so callers must cope with them;
// minBytes must not be 0.
void BFTagByteReader::CheckCount(int64_t count, size_t minBytes, size_t offset, std::string_view what) const {
  if (count > 0 && static_cast<uint64_t>(count) > Remaining() / minBytes) {
    FailAt(offset, fmt::format("{} count {} is too large for the {} bytes left", what, count, Remaining()));
  }
}

// The offset moves only after the check, so an error names the start of the value that did not
// fit. The returned pointer refers to the caller's bytes.
const uint8_t* BFTagByteReader::Take(size_t n, std::string_view what) {
  if (Remaining() < n) {
    Fail(fmt::format("file ends inside {} ({} bytes needed, {} left)", what, n, Remaining()));
  }
  const uint8_t* p = m_Bytes.data() + m_Offset;
  m_Offset += n;
  return p;
}

namespace {
// Puts the value together from the low byte up, so the host's byte order does not matter: 78 56 34
// 12 gives 0x12345678. Floating-point types go through an unsigned integer of their size, which
// keeps their exact bits.
template <class T>
T LoadLittle(const uint8_t* p) {
  using U = std::make_unsigned_t<
      std::conditional_t<std::is_floating_point_v<T>, std::conditional_t<sizeof(T) == 4, int32_t, int64_t>, T>>;
  U u = 0;
  for (size_t i = 0; i < sizeof(T); ++i) u |= static_cast<U>(static_cast<U>(p[i]) << (8 * i));
  return std::bit_cast<T>(u);
}
// Mirror of LoadLittle: the lowest byte goes out first, so both must keep the same order.
template <class T>
void StoreLittle(std::vector<uint8_t>& out, T v) {
  using U = std::make_unsigned_t<
      std::conditional_t<std::is_floating_point_v<T>, std::conditional_t<sizeof(T) == 4, int32_t, int64_t>, T>>;
  U u = std::bit_cast<U>(v);
  for (size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
}
}  // namespace

uint8_t BFTagByteReader::ReadByte() { return *Take(1, "a byte"); }
int32_t BFTagByteReader::ReadInt32() { return LoadLittle<int32_t>(Take(4, "an Int32")); }
uint32_t BFTagByteReader::ReadUInt32() { return LoadLittle<uint32_t>(Take(4, "a UInt32")); }
int64_t BFTagByteReader::ReadInt64() { return LoadLittle<int64_t>(Take(8, "an Int64")); }
uint64_t BFTagByteReader::ReadUInt64() { return LoadLittle<uint64_t>(Take(8, "a UInt64")); }
float BFTagByteReader::ReadSingle() { return LoadLittle<float>(Take(4, "a Single")); }
double BFTagByteReader::ReadDouble() { return LoadLittle<double>(Take(8, "a Double")); }
// Any non-zero byte reads as true, though WriteBoolean stores only 0 or 1.
bool BFTagByteReader::ReadBoolean() { return *Take(1, "a Boolean") != 0; }

// The length comes in groups of seven bits, lowest first, with the high bit set while more follow:
// 300 is stored as AC 02, that is 44 + 2 * 128. It counts bytes, not characters.
std::string BFTagByteReader::ReadText() {
  size_t start = m_Offset;
  uint32_t length = 0;
  for (int i = 0;; ++i) {
    if (i == 5) FailAt(start, "text length prefix is longer than 5 bytes");
    uint8_t b = *Take(1, "a text length");
    // The fifth byte supplies bits 28 and up, so only its low four bits fit into 32.
    if (i == 4 && (b & 0x70) != 0) FailAt(start, "text length prefix does not fit 32 bits");
    length |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
    if ((b & 0x80) == 0) break;
  }
  if (length > 0x7FFFFFFFu) FailAt(start, "negative text length");
  // Checked here as well as in Take so that the error points at the length prefix instead of the
  // byte after it.
  if (length > Remaining()) {
    FailAt(start, fmt::format("text length {} runs past the end ({} bytes left)", length, Remaining()));
  }
  const uint8_t* p = Take(length, "a text");
  return BFTagDecodeUtf8(std::string_view(reinterpret_cast<const char*>(p), length));
}

void BFTagByteWriter::WriteInt32(int32_t v) { StoreLittle(m_Bytes, v); }
void BFTagByteWriter::WriteUInt32(uint32_t v) { StoreLittle(m_Bytes, v); }
void BFTagByteWriter::WriteInt64(int64_t v) { StoreLittle(m_Bytes, v); }
void BFTagByteWriter::WriteUInt64(uint64_t v) { StoreLittle(m_Bytes, v); }
void BFTagByteWriter::WriteSingle(float v) { StoreLittle(m_Bytes, v); }
void BFTagByteWriter::WriteDouble(double v) { StoreLittle(m_Bytes, v); }

void BFTagByteWriter::WriteText(std::string_view text) {
  // Both checks come before the first byte is appended, so a refused text leaves the buffer
  // unchanged.
  if (!BFTagIsValidUtf8(text)) throw BFTagWriteError("text is not valid UTF-8 and cannot be written");
  if (text.size() > 0x7FFFFFFFu) throw BFTagWriteError("text is too long to be written");
  auto length = static_cast<uint32_t>(text.size());
  // The loop body runs at least once, so an empty text is written as a single 0 byte, which
  // ReadText expects.
  do {
    uint8_t b = length & 0x7F;
    length >>= 7;
    m_Bytes.push_back(length != 0 ? static_cast<uint8_t>(b | 0x80) : b);
  } while (length != 0);
  m_Bytes.insert(m_Bytes.end(), text.begin(), text.end());
}

std::vector<uint8_t> BFTagReadFileBytes(const std::string& path) {
  engine::FileRead read = engine::ReadRegularFile(path);
  // The error is passed on at offset 0, because the failure concerns the file as a whole.
  if (!read) throw BFTagReadError(path, 0, read.error);
  return std::vector<uint8_t>(read.bytes.begin(), read.bytes.end());
}

void BFTagWriteFileBytes(const std::string& path, std::span<const uint8_t> bytes) {
  // Opening empties an existing file, so a write that fails later does not leave the old content
  // in place.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw BFTagWriteError(path + ": cannot create the file");
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the stream's buffer; testing the stream only afterwards also catches errors
  // that appear during the flush.
  out.close();
  if (!out) throw BFTagWriteError(path + ": cannot write the file");
}
