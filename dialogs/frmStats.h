// The statistics dialog: the object's counts as numbers and as bars, the bars of a group
// scaled to that group's largest count. It changes nothing.
#pragma once

#include "core/mObjectStats.h"
#include "dialogs/DialogText.h"
#include "dialogs/ToolDialog.h"

#include <array>

class QLabel;
class QPushButton;
class ucContainer;

class frmStats : public ToolDialog {
    Q_OBJECT
public:
    frmStats(QWidget* owner, int32_t textureCount);

    void Form_Load();
    void btnOkay_Click();

    // By element index; 13 to 16 stay null.
    std::array<QLabel*, ObjectStatSlots> lblValue{};
    std::array<QLabel*, ObjectStatSlots> lblGraph{};
    std::array<ucContainer*, 4> ctrGroup{};
    QPushButton* btnOkay = nullptr;

    // The bars' full width and their left edge inside a group, twips.
    static constexpr double BarWidth = 4515;
    static constexpr double BarLeft = 1260;

private:
    int32_t textureCount_;
};
