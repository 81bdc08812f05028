/*
 * Shared ground for the level tests: a printer that makes brick mismatches readable, a builder for
 * hand-made level file bytes, binary file helpers, and a fixture around a headless platform and
 * playfield. SetUp makes a unique folder with a Level subfolder and switches the current directory
 * into it, so every relative path a test or the game uses resolves there. TearDown steps back out
 * before deleting the folder. The field gets its brick image during SetUp, so tests can use the
 * field directly.
 */
#pragma once
// A headless playfield in a fresh temporary folder that is the current
// directory for the test, so the game's relative "Level/..." names land there.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "headless.h"
#include "level_file.h"
#include "level_text.h"
#include "playfield.h"

// The faction's length is printed too, so factions that differ only in trailing spaces or a NUL
// byte show up as different.
inline void PrintTo(const TLevelRecord& b, std::ostream* os) {
  *os << "{" << b.x << ", " << b.y << ", (" << b.red << ", " << b.green << ", " << b.blue << "), \""
      << b.faction << "\" (" << b.faction.size() << " chars)}";
}

// Level file bytes written by hand.
class TBytes {
 public:
  // Writes the four bytes low byte first, whatever the host order: 1 gives 01 00 00 00 and -1
  // gives ff ff ff ff.
  TBytes& Int(std::int32_t v) {
    const std::uint32_t u = std::uint32_t(v);
    for (int shift = 0; shift < 32; shift += 8) data_ += char((u >> shift) & 0xff);
    return *this;
  }
  TBytes& Chars(const std::string& s) {
    data_ += s;
    return *this;
  }
  // A length-prefixed string: Str("New") gives 03 00 00 00 followed by 'N' 'e' 'w'.
  TBytes& Str(const std::string& s) { return Int(std::int32_t(s.size())).Chars(s); }
  // Field order is tag, x, y, red, green, blue, faction, so Record("New", 1, 2, 47, 247, 47,
  // "Enemy") is 7 + 20 + 9 = 36 bytes.
  TBytes& Record(const std::string& tag, std::int32_t x, std::int32_t y, std::int32_t r,
                 std::int32_t g, std::int32_t b, const std::string& faction) {
    return Str(tag).Int(x).Int(y).Int(r).Int(g).Int(b).Str(faction);
  }
  const std::string& str() const { return data_; }

 private:
  std::string data_;
};

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  // An ASSERT in a void helper returns only from the helper, so the calling test keeps running
  // after a failed write.
  ASSERT_TRUE(out.good()) << path;
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class LevelFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "cv_levels_XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, which needs the writable buffer from data(); a null
    // result fails SetUp before the directory changes.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    std::filesystem::create_directory(dir_ / "Level");
    old_cwd_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    field.tiBrickImage = SolidImage(32, 18);
  }
  void TearDown() override {
    // Going back to the old directory first means the folder being deleted is no longer the
    // current one.
    std::filesystem::current_path(old_cwd_);
    std::filesystem::remove_all(dir_);
  }

  std::vector<TLevelRecord> Bricks() { return RecordsOfField(field); }
  std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      names.push_back(entry.path().filename().string());
    // Sorting makes the list independent of the order the directory is iterated in.
    std::sort(names.begin(), names.end());
    return names;
  }

  std::filesystem::path dir_, old_cwd_;
  THeadless headless;
  // These references and the field are built in declaration order from headless, so headless must
  // stay declared first.
  THeadlessBackend& backend = headless.backend;
  TPlatform& platform = headless.platform;
  TPlayfield field{platform};
};
