// Short (8.3) file names for readers that cannot take long ones. Linux keeps no such
// names on disk, so they are made up here: upper case, at most 8 + 3 characters, and
// "~1"-style suffixes that stay unique among the names one generator has given out.
#pragma once

#include <map>
#include <set>
#include <string>

class ShortNameGenerator {
public:
    // The short form of a file name (no folder). The same name, in any case, gets the
    // same answer from one generator; an empty name gives "".
    std::string ShortName(const std::string& longName);

private:
    std::map<std::string, std::string> given_;  // upper-cased long name -> short name
    std::set<std::string> used_;
};
