/*
 * Helpers that give the programs GNU-style command lines: naming, --version text, usage errors and
 * option parsing over a split argv.
 */
#include "command_line.h"

#include <cstdio>

std::string ProgramName(const char* argv0, const char* installed) {
  std::string name = argv0 ? argv0 : "";
  // "./bin/chromavolley-editor" becomes "chromavolley-editor"; a path ending in '/' leaves
  // nothing, and installed is used instead.
  if (const std::size_t slash = name.rfind('/'); slash != std::string::npos)
    name.erase(0, slash + 1);
  return name.empty() ? installed : name;
}

std::string VersionText(const std::string& name) {
  // CV_VERSION must expand to a string literal, because it is joined to the others by literal
  // concatenation.
  return name + " (Chroma Volley) " CV_VERSION
                "\n"
                "License MIT: the copyright file that comes with the game.\n"
                "This is free software: you are free to change and redistribute it.\n";
}

int UsageError(const std::string& name, const std::string& message) {
  std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", name.c_str(),
               message.c_str(), name.c_str());
  return kUsageError;
}

std::vector<TArgument> SplitArguments(int argc, const char* const* argv) {
  std::vector<TArgument> args;
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Only the first "--" is dropped; any later "--" is an operand.
    if (options && arg == "--") {
      options = false;
      continue;
    }
    args.push_back({arg, options && arg.size() > 1 && arg[0] == '-'});
  }
  return args;
}

bool OptionValue(const std::vector<TArgument>& args, std::size_t* i, const std::string& name,
                 std::string* value, bool* missing) {
  const TArgument& arg = args[*i];
  *missing = false;
  if (!arg.option) return false;
  // "--level=" matches with an empty value and sets *missing; "--levels" fails the '=' test here
  // and the exact compare below.
  if (arg.text.size() > name.size() && arg.text.compare(0, name.size(), name) == 0 &&
      arg.text[name.size()] == '=') {
    *value = arg.text.substr(name.size() + 1);
    *missing = value->empty();
    return true;
  }
  if (arg.text != name) return false;
  if (*i + 1 == args.size()) {
    value->clear();
    *missing = true;
    return true;
  }
  *value = args[++*i].text;
  return true;
}
