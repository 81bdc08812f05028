#pragma once
// The build's English catalogue while it lives, in the language given;
// German and no catalogue again after, as every other test expects.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "translate.h"

class TEnglishCatalogue {
 public:
  explicit TEnglishCatalogue(TLanguage language = TLanguage::kEnglish) {
    TCatalogue english;
    std::string error;
    EXPECT_TRUE(english.Load(CV_BIN_DIR "/locale/en/LC_MESSAGES/chromavolley.mo", &error)) << error;
    SetEnglishCatalogue(std::move(english));
    SetLanguage(language);
  }
  ~TEnglishCatalogue() {
    SetLanguage(TLanguage::kGerman);
    SetEnglishCatalogue(TCatalogue());
  }
  TEnglishCatalogue(const TEnglishCatalogue&) = delete;
  TEnglishCatalogue& operator=(const TEnglishCatalogue&) = delete;
};
