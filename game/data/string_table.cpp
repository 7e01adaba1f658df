/*
 * Keeps translated texts under numeric ids and moves them between memory, a compact binary form
 * and a readable text form. Init picks the mode: in editor mode a created entry holds the texts of
 * every language, while a run-time table keeps one resolved text per id, with ENG standing in for
 * an empty or absent one. Both readers get entries through GetOrCreateEntry and, at run time,
 * resolve them in SetRunTimeText. New ids come from per-group counters, which the text reader
 * raises and the binary reader leaves alone. Init must run before a text load, because it fills
 * the language names the parser looks up.
 */
#include "game/data/string_table.h"

#include <array>
#include <stdexcept>
#include <vector>

namespace {
// The position of a name is its BFLanguageType value, since the code casts between the two, so the
// order must follow the enumeration. The spellings are also the keys of the text form, where
// ParseText fails on a name it doesn't know.
constexpr std::array<std::string_view, 17> kLanguageNames = {"KOR", "ENG", "JPN", "ZH_HANS", "ZH_HANT", "DE",
                                                             "IT",  "ES",  "FR",  "ID",      "PT_BR",   "VI",
                                                             "TR",  "TH",  "RU",  "HI",      "PHI"};

// Texts keep "\n" escapes in the tables; the files carry real line feeds.
std::string WithLineFeeds(const std::string& text) {
  if (text.empty()) return text;
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Only a backslash directly followed by "n" is replaced, so the four characters a\nb become
    // three. A backslash at the very end, or before another character, is copied as it is. The
    // result is never longer than the input, so the reserve above is enough.
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out.push_back('\n');
      ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

// The run-time text of an entry from its own language's value and the ENG one: a marked value
// loses its marker, an empty or absent one stands as the ENG text.
std::optional<std::string> RunTimeText(const std::optional<std::string>& own, const std::optional<std::string>& eng,
                                       bool& marked) {
  marked = false;
  if (own && !own->empty()) return std::string(BFTagStringTable::WithoutMarker(*own, &marked));
  // A marker on the ENG text is cut off too but not reported: marked speaks only of the entry's
  // own language.
  if (eng && !eng->empty()) return std::string(BFTagStringTable::WithoutMarker(*eng));
  // Both texts are empty or absent here. Returning own keeps "no value" apart from "empty value",
  // and SetRunTimeText relies on that difference.
  return own;
}
}  // namespace

// A value outside the name table gives an empty view instead of reading past the array.
std::string_view BFLanguageName(BFLanguageType language) {
  auto index = static_cast<int32_t>(language);
  if (index < 0 || index >= static_cast<int32_t>(kLanguageNames.size())) return {};
  return kLanguageNames[static_cast<size_t>(index)];
}

void TagStringId::SetCounter(uint32_t counter) {
  // The counter shares the 32-bit id with the group byte, so a larger one can't be stored. The
  // check comes before the assignment, so a throw leaves the id as it was.
  if (counter > MaxCounter) throw std::overflow_error("Overflow");
  m_Counter = counter;
}

uint32_t TagStringId::Make(uint8_t group, uint32_t counter) {
  TagStringId id;
  id.SetGroup(group);
  id.SetCounter(counter);
  return id.Value();
}

// Starts with an empty text for each language below Max_Count, so lookups of those languages find
// a value even before one is set.
BFTagStringAllLanguages::BFTagStringAllLanguages(BFLanguageType language)
    : BFTagString(BFTagStringKind::EditorTranslate), Language(language) {
  for (int32_t i = 0; i < static_cast<int32_t>(BFLanguageType::Max_Count); ++i) {
    m_Texts.Add(static_cast<BFLanguageType>(i), std::string());
  }
}

// Applies the same marker and ENG rules as a run-time load, so an all-languages entry reads as the
// run-time table would show it.
std::optional<std::string> BFTagStringAllLanguages::GetText() const {
  const std::string* text = m_Texts.Find(Language);
  if (!text) return std::string(BFTagStringTable::EmptyString);
  const std::string* eng = m_Texts.Find(BFTagStringTable::KeyLanguage);
  bool marked = false;
  return RunTimeText(*text, eng ? std::optional<std::string>(*eng) : std::nullopt, marked);
}

const std::string& BFTagStringAllLanguages::GetTextOf(BFLanguageType language) { return m_Texts[language]; }

std::string BFTagStringAllLanguages::KeyText() const {
  const std::string* text = m_Texts.Find(BFTagStringTable::KeyLanguage);
  return text ? *text : std::string(BFTagStringTable::EmptyString);
}

// ---------------------------------------------------------------------------------------------

bool BFTagStringTable::Init(BFLanguageType language, bool editorMode, uint8_t group) {
  // Clear also empties the language names, so it has to run before they are filled below. It
  // leaves the group counters alone, which is why they are reset separately.
  Clear();
  m_Language = language;
  m_EditorMode = editorMode;
  m_Group = group;
  m_GroupCounters.clear();
  for (size_t i = 0; i < kLanguageNames.size(); ++i) {
    m_LanguageNames.emplace(std::string(kLanguageNames[i]), static_cast<BFLanguageType>(i));
  }
  if (editorMode) {
    // The text-to-id index exists only in editor mode; other methods test for it before use.
    m_TextIds.emplace();
  } else {
    m_TextIds.reset();
  }
  return true;
}

// The result is a view into the caller's text and must not outlive it. The marked pointer may be
// null when the caller doesn't need the answer.
std::string_view BFTagStringTable::WithoutMarker(std::string_view text, bool* marked) {
  const bool has = text.starts_with(FallbackMarker);
  if (marked) *marked = has;
  return has ? text.substr(FallbackMarker.size()) : text;
}

// An all-languages entry still carries the marker in its stored text and can be tested directly. A
// one-language entry lost it when its text was resolved, so the set filled by SetRunTimeText
// answers for it.
bool BFTagStringTable::IsMarkedFallback(uint32_t id) const {
  const auto* entry = m_Entries.Find(id);
  if (entry == nullptr) return false;
  if (const auto* all = dynamic_cast<const BFTagStringAllLanguages*>(entry->get())) {
    const std::string* text = all->Texts().Find(m_Language);
    return text && text->starts_with(FallbackMarker);
  }
  return m_MarkedFallbacks.contains(id);
}

void BFTagStringTable::Clear() {
  for (auto& [id, entry] : m_Entries) entry->ClearText();
  m_Entries.Clear();
  m_MarkedFallbacks.clear();
  m_LanguageNames.clear();
  if (m_TextIds) m_TextIds->clear();
}

// An unknown id gives EmptyString, not an empty optional.
std::optional<std::string> BFTagStringTable::GetText(uint32_t id) const {
  const auto* entry = m_Entries.Find(id);
  if (entry == nullptr) return std::string(EmptyString);
  return (*entry)->GetText();
}

BFTagString& BFTagStringTable::GetOrCreateEntry(uint32_t id) {
  if (auto* entry = m_Entries.Find(id)) return **entry;
  std::unique_ptr<BFTagString> created;
  if (m_EditorMode) {
    created = std::make_unique<BFTagStringAllLanguages>(m_Language);
  } else {
    created = std::make_unique<BFTagStringOneLanguage>();
  }
  // The reference is taken before the pointer is moved into the table. It refers to the heap
  // object, so it holds until that entry is removed or replaced.
  BFTagString& ref = *created;
  m_Entries.Add(id, std::move(created));
  return ref;
}

void BFTagStringTable::AddEntry(const std::string& text, uint32_t id, std::unique_ptr<BFTagString> entry) {
  m_Entries[id] = std::move(entry);
  // If the text is already indexed, the newest id takes it over; ParseText, in contrast, keeps the
  // first.
  if (m_EditorMode && m_TextIds) (*m_TextIds)[text] = id;
}

void BFTagStringTable::SetText(uint32_t id, std::string text) { SetText(m_Language, id, std::move(text)); }

void BFTagStringTable::SetText(BFLanguageType language, uint32_t id, std::string text) {
  // At run time this does nothing: texts get in only through the loaders.
  if (!m_EditorMode) return;
  BFTagString& entry = GetOrCreateEntry(id);
  if (auto* all = dynamic_cast<BFTagStringAllLanguages*>(&entry)) {
    all->SetTextOf(language, std::move(text));
  } else if (language == m_Language) {
    entry.SetText(std::move(text));
  }
}

void BFTagStringTable::RemoveText(uint32_t id) {
  if (!m_EditorMode) return;
  m_Entries.Remove(id);
  // Every text that named the id goes: a text left behind would hand out a dead id.
  if (m_TextIds) {
    // The index is keyed by text, so finding an id takes a full scan. erase returns the following
    // iterator, which keeps the loop valid after a removal.
    for (auto it = m_TextIds->begin(); it != m_TextIds->end();) {
      it = it->second == id ? m_TextIds->erase(it) : std::next(it);
    }
  }
}

// Only all-languages entries can switch. A one-language entry keeps the text it was loaded with,
// so a run-time table needs a new load to show another language.
void BFTagStringTable::SetLanguage(BFLanguageType language) {
  if (language == m_Language) return;
  for (auto& [id, entry] : m_Entries) {
    if (auto* all = dynamic_cast<BFTagStringAllLanguages*>(entry.get())) all->Language = language;
  }
  m_Language = language;
}

uint32_t BFTagStringTable::NewTextId() {
  if (!m_EditorMode) throw std::logic_error("Is Not EditorMode");
  auto it = m_GroupCounters.find(m_Group);
  uint32_t counter = it == m_GroupCounters.end() ? 0 : it->second;
  // Ids already in the table (a binary load fills no counters) are passed over.
  for (;;) {
    // Tested before the increment, so MaxCounter itself is the last counter handed out. With 4
    // stored for the group, 5 is tried first, then 6 if that id is taken. Each try is stored, so
    // later calls don't test it again, and the id of a removed entry isn't reused while the
    // counters stand.
    if (counter >= TagStringId::MaxCounter) throw std::overflow_error("Overflow");
    ++counter;
    m_GroupCounters[m_Group] = counter;
    uint32_t id = TagStringId::Make(m_Group, counter);
    if (!m_Entries.Contains(id)) return id;
  }
}

uint32_t BFTagStringTable::GetOrAddTextId(const std::string& text) {
  if (!m_EditorMode) return NoId;
  if (m_TextIds) {
    auto it = m_TextIds->find(text);
    if (it != m_TextIds->end()) return it->second;
  }
  auto entry = std::make_unique<BFTagStringAllLanguages>(m_Language);
  entry->SetText(text);
  // The id is drawn before the table is touched: if NewTextId throws, the entry is freed and
  // nothing has changed.
  uint32_t id = NewTextId();
  AddEntry(text, id, std::move(entry));
  return id;
}

// Walks the whole table and returns the first entry whose key-language text equals the key. The
// table owns the result, so the pointer dies with the entry.
BFTagStringAllLanguages* BFTagStringTable::FindOrAddByKey(const std::string& key) {
  if (!m_EditorMode) return nullptr;
  for (auto& [id, entry] : m_Entries) {
    auto* all = dynamic_cast<BFTagStringAllLanguages*>(entry.get());
    if (all == nullptr) continue;
    const std::string* keyText = all->Texts().Find(KeyLanguage);
    if (keyText != nullptr && *keyText == key) return all;
  }
  auto entry = std::make_unique<BFTagStringAllLanguages>(m_Language);
  entry->SetTextOf(KeyLanguage, key);
  BFTagStringAllLanguages* ref = entry.get();
  uint32_t id = NewTextId();
  m_Entries[id] = std::move(entry);
  return ref;
}

uint32_t BFTagStringTable::SetTextByKey(BFLanguageType language, const std::string& key, const std::string& text) {
  if (!m_EditorMode) return NoId;
  for (auto& [id, entry] : m_Entries) {
    auto* all = dynamic_cast<BFTagStringAllLanguages*>(entry.get());
    // A match changes only the given language's text and keeps the id, so references to the id
    // stay good.
    if (all != nullptr && all->KeyText() == key) {
      all->SetTextOf(language, text);
      return id;
    }
  }
  auto entry = std::make_unique<BFTagStringAllLanguages>(m_Language);
  entry->SetText(text);
  entry->SetTextOf(KeyLanguage, key);
  uint32_t id = NewTextId();
  AddEntry(text, id, std::move(entry));
  return id;
}

void BFTagStringTable::SetRunTimeText(uint32_t id, BFTagString& entry, const std::optional<std::string>& own,
                                      const std::optional<std::string>& eng) {
  bool marked = false;
  std::optional<std::string> text = RunTimeText(own, eng, marked);
  // With neither an own nor an ENG value there is nothing to set, and the entry keeps the text it
  // had.
  if (text) entry.SetText(std::move(*text));
  if (marked) {
    m_MarkedFallbacks.insert(id);
  } else {
    // An id may be loaded more than once, so an unmarked text has to take back an earlier mark.
    m_MarkedFallbacks.erase(id);
  }
}

// ---------------------------------------------------------------------------------------------
// Binary form: header, entry count, then per entry its text count, id and (language, text) pairs.

bool BFTagStringTable::ReadBinary(BFTagByteReader& reader) {
  // Kept as read, so WriteBinary puts the same header back. Loading doesn't clear the table:
  // entries whose ids are not in the input stay.
  HeaderValue = reader.ReadUInt32();
  size_t at = reader.Offset();
  int32_t count = reader.ReadInt32();
  // An entry takes at least 8 bytes, its text count and its id at four bytes each.
  reader.CheckCount(count, 8, at, "string entry");
  for (int32_t i = 0; i < count; ++i) {
    at = reader.Offset();
    int32_t texts = reader.ReadInt32();
    uint32_t id = reader.ReadUInt32();
    reader.CheckCount(texts, 5, at, "text");
    BFTagString& entry = GetOrCreateEntry(id);
    auto* all = dynamic_cast<BFTagStringAllLanguages*>(&entry);
    std::optional<std::string> own;
    std::optional<std::string> eng;
    for (int32_t j = 0; j < texts; ++j) {
      auto language = static_cast<BFLanguageType>(reader.ReadInt32());
      std::string text = reader.ReadText();
      if (m_EditorMode && all != nullptr) {
        all->SetTextOf(language, std::move(text));
        continue;
      }
      // ENG is copied before own is moved: when the table's language is the key language, both
      // come from the same text.
      if (language == KeyLanguage) eng = text;
      if (language == m_Language) own = std::move(text);
    }
    // Resolved only after all pairs are read, because the ENG text may come after the own one.
    if (!m_EditorMode || all == nullptr) SetRunTimeText(id, entry, own, eng);
  }
  return true;
}

bool BFTagStringTable::WriteBinary(BFTagByteWriter& writer) const {
  if (!m_EditorMode) return false;
  writer.WriteUInt32(HeaderValue);
  writer.WriteInt32(static_cast<int32_t>(m_Entries.Size()));
  for (const auto& [id, entry] : m_Entries) {
    if (const auto* all = dynamic_cast<const BFTagStringAllLanguages*>(entry.get())) {
      writer.WriteInt32(all->Count());
      writer.WriteUInt32(id);
      for (const auto& [language, text] : all->Texts()) {
        writer.WriteInt32(static_cast<int32_t>(language));
        writer.WriteText(WithLineFeeds(text));
      }
    } else {
      std::optional<std::string> text = entry->GetText();
      // A one-language entry writes one pair, or a count of 0 when it has no text, so the count
      // always matches what follows the id.
      writer.WriteInt32(text ? 1 : 0);
      writer.WriteUInt32(id);
      if (text) {
        writer.WriteInt32(static_cast<int32_t>(m_Language));
        writer.WriteText(WithLineFeeds(*text));
      }
    }
  }
  return true;
}

bool BFTagStringTable::LoadBinaryFile(const std::string& path) {
  std::vector<uint8_t> bytes = BFTagReadFileBytes(path);
  BFTagByteReader reader(bytes, path);
  return ReadBinary(reader);
}

bool BFTagStringTable::SaveBinaryFile(const std::string& path) const {
  // A run-time table holds one language only; writing it would empty the file of the others.
  if (!m_EditorMode) return false;
  // The bytes are built in memory first, so a refused write leaves an existing file untouched.
  BFTagByteWriter writer;
  if (!WriteBinary(writer)) return false;
  BFTagWriteFileBytes(path, writer.Bytes());
  return true;
}

// ---------------------------------------------------------------------------------------------
// Text form.

std::string BFTagStringTable::BuildText() {
  // Entries in the order the table holds them, which is the binary file's: text read back from
  // this compiles to the same bytes. Each run of one group is a block of its own.
  std::string out = "{\n";
  bool inBlock = false;
  uint8_t blockGroup = 0;
  for (auto& [id, entry] : m_Entries) {
    const auto group = static_cast<uint8_t>(id & 0xFF);
    // The low byte of an id is its group. Ids 259, 515 and 260 have groups 3, 3 and 4, so they
    // make two blocks; a group that comes back later opens a new one.
    if (!inBlock || group != blockGroup) {
      if (inBlock) out += "\t}\n";
      out += "\t{\n";
      inBlock = true;
      blockGroup = group;
    }
    auto* all = dynamic_cast<BFTagStringAllLanguages*>(entry.get());
    // Stamps the table's id on the entry, so building the text also changes the entries.
    if (all != nullptr) all->Id = id;
    out += "\t\t" + std::to_string(id) + ":{\n";
    for (size_t i = 0; i < kLanguageNames.size(); ++i) {
      auto language = static_cast<BFLanguageType>(i);
      std::string text;
      if (all != nullptr) {
        text = all->GetTextOf(language);
      } else if (language == m_Language) {
        text = entry->GetText().value_or(std::string());
      }
      out += "\t\t\t\"";
      out += kLanguageNames[i];
      out += "\":`" + WithLineFeeds(text) + "`\n";
    }
    out += "\t\t}\n";
  }
  if (inBlock) out += "\t}\n";
  out += "}\n";
  return out;
}

bool BFTagStringTable::SaveTextFile(const std::string& path) {
  if (!m_EditorMode || path.empty()) return false;
  // The three leading bytes are the UTF-8 byte order mark. ParseText starts at the first "{", so
  // it passes over them.
  std::string text = "\xEF\xBB\xBF" + BuildText();
  BFTagWriteFileBytes(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  return true;
}

// A small scanner: digits set the current id, a ":" opens that id's entry, and other characters
// between entries are skipped, block braces included. A failure returns false at once, and entries
// read up to then stay in the table.
bool BFTagStringTable::ParseText(std::string_view text) {
  const size_t n = text.size();
  size_t pos = text.find('{');
  if (pos == std::string_view::npos) return false;
  uint32_t current = 0;
  // Moves pos to the next `want`, failing at a "}" or the end.
  auto seek = [&](char want) {
    while (pos < n && text[pos] != want) {
      if (text[pos] == '}') return false;
      ++pos;
    }
    return pos < n;
  };
  while (pos < n) {
    char c = text[pos];
    if (c >= '0' && c <= '9') {
      uint64_t value = 0;
      while (pos < n && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + static_cast<uint64_t>(text[pos] - '0');
        // The 64-bit value is checked after each digit, so it can't wrap before an id above 32
        // bits is refused.
        if (value > 0xFFFFFFFFull) return false;
        ++pos;
      }
      if (pos == n) return false;
      current = static_cast<uint32_t>(value);
      if (m_EditorMode) {
        auto group = static_cast<uint8_t>(current & 0xFF);
        uint32_t counter = current >> 8;
        auto it = m_GroupCounters.find(group);
        // Raises the group's counter to the highest one seen, so NewTextId goes on after the
        // loaded ids. Id 1283 is 5 * 256 + 3, so group 3 gets at least counter 5.
        if (it == m_GroupCounters.end() || it->second < counter) m_GroupCounters[group] = counter;
      }
      continue;
    }
    if (c != ':') {
      ++pos;
      continue;
    }
    ++pos;
    if (!seek('{')) return false;
    ++pos;
    BFTagString& entry = GetOrCreateEntry(current);
    auto* all = dynamic_cast<BFTagStringAllLanguages*>(&entry);
    std::optional<std::string> own;
    std::optional<std::string> eng;
    for (;;) {
      // An entry needs at least one language line: for "7:{}" the search meets the "}" and the
      // parse fails.
      if (!seek('"')) return false;
      size_t close = text.find('"', pos + 1);
      if (close == std::string_view::npos) return false;
      auto name = m_LanguageNames.find(std::string(text.substr(pos + 1, close - pos - 1)));
      if (name == m_LanguageNames.end()) return false;
      pos = close + 1;
      if (!seek(':')) return false;
      ++pos;
      if (!seek('`')) return false;
      // A value runs to the next backtick, so quotes, braces and line feeds inside it are plain
      // text.
      size_t end = text.find('`', pos + 1);
      if (end == std::string_view::npos) return false;
      std::string value(text.substr(pos + 1, end - pos - 1));
      pos = end + 1;
      if (pos == n) return false;
      if (m_EditorMode && all != nullptr) {
        // The first id read with a text keeps it in the index. This has to come before value is
        // moved away.
        if (m_TextIds && m_TextIds->count(value) == 0) m_TextIds->emplace(value, current);
        all->SetTextOf(name->second, std::move(value));
      } else {
        // The other languages' lines are still read through: their texts may hold braces.
        if (name->second == KeyLanguage && !eng) eng = value;
        // The first line of a language counts here and repeats are ignored, whereas in the binary
        // form the last one wins.
        if (name->second == m_Language && !own) own = std::move(value);
      }
      while (pos < n && (text[pos] == '\t' || text[pos] == '\n' || text[pos] == '\r')) ++pos;
      if (pos == n) return false;
      if (text[pos] == '}') {
        ++pos;
        break;
      }
    }
    if (!m_EditorMode || all == nullptr) SetRunTimeText(current, entry, own, eng);
  }
  return true;
}

bool BFTagStringTable::LoadTextFile(const std::string& path) {
  if (path.empty()) return false;
  std::vector<uint8_t> bytes = BFTagReadFileBytes(path);
  return ParseText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}
