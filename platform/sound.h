#pragma once
// A sound the game hands to the back-end, which then plays it by its index in
// the list it was given.
#include <string>
#include <vector>

struct TSoundFile {
  std::string path;  // a WAV file
  // A long phrase (a level's start or end, an alarm) may not be cut off by
  // the short effects that crowd a volley.
  bool phrase = false;
};

using TSoundList = std::vector<TSoundFile>;

// The mixer of every back-end. Two voices are kept for the phrases, so that
// one need not cut off the one before (a cut clicks); the short effects share
// the others and are dropped when all are busy. The generator keeps each
// effect's peak at half of full scale, so at kVoiceVolume all voices together
// never clip.
namespace mixer {
constexpr int kVoices = 5;
constexpr int kPhraseVoices = 2;
constexpr double kVoiceVolume = 2.0 / kVoices;  // of full volume
}  // namespace mixer
