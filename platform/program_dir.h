#pragma once
#include <string>

// The folder of the running program file (symlinks resolved); empty if unknown.
std::string ProgramFolder();
// Makes it the current directory; false when that fails.
bool ChangeToProgramFolder();
