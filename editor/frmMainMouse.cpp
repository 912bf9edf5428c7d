// frmMain: the mouse in the 2D views, the depth gauge and the 3D preview. The panes'
// adapters (frmMainLayout.cpp) call these with the event as Button, Shift, X, Y.
#include "editor/frmMain.h"

// ---- 2D views -------------------------------------------------------------------------

void frmMain::pbView_MouseDown(int16_t /*Index*/, int16_t /*Button*/, int16_t /*Shift*/, float /*X*/, float /*Y*/) {}

void frmMain::pbView_MouseMove(int16_t /*Index*/, int16_t /*Button*/, int16_t /*Shift*/, float /*X*/, float /*Y*/) {}

void frmMain::pbView_MouseUp(int16_t /*Index*/, int16_t /*Button*/, int16_t /*Shift*/, float /*X*/, float /*Y*/) {}

// ---- Depth gauge ----------------------------------------------------------------------

void frmMain::pbDepth_MouseDown(int16_t /*Button*/, int16_t /*Shift*/, float /*X*/, float /*Y*/) {}

void frmMain::pbDepth_MouseMove(int16_t /*Button*/, int16_t /*Shift*/, float /*X*/, float /*Y*/) {}

void frmMain::pbDepth_MouseUp(int16_t /*Button*/, int16_t /*Shift*/, float /*X*/, float /*Y*/) {}

// ---- 3D preview -----------------------------------------------------------------------

void frmMain::pbOpenGL_MouseDown(int16_t /*Button*/, int16_t /*Shift*/, float /*X*/, float /*Y*/) {}

void frmMain::pbOpenGL_MouseMove(int16_t /*Button*/, int16_t /*Shift*/, float /*X*/, float /*Y*/) {}

void frmMain::pbOpenGL_MouseUp(int16_t /*Button*/, int16_t /*Shift*/, float /*X*/, float /*Y*/) {}
