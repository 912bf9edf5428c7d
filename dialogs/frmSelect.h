// The select dialog: brushes chosen by group, by name or by texture on three tab pages;
// OK adds every chosen row's brushes to the selection.
#pragma once

#include "core/mSelectLists.h"
#include "dialogs/ToolDialog.h"

#include <array>
#include <functional>

class QListWidget;
class QPushButton;
class ucTabContainer;
class ucTabHead;

class frmSelect : public ToolDialog {
    Q_OBJECT
public:
    // `refreshAll` brings the window up to date after the selection changed.
    frmSelect(QWidget* owner, std::function<void()> refreshAll);

    void Form_Load();
    void TabHeader_TabClick(int Index);
    void btnOkay_Click();
    void btnCancel_Click();

    ucTabHead* TabHeader = nullptr;
    std::array<ucTabContainer*, 3> ucTab{};
    QListWidget* lstGroups = nullptr;
    QListWidget* lstBrushes = nullptr;
    QListWidget* lstTextures = nullptr;
    QPushButton* btnOkay = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    std::function<void()> refreshAll_;
};
