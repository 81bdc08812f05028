/*
 * Runs the level editor. Run repeats Frame and BetweenFrames until finished_ is set. Frame gives a
 * play test its own frame, then serves the current mode (editing, number entry, a yes/no question
 * or help) and redraws only when ViewKey changes. All brick changes go through edits_. saved_ and
 * kept_revision_ record what is on disk and what the recovery copy holds. BetweenFrames writes
 * that copy after kQuietMs without changes. Ask and Back switch modes and drop pending presses;
 * purpose_ records what a question or a number entry is for.
 */
#include "editor.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#include "brick.h"
#include "button.h"
#include "clock.h"
#include "editor_texts.h"
#include "level_code.h"
#include "level_file.h"
#include "notices.h"
#include "palette.h"
#include "rules.h"
#include "translate.h"

namespace {
// Valid only for 'A' to 'Z', and only because their key codes follow kLetterA in order:
// Letter('Z') is kLetterA + 25.
constexpr int Letter(char c) {
  return keys::kLetterA + (c - 'A');
}
constexpr std::size_t kMaxDigits = 9;  // any such number fits an int32
}  // namespace

TEditor::TEditor(TPlatform& platform, const TImageSet& images, TLevelStore store,
                 std::int32_t level)
    : platform_(platform),
      images_(images),
      field_(platform),
      timer_(platform, TPlatform::kFrameRate),
      store_(std::move(store)) {
  // The buttons must exist before OpenLevel, which can already open a question.
  CreateButtons(field_, images.tiButtonImage, images.tiButtonSelectedImage, images.tiNumberImages);
  OpenLevel(level);
}

void TEditor::OpenLevel(std::int32_t level) {
  std::vector<TLevelRecord> records;
  origin_ = store_.Open(level, &records);
  edits_.Reset(records);
  saved_ = edits_.Bricks();
  level_ = level;
  // Both revisions equal the current one, so no recovery copy is written until something changes.
  seen_revision_ = kept_revision_ = edits_.Revision();
  changed_at_ = platform_.Millisecs();
  const auto recovered = store_.Recovery(level);
  if (!recovered) return;
  recovered_ = BricksOf(*recovered);
  // A recovery copy that matches the saved level adds nothing and is dropped without asking.
  if (recovered_ == saved_)
    store_.DropRecovery(level);
  else
    Ask(TMode::kConfirm, TPurpose::kRecover);
}

void TEditor::Save(std::int32_t level) {
  // The drag is committed so that a brick still being dragged is saved where it is.
  edits_.CommitDrag();
  const std::string path = store_.OwnPath(level).string();
  int error = 0;
  if (!store_.Save(level, edits_.Bricks(), &error)) {
    std::fprintf(stderr, "chromavolley-editor: cannot save %s: %s\n", path.c_str(),
                 std::strerror(error));
    Show(Tr("Speichern fehlgeschlagen (") + WriteErrorText(error) + "):", path);
    return;
  }
  // After a save under a new number, neither the old level's recovery copy nor the new one's is
  // still needed.
  store_.DropRecovery(level_);
  store_.DropRecovery(level);
  saved_ = edits_.Bricks();
  level_ = level;
  origin_ = TLevelOrigin::kOwn;
  kept_revision_ = edits_.Revision();
  Show(Tr("Gespeichert:"), path);
  if (on_saved) on_saved(level);
}

// Asks first when another of the player's levels would be overwritten.
void TEditor::SaveAs(std::int32_t level) {
  // Saving over the level being edited, or under a free number, needs no question; otherwise
  // target_ keeps the number for ConfirmFrame.
  const bool same = level == level_ && origin_ == TLevelOrigin::kOwn;
  if (same || !store_.OwnExists(level)) return Save(level);
  target_ = level;
  Ask(TMode::kConfirm, TPurpose::kOverwrite);
}

void TEditor::KeepRecovery() {
  // Set even when the write fails, so BetweenFrames does not retry every frame until the next
  // change.
  kept_revision_ = edits_.Revision();
  if (!Unsaved()) return store_.DropRecovery(level_);
  int error = 0;
  if (!store_.KeepRecovery(level_, edits_.Bricks(), &error)) {
    std::fprintf(stderr, "chromavolley-editor: the recovery copy of level %d: %s\n", int(level_),
                 std::strerror(error));
    Show(Tr("Sicherungskopie fehlgeschlagen: ") + WriteErrorText(error));
  }
}

