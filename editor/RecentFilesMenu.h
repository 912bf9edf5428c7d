// File > Recent Files: the recent-files list shown in the menu's items.
#pragma once

#include "core/mRecentFiles.h"

#include <QString>

#include <array>
#include <string>

class QAction;

using RecentFileItems = std::array<QAction*, RecentMenuItems>;

// A file name as a menu caption: "&" stays a literal "&", never a mnemonic.
QString MenuCaption(const std::string& name);

// Item i shows RecentNames(i), hidden when that is empty; items past RecentMax stay
// hidden. Null items are passed over.
void ShowRecentFilesInMenu(const RecentFileItems& items);
