/*
 * Makes upper-case 8.3 aliases and remembers them for the life of the generator. ShortName first
 * looks the upper-cased name up in given_, then keeps a name that already fits, and otherwise
 * joins a cleaned stem to a numbered suffix until used_ does not hold the result. Which number a
 * name gets therefore depends on the names asked for before it.
 */
#include "platform/ShortFileName.h"

#include <cctype>
#include <cstring>

namespace {

bool ValidShortChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || std::strchr("!#$%&'()-@^_`{}~", c) != nullptr;
}

std::string Upper(std::string s)
{
    for (char& c : s) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return s;
}

// Spaces and dots dropped, other characters a short name cannot hold turned into "_".
std::string Clean(const std::string& s)
{
    std::string out;
    for (char c : s) {
        if (c == ' ' || c == '.') {
            continue;
        }
        out.push_back(ValidShortChar(c) ? c : '_');
    }
    return Upper(out);
}

bool AllValid(const std::string& s)
{
    for (char c : s) {
        if (!ValidShortChar(c)) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string ShortNameGenerator::ShortName(const std::string& longName)
{
    if (longName.empty()) {
        return "";
    }
    const std::string key = Upper(longName);
    if (const auto it = given_.find(key); it != given_.end()) {
        return it->second;
    }
    // The last dot splits the name. ".profile" has an empty base, so it does not fit and becomes
    // "~1.PRO".
    const size_t dot = longName.rfind('.');
    const std::string base = dot == std::string::npos ? longName : longName.substr(0, dot);
    const std::string ext = dot == std::string::npos ? "" : longName.substr(dot + 1);

    std::string result;
    const bool fits = !base.empty() && base.size() <= 8 && ext.size() <= 3 && AllValid(base) && AllValid(ext);
    // A name that fits may already be taken as another name's alias; it then gets a numbered alias
    // too.
    if (fits && used_.count(key) == 0) {
        result = key;
    } else {
        const std::string stem = Clean(base);
        const std::string extension = Clean(ext).substr(0, 3);
        for (int n = 1; result.empty(); ++n) {
            const std::string suffix = "~" + std::to_string(n);
            // The stem gives way to the suffix within 8 characters: "Read Me.txt" gives
            // "README~1.TXT", and "~10" leaves room for only 5.
            std::string alias = stem.substr(0, 8 - std::min<size_t>(8, suffix.size())) + suffix;
            if (!extension.empty()) {
                alias += "." + extension;
            }
            if (used_.count(alias) == 0) {
                result = alias;
            }
        }
    }
    used_.insert(result);
    given_[key] = result;
    return result;
}
