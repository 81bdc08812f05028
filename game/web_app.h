#pragma once
// The page's one game, shared by its frame callback (web_main.cpp) and, in
// the tests' build of the page, the hooks that drive it frame by frame.
#include <memory>

#include "font.h"
#include "game.h"
#include "image_set.h"
#include "platform.h"
#include "sound_effects.h"
#include "web_backend.h"

struct TWebApp {
  TWebApp() { platform.LoadSounds(EffectSounds()); }
  TWebBackend backend;
  TPlatform platform{backend};
  TImageSet images;
  std::unique_ptr<TFont> font;
  std::unique_ptr<TGame> game;
  bool ended = false;
};

TWebApp& WebApp();
// Loads the images and the font and makes the game; false (with a message on the console)
// when the packed data is broken.
bool StartWebGame();
// StartWebGame, then one game frame per browser frame whenever one is due.
bool StartWebLoop();
// Set before main by the tests' hooks: the page then waits for a test to start the game.
extern bool gWebWaitForTests;
