#pragma once
// Localised texts of one table set, selected by text id. At run time only the current language
// is held; in editor mode every language is kept and new ids can be handed out.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "game/core/language_type.h"
#include "game/data/binary_stream.h"
#include "game/data/tag_map.h"

// "KOR" ... "PHI"; empty for a value outside the 17 languages.
std::string_view BFLanguageName(BFLanguageType language);

// A text id: bits 0-7 the group, bits 8-31 the counter.
class TagStringId {
 public:
  // Counters above 24 bits would not fit the id and would share ids with smaller ones.
  static constexpr uint32_t MaxCounter = 0xFFFFFF;

  TagStringId() = default;
  explicit TagStringId(uint32_t id) : m_Group(static_cast<uint8_t>(id & 0xFF)), m_Counter(id >> 8) {}

  uint8_t Group() const { return m_Group; }
  void SetGroup(uint8_t group) { m_Group = group; }
  uint32_t Counter() const { return m_Counter; }
  // Throws std::overflow_error("Overflow") for a counter above MaxCounter.
  void SetCounter(uint32_t counter);
  uint32_t Value() const { return m_Group + (m_Counter << 8); }

  // Throws std::overflow_error("Overflow") for a counter above MaxCounter.
  static uint32_t Make(uint8_t group, uint32_t counter);

 private:
  uint8_t m_Group = 0;
  uint32_t m_Counter = 0;
};

enum class BFTagStringKind : int32_t { Single = 0, EditorTranslate = 1 };

class BFTagString {
 public:
  explicit BFTagString(BFTagStringKind kind) : m_Kind(kind) {}
  virtual ~BFTagString() = default;
  BFTagStringKind Kind() const { return m_Kind; }
  // No value: a one-language entry whose text was never set.
  virtual std::optional<std::string> GetText() const = 0;
  virtual void SetText(std::string text) = 0;
  virtual void ClearText() = 0;

 private:
  BFTagStringKind m_Kind;
};

class BFTagStringOneLanguage : public BFTagString {
 public:
  BFTagStringOneLanguage() : BFTagString(BFTagStringKind::Single) {}
  std::optional<std::string> GetText() const override { return m_Text; }
  void SetText(std::string text) override { m_Text = std::move(text); }
  void ClearText() override { m_Text = std::string(); }

 private:
  std::optional<std::string> m_Text;
};

class BFTagStringAllLanguages : public BFTagString {
 public:
  explicit BFTagStringAllLanguages(BFLanguageType language);

  // The text of `Language` as a player sees it: a marked fallback without its marker, an empty
  // text as the ENG one; "[EmptyString]" when the key is absent.
  std::optional<std::string> GetText() const override;
  void SetText(std::string text) override { m_Texts[Language] = std::move(text); }
  void ClearText() override { m_Texts.Clear(); }

  const std::string& GetTextOf(BFLanguageType language);
  void SetTextOf(BFLanguageType language, std::string text) { m_Texts[language] = std::move(text); }
  std::string KeyText() const;  // the ENG text or "[EmptyString]"
  int32_t Count() const { return static_cast<int32_t>(m_Texts.Size()); }
  const BFTagMap<BFLanguageType, std::string>& Texts() const { return m_Texts; }

  uint32_t Id = 0;  // set to the entry's key when the text form is built
  BFLanguageType Language;

 private:
  BFTagMap<BFLanguageType, std::string> m_Texts;
};

class BFTagStringTable {
 public:
  static constexpr std::string_view EmptyString = "[EmptyString]";
  static constexpr BFLanguageType KeyLanguage = BFLanguageType::ENG;
  static constexpr uint32_t NoId = 4294967295u;
  // Opens a language's text that is the English one standing in for a missing translation.
  static constexpr std::string_view FallbackMarker = "[ENG]";

  // The text without its fallback marker; whether it had one.
  static std::string_view WithoutMarker(std::string_view text, bool* marked = nullptr);

  bool Init(BFLanguageType language, bool editorMode, uint8_t group);
  void Clear();

  // "[EmptyString]" for an id without entry; no value for an entry whose text was never set.
  std::optional<std::string> GetText(uint32_t id) const;
  bool ContainsId(uint32_t id) const { return m_Entries.Contains(id); }
  // Whether the id's text in the table's language is a marked English fallback.
  bool IsMarkedFallback(uint32_t id) const;
  int32_t Count() const { return static_cast<int32_t>(m_Entries.Size()); }
  const BFTagMap<uint32_t, std::unique_ptr<BFTagString>>& Entries() const { return m_Entries; }

  BFTagString& GetOrCreateEntry(uint32_t id);
  void AddEntry(const std::string& text, uint32_t id, std::unique_ptr<BFTagString> entry);
  // Editor mode only.
  void SetText(uint32_t id, std::string text);
  void SetText(BFLanguageType language, uint32_t id, std::string text);
  void RemoveText(uint32_t id);
  void SetLanguage(BFLanguageType language);

  // Editor mode only: an id of `Group` that no entry holds yet. Throws std::logic_error
  // ("Is Not EditorMode") outside editor mode and std::overflow_error ("Overflow") once the
  // group's counters are used up.
  uint32_t NewTextId();
  // Editor mode only (NoId otherwise).
  uint32_t GetOrAddTextId(const std::string& text);
  BFTagStringAllLanguages* FindOrAddByKey(const std::string& key);
  uint32_t SetTextByKey(BFLanguageType language, const std::string& key, const std::string& text);

  // Binary form. ReadBinary throws BFTagReadError for a broken file.
  bool ReadBinary(BFTagByteReader& reader);
  bool WriteBinary(BFTagByteWriter& writer) const;
  bool LoadBinaryFile(const std::string& path);
  // Editor mode only: false, and the file left as it was, otherwise.
  bool SaveBinaryFile(const std::string& path) const;

  // Text form.
  std::string BuildText();
  bool SaveTextFile(const std::string& path);
  bool ParseText(std::string_view text);
  bool LoadTextFile(const std::string& path);

  BFLanguageType Language() const { return m_Language; }
  bool EditorMode() const { return m_EditorMode; }
  uint8_t Group() const { return m_Group; }
  uint32_t HeaderValue = 0;
  const std::map<uint8_t, uint32_t>& GroupCounters() const { return m_GroupCounters; }
  void SetGroupCounter(uint8_t group, uint32_t counter) { m_GroupCounters[group] = counter; }
  const std::map<std::string, BFLanguageType>& LanguageNames() const { return m_LanguageNames; }
  // Editor mode only: text -> id, for reuse of texts.
  const std::optional<std::unordered_map<std::string, uint32_t>>& TextIds() const { return m_TextIds; }

 private:
  void SetRunTimeText(uint32_t id, BFTagString& entry, const std::optional<std::string>& own,
                      const std::optional<std::string>& eng);

  BFTagMap<uint32_t, std::unique_ptr<BFTagString>> m_Entries;
  std::map<std::string, BFLanguageType> m_LanguageNames;
  std::optional<std::unordered_map<std::string, uint32_t>> m_TextIds;
  // Run-time form: the ids whose text was read as a marked fallback.
  std::unordered_set<uint32_t> m_MarkedFallbacks;
  std::map<uint8_t, uint32_t> m_GroupCounters;
  BFLanguageType m_Language = BFLanguageType::KOR;
  bool m_EditorMode = false;
  uint8_t m_Group = 0;
};
