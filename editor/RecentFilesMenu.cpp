/*
 * Fills the menu's fixed row of actions from the recent-files list, slot by slot.
 */
#include "editor/RecentFilesMenu.h"

#include <QAction>
#include <QFile>

QString MenuCaption(const std::string& name)
{
    QString caption = QFile::decodeName(QByteArray::fromStdString(name));
    // "A&B.txt" becomes "A&&B.txt", which Qt displays as "A&B.txt".
    caption.replace(QLatin1Char('&'), QLatin1String("&&"));
    return caption;
}

void ShowRecentFilesInMenu(const RecentFileItems& items)
{
    for (int i = 0; i < RecentMenuItems; ++i) {
        QAction* item = items[static_cast<size_t>(i)];
        if (item == nullptr) {
            continue;
        }
        const size_t slot = static_cast<size_t>(i);
        // The size test must stand before the index: it stops a read past the end of RecentNames.
        const bool shown = i < RecentCapacity() && slot < Recent.RecentNames.size() && !Recent.RecentNames[slot].empty();
        item->setText(shown ? MenuCaption(Recent.RecentNames[slot]) : QString());
        item->setVisible(shown);
    }
}
