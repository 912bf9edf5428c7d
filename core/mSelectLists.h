// The rows of the select dialog's three lists, built from the object, and the selection
// that chosen rows give. Rows compare without regard to case; the first spelling stays.
#pragma once

#include "core/CoreServices.h"

#include <string>
#include <vector>

// The special first rows: brushes without a group, faces on the built-in texture.
inline constexpr const char* NonGroupedRowText = " <Non-Grouped-Brushes> ";
inline constexpr const char* NonTexturedRowText = " <Non-Textured> ";

struct SelectListRow {
    std::string Text;
    // The pinned first row of the group or texture list; recognised by this flag, never by
    // its text, so a group named like it stays an ordinary row.
    bool Special = false;
};

struct SelectLists {
    std::vector<SelectListRow> Groups;    // special row first, then the groups sorted
    std::vector<SelectListRow> Brushes;   // brush names sorted
    std::vector<SelectListRow> Textures;  // special row first, then the texture names sorted
};

// The three lists for the object as it stands, texture names read from `textures`.
SelectLists BuildSelectLists(const TextureCatalog& textures);

// Adds to the selection the brushes that the chosen rows name: groups, then brush names,
// then textures. A texture row selects the brushes of every texture of that name. Nothing
// is unselected first.
void SelectByRows(const std::vector<SelectListRow>& groups, const std::vector<SelectListRow>& brushes,
                  const std::vector<SelectListRow>& textures, const TextureCatalog& catalog);
