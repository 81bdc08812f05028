/*
 * Reads a compiled gettext catalogue into a map from message id to translation. Parse checks the
 * word at offset 0 to learn the byte order and tells the TMoReader. It then reads the entry count
 * and the offsets of the id table and the text table at offsets 8, 12 and 16, and copies each
 * id/text pair into entries_. Load only reads a whole file and hands its bytes to Parse.
 */
#include "catalogue.h"

#include <cstdint>
#include <fstream>
#include <iterator>

namespace {
constexpr std::uint32_t kMagic = 0x950412de;
// The same word with its bytes reversed: a match means the file was written in the other byte
// order, so every later word is read with its first byte as the highest.
constexpr std::uint32_t kSwappedMagic = 0xde120495;

class TMoReader {
 public:
  explicit TMoReader(std::string_view bytes) : bytes_(bytes) {}
  bool Word(std::size_t at, std::uint32_t* out) const {
    // Written as a subtraction so that a huge at cannot overflow at + 4. Example: bytes 01 02 03
    // 04 read as 0x04030201, or as 0x01020304 when swapped.
    if (at > bytes_.size() || bytes_.size() - at < 4) return false;
    std::uint32_t w = 0;
    for (int i = 0; i < 4; ++i) {
      const auto byte = std::uint32_t(std::uint8_t(bytes_[at + std::size_t(i)]));
      w |= byte << (swapped_ ? 8 * (3 - i) : 8 * i);
    }
    *out = w;
    return true;
  }
  // Entry n of the table at table: its length and offset.
  bool String(std::uint32_t table, std::uint32_t n, std::string_view* out) const {
    std::uint32_t length = 0, offset = 0;
    // Each table entry is two words, 8 bytes: the length at +0, then the offset at +4.
    const std::size_t at = std::size_t(table) + 8 * std::size_t(n);
    if (!Word(at, &length) || !Word(at + 4, &offset)) return false;
    // Rejects a string that runs past the end, again without adding offset and length.
    if (offset > bytes_.size() || bytes_.size() - offset < std::size_t(length)) return false;
    *out = bytes_.substr(offset, length);
    return true;
  }
  void SetSwapped(bool swapped) { swapped_ = swapped; }

 private:
  std::string_view bytes_;
  bool swapped_ = false;
};

bool Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}
}  // namespace

bool TCatalogue::Parse(std::string_view bytes, std::string* error) {
  entries_.clear();
  TMoReader mo(bytes);
  std::uint32_t magic = 0, count = 0, originals = 0, translations = 0;
  if (!mo.Word(0, &magic) || (magic != kMagic && magic != kSwappedMagic))
    return Fail(error, "not a compiled gettext catalogue");
  mo.SetSwapped(magic == kSwappedMagic);
  if (!mo.Word(8, &count) || !mo.Word(12, &originals) || !mo.Word(16, &translations))
    return Fail(error, "the catalogue is cut short");
  for (std::uint32_t n = 0; n < count; ++n) {
    std::string_view id, text;
    if (!mo.String(originals, n, &id) || !mo.String(translations, n, &text)) {
      // Cleared again so that a failed parse never leaves part of a catalogue behind.
      entries_.clear();
      return Fail(error, "an entry lies outside the catalogue");
    }
    // The empty id is the header, not a text.
    if (!id.empty()) entries_.emplace(id, text);
  }
  return true;
}

bool TCatalogue::Load(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(error, "cannot open the catalogue");
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return Parse(bytes, error);
}

const std::string* TCatalogue::Find(const std::string& msgid) const {
  const auto it = entries_.find(msgid);
  // The pointer stays valid until the next Parse or Load clears the map.
  return it == entries_.end() ? nullptr : &it->second;
}
