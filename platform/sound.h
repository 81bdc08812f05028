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
