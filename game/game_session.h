#pragma once
// What the rules' states ask of the player's session and tell it. The session
// owns everything of the player's (sets, progress, notices, settings); the
// rules only play the levels of its set. New level modes are sessions' sets,
// never new states.
#include <cstdint>
#include <vector>

#include "input.h"
#include "level_sets.h"
#include "touch_layout.h"

// What a session may do to the game: the level on the start screen.
class TLevelChooser {
 public:
  virtual std::int32_t Level() const = 0;
  // Place of the session's set, loaded afresh with full energy.
  virtual void ChooseLevel(std::int32_t place) = 0;

 protected:
  ~TLevelChooser() = default;
};

class TGameSession {
 public:
  virtual ~TGameSession() = default;
  // The levels played; place n, from 1, is files[n - 1].
  virtual const TLevelSet& Set() const = 0;
  // Once the game is made: where it opens.
  virtual void Begin(TLevelChooser&) {}
  // Before the start screen draws anything, so that its frame is in one language.
  virtual void BeforeStartScreen(TInput&) {}
  // Over the drawn start screen: the session's keys and lines.
  virtual void StartScreen(TInput&, TLevelChooser&) {}
  // Enter started the level.
  virtual void LevelStarted(std::int32_t /*place*/) {}
  virtual void LevelCleared(std::int32_t /*place*/, std::int32_t /*seconds_taken*/) {}
  // Enter left the lost screen, before the set starts over at place 1: a
  // session's mode may end there (an endless run), which the rules cannot see.
  virtual void LevelLost(std::int32_t /*place*/) {}
  // A change of screen (a level cleared, the won screen): the place to open at next time.
  virtual void KeepPlace(std::int32_t /*place*/) {}
  // Over the screens between levels: the won and lost ones with their
  // touch_hint, where the player plays by touch (none when null).
  virtual void DrawOverEnd(const char* /*touch_hint*/) {}
  // Key boxes of the start screen, beside its tap.
  virtual void StartScreenTouchKeys(std::vector<TTouchKey>&) {}
  // The game ends at place.
  virtual void Quit(std::int32_t /*place*/) {}
};

// The bare rules: the shipped levels, nothing kept, nothing shown beside them.
class TShippedLevelsOnly final : public TGameSession {
 public:
  const TLevelSet& Set() const override { return set_; }

 private:
  TLevelSet set_ = ShippedSet();
};
