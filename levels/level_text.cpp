/*
 * Converts between level records and the editable text form. ParseLevelText splits each line into
 * words, then reads five integers and an optional escaped faction into a brick. FormatLevelText
 * writes bricks back through Escape, so parsing its output gives the same bricks. Escape and
 * Unescape are inverses over any byte string, which lets a faction holding spaces or non-ASCII
 * bytes stay one word. Records that are not bricks are written as comment lines, which parsing
 * skips, so they do not come back.
 */
#include "level_text.h"

#include <charconv>
#include <sstream>

namespace {
// Carriage return counts as blank, so a CRLF file splits the same as an LF one.
bool Blank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// Words are the maximal runs of non-blank characters, so leading, trailing or repeated blanks
// never give an empty word: "  1   2 " yields two words.
std::vector<std::string> SplitWords(const std::string& line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && Blank(line[i])) ++i;
    std::size_t start = i;
    while (i < line.size() && !Blank(line[i])) ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// Accepts only a whole word in int32 range: "12x" fails on the leftover, "3000000000" fails as out
// of range, and from_chars takes no leading '+' or space.
bool ParseInt(const std::string& word, std::int32_t* value) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, *value);
  return ec == std::errc() && ptr == end;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reverses Escape: a doubled backslash becomes one backslash, and a backslash, x and two hex
// digits of either case become one byte, so "a\x20b" gives "a b". A lone backslash, another escape
// or a short \x fails.
bool Unescape(const std::string& word, std::string* out) {
  out->clear();
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (word[i] != '\\') {
      *out += word[i];
    } else if (i + 1 < word.size() && word[i + 1] == '\\') {
      *out += '\\';
      i += 1;
    } else if (i + 3 < word.size() && word[i + 1] == 'x' && HexDigit(word[i + 2]) >= 0 &&
               HexDigit(word[i + 3]) >= 0) {
      *out += char(HexDigit(word[i + 2]) * 16 + HexDigit(word[i + 3]));
      // Skips the x and both digits; the loop's own increment passes the backslash.
      i += 3;
    } else {
      return false;
    }
  }
  return true;
}

// Only '!'..'~' other than the backslash pass through. Every other byte becomes \x and two
// lowercase hex digits: a space becomes \x20 and 0xE9 becomes \xe9, so the result never holds a
// blank.
std::string Escape(const std::string& text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (char c : text) {
    // The unsigned copy keeps bytes above 0x7f from comparing as negative and keeps u >> 4 within
    // 0..15.
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (u > ' ' && u < 0x7f) {
      out += c;
    } else {
      out += "\\x";
      out += kHex[u >> 4];
      out += kHex[u & 15];
    }
  }
  return out;
}
}  // namespace

// Builds into a local vector and assigns *bricks only after every line parsed, so on failure the
// caller's vector is untouched; error may be null.
bool ParseLevelText(const std::string& text, std::vector<TLevelRecord>* bricks,
                    std::string* error) {
  static constexpr const char* kFields[] = {"x", "y", "red", "green", "blue"};
  std::vector<TLevelRecord> parsed;
  std::istringstream lines(text);
  std::string line;
  // number counts every line from 1, blank and comment lines included, so the reported number
  // matches the file.
  for (int number = 1; std::getline(lines, line); ++number) {
    auto fail = [&](const std::string& why) {
      if (error) *error = "line " + std::to_string(number) + ": " + why;
      return false;
    };
    const std::vector<std::string> words = SplitWords(line);
    // A comment is a line whose first word starts with '#'; words[0] is never empty.
    if (words.empty() || words[0][0] == '#') continue;
    // Five words leave the faction empty, and the tag keeps its default, so every parsed record is
    // a brick.
    if (words.size() < 5) return fail("expected x y red green blue faction");
    if (words.size() > 6) return fail("more than one word after the colour");
    TLevelRecord brick;
    std::int32_t* fields[] = {&brick.x, &brick.y, &brick.red, &brick.green, &brick.blue};
    for (int i = 0; i < 5; ++i)
      if (!ParseInt(words[i], fields[i]))
        return fail(std::string(kFields[i]) + " is not a 32-bit integer: \"" + words[i] + "\"");
    if (words.size() == 6 && !Unescape(words[5], &brick.faction))
      return fail("bad escape in faction \"" + words[5] + "\" (use \\\\ or \\xHH)");
    parsed.push_back(std::move(brick));
  }
  *bricks = std::move(parsed);
  return true;
}

// The legend starts with '#', so reading this output back skips it.
std::string FormatLevelText(const std::vector<TLevelRecord>& bricks) {
  std::string out = "# x y red green blue faction\n";
  for (const TLevelRecord& b : bricks) {
    if (!b.IsBrick()) {
      out += "# skipped: a record tagged " + Escape(b.tag) + "\n";
      continue;
    }
    out += std::to_string(b.x) + ' ' + std::to_string(b.y) + ' ' + std::to_string(b.red) + ' ' +
           std::to_string(b.green) + ' ' + std::to_string(b.blue);
    // An empty faction writes no sixth word, which parsing reads back as empty.
    if (!b.faction.empty()) out += ' ' + Escape(b.faction);
    out += '\n';
  }
  return out;
}
