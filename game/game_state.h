#pragma once
// The four states of the frame loop, numbered as replays and saved notes know them.
#include <cstdint>
#include <optional>
#include <string>

enum class TGameState : std::int32_t { kStartScreen = 1, kPlaying = 2, kNextLevel = 3, kLost = 4 };

// "start", "playing", "next" and "lost"; the name of a state and back.
std::string GameStateName(TGameState state);
std::optional<TGameState> GameStateNamed(const std::string& name);
