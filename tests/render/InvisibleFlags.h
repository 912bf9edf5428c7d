// Every triangle's Invisible flag, brush by brush, for comparing two runs of the
// hidden-face test from the same start.
#pragma once

#include "core/mBrush.h"

#include <vector>

using InvisibleFlags = std::vector<std::vector<bool>>;

inline InvisibleFlags Flags()
{
    InvisibleFlags flags;
    for (const Brush& b : Scene.Brushes) {
        std::vector<bool>& own = flags.emplace_back();
        for (const Face& f : b.Faces) {
            own.push_back(f.Invisible);
        }
    }
    return flags;
}

inline void SetFlags(const InvisibleFlags& flags)
{
    for (size_t b = 0; b < flags.size(); ++b) {
        for (size_t t = 0; t < flags[b].size(); ++t) {
            Scene.Brushes[b].Faces[t].Invisible = flags[b][t];
        }
    }
}
