#pragma once
// The editor on the headless platform, in a scratch folder with its own
// Level/, driven by scripted input one frame at a time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "brick.h"
#include "editor.h"
#include "font.h"
#include "headless.h"
#include "image_set.h"
#include "level_file.h"
#include "level_record.h"
#include "level_store.h"
#include "scratch_play.h"

// Readable failures.
inline void PrintTo(const TLevelRecord& r, std::ostream* os) {
  *os << "{" << r.x << ", " << r.y << ", " << r.red << ", " << r.green << ", " << r.blue << ", \""
      << r.faction << "\"" << (r.IsBrick() ? "" : ", tag \"" + r.tag + "\"") << "}";
}

// A level file's bytes written out by hand, so a test does not lean on the
// writer it checks.
inline std::string LevelBytes(const std::vector<TLevelRecord>& records) {
  std::string out;
  auto int32 = [&out](std::int32_t v) {
    for (int i = 0; i < 4; ++i) out += char(std::uint32_t(v) >> (8 * i) & 0xff);
  };
  for (const TLevelRecord& r : records) {
    int32(std::int32_t(r.tag.size()));
    out += r.tag;
    for (std::int32_t v : {r.x, r.y, r.red, r.green, r.blue}) int32(v);
    int32(std::int32_t(r.faction.size()));
    out += r.faction;
  }
  return out;
}

inline std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline constexpr int Letter(char c) {
  return keys::kLetterA + (c - 'A');
}

// The scratch folder's Level/ stands for the shipped levels, its
// data/Level/ for the player's own.
class TEditorFixture : public TScratchPlay {
 public:
  // The player's level files to start with, by number, as raw bytes.
  explicit TEditorFixture(std::int32_t level = 1,
                          const std::vector<std::pair<int, std::string>>& files = {},
                          const std::vector<std::pair<int, std::string>>& shipped = {})
      : TScratchPlay("cv_editor") {
    std::filesystem::create_directories(OwnDir());
    for (const auto& [n, bytes] : files) std::ofstream(LevelPath(n), std::ios::binary) << bytes;
    for (const auto& [n, bytes] : shipped) std::ofstream(ShippedPath(n), std::ios::binary) << bytes;
    Open(level);
  }
  // A test may have made the player's Level/ read-only.
  ~TEditorFixture() { std::filesystem::permissions(OwnDir(), std::filesystem::perms::owner_all); }

  // A new editor on level n, as a new start of the program.
  void Open(std::int32_t level) {
    editor.reset();
    editor = std::make_unique<TEditor>(h.platform, images, TLevelStore(Folders()), level);
    editor->StopWhen(&stop);
  }
  TLevelFolders Folders() const { return {OwnDir(), dir_ / "Level", RecoveryDir(), true}; }

  std::filesystem::path Dir() const { return dir_; }
  std::filesystem::path OwnDir() const { return dir_ / "data/Level"; }
  std::filesystem::path RecoveryDir() const { return dir_ / "data/Recovery"; }
  std::filesystem::path LevelPath(int n) const { return OwnDir() / LevelName(n); }
  std::filesystem::path ShippedPath(int n) const { return dir_ / "Level" / LevelName(n); }
  std::filesystem::path RecoveryPath(int n) const { return RecoveryDir() / LevelName(n); }

  // Runs frames as the loop would; false once the loop would have ended.
  bool Frames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      if (editor->Finished()) return false;
      editor->Frame();
      editor->BetweenFrames();
    }
    return true;
  }
  void Key(int code) {
    h.backend.PressKey(code);
    Frames();
  }
  // Ctrl (and Shift) held around a key, all within one frame's intake as a
  // fast typist or xdotool sends it.
  void Chord(int code, bool shift = false) {
    h.backend.KeyDown(keys::kControl);
    if (shift) h.backend.KeyDown(keys::kShift);
    h.backend.PressKey(code);
    if (shift) h.backend.KeyUp(keys::kShift);
    h.backend.KeyUp(keys::kControl);
    Frames();
  }
  void Type(const std::string& text) {
    for (char c : text) h.backend.TypeChar(c);
    Frames();
  }
  void Click(int x, int y) {
    h.backend.MoveMouse(x, y);
    h.backend.MouseButton(true);
    h.backend.MouseButton(false);
    Frames();
  }
  void RightClick(int x, int y) {
    h.backend.MoveMouse(x, y);
    h.backend.RightButton(true);
    h.backend.RightButton(false);
    Frames();
  }
  // Press, move in two steps over two frames, release.
  void Drag(int x0, int y0, int x1, int y1) {
    h.backend.MoveMouse(x0, y0);
    h.backend.MouseButton(true);
    Frames();
    h.backend.MoveMouse((x0 + x1) / 2, (y0 + y1) / 2);
    Frames();
    h.backend.MoveMouse(x1, y1);
    Frames();
    h.backend.MouseButton(false);
    Frames();
  }
  bool Shows(const std::string& text) const {
    for (const auto& t : h.texts.Texts())
      if (t == text) return true;
    return false;
  }
  bool ShowsStart(const std::string& start) const {
    for (const auto& t : h.texts.Texts())
      if (t.rfind(start, 0) == 0) return true;
    return false;
  }
  // Files in the player's Level/ other than the level files themselves, such
  // as a temporary one left over.
  std::vector<std::string> StrayFiles() const {
    std::vector<std::string> stray;
    for (const auto& e : std::filesystem::directory_iterator(OwnDir()))
      if (e.path().extension() != ".dat") stray.push_back(e.path().filename().string());
    return stray;
  }

  std::unique_ptr<TEditor> editor;
  volatile std::sig_atomic_t stop = 0;
};
