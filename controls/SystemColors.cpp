#include "controls/SystemColors.h"

#include <QApplication>
#include <QPalette>

QColor SystemColor(int index)
{
    const QPalette palette = QApplication::palette();
    const auto active = [&](QPalette::ColorRole role) { return palette.color(QPalette::Active, role); };
    const auto inactive = [&](QPalette::ColorRole role) { return palette.color(QPalette::Inactive, role); };
    switch (index) {
    case 0:  // scroll bar
        return active(QPalette::Mid);
    case 1:  // desktop: no role of its own
        return ColorFromValue(0x808000);
    case 2:  // active caption
        return active(QPalette::Highlight);
    case 3:  // inactive caption
        return inactive(QPalette::Highlight);
    case 4:  // menu
        return active(QPalette::Window);
    case 5:  // window
        return active(QPalette::Base);
    case 6:  // window frame: no role of its own
        return ColorFromValue(0x000000);
    case 7:  // menu text
        return active(QPalette::WindowText);
    case 8:  // window text
        return active(QPalette::Text);
    case 9:  // caption text
        return active(QPalette::HighlightedText);
    case 10:  // active border
    case 11:  // inactive border
    case COLOR_3DFACE:
        return active(QPalette::Button);
    case 12:  // application workspace: no role of its own
        return ColorFromValue(0x808080);
    case COLOR_HIGHLIGHT:
        return active(QPalette::Highlight);
    case COLOR_HIGHLIGHTTEXT:
        return active(QPalette::HighlightedText);
    case COLOR_3DSHADOW:
        return active(QPalette::Dark);
    case 17:  // grey text
        return palette.color(QPalette::Disabled, QPalette::Text);
    case COLOR_BTNTEXT:
        return active(QPalette::ButtonText);
    case 19:  // inactive caption text
        return inactive(QPalette::HighlightedText);
    case COLOR_3DHIGHLIGHT:
        return active(QPalette::Light);
    case COLOR_3DDKSHADOW:
        return active(QPalette::Shadow);
    case COLOR_3DLIGHT:
        return active(QPalette::Midlight);
    case 23:  // tooltip text
        return active(QPalette::ToolTipText);
    case 24:  // tooltip background
        return active(QPalette::ToolTipBase);
    default:
        return QColor(0, 0, 0);
    }
}

QColor ColorFromValue(uint32_t value)
{
    return QColor(static_cast<int>(value & 0xFFu), static_cast<int>((value >> 8) & 0xFFu),
                  static_cast<int>((value >> 16) & 0xFFu));
}
