#include "core/mSelectLists.h"

#include "core/mBrush.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>

namespace {

std::string FoldCase(const std::string& s)
{
    std::string folded(s);
    for (char& c : folded) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return folded;
}

// One list under construction: texts kept in the order first met, with a set of their
// folded forms so a scene of many brushes stays linear.
class ListBuilder {
public:
    void Add(const std::string& text)
    {
        std::string folded = FoldCase(text);
        if (seen_.insert(folded).second) {
            rows_.push_back({std::move(folded), text});
        }
    }

    // The rows sorted ignoring case, after the special row when there is one.
    std::vector<SelectListRow> Rows(const char* specialText)
    {
        std::sort(rows_.begin(), rows_.end(), [](const Entry& a, const Entry& b) { return a.Folded < b.Folded; });
        std::vector<SelectListRow> rows;
        rows.reserve(rows_.size() + 1);
        if (specialText) {
            rows.push_back({specialText, true});
        }
        for (Entry& e : rows_) {
            rows.push_back({std::move(e.Text), false});
        }
        return rows;
    }

private:
    struct Entry {
        std::string Folded;
        std::string Text;
    };
    std::vector<Entry> rows_;
    std::unordered_set<std::string> seen_;
};

}  // namespace

SelectLists BuildSelectLists(const TextureCatalog& textures)
{
    // Texture names looked up once per id, not once per face.
    std::vector<std::string> names(static_cast<size_t>(std::max(textures.ListCount(), 0)));
    for (size_t id = 0; id < names.size(); ++id) {
        names[id] = textures.TextureName(static_cast<int32_t>(id));
    }
    // A face adds its texture's name; each id is looked at once, at its first face.
    std::vector<bool> idSeen(names.size(), false);
    ListBuilder groups;
    ListBuilder brushNames;
    ListBuilder textureNames;
    for (const Brush& b : Scene.Brushes) {
        if (!b.Group.empty()) {
            groups.Add(b.Group);
        }
        brushNames.Add(b.Name);
        for (const Face& f : b.Faces) {
            if (f.TextureIndex < 0 || static_cast<size_t>(f.TextureIndex) >= names.size()) {
                continue;  // an id out of range names nothing
            }
            const size_t id = static_cast<size_t>(f.TextureIndex);
            if (idSeen[id]) {
                continue;
            }
            idSeen[id] = true;
            if (!names[id].empty() && !EqualsIgnoreCase(names[id], "no material")) {
                textureNames.Add(names[id]);
            }
        }
    }

    SelectLists lists;
    lists.Groups = groups.Rows(NonGroupedRowText);
    lists.Brushes = brushNames.Rows(nullptr);
    lists.Textures = textureNames.Rows(NonTexturedRowText);
    return lists;
}

void SelectByRows(const std::vector<SelectListRow>& groups, const std::vector<SelectListRow>& brushes,
                  const std::vector<SelectListRow>& textures, const TextureCatalog& catalog)
{
    for (const SelectListRow& row : groups) {
        SelectBrushesByGroup(row.Special ? std::string() : row.Text);
    }
    for (const SelectListRow& row : brushes) {
        SelectBrushesByName(row.Text);
    }
    for (const SelectListRow& row : textures) {
        if (row.Special) {
            SelectBrushesByTexture(0);
            continue;
        }
        for (int32_t id = 0; id < catalog.ListCount(); ++id) {
            if (EqualsIgnoreCase(catalog.TextureName(id), row.Text)) {
                SelectBrushesByTexture(id);
            }
        }
    }
}
