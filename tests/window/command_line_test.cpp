// The programs' command lines, as GNU's tools behave: --help and --version
// answer without a window (these run with no display at all), `--` ends the
// options, and each program calls itself by the name it was started as. The
// build's programs, or the package's beside the game CV_GAME names.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"
#include "skip.h"

namespace {
namespace fs = std::filesystem;

struct TProgram {
  std::string path;
  std::string name;  // as it calls itself
};

// The game, the editor and the level tool, as built or as installed.
std::vector<TProgram> Programs() {
  const char* game = std::getenv("CV_GAME");
  if (game && *game) {
    const fs::path dir = fs::path(game).parent_path();
    return {{game, "chromavolley"},
            {(dir / "chromavolley-editor").string(), "chromavolley-editor"},
            {(dir / "chromavolley-leveltool").string(), "chromavolley-leveltool"}};
  }
  return {{CV_BIN_DIR "/chromavolley", "chromavolley"},
          {CV_BIN_DIR "/chromavolley-editor", "chromavolley-editor"},
          {CV_BIN_DIR "/leveltool", "leveltool"}};
}

struct TRun {
  int status = -1;  // the exit status; -1 when it did not exit by itself
  std::string out, err;
};

TRun RunProgram(const std::string& program, const std::vector<std::string>& args) {
  std::string why;
  const auto child = TChildProcess::Start({.program = program, .args = args}, &why);
  if (!child || !child->WaitForExit()) {
    ADD_FAILURE() << program << " did not run to its end " << why;
    return {};
  }
  const int status = child->Status();
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, child->Stdout(), child->Stderr()};
}

std::string TryHelp(const std::string& name) {
  return "Try '" + name + " --help' for more information.\n";
}

class CommandLineTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const TProgram& p : Programs())
      if (access(p.path.c_str(), X_OK) != 0) CV_SKIP(p.path << " is not built");
  }
  static TProgram Program(std::size_t n) { return Programs()[n]; }
};

TEST_F(CommandLineTest, HelpAndVersionAnswerWithoutAWindow) {
  for (const TProgram& p : Programs()) {
    SCOPED_TRACE(p.path);
    for (const char* help : {"--help", "--version"}) {
      const TRun run = RunProgram(p.path, {help});
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.err, "");
      const std::string first = run.out.substr(0, run.out.find('\n'));
      if (std::string(help) == "--help")
        EXPECT_TRUE(first.starts_with("Usage: " + p.name + " ")) << run.out;
      else
        EXPECT_TRUE(first.starts_with(p.name + " (Chroma Volley) ")) << run.out;
    }
  }
}

TEST_F(CommandLineTest, AnUnknownOptionIsAUsageErrorNamingTheProgram) {
  for (const TProgram& p : Programs()) {
    SCOPED_TRACE(p.path);
    const TRun run = RunProgram(p.path, {"--bogus"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, p.name + ": unrecognized option '--bogus'\n" + TryHelp(p.name));
  }
}

// After `--` even --help is an operand: the game takes none, the editor a
// level number, the level tool a command.
TEST_F(CommandLineTest, DoubleDashEndsTheOptions) {
  struct TCase {
    std::size_t program;
    std::vector<std::string> args;
    std::string said;
  } cases[] = {
      {0, {"--", "--help"}, "extra operand '--help'"},
      {0, {"level"}, "extra operand 'level'"},
      {1, {"--", "--help"}, "expected a level number from 1, not '--help'"},
      {1, {"3", "4"}, "extra operand '4'"},
      {2, {"--", "--help"}, "unknown command '--help'"},
  };
  for (const TCase& c : cases) {
    const TProgram p = Program(c.program);
    SCOPED_TRACE(p.name + " " + c.args.back());
    const TRun run = RunProgram(p.path, c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, p.name + ": " + c.said + "\n" + TryHelp(p.name));
  }
}

// What the level tool says of each code it refuses, and where it cannot write.
TEST_F(CommandLineTest, TheLevelToolSaysWhyItRefusesACode) {
  const TProgram tool = Program(2);
  const TRun made = RunProgram(tool.path, {"code", "1"});
  ASSERT_EQ(made.status, 0) << made.err;
  std::string code = made.out.substr(made.out.rfind('\n', made.out.size() - 2) + 1);
  code.pop_back();
  // The second character holds the version byte's low bits: one more is version 2.
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string newer = code;
  newer[1] = alphabet[alphabet.find(code[1]) + 16];

  std::string folder = testing::TempDir() + "cv_decode_XXXXXX";
  ASSERT_TRUE(mkdtemp(folder.data()));
  const std::string out = folder + "/out.dat";
  struct TCase {
    std::vector<std::string> args;
    std::string said;  // a part of stderr
  } cases[] = {
      {{"decode", "just some words", out}, "refused: not a level code: it holds characters"},
      {{"decode", "randomtextthatisnocode", out}, "refused: not a level code; nothing written"},
      {{"decode", "--", "-" + code.substr(1), out}, "refused: not a level code; nothing written"},
      {{"decode", "-" + code.substr(1), out},
       "unrecognized option '-" + code.substr(1) + "'\n(a code that begins with '-' goes after"},
      {{"decode", newer, out}, "refused: the code was made by another version of the game"},
      {{"decode", code, folder}, "cannot write " + folder + ": it is a folder"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.args[1]);
    const TRun run = RunProgram(tool.path, c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("usage"), std::string::npos) << "no usage echoed back: " << run.err;
    EXPECT_FALSE(fs::exists(out));
  }
  const TRun good = RunProgram(tool.path, {"decode", code, out});
  EXPECT_EQ(good.status, 0) << good.err;
  EXPECT_TRUE(fs::exists(out));
  fs::remove_all(folder);
}
}  // namespace
