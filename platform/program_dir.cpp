/*
 * Finds the running program's folder through the /proc/self/exe link and can make it the current
 * directory.
 */
#include "program_dir.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

std::string ProgramFolder() {
  std::error_code error;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return exe.parent_path().string();
}

bool ChangeToProgramFolder() {
  std::string folder = ProgramFolder();
  return !folder.empty() && chdir(folder.c_str()) == 0;
}
