#pragma once
// Keyboard layouts on a test's X server: Xvfb takes no setxkbmap, but it takes
// the core protocol's key mapping.
#include <string>

// German QWERTZ's Y and Z: the keys at US Y and Z give z and y. False when the
// server could not be reached or kept its mapping. SDL takes a key's position
// from the mapping it finds at its start, its letter from the current one.
bool GiveYAndZEachOthersPlace(const std::string& display);
