// The catalogue as msgfmt compiles it, the language chosen from the locale
// as gettext chooses, and Tr's fallbacks.
#include "translate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "catalogue.h"

namespace {
// The catalogue msgfmt wrote into the build tree; this test needs that build step to have run.
const std::string kEnglishCatalogue = CV_BIN_DIR "/locale/en/LC_MESSAGES/chromavolley.mo";

// A .mo file of these pairs (the header first), in either byte order.
std::string MoFile(const std::vector<std::pair<std::string, std::string>>& pairs, bool big) {
  // Layout: seven header words (magic, revision 0, count n, the offsets of the two tables, and an
  // empty hash table), then a length and offset for each original and each translation, then the
  // strings, each ended by a NUL the length leaves out. With 3 pairs the tables start at 28 and 52
  // and the strings at 76.
  std::string out;
  auto word = [&out, big](std::uint32_t w) {
    // In big-endian order the most significant byte goes first (shifts 24, 16, 8, 0), otherwise
    // the least.
    for (int i = 0; i < 4; ++i) out += char(w >> (big ? 8 * (3 - i) : 8 * i) & 0xff);
  };
  const auto n = std::uint32_t(pairs.size());
  const std::uint32_t originals = 28, translations = originals + 8 * n;
  std::uint32_t at = translations + 8 * n;
  for (std::uint32_t v : {0x950412deu, 0u, n, originals, translations, 0u, 0u}) word(v);
  std::string strings;
  for (int side = 0; side < 2; ++side)
    for (const auto& pair : pairs) {
      const std::string& s = side == 0 ? pair.first : pair.second;
      word(std::uint32_t(s.size()));
      // Offsets count from the start of the file, at being where the strings begin.
      word(at + std::uint32_t(strings.size()));
      strings += s + '\0';
    }
  return out + strings;
}

TEST(CatalogueTest, ReadsMsgfmtsEnglishCatalogueOfTheBuild) {
  TCatalogue catalogue;
  std::string error;
  ASSERT_TRUE(catalogue.Load(kEnglishCatalogue, &error)) << error;
  ASSERT_NE(catalogue.Find("Spiel verloren"), nullptr);
  EXPECT_EQ(*catalogue.Find("Spiel verloren"), "Game over");
  EXPECT_EQ(*catalogue.Find("Pause – P drücken zum Weiterspielen"), "Paused – press P to play on");
  EXPECT_EQ(catalogue.Find(""), nullptr) << "the header is no text";
  EXPECT_EQ(catalogue.Find("kein Text des Spiels"), nullptr);
}

TEST(CatalogueTest, ReadsBothByteOrdersAndRefusesWhatIsNoCatalogue) {
  const std::vector<std::pair<std::string, std::string>> pairs = {
      {"", "Content-Type: text/plain; charset=UTF-8\n"}, {"Größe", "size"}, {"Ton", "Sound"}};
  for (bool big : {false, true}) {
    TCatalogue catalogue;
    ASSERT_TRUE(catalogue.Parse(MoFile(pairs, big))) << (big ? "big-endian" : "little-endian");
    // Three pairs but a size of 2: the header entry with the empty id is not counted as a text.
    EXPECT_EQ(catalogue.Size(), 2u);
    EXPECT_EQ(*catalogue.Find("Größe"), "size");
  }
  std::string past_end = MoFile(pairs, false);
  // The originals table starts at 28; its second entry's offset word is bytes 40 to 43, so byte 43
  // is its high byte in little-endian order.
  past_end[28 + 8 + 7] = char(0x7f);  // the high byte of the second id's offset
  std::string too_long = MoFile(pairs, false);
  // Byte 39 ends the same entry's length word.
  too_long[28 + 8 + 3] = char(0x7f);  // of its length
  const std::pair<const char*, std::string> damaged[] = {
      {"empty", ""},
      {"another magic number", "\x12\x34\x56\x78" + MoFile(pairs, false).substr(4)},
      {"cut in the header", MoFile(pairs, false).substr(0, 14)},
      {"cut in the tables", MoFile(pairs, false).substr(0, 40)},
      {"an offset past the end", past_end},
      {"a length past the end", too_long},
  };
  for (const auto& [what, bytes] : damaged) {
    TCatalogue catalogue;
    // Each damaged parse follows a good one, so a failure must also throw away what the catalogue
    // held before.
    ASSERT_TRUE(catalogue.Parse(MoFile(pairs, false)));
    std::string error;
    EXPECT_FALSE(catalogue.Parse(bytes, &error)) << what;
    EXPECT_FALSE(error.empty()) << what;
    EXPECT_EQ(catalogue.Size(), 0u) << what << ": nothing half read stays";
  }
}

TEST(LanguageTest, TheLocaleChoosesAsGettextDoes) {
  struct TCase {
    TLocaleEnvironment env;
    TLanguage want;
  };
  const auto en = TLanguage::kEnglish, de = TLanguage::kGerman;
  // The German texts are the ids, so no locale, C and POSIX all keep German.
  const TCase cases[] = {
      {{}, de},
      {{.lang = "en_US.UTF-8"}, en},
      {{.lang = "en"}, en},
      {{.lang = "de_DE.UTF-8"}, de},
      {{.lang = "C"}, de},
      {{.lang = "POSIX"}, de},
      {{.lang = "C.UTF-8"}, de},
      // A language the game has no texts in gets English, which more players read.
      {{.lang = "fr_FR.UTF-8"}, en},
      {{.lang = "nl_NL.UTF-8"}, en},
      // LC_ALL over LC_MESSAGES over LANG; an empty one counts as unset.
      {{.lc_all = "de_AT.UTF-8", .lc_messages = "en_GB", .lang = "en_US"}, de},
      {{.lc_messages = "en_GB.UTF-8", .lang = "de_DE.UTF-8"}, en},
      {{.lc_all = "", .lc_messages = "", .lang = "en_US.UTF-8"}, en},
      // LANGUAGE goes first, the first language the game has, but not in the C locale.
      {{.language = "en", .lang = "de_DE.UTF-8"}, en},
      {{.language = "fr:en:de", .lang = "fr_FR.UTF-8"}, en},
      {{.language = "fr:de:en", .lang = "en_US.UTF-8"}, de},
      {{.language = "fr", .lang = "de_DE.UTF-8"}, en},
      {{.language = "en", .lang = "C"}, de},
      {{.language = "en", .lc_all = "POSIX", .lang = "en_US.UTF-8"}, de},
      {{.language = "en"}, de},
  };
  // Unset variables print as -, so a failing case shows its whole environment.
  for (const TCase& c : cases)
    EXPECT_EQ(LanguageOfLocale(c.env), c.want)
        << "LANGUAGE=" << (c.env.language ? c.env.language : "-")
        << " LC_ALL=" << (c.env.lc_all ? c.env.lc_all : "-")
        << " LC_MESSAGES=" << (c.env.lc_messages ? c.env.lc_messages : "-")
        << " LANG=" << (c.env.lang ? c.env.lang : "-");
  // Browser lists are comma-separated tags; the first one the game knows wins, whatever its
  // region.
  EXPECT_EQ(FirstKnownLanguage("fr-FR,en-US,de", ','), en) << "the browser's list";
  EXPECT_EQ(FirstKnownLanguage("de-CH,en", ','), de);
  // No known language in the list, or an empty list, yields no answer.
  EXPECT_EQ(FirstKnownLanguage("fr,es", ','), std::nullopt);
  EXPECT_EQ(FirstKnownLanguage("", ','), std::nullopt);
  // A browser set to a language the game lacks reads English, not the German ids.
  EXPECT_EQ(LanguageOfBrowser("fr-FR,fr"), en);
  EXPECT_EQ(LanguageOfBrowser("nl,pt-BR,de"), de);
  EXPECT_EQ(LanguageOfBrowser("de-AT"), de);
  EXPECT_EQ(LanguageOfBrowser(""), de) << "no list at all, as in the C locale";
}

TEST(LanguageTest, TrShowsTheGermanUnlessEnglishIsChosenAndKnown) {
  TCatalogue catalogue;
  ASSERT_TRUE(catalogue.Parse(MoFile({{"Ton", "Sound"}}, false)));
  SetEnglishCatalogue(std::move(catalogue));
  // While German is chosen, Tr hands back the id even though the catalogue knows it.
  EXPECT_STREQ(Tr("Ton"), "Ton");
  SetLanguage(TLanguage::kEnglish);
  EXPECT_STREQ(Tr("Ton"), "Sound");
  EXPECT_EQ(Tr(std::string("Ton")), "Sound");
  EXPECT_STREQ(Tr("Hilfe"), "Hilfe") << "a text the catalogue lacks stays German";
  EXPECT_STREQ(Tr(""), "");
  // Reset the process-wide language and catalogue so later tests do not inherit English.
  SetLanguage(TLanguage::kGerman);
  SetEnglishCatalogue(TCatalogue());
  // Only the two codes the game has map to a language.
  EXPECT_EQ(LanguageFromCode("en"), TLanguage::kEnglish);
  EXPECT_EQ(LanguageFromCode("de"), TLanguage::kGerman);
  EXPECT_EQ(LanguageFromCode("fr"), std::nullopt);
  EXPECT_STREQ(LanguageCode(TLanguage::kEnglish), "en");
}
}  // namespace
