#pragma once
// What the programs' command lines share, as GNU's tools behave: --help and
// --version print to stdout and exit 0, `--` ends the options, and a wrong
// command line says what is wrong, points to --help and exits 2.
#include <string>
#include <vector>

inline constexpr int kUsageError = 2;

// The name the program was started by (argv[0]'s last part), so that the
// installed chromavolley-leveltool calls itself so; installed when argv[0] is empty.
std::string ProgramName(const char* argv0, const char* installed);

// For --version: "NAME (Chroma Volley) VERSION" and the licence.
std::string VersionText(const std::string& name);

// "NAME: message" and "Try 'NAME --help' for more information." on stderr;
// returns kUsageError.
int UsageError(const std::string& name, const std::string& message);

struct TArgument {
  std::string text;
  bool option = false;  // begins with '-' (but is not "-" alone) and comes before any `--`
};
// argv[1..] in order, the first `--` left out: everything after it is an operand.
std::vector<TArgument> SplitArguments(int argc, const char* const* argv);

// The value of a long option given as "--name=VALUE" or as "--name VALUE":
// true with *value set, advancing *i past a separate value; false when arg is
// not this option. A missing value leaves *value empty and sets *missing.
bool OptionValue(const std::vector<TArgument>& args, std::size_t* i, const std::string& name,
                 std::string* value, bool* missing);
