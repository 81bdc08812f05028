/*
 * One table maps each state to its short name and back, so both lookups always agree.
 */
#include "game_state.h"

#include <array>
#include <utility>

namespace {
constexpr std::array<std::pair<TGameState, const char*>, 4> kNames{{
    {TGameState::kStartScreen, "start"},
    {TGameState::kPlaying, "playing"},
    {TGameState::kNextLevel, "next"},
    {TGameState::kLost, "lost"},
}};
}  // namespace

std::string GameStateName(TGameState state) {
  for (const auto& [s, name] : kNames)
    if (s == state) return name;
  // A state outside the table comes out as its number, e.g. 7 gives "7".
  return std::to_string(std::int32_t(state));
}

std::optional<TGameState> GameStateNamed(const std::string& name) {
  for (const auto& [s, n] : kNames)
    if (name == n) return s;
  return std::nullopt;
}
