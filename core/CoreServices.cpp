/*
 * Answers texture questions from whichever catalog is in force. Textures() looks at the hook in
 * CoreServices on each call and falls back to one shared default table. In TextureTable an id is
 * the entry's position, so ValidId guards the four look-ups by id, while the two searches by text
 * go through EqualsIgnoreCase.
 */
#include "core/CoreServices.h"

#include <cctype>

CoreServiceHooks CoreServices;

bool EqualsIgnoreCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        // std::tolower is undefined for negative values other than EOF, so each char goes through
        // unsigned char first.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

namespace {
bool ValidId(const std::vector<TextureEntry>& entries, int32_t id)
{
    return id >= 0 && static_cast<size_t>(id) < entries.size();
}
}  // namespace

int32_t TextureTable::TextureWidth(int32_t id) const
{
    return ValidId(Entries, id) ? Entries[static_cast<size_t>(id)].Width : 0;
}

int32_t TextureTable::TextureHeight(int32_t id) const
{
    return ValidId(Entries, id) ? Entries[static_cast<size_t>(id)].Height : 0;
}

std::string TextureTable::TextureFilename(int32_t id) const
{
    return ValidId(Entries, id) ? Entries[static_cast<size_t>(id)].FileName : std::string();
}

std::string TextureTable::TextureName(int32_t id) const
{
    return ValidId(Entries, id) ? Entries[static_cast<size_t>(id)].Name : std::string();
}

int32_t TextureTable::IDByName(const std::string& title) const
{
    // The lowest id wins when several entries share a name.
    for (size_t i = 0; i < Entries.size(); ++i) {
        if (EqualsIgnoreCase(Entries[i].Name, title)) {
            return static_cast<int32_t>(i);
        }
    }
    // A miss returns the same 0 as a match on the first entry, so callers can't tell them apart by
    // the result.
    return 0;
}

int32_t TextureTable::IDByFileName(const std::string& fileName) const
{
    for (size_t i = 0; i < Entries.size(); ++i) {
        if (EqualsIgnoreCase(Entries[i].FileName, fileName)) {
            return static_cast<int32_t>(i);
        }
    }
    return 0;
}

int32_t TextureTable::Add(const TextureEntry& entry)
{
    Entries.push_back(entry);
    return static_cast<int32_t>(Entries.size() - 1);
}

TextureTable DefaultTextureTable()
{
    TextureTable table;
    table.Add({"NO Material", "", NoMaterialSize, NoMaterialSize});
    // A new table has SelectedID -1, which is no valid id, so the entry just added is selected
    // here.
    table.SelectedID = 0;
    return table;
}

const TextureCatalog& Textures()
{
    if (CoreServices.Textures != nullptr) {
        return *CoreServices.Textures;
    }
    // Built once, on the first call that finds no hook; the reference stays good until the program
    // ends.
    static const TextureTable defaults = DefaultTextureTable();
    return defaults;
}
