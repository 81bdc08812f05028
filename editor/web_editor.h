#pragma once
// The editor's page: one editor, shared by its frame callback (web_main.cpp) and, in the
// tests' build of the page, the hooks that read it.
#include <memory>

#include "editor.h"
#include "font.h"
#include "image_set.h"
#include "platform.h"
#include "web_backend.h"

struct TWebEditor {
  TWebBackend backend;
  TPlatform platform{backend};
  TImageSet images;
  std::unique_ptr<TFont> font;
  std::unique_ptr<TEditor> editor;  // none until the pictures are loaded, and after a quit
};

TWebEditor& WebEditor();
