// The program's one-line version text: the start-up log's first line, the about box and
// the "%QFINFO%" tag of the source-code export.
#pragma once

#include "platform/Version.h"

#include <string>

inline std::string VersionLine()
{
    return "Quillform v" + std::to_string(VersionInfo::Major) + "." + std::to_string(VersionInfo::Minor) + "." +
           std::to_string(VersionInfo::Revision) + " - " + VersionInfo::LegalCopyright + " - " +
           VersionInfo::CompanyName;
}
