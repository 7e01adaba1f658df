#pragma once
// Little-endian primitives of the binary table files and the string file: fixed-size numbers
// and Texts (UTF-8 with a base-128 byte length in front).
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A table file that cannot be read: names the file (or resource) and the byte offset.
class BFTagReadError : public std::runtime_error {
 public:
  BFTagReadError(std::string source, size_t offset, const std::string& what);
  const std::string& Source() const { return m_Source; }
  size_t Offset() const { return m_Offset; }

 private:
  std::string m_Source;
  size_t m_Offset;
};

// A table file that cannot be written.
class BFTagWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Replaces every invalid UTF-8 sequence with U+FFFD (one per maximal invalid subpart).
std::string BFTagDecodeUtf8(std::string_view bytes);
bool BFTagIsValidUtf8(std::string_view bytes);

// Reads strictly forward from bytes it does not own.
class BFTagByteReader {
 public:
  BFTagByteReader(std::span<const uint8_t> bytes, std::string source);

  uint8_t ReadByte();
  int32_t ReadInt32();
  uint32_t ReadUInt32();
  int64_t ReadInt64();
  uint64_t ReadUInt64();
  float ReadSingle();
  double ReadDouble();
  bool ReadBoolean();
  std::string ReadText();

  size_t Offset() const { return m_Offset; }
  size_t Remaining() const { return m_Bytes.size() - m_Offset; }
  const std::string& Source() const { return m_Source; }

  // Throws BFTagReadError at the given (default: current) offset.
  [[noreturn]] void Fail(const std::string& what) const;
  [[noreturn]] void FailAt(size_t offset, const std::string& what) const;
  // A count read at `offset` of elements taking at least `minBytes` each must fit in what is left.
  void CheckCount(int64_t count, size_t minBytes, size_t offset, std::string_view what) const;

 private:
  const uint8_t* Take(size_t n, std::string_view what);

  std::span<const uint8_t> m_Bytes;
  std::string m_Source;
  size_t m_Offset = 0;
};

class BFTagByteWriter {
 public:
  void WriteByte(uint8_t v) { m_Bytes.push_back(v); }
  void WriteInt32(int32_t v);
  void WriteUInt32(uint32_t v);
  void WriteInt64(int64_t v);
  void WriteUInt64(uint64_t v);
  void WriteSingle(float v);
  void WriteDouble(double v);
  void WriteBoolean(bool v) { m_Bytes.push_back(v ? 1 : 0); }
  // Throws BFTagWriteError for a text that is not valid UTF-8.
  void WriteText(std::string_view text);

  const std::vector<uint8_t>& Bytes() const { return m_Bytes; }
  std::vector<uint8_t> TakeBytes() { return std::move(m_Bytes); }

 private:
  std::vector<uint8_t> m_Bytes;
};

// Whole-file helpers for the file-system variants; errors name the path.
// Throws BFTagReadError for a missing or unreadable file and for anything engine::ReadRegularFile
// refuses: what is not a regular file, and a file over the engine's size cap.
std::vector<uint8_t> BFTagReadFileBytes(const std::string& path);
void BFTagWriteFileBytes(const std::string& path, std::span<const uint8_t> bytes);
