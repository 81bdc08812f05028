#pragma once
// The level editor: the level drawn as the game's start screen would draw
// it, the editor's layer over it, and the game itself for a play-test. One
// Frame() is one tick of the frame timer, like TGame::Frame.
#include <csignal>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "brick_edits.h"
#include "game.h"
#include "image_set.h"
#include "level_check.h"
#include "level_store.h"
#include "platform.h"
#include "playfield.h"
#include "timer.h"

// The address a desktop share links to: share_base in the player's settings.txt in
// data_folder when it is one (IsShareBase), else the one built in; empty when there is
// neither. A share_base that is no address is told in *complaint and passed over.
std::string DesktopShareBase(const std::string& data_folder, std::string* complaint);

class TEditor {
 public:
  enum class TMode { kEdit, kNumber, kConfirm, kHelp, kShare, kPlayTest };
  // What a number entry or a question is for.
  enum class TPurpose { kSaveAs, kOpen, kQuit, kOverwrite, kRecover };
  static constexpr std::int32_t kGrid = 8;
  static constexpr std::int32_t kMessageMs = 4000;
  // How long the level must stay unchanged before its recovery copy is written.
  static constexpr std::int32_t kQuietMs = 1500;

  // Opens level n from the store (see TLevelStore::Open); offers its
  // recovery copy when there is one.
  TEditor(TPlatform& platform, const TImageSet& images, TLevelStore store, std::int32_t level);

  // Quit was confirmed, asked for with nothing unsaved, or a stop signal came.
  bool Finished() const { return finished_; }
  // The game's assists (H), here and in the play-test; told of every change made with H.
  void SetAssists(bool on) { assists_ = on; }
  std::function<void(bool)> on_assists_changed;
  // Waits for the timer, then the current mode's input, drawing and Flip.
  void Frame();
  // The work that waits for a quiet moment: the recovery copy.
  void BetweenFrames();
  // Frames until Finished().
  void Run();
  // Frame() would not wait: for a loop that cannot, such as the browser's.
  bool FrameDue();
  // The level as the game's start screen draws it, with no layer over it.
  void DrawLevel();
  // Once the flag is non-zero the next frame keeps the unsaved edit as a
  // recovery copy and finishes.
  void StopWhen(const volatile std::sig_atomic_t* flag) { stop_ = flag; }
  // A message in the status area for a few seconds, wrapped to fit, with the
  // file it is about after it.
  void Show(const std::string& message, const std::string& path = "");

  const std::vector<TLevelRecord>& Bricks() const { return edits_.Bricks(); }
  bool Unsaved() const { return edits_.Bricks() != saved_; }
  std::int32_t Level() const { return level_; }
  TLevelOrigin Origin() const { return origin_; }
  TMode Mode() const { return mode_; }
  // What a number entry or a question is for, and the digits typed so far.
  TPurpose Purpose() const { return purpose_; }
  const std::string& Digits() const { return digits_; }
  // The colour and faction a new brick gets.
  TLevelRecord NewBrick(std::int32_t x, std::int32_t y) const;
  bool GridOn() const { return grid_; }
  // The warnings of the level as it stands, brick by brick.
  const std::vector<TBrickWarning>& Warnings();
  // The play-test's game, while one runs.
  TGame* PlayTest() { return game_.get(); }
  // The code the last share showed, and its link (empty without a link base).
  const std::string& SharedCode() const { return shared_code_; }
  const std::string& SharedLink() const { return shared_link_; }
  // What a shared link starts with: the public address of the game's page. Unset or
  // empty, a share gives the code alone.
  void SetLinkBase(std::string base) { link_base_ = std::move(base); }
  // Told of each share's link (when there is one), for a page that shows it beside the canvas.
  std::function<void(const std::string&)> on_shared;
  // Told of each save, with the number the level was saved as, for a page that shows it
  // beside the canvas (on a phone, the canvas's own message is too small to read).
  std::function<void(std::int32_t)> on_saved;

 private:
  // Everything the editor's picture is drawn from: an unchanged key needs no
  // new picture, which keeps an idle editor as cheap as the idle game.
  struct TViewKey {
    std::uint64_t revision;
    std::int32_t level;
    TLevelOrigin origin;
    bool unsaved;
    std::size_t button, look_alike;
    bool enemy, grid, assists;
    TMode mode;
    TPurpose purpose;
    std::string digits;
    std::int32_t target;
    int mouse_x, mouse_y;
    std::int32_t message_time;
    bool message_shown;
    bool operator==(const TViewKey&) const = default;
  };
  TViewKey ViewKey();

  void OpenLevel(std::int32_t level);
  void Save(std::int32_t level);
  void SaveAs(std::int32_t level);
  void KeepRecovery();
  void Stop();
  void RequestQuit();
  void Quit();
  void Ask(TMode mode, TPurpose purpose);
  void Back();
  void DropInput();
  // T and Ctrl+V (editor_share.cpp).
  void Share();
  void PasteLevelCode();
  void DrawShare();

  void EditFrame();
  void EditKeys();
  void EditMouse();
  void NumberFrame();
  void ConfirmFrame();
  void HelpFrame();
  void StartPlayTest();
  void PlayTestFrame();
  void EndPlayTest();
  std::int32_t Snap(std::int64_t v) const;

  void ChangeAssists(bool on);
  void DrawLayer();
  void DrawPlayerMarks();
  void DrawStatus();
  void DrawPointerWarning();
  void DrawHelp();
  void DrawMessage();
  void DrawDialog(const std::vector<std::string>& lines);
  void Outline(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h);

  TPlatform& platform_;
  const TImageSet& images_;
  TPlayfield field_;  // holds the buttons only
  TTimer timer_;
  TLevelStore store_;
  TBrickEdits edits_;
  std::vector<TLevelRecord> saved_;
  std::int32_t level_ = 1;
  TLevelOrigin origin_ = TLevelOrigin::kNew;
  std::size_t button_ = 0, look_alike_ = 0;
  bool enemy_ = true, grid_ = true;
  bool assists_ = false;  // H: the game's brick marks, here and in the play-test
  TMode mode_ = TMode::kEdit;
  TPurpose purpose_ = TPurpose::kQuit;
  std::string digits_;
  std::int32_t target_ = 0;  // the level a save-as would overwrite
  bool finished_ = false;
  // The pointer and the brick's place when a drag began.
  std::int64_t grab_x_ = 0, grab_y_ = 0;
  std::int32_t from_x_ = 0, from_y_ = 0;
  bool moved_ = false;
  std::string message_;
  std::string message_path_;
  std::int32_t message_time_ = 0;
  std::unique_ptr<TGame> game_;
  std::optional<std::int32_t> lost_since_;
  std::vector<TLevelRecord> checked_;
  std::vector<TBrickWarning> warnings_;
  bool checked_valid_ = false;
  std::optional<TViewKey> shown_;
  // The recovery copy: the revision last seen and when it changed, and the
  // revision the copy on disk (or its absence) stands for.
  std::uint64_t seen_revision_ = 0, kept_revision_ = 0;
  std::int32_t changed_at_ = 0;
  std::vector<TLevelRecord> recovered_;
  std::string shared_code_;
  std::string shared_link_;
  std::string link_base_;
  const volatile std::sig_atomic_t* stop_ = nullptr;
};
