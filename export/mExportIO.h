// Writing an export file whole: beside the target first, then renamed into place, so a
// failed export leaves an existing file as it was.
#pragma once

#include <string>

bool SaveBytesToFile(const std::string& path, const std::string& bytes);
