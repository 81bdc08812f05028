#pragma once
// A gettext catalogue as msgfmt compiles it (a .mo file): the translation of
// each message id. Plural forms and contexts are not used by the game.
#include <string>
#include <string_view>
#include <unordered_map>

class TCatalogue {
 public:
  // From the file's bytes, either byte order; false (error says why) when
  // they are no catalogue or an entry points outside them.
  bool Parse(std::string_view bytes, std::string* error = nullptr);
  bool Load(const std::string& path, std::string* error = nullptr);
  // The translation, or null when the catalogue has none.
  const std::string* Find(const std::string& msgid) const;
  std::size_t Size() const { return entries_.size(); }

 private:
  std::unordered_map<std::string, std::string> entries_;
};
