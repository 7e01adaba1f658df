#pragma once
// Base of every table category: one category is one file of the table set.
#include <cstdint>
#include <string>
#include <utility>

#include "game/data/record_reflection.h"

class BFTagCategory : public BFTagRecord {
  BF_TAG_UNDECLARED_CLASS(BFTagCategory, BFTagRecord)

 public:
  BFTagCategory() = default;
  explicit BFTagCategory(std::string name) : m_Name(std::move(name)) {}

  virtual void Init() {}
  virtual void Release() {}

  uint32_t GetFlags() const { return m_Flags; }
  void SetFlags(uint32_t flags) { m_Flags = flags; }
  const std::string& GetName() const { return m_Name; }
  // The readers set these from the file.
  void SetName(std::string name) { m_Name = std::move(name); }
  const std::string& GetVersion() const { return m_Version; }
  void SetVersion(std::string version) { m_Version = std::move(version); }

 private:
  // Not part of any member list: the file carries name and version in its own header.
  uint32_t m_Flags = 0;
  std::string m_Version = "1.0";
  std::string m_Name;
};