void TEditor::BetweenFrames() {
  const std::int32_t now = platform_.Millisecs();
  // Any change restarts the quiet period, so the copy is written only once edits pause.
  if (edits_.Revision() != seen_revision_) {
    seen_revision_ = edits_.Revision();
    changed_at_ = now;
    return;
  }
  // Nothing is written while a drag is live or during a play test; Elapsed keeps the wait right
  // across the clock's wrap.
  if (seen_revision_ == kept_revision_ || edits_.Dragging() || mode_ == TMode::kPlayTest) return;
  if (Elapsed(changed_at_, now) >= kQuietMs) KeepRecovery();
}

void TEditor::Stop() {
  edits_.CommitDrag();
  int error = 0;
  if (Unsaved() && !store_.KeepRecovery(level_, edits_.Bricks(), &error))
    std::fprintf(stderr, "chromavolley-editor: the recovery copy of level %d: %s\n", int(level_),
                 std::strerror(error));
  // The work is kept in the recovery copy rather than lost, since there is no time to ask.
  game_.reset();
  finished_ = true;
}

void TEditor::Show(const std::string& message, const std::string& path) {
  message_ = message;
  message_path_ = path;
  message_time_ = platform_.Millisecs();
}

TLevelRecord TEditor::NewBrick(std::int32_t x, std::int32_t y) const {
  const TBrickColour c = LookAlikes(button_)[look_alike_];
  return {x, y, c.red, c.green, c.blue, enemy_ ? kEnemy : kPlayer};
}

const std::vector<TBrickWarning>& TEditor::Warnings() {
  if (!checked_valid_ || checked_ != edits_.Bricks()) {
    checked_ = edits_.Bricks();
    warnings_ = CheckBricks(checked_, images_.tiBrickImage.get());
    checked_valid_ = true;
  }
  return warnings_;
}

void TEditor::Run() {
  while (!Finished()) {
    Frame();
    BetweenFrames();
  }
}

bool TEditor::FrameDue() {
  // A stop request makes the frame due at once, so Frame can reach Stop without waiting.
  if (stop_ && *stop_) return true;
  return game_ ? game_->FrameDue() : timer_.Due();
}

void TEditor::Frame() {
  // Checked before anything else so that a stop ends the editor even in the middle of a play test.
  if (stop_ && *stop_) return Stop();
  if (mode_ == TMode::kPlayTest) {
    PlayTestFrame();
    // When the play test ended during this frame, the same call goes on to run an editing frame.
    if (mode_ == TMode::kPlayTest) return;
  }
  timer_.Wait();  // takes in the events that came meanwhile: this step's input
  // A close request during a question is ignored, so that one question never replaces another.
  if (platform_.Input().TakeCloseRequest() && mode_ != TMode::kConfirm) RequestQuit();
  switch (mode_) {
    case TMode::kEdit:
      EditFrame();
      break;
    case TMode::kNumber:
      NumberFrame();
      break;
    case TMode::kConfirm:
      ConfirmFrame();
      break;
    case TMode::kHelp:
    case TMode::kShare:
      HelpFrame();
      break;
    case TMode::kPlayTest:
      break;
  }
  if (mode_ != TMode::kPlayTest) {
    TViewKey key = ViewKey();
    // Redrawn only when what is shown has changed; Flip still runs every frame.
    if (key != shown_) {
      platform_.Cls();
      DrawLevel();
      DrawLayer();
      shown_ = std::move(key);
    }
  }
  platform_.Flip(TFlipSync::kNow);
}

// Key presses and clicks made for one mode must not act in the next; held
// keys stay held, so Ctrl still counts.
void TEditor::DropInput() {
  platform_.Input().TakeAnyPress();
}

void TEditor::RequestQuit() {
  // A drag in progress is committed first so that it counts when deciding whether anything is
  // unsaved.
  edits_.CommitDrag();
  if (Unsaved())
    Ask(TMode::kConfirm, TPurpose::kQuit);
  else
    Quit();
}

// Nothing is left unsaved that is wanted: the recovery copy goes too.
void TEditor::Quit() {
  store_.DropRecovery(level_);
  finished_ = true;
}

void TEditor::Ask(TMode mode, TPurpose purpose) {
  edits_.CommitDrag();
  mode_ = mode;
  purpose_ = purpose;
  // Number entry always starts empty.
  digits_.clear();
  DropInput();
}

void TEditor::Back() {
  mode_ = TMode::kEdit;
  DropInput();
}

void TEditor::EditFrame() {
  EditKeys();
  if (mode_ == TMode::kEdit) EditMouse();
  // Typed characters are drained so that they do not pile up into a later number entry.
  while (platform_.Input().GetChar() != 0) {
  }
}

