// leveltool: turns level sources into level files and back, checks levels
// for unfair bricks, draws a level's start screen, passes levels on as codes
// and links, and generates proven levels.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "brick.h"
#include "command_line.h"
#include "game.h"
#include "image_set.h"
#include "level_check.h"
#include "level_code.h"
#include "level_file.h"
#include "level_generator.h"
#include "level_proof.h"
#include "level_record.h"
#include "level_text.h"
#include "offscreen_backend.h"
#include "platform.h"
#include "player_data.h"
#include "png_io.h"
#include "program_dir.h"
#include "ttf_font.h"

namespace {
// Exit statuses: kWarnings comes only from Check when it found something, and every failure inside
// a command goes through Fail and so gives kError.
constexpr int kOk = 0, kWarnings = 1, kError = 2;

// As started: chromavolley-leveltool once installed.
std::string gName = "leveltool";

// Printed for --help. The link entry shows the base compiled in, or says BASE is needed when
// BuiltShareBase() is empty, so the text always matches what link will do without BASE.
std::string Usage() {
  return "Usage: " + gName +
         " COMMAND ARGS [--data DIR]\n"
         "Turns level sources into level files and back, checks levels, draws their\n"
         "start screens and passes them on as codes and links.\n"
         "\n" +
         std::string(
             "  dump FILE              print the level as text (one brick per line)\n"
             "  build IN.txt OUT.dat   write the level file for a text level\n"
             "  check FILE             warn about bricks no button can destroy, bricks\n"
             "                         outside the playfield, overlapping bricks and\n"
             "                         unknown factions; exit status 1 when there are any\n"
             "  render FILE OUT.png    draw the level's start screen as the game does\n"
             "  code FILE              the level's code, a short text to pass on, on the\n"
             "                         last line; only of a playable level (an Enemy\n"
             "                         brick, nothing check warns about)\n"
             "  link FILE [BASE]       the link that opens the level in the game's page at\n"
             "                         BASE, an http:// or https:// address; without\n"
             "                         BASE the one built in (cmake -DCV_SHARE_BASE=...),\n"
             "                         here ") +
         (BuiltShareBase().empty() ? std::string("none: BASE is needed") : BuiltShareBase()) +
         "\n" +
         "  decode CODE OUT        write the level file of CODE (a code, a link or a text\n"
         "                         holding one) to OUT, byte for byte; a refused code\n"
         "                         writes nothing\n"
         "  generate SEED DIFFICULTY OUT\n"
         "                         write the level generated from SEED (0 to 2^64-1) at\n"
         "                         DIFFICULTY (1 to 5), and print its proof: how the\n"
         "                         fair player cleared it\n"
         "\n"
         "FILE is read as text when it ends in .txt, else as a level file; a bare\n"
         "number N means the shipped level Level/LevelN.dat in the data folder.\n"
         "\n"
         "  --data DIR             folder holding gfx/ and Level/ (default: the\n"
         "                         program's folder)\n"
         "  --help                 display this help and exit\n"
         "  --version              output version information and exit\n"
         "  --                     end of the options: what follows is read as it is,\n"
         "                         such as a code that begins with '-'\n"
         "\n"
         "Exit status: 0 done, 1 check warned, 2 an error (a message says which).\n";
}

// Prints "name: message" on standard error and returns kError, so a command can end with return
// Fail(...) in one step.
int Fail(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", gName.c_str(), message.c_str());
  return kError;
}

// An output that is a folder would be refused by the system with a word
// that misleads ("Permission denied", "Is a directory" only sometimes).
bool IsFolder(const std::string& path) {
  // The error_code overload keeps a path that cannot be inspected from throwing; it then counts as
  // no folder, and the write that follows reports its own failure.
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

// For out "levels" this gives "cannot write levels: it is a folder; name the file to write, such
// as levels/Level1.dat".
std::string FolderAsOutput(const std::string& out) {
  return "cannot write " + out + ": it is a folder; name the file to write, such as " +
         (std::filesystem::path(out) / "Level1.dat").string();
}

// The code's first byte is its version, held by its first two characters
// (base64url); -1 when they are not both of the alphabet.
int CodeVersion(const std::string& code) {
  // A character's index in this string is its 6-bit value.
  static constexpr std::string_view kAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  if (code.size() < 2) return -1;
  const std::size_t high = kAlphabet.find(code[0]), low = kAlphabet.find(code[1]);
  if (high == std::string::npos || low == std::string::npos) return -1;
  // The first character gives the byte's top six bits and the top two bits of the second give the
  // rest. For "AQ", A is 0 and Q is 16, so 0 << 2 | 16 >> 4 = 1.
  return int(high << 2 | low >> 4);
}

// Text that is no code at all fails somewhere too, most often at the
// version: only a version this game could grow to (a small number) is
// called another version.
std::string RefusedCodeText(TLevelCodeError e, const std::string& code) {
  // Anything above this is taken for stray text rather than a code from a newer game.
  constexpr int kLastPlausibleVersion = 15;
  const int version = CodeVersion(code);
  // A bad character is reported first, whatever the first two characters happen to decode to.
  if (e == TLevelCodeError::kCharacter)
    return "not a level code: it holds characters no level code has";
  // The version is only examined when it differs from ours, the code is not empty and it has two
  // characters. For "zz", z is 51, so 51 << 2 | 51 >> 4 = 207, which is above 15 and gives plain
  // "not a level code".
  if (version != kLevelCodeVersion && e != TLevelCodeError::kEmpty && code.size() >= 2) {
    if (version < 0 || version > kLastPlausibleVersion) return "not a level code";
    return "the code was made by another version of the game (" + std::to_string(version) +
           "); this one reads version " + std::to_string(kLevelCodeVersion);
  }
  // With the expected version, or a code too short to hold one, the decoder's own wording is used.
  return LevelCodeErrorText(e);
}

// The comparison is case-sensitive, so "LEVEL.TXT" is read as a binary level.
bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool ReadTextFile(const std::string& path, std::string* text, std::string* error) {
  std::error_code ec;
  // Checked first, so a folder or a missing path gives "not a file" instead of an empty read.
  if (!std::filesystem::is_regular_file(path, ec)) {
    *error = "cannot read " + path + ": not a file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream buffer;
  if (in.is_open()) buffer << in.rdbuf();
  // bad() catches a read that failed partway, after the file opened.
  if (!in.is_open() || in.bad()) {
    *error = "cannot read " + path;
    return false;
  }
  *text = buffer.str();
  return true;
}

// Reads a text or binary level as records.
bool LoadRecords(const std::string& path, std::vector<TLevelRecord>* records, std::string* error) {
  // The suffix alone picks the reader. A parse error is prefixed with the path, so the message
  // names the file as well as the place in it.
  if (EndsWith(path, ".txt")) {
    std::string text;
    if (!ReadTextFile(path, &text, error)) return false;
    if (ParseLevelText(text, records, error)) return true;
    *error = path + ": " + *error;
    return false;
  }
  // The game's loader says nothing about a missing file, but here it is a mistake.
  std::error_code ec;
  // Short-circuit: ReadLevelFile is only reached for an existing regular file.
  if (!std::filesystem::is_regular_file(path, ec) || !ReadLevelFile(path, records)) {
    *error = "cannot read " + path;
    return false;
  }
  return true;
}

std::string DataFolder(const std::string& option) {
  // An explicit --data wins; otherwise the program's folder, and "." when that cannot be found.
  if (!option.empty()) return option;
  std::string folder = ProgramFolder();
  return folder.empty() ? "." : folder;
}

// A bare number names a shipped level, found where the game finds it.
std::string LevelPath(const std::string& arg, const std::string& data) {
  // At most nine digits, so std::stoi cannot overflow. "3" and "03" both become data + "/" +
  // LevelFileName(3), while "-1" or "3a" stay paths.
  const bool number =
      !arg.empty() && arg.size() <= 9 && arg.find_first_not_of("0123456789") == std::string::npos;
  return number ? data + "/" + LevelFileName(std::stoi(arg)) : arg;
}

// Either kind of level comes out as text on standard output, so dump followed by build round-trips
// a level file.
int Dump(const std::string& path) {
  std::vector<TLevelRecord> records;
  std::string error;
  if (!LoadRecords(path, &records, &error)) return Fail(error);
  std::fputs(FormatLevelText(records).c_str(), stdout);
  return kOk;
}

// Always parses IN as text, whatever its suffix. The output is checked only after the source
// parsed, so a bad source is reported before a bad OUT.
int Build(const std::string& in, const std::string& out) {
  std::string text, error;
  if (!ReadTextFile(in, &text, &error)) return Fail(error);
  std::vector<TLevelRecord> bricks;
  if (!ParseLevelText(text, &bricks, &error)) return Fail(in + ": " + error);
  if (IsFolder(out)) return Fail(FolderAsOutput(out));
  if (WriteLevelFile(out, bricks) != TLevelWrite::kWritten) return Fail("cannot write " + out);
  return kOk;
}

// A missing brick image is not fatal: CheckLevel gets null, and the note on standard error says
// overlap is then judged by centre spacing.
int Check(const std::string& path, const std::string& data) {
  std::vector<TLevelRecord> records;
  std::string error;
  if (!LoadRecords(path, &records, &error)) return Fail(error);
  const std::string image_path = data + "/gfx/Brick.png";
  TImageResult image = LoadImage(image_path, true);
  if (!image.image)
    std::fprintf(stderr, "%s: no brick image (%s); overlap by centre spacing %dx%d\n",
                 gName.c_str(), image.error.c_str(), kLevelSpacingX, kLevelSpacingY);
  const std::vector<std::string> warnings = CheckLevel(records, image.image.get());
  for (const std::string& warning : warnings)
    std::printf("%s: %s\n", path.c_str(), warning.c_str());
  // Each warning goes to standard output prefixed with the path; any warning makes the exit status
  // 1.
  return warnings.empty() ? kOk : kWarnings;
}

// The file's bytes as they are, so that its code gives it back byte for
// byte; a text level as the file it builds to.
bool LoadBytes(const std::string& path, std::string* bytes, std::string* error) {
  // A text level is built in memory, so its code equals the code of the file build would write.
  if (EndsWith(path, ".txt")) {
    std::vector<TLevelRecord> records;
    if (!LoadRecords(path, &records, error)) return false;
    *bytes = LevelFileBytes(records);
    return true;
  }
  std::error_code ec;
  // The size limit belongs to ReadSmallFile, so an oversized file and an unreadable one share the
  // same message.
  if (!std::filesystem::is_regular_file(path, ec) ||
      !ReadSmallFile(path, kMaxLevelCodeFileBytes, bytes)) {
    *error = "cannot read " + path + " (or it is larger than " +
             std::to_string(kMaxLevelCodeFileBytes) + " bytes)";
    return false;
  }
  return true;
}

// Only a level that a player can keep is passed on.
bool CodeOf(const std::string& path, const std::string& data, std::string* code,
            std::string* error) {
  std::string bytes;
  // Playability is judged on records parsed from the very bytes to be encoded, so the check and
  // the code always see the same level.
  if (!LoadBytes(path, &bytes, error)) return false;
  // A missing image is passed on as null rather than failing here.
  const TImageResult image = LoadImage(data + "/gfx/Brick.png", true);
  const TPlayability playability = CheckPlayable(LevelFileRecords(bytes), image.image.get());
  if (!playability.Playable()) {
    *error = path + " is no playable level, so no code: " + playability.Problem();
    return false;
  }
  // Encoding can still refuse bytes that passed the check; that error is prefixed with the path.
  if (const TLevelCodeError e = EncodeLevelCode(bytes, code); e != TLevelCodeError::kNone) {
    *error = path + ": " + LevelCodeErrorText(e);
    return false;
  }
  return true;
}

int Code(const std::string& path, const std::string& data) {
  std::string code, error;
  if (!CodeOf(path, data, &code, &error)) return Fail(error);
  // The code goes alone on the last line, so a script can take the last line of the output.
  std::printf("%s: a level code of %zu characters\n%s\n", path.c_str(), code.size(), code.c_str());
  return kOk;
}

int Link(const std::string& path, const std::string& base, const std::string& data) {
  // Both BASE checks come before the level is loaded, so a bad BASE fails without reading FILE.
  if (base.empty())
    return Fail(
        "no BASE, and none built in: give the address of the game's page, as in\n"
        "  leveltool link FILE https://example.org/chromavolley/\n"
        "(`leveltool code FILE` gives the code alone)");
  if (!IsShareBase(base))
    return Fail("BASE \"" + base + "\" is no http:// or https:// address of a page");
  std::string code, error;
  // The link wraps the same code that the code command prints.
  if (!CodeOf(path, data, &code, &error)) return Fail(error);
  std::printf("%s\n", LevelLink(base, code).c_str());
  return kOk;
}

int Decode(const std::string& text, const std::string& out) {
  std::string bytes;
  // The refusal text is built from the code found inside the pasted text, so a link's address is
  // not read as the version.
  if (const TLevelCodeError e = DecodePastedLevelCode(text, &bytes); e != TLevelCodeError::kNone)
    return Fail("refused: " + RefusedCodeText(e, std::string(CodeInPastedText(text))) +
                "; nothing written");
  // Checked only after decoding succeeded, so every refusal comes before any output is touched.
  if (IsFolder(out)) return Fail(FolderAsOutput(out) + "; nothing written");
  // The returned value is an error number, turned into words with strerror; zero means the file
  // was written.
  if (const int error = WriteFileAtomically(out, bytes); error != 0)
    return Fail("cannot write " + out + ": " + std::strerror(error));
  return kOk;
}

// Accepts digits only, so strings strtoull would take, such as "-1" (which wraps) or " 5", are
// refused.
bool ParseUnsigned(const std::string& text, std::uint64_t most, std::uint64_t* value) {
  if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  errno = 0;
  char* end = nullptr;
  // "18446744073709551616" has 20 digits and passes the length test, but strtoull sets errno
  // (ERANGE), so it is refused.
  const unsigned long long v = std::strtoull(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || v > most) return false;
  *value = v;
  return true;
}

int Generate(const std::string& seed_text, const std::string& difficulty_text,
             const std::string& out, const std::string& data) {
  std::uint64_t seed = 0, difficulty = 0;
  if (!ParseUnsigned(seed_text, UINT64_MAX, &seed))
    return Fail("the seed must be a whole number from 0 to 18446744073709551615");
  // The upper bound comes from ParseUnsigned and the lower one is checked here, so "0" and "6" get
  // the same message.
  if (!ParseUnsigned(difficulty_text, kHardestDifficulty, &difficulty) ||
      difficulty < kEasiestDifficulty)
    return Fail("the difficulty must be 1, 2, 3, 4 or 5");
  TImageSet images;
  std::string error;
  if (!LoadImageSet(images, &error, data)) return Fail(error + " (set the folder with --data)");
  const TGeneratedLevel level = GenerateLevel(images, seed, int(difficulty));
  // A seed whose candidates were all uncleared writes no file at all.
  if (!level.proof.cleared)
    return Fail("no candidate of seed " + seed_text + " was cleared in time; nothing written");
  if (WriteLevelFile(out, level.bricks) != TLevelWrite::kWritten)
    return Fail("cannot write " + out);
  // The proof's times are in milliseconds and shown in seconds; the asked margin comes from
  // SpareMs for the same difficulty.
  std::printf(
      "%s: %zu bricks, difficulty %d; proof: cleared in %.2f s, %.2f s left (at least %.2f s "
      "asked), %d frames; candidate %d, seed %llu\n",
      out.c_str(), level.bricks.size(), int(difficulty), level.proof.ms_taken / 1000.0,
      level.proof.ms_left / 1000.0, SpareMs(int(difficulty)) / 1000.0, level.proof.frames,
      level.candidates, static_cast<unsigned long long>(level.candidate_seed));
  return kOk;
}

int Render(const std::string& path, const std::string& out, const std::string& data) {
  TImageSet images;
  std::string error;
  // Images and font are loaded before the level, so missing game data is reported even when FILE
  // is fine.
  if (!LoadImageSet(images, &error, data)) return Fail(error + " (set the folder with --data)");
  TOffscreenBackend backend;
  TPlatform platform(backend);
  auto font = TTtfFont::Open(TTtfFont::kDefaultPath, TFont::kGameSize, &error);
  if (!font) return Fail(error);
  platform.Canvas().SetFont(font.get());

  std::vector<TLevelRecord> records;
  if (!LoadRecords(path, &records, &error)) return Fail(error);
  if (IsFolder(out)) return Fail(FolderAsOutput(out));
  // One frame of a game built from these bricks draws the start screen onto the offscreen canvas.
  MakeGameWithBricks(platform, images, records)->Frame();
  const TCanvas& canvas = platform.Canvas();
  if (!SavePng(out, canvas.Width(), canvas.Height(), canvas.ToRgba().data()))
    return Fail("cannot write " + out);
  return kOk;
}
}  // namespace

int main(int argc, char** argv) {
  // The fallback name is used when argv[0] is missing.
  gName = ProgramName(argc > 0 ? argv[0] : nullptr, "chromavolley-leveltool");
  std::vector<std::string> args;
  std::string data;
  const std::vector<TArgument> arguments = SplitArguments(argc, argv);
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const TArgument& arg = arguments[i];
    // Options are taken in order, so --help wins over any operands but not over an unknown option
    // that comes before it.
    if (arg.option && (arg.text == "--help" || arg.text == "-h")) {
      std::fputs(Usage().c_str(), stdout);
      return kOk;
    }
    if (arg.option && arg.text == "--version") {
      std::fputs(VersionText(gName).c_str(), stdout);
      return kOk;
    }
    bool missing = false;
    // OptionValue can move i past the folder it consumes; missing is set when no folder follows.
    if (OptionValue(arguments, &i, "--data", &data, &missing)) {
      if (missing) return UsageError(gName, "option '--data' requires a folder");
      continue;
    }
    if (arg.option) {
      // A level code may begin with '-' too.
      const bool code = !args.empty() && args[0] == "decode";
      return UsageError(gName, "unrecognized option '" + arg.text + "'" +
                                   (code ? "\n(a code that begins with '-' goes after '--': " +
                                               gName + " decode -- CODE OUT)"
                                         : ""));
    }
    // Anything that is not an option is an operand, with the command first.
    args.push_back(arg.text);
  }
  auto wrong = [&](const char* form) {
    return UsageError(gName, "wrong number of operands; usage: " + gName + " " + form);
  };
  if (args.empty()) return UsageError(gName, "no command given");
  const std::string& command = args[0];
  const std::string folder = DataFolder(data);
  // Only FILE operands pass through LevelPath: build reads a text source, and decode's operand is
  // a code, so neither of them takes a bare number.
  auto level = [&](const std::string& arg) { return LevelPath(arg, folder); };
  if (command == "dump") return args.size() == 2 ? Dump(level(args[1])) : wrong("dump FILE");
  if (command == "build")
    return args.size() == 3 ? Build(args[1], args[2]) : wrong("build IN.txt OUT.dat");
  if (command == "check")
    return args.size() == 2 ? Check(level(args[1]), folder) : wrong("check FILE");
  if (command == "render")
    return args.size() == 3 ? Render(level(args[1]), args[2], folder)
                            : wrong("render FILE OUT.png");
  if (command == "code")
    return args.size() == 2 ? Code(level(args[1]), folder) : wrong("code FILE");
  if (command == "link")
    return args.size() == 2 || args.size() == 3
               ? Link(level(args[1]), args.size() == 3 ? args[2] : BuiltShareBase(), folder)
               : wrong("link FILE [BASE]");
  if (command == "decode")
    return args.size() == 3 ? Decode(args[1], args[2]) : wrong("decode CODE OUT");
  if (command == "generate")
    return args.size() == 4 ? Generate(args[1], args[2], args[3], folder)
                            : wrong("generate SEED DIFFICULTY OUT");
  return UsageError(gName, "unknown command '" + command + "'");
}
