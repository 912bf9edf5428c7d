// The modeless tool dialogs of the main window, free rotate and multiply: one instance
// of each, owned by the window, brought forward when opened again, closed before the
// GL context goes at shut-down.
#include "editor/frmMain.h"

#include "dialogs/frmFreeRotate.h"
#include "dialogs/frmMultiply.h"

namespace {

// The dialog while it is open; a closed one may wait for its deletion a little longer.
template <class Form>
Form* OpenOrNull(const QPointer<Form>& form)
{
    return form && !form->Unloaded() ? form.data() : nullptr;
}

template <class Form>
void ShowModeless(QPointer<Form>& form, frmMain* owner)
{
    if (Form* open = OpenOrNull(form)) {
        open->raise();
        open->activateWindow();
        return;
    }
    form = new Form(owner);  // runs its load
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
}

}  // namespace

frmFreeRotate* frmMain::FreeRotateDialog() const { return OpenOrNull(freeRotate_); }

frmMultiply* frmMain::MultiplyDialog() const { return OpenOrNull(multiply_); }

void frmMain::ShowFreeRotateDialog() { ShowModeless(freeRotate_, this); }

void frmMain::ShowMultiplyDialog() { ShowModeless(multiply_, this); }

void frmMain::CloseModelessDialogs()
{
    if (frmFreeRotate* form = FreeRotateDialog()) {
        form->close();
    }
    if (frmMultiply* form = MultiplyDialog()) {
        form->close();
    }
}