void TEditor::EditKeys() {
  TInput& in = platform_.Input();
  // Every key is read every frame, so a press never waits for a later
  // modifier: the modifiers of a press are those held when the key went
  // down, -1 standing for no press this frame.
  auto press = [&](int code) {
    // Returns the modifiers held when the key went down, or -1 without a press. A test of == 0
    // therefore means the key was pressed with no modifier held.
    return platform_.Input().KeyHit(code) != 0 ? in.PressModifiers(code) : -1;
  };
  constexpr int kCtrl = keys::kModControl, kCtrlShift = keys::kModControl | keys::kModShift;
  const bool escape = press(keys::kEscape) >= 0, help = press(keys::kF1) >= 0;
  const int z = press(Letter('Z')), y = press(Letter('Y'));
  const int s = press(Letter('S')), o = press(Letter('O')), v = press(Letter('V'));
  // Ctrl+Z undoes; Ctrl+Y or Ctrl+Shift+Z redoes. Undo and redo can both happen in one frame.
  const bool undo = z == kCtrl, redo = y == kCtrl || z == kCtrlShift;
  const bool save = s == kCtrl, save_as = s == kCtrlShift, open = o == kCtrl;
  // Plain presses only: Ctrl+F or Shift+G, for example, toggle nothing.
  const bool tab = press(keys::kTab) == 0, f = press(Letter('F')) == 0;
  const bool g = press(Letter('G')) == 0, p = press(Letter('P')) == 0;
  const bool h = press(rules::kAssistsKey) == 0, t = press(Letter('T')) == 0;
  bool digit[3];
  for (std::size_t i = 0; i < 3; ++i) digit[i] = press(rules::kButtons[i].Key()) == 0;

  // Escape and F1 return at once, so no other key of the same frame acts.
  if (escape) return RequestQuit();
  if (help) {
    mode_ = TMode::kHelp;
    return DropInput();
  }
  if (undo) edits_.Undo();
  if (redo) edits_.Redo();
  if (save) Save(level_);
  if (save_as) return Ask(TMode::kNumber, TPurpose::kSaveAs);
  if (t) return Share();
  if (v == kCtrl) PasteLevelCode();
  if (open)
    return Unsaved() ? Ask(TMode::kConfirm, TPurpose::kOpen) : Ask(TMode::kNumber, TPurpose::kOpen);
  for (std::size_t i = 0; i < 3; ++i)
    if (digit[i] && button_ != i) {
      button_ = i;
      look_alike_ = 0;
    }
  // Cycles through the list: with 3 look-alikes, index 2 goes back to 0.
  if (tab) look_alike_ = (look_alike_ + 1) % LookAlikes(button_).size();
  if (f) enemy_ = !enemy_;
  if (g) grid_ = !grid_;
  if (h) ChangeAssists(!assists_);
  if (p) StartPlayTest();
}

