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
  explicit TWebApp(TWebBackend& backend) : backend(backend) {
    platform.LoadSounds(EffectSounds());
    platform.Canvas().SetTextListener(&backend.TextListener());
  }
  TWebBackend& backend;
  TPlatform platform{backend};
  TImageSet images;
  std::unique_ptr<TFont> font;
  std::unique_ptr<TGame> game;
  bool ended = false;
};

TWebApp& WebApp();
// Loads the images and the font and makes the game: the page's own, with the level sets and
// the progress of the player's folder, or with bare_rules the shipped levels alone, as the
// native replays play them. False (with a message on the console) when the packed data is
// broken.
bool StartWebGame(bool bare_rules = false);
// Reads in the player's folder from the browser's storage, then loads the pictures and the
// font, makes the player's game and runs its due steps at each browser frame (CatchUpFrame),
// each part of the start in a task of its own.
void StartWebLoop();
// Set before main by the tests' hooks: the page then waits for a test to start the game,
// and plays on their back-end, whose clock they can hold.
extern bool gWebWaitForTests;
extern TWebBackend* gWebTestBackend;
