/*
 * Reads a replay text line by line into a TReplayer. A frame line becomes queued back-end events
 * and clock steps, after which the game runs that many frames. An expect line is checked against
 * values read from the game. A failure never stops the run: it is recorded with its line number,
 * so one replay reports every bad check and bad line. Once the game has finished, later frame
 * lines still queue input but run no frames.
 */
#include "replay.h"

#include <sstream>

#include "brick.h"
#include "button.h"
#include "rules.h"

namespace {
int CountEnemies(TGame& game) {
  int n = 0;
  // The comparison adds 1 for each brick whose fraction is kEnemy and 0 for the rest.
  for (auto brick : game.field.tlBrickList.ObjectEnumerator()) n += brick->sFraction == kEnemy;
  return n;
}

int SelectedNumber(TGame& game) {
  auto button = SelectedButton(game.field);
  // Returns 0 when no button is selected.
  return button ? button->Number : 0;
}

// Key names for the keys the game reads; anything else by its code.
int KeyCode(const std::string& word) {
  if (word == "enter") return rules::kStartKey;
  if (word == "escape") return rules::kQuitKey;
  if (word == "p") return rules::kPauseKey;
  if (word == "h") return rules::kAssistsKey;
  for (const rules::TButtonRule& b : rules::kButtons)
    if (word == std::to_string(b.number)) return b.Key();
  int code = -1;
  // A word that does not parse leaves code at -1, and a code outside 0..keys::kCount-1 is refused,
  // so the caller fails the line.
  std::istringstream(word) >> code;
  return code >= 0 && code < keys::kCount ? code : -1;
}

bool Number(const std::string& what, const std::string& value, int* out) {
  if (what == "state")
    if (auto state = GameStateNamed(value)) {
      *out = int(*state);
      return true;
    }
  // State names are tried first. Otherwise the value must be a whole integer with nothing after
  // it: eof is false for "3x" or "3 ", so these are refused.
  std::istringstream in(value);
  return bool(in >> *out) && in.eof();
}

class TReplayer {
 public:
  TReplayer(TGame& game, THeadlessBackend& backend) : game_(game), backend_(backend) {}

  void Line(int number, const std::string& line) {
    line_ = number;
    std::istringstream in(line);
    std::string word;
    // Blank lines and lines whose first word starts with # are skipped; word[0] exists because the
    // read succeeded.
    if (!(in >> word) || word[0] == '#') return;
    if (word == "frame") return Frame(in);
    if (word == "expect") return Expect(in);
    Fail("unknown command '" + word + "'");
  }

  TReplayResult result;

 private:
  void Frame(std::istringstream& in) {
    int repeat = 1;
    std::string word;
    while (in >> word) {
      int a = 0, b = 0;
      // A later xN on the same line overrides an earlier one.
      if (word[0] == 'x' && word.size() > 1) {
        repeat = std::stoi(word.substr(1));
      } else if (word == "wait" && in >> a) {
        backend_.Advance(a);
      } else if (word == "mouse" && in >> a >> b) {
        backend_.MoveMouse(a, b);
      } else if (word == "down" || word == "up") {
        backend_.MouseButton(word == "down");
      } else if (word == "key" && in >> word) {
        const int code = KeyCode(word);
        if (code < 0) return Fail("bad key '" + word + "'");
        backend_.PressKey(code);
      } else if (word == "type" && in >> word) {
        backend_.TypeChar(static_cast<unsigned char>(word[0]));
      } else if (word == "focus") {
        backend_.FocusChange();
      } else if (word == "minimise") {
        backend_.Minimise();
      } else if (word == "close") {
        backend_.RequestClose();
      } else {
        // A bad word ends the line before any frame runs, but events queued earlier on the line
        // stay queued for the next frame that runs.
        return Fail("bad frame input '" + word + "'");
      }
    }
    // For example, "frame x3 key enter" queues one press and runs three frames; the press is
    // delivered at the first frame's input read.
    for (int i = 0; i < repeat && !Finished(); ++i) {
      game_.Frame();
      ++result.frames;
    }
  }

  void Expect(std::istringstream& in) {
    std::string what;
    while (in >> what) {
      if (what == "finished") {
        // finished takes no value, so the loop moves straight on to the next word.
        if (!Finished()) Fail("expected the game to have ended");
        continue;
      }
      std::string value;
      int want = 0;
      // A missing or non-numeric value ends the expect line; checks earlier on the same line have
      // already been made.
      if (!(in >> value) || !Number(what, value, &want))
        return Fail("expect " + what + " needs a number" + (what == "state" ? " or a name" : ""));
      const int have = Value(what);
      if (have != want)
        Fail(what + " is " + std::to_string(have) + ", expected " + std::to_string(want));
    }
  }

  int Value(const std::string& what) {
    if (what == "state") return int(game_.iGameState);
    if (what == "level") return game_.iLevel;
    if (what == "energy") return game_.field.iColorEnergy;
    if (what == "bricks") return int(game_.field.tlBrickList.Count());
    if (what == "enemies") return CountEnemies(game_);
    if (what == "circles") return int(game_.field.tlCircleList.Count());
    if (what == "selected") return SelectedNumber(game_);
    if (what == "paused") return game_.Paused() ? 1 : 0;
    // An unknown name is recorded as a failure and -1 is returned. Unless the wanted value is also
    // -1, the comparison then records a second failure.
    Fail("unknown value '" + what + "'");
    return -1;
  }

  // The loop's own test; it reads Escape's hit count, so its answer is kept.
  bool Finished() { return finished_ || (finished_ = game_.Finished()); }

  void Fail(const std::string& why) {
    result.ok = false;
    // Every failure carries the line it came from as "line N: ".
    result.failures.push_back("line " + std::to_string(line_) + ": " + why);
  }

  TGame& game_;
  THeadlessBackend& backend_;
  int line_ = 0;
  bool finished_ = false;
};
}  // namespace

TReplayResult RunReplay(TGame& game, THeadlessBackend& backend, const std::string& text) {
  TReplayer replayer(game, backend);
  std::istringstream lines(text);
  std::string line;
  // Lines are numbered from 1, and comment and blank lines are counted too.
  for (int number = 1; std::getline(lines, line); ++number) replayer.Line(number, line);
  return replayer.result;
}
