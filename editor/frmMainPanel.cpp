// The property panel: the brush identification, texture mapping and special flagging
// panels, kept in line with the selection.
#include "editor/frmMain.h"

void frmMain::UpdatePropertyPanel() {}