std::int32_t TEditor::Snap(std::int64_t v) const {
  if (grid_) {
    const std::int64_t half = kGrid / 2;
    // Rounds to the nearest grid line, halves upward, with floor division for negatives. For a
    // grid of 20, 15 gives 25/20 = 1, so 20; -15 gives floor(-5/20) = -1, so -20. The clamp then
    // keeps extreme mouse positions inside int32.
    v = (v + half >= 0 ? (v + half) / kGrid : -((-(v + half) + kGrid - 1) / kGrid)) * kGrid;
  }
  return std::int32_t(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

void TEditor::EditMouse() {
  TInput& in = platform_.Input();
  const TMousePosition m = platform_.MousePosition();
  const TImage& image = *images_.tiBrickImage;
  if (in.LeftPresses() > 0) {
    edits_.CommitDrag();
    // A click on a brick starts a drag; a click anywhere else places a new brick at the snapped
    // position.
    if (const auto under = edits_.BrickAt(image, m.x, m.y)) {
      edits_.BeginDrag(*under);
      grab_x_ = m.x, grab_y_ = m.y;
      moved_ = false;
      // The grab point and the brick's start are kept, so the brick moves by the mouse's offset
      // instead of jumping to the cursor.
      from_x_ = edits_.Bricks()[*under].x, from_y_ = edits_.Bricks()[*under].y;
    } else {
      edits_.Place(NewBrick(Snap(m.x), Snap(m.y)));
    }
  }
  if (edits_.Dragging()) {
    // A click that never moves leaves even an off-grid brick where it is.
    moved_ = moved_ || m.x != grab_x_ || m.y != grab_y_;
    if (moved_) edits_.DragTo(Snap(from_x_ + (m.x - grab_x_)), Snap(from_y_ + (m.y - grab_y_)));
    // Releasing the button makes the whole drag one undo step.
    if (!in.MouseDown()) edits_.CommitDrag();
  }
  // Deleting waits for any drag to end, so it never removes the brick being dragged.
  if (in.RightPresses() > 0 && !edits_.Dragging())
    if (const auto under = edits_.BrickAt(image, m.x, m.y)) edits_.Delete(*under);
}

void TEditor::NumberFrame() {
  for (int c; (c = platform_.Input().GetChar()) != 0;)
    if (c >= '0' && c <= '9' && digits_.size() < kMaxDigits) digits_ += char(c);
  if (platform_.Input().KeyHit(keys::kBackspace) && !digits_.empty()) digits_.pop_back();
  if (platform_.Input().KeyHit(keys::kEscape)) return Back();
  if (!platform_.Input().KeyHit(keys::kEnter) || digits_.empty()) return;
  const std::int32_t level = std::stoi(digits_);
  // "0" or "000" is not a level number and leaves the entry open.
  if (level < 1) return;
  // Back comes first, so that a question SaveAs opens replaces the number entry rather than being
  // undone by it.
  Back();
  if (purpose_ == TPurpose::kSaveAs) return SaveAs(level);
  store_.DropRecovery(level_);  // the edit was given up when the open was confirmed
  OpenLevel(level);
  Show(Tr("Geöffnet: ") + store_.OwnPath(level).string());
}

void TEditor::ConfirmFrame() {
  // TRANSLATORS: the key that answers yes, the first letter of the answer
  const bool yes = platform_.Input().KeyHit(Letter(*Tr("J"))) != 0;
  const bool no =
      platform_.Input().KeyHit(Letter('N')) != 0 || platform_.Input().KeyHit(keys::kEscape) != 0;
  // The yes key comes from the translated answer's first letter, which Letter expects to be an
  // uppercase 'A' to 'Z'.
  if (!yes && !no) return;
  // Copied before acting, since Ask and Save can change the mode and the purpose.
  const TPurpose purpose = purpose_;
  Back();
  switch (purpose) {
    case TPurpose::kQuit:
      if (yes) Quit();
      break;
    case TPurpose::kOpen:
      if (yes) Ask(TMode::kNumber, TPurpose::kOpen);
      break;
    case TPurpose::kOverwrite:
      if (yes) Save(target_);
      break;
    case TPurpose::kRecover:
      // Taking the recovery copy is an undoable step; refusing it deletes it.
      if (yes)
        edits_.ReplaceAll(recovered_);
      else
        store_.DropRecovery(level_);
      recovered_.clear();
      break;
    case TPurpose::kSaveAs:
      break;
  }
}

// Any key or click ends the help or the shared code; none of them acts on the level.
void TEditor::HelpFrame() {
  if (platform_.Input().TakeAnyPress()) Back();
}

void TEditor::ChangeAssists(bool on) {
  assists_ = on;
  if (on_assists_changed) on_assists_changed(on);
}

void TEditor::StartPlayTest() {
  edits_.CommitDrag();
  // The game is built from the current bricks, with any drag committed just above.
  game_ = MakeGameWithBricks(platform_, images_, edits_.Bricks());
  game_->SetAssists(assists_);
  // A toggle made inside the game is passed back, so the editor's setting follows it.
  game_->on_assists_changed = [this](bool on) { ChangeAssists(on); };
  lost_since_.reset();
  mode_ = TMode::kPlayTest;
  shown_.reset();  // the game draws on the canvas
  DropInput();
}

void TEditor::PlayTestFrame() {
  TInput& in = platform_.TakeInput();
  const bool close = in.TakeCloseRequest();
  // Closing the window first ends the test, then asks to quit as the editor would.
  if (close || in.KeyHit(rules::kQuitKey)) {
    EndPlayTest();
    if (close) RequestQuit();
    return;
  }
  game_->Frame();
  // A cleared level ends after its banner; a lost game after showing it as long.
  if (game_->iGameState == TGameState::kNextLevel) return EndPlayTest();
  if (game_->iGameState != TGameState::kLost) return;
  const std::int32_t now = platform_.Millisecs();
  // The first lost frame starts the wait; after kLevelClearedDelay the test ends.
  if (!lost_since_) lost_since_ = now;
  if (Elapsed(*lost_since_, now) > rules::kLevelClearedDelay) EndPlayTest();
}

void TEditor::EndPlayTest() {
  game_.reset();
  // The game's last screen took a touch as a key or its buttons; here a touch is the pointer.
  platform_.SetTouchLayout({});
  // Back drops the press that ended the test, so it does not act in the editor.
  Back();
}
