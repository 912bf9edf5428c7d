/*
 * Runs the editor, returning 1 without an event loop if the main window fails to load.
 */
#include "editor/frmMain.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    frmMain window;
    if (!window.Form_Load()) {
        return 1;
    }
    window.ShowAsPlaced();
    return QApplication::exec();
}
