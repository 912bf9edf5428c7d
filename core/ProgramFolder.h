// The program folder: the executable's folder, home of every file the program keeps.
#pragma once

#include <string>

// The program folder, always ending in "/".
const std::string& ProgramFolder();

// Points the program folder elsewhere (tests use a temporary folder). A missing final
// "/" is added.
void SetProgramFolder(const std::string& folder);
