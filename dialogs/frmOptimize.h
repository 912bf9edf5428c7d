// The optimise dialog: the hidden-face test over every brush, one brush per turn of the
// event loop, so Pause, Continue and Stop are handled between brushes. The run is a small
// state machine on zero-interval timers: at most one step is ever pending, and no handler
// runs inside another.
#pragma once

#include "dialogs/ToolDialog.h"
#include "render/mRender.h"

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class ucContainer;

// The progress bar: a blue box over `Percent` of its width.
class OptimizeProgressBar : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    void SetPercent(int percent);
    int Percent() const { return percent_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int percent_ = -1;  // nothing drawn yet
};

// The angle steps of the five detail options, degrees.
inline constexpr std::array<float, 5> OptimizeDetailSteps = {5, 10, 20, 30, 45};

// The progress of brush `current` of `count`, whole percent rounded down; an object of
// one brush shows 100.
int OptimizeProgress(int32_t current, int32_t count);

class frmOptimize : public ToolDialog {
    Q_OBJECT
public:
    // The test of one brush; replaced by tests. The default makes the GL context current
    // and runs the hidden-face test.
    using HideFacesFn = std::function<void(int32_t brush, float step, bool zPass, bool polarPasses)>;
    static HideFacesFn HideFacesHook;

    frmOptimize(QWidget* owner, std::function<void()> refreshAll);

    void Form_Load();
    void Form_Unload();
    void btnStart_Click();
    void btnCancel_Click();
    void RunOptimizeLoop();

    ucContainer* ucContainer1 = nullptr;
    ucContainer* ucContainer2 = nullptr;
    std::array<QRadioButton*, 5> optDetail{};
    std::array<QCheckBox*, 2> chkExtras{};
    OptimizeProgressBar* pbPercent = nullptr;
    QLabel* lblInfo = nullptr;
    QPushButton* btnStart = nullptr;
    QPushButton* btnCancel = nullptr;

    // ---- Run state: set by the buttons and the steps ----
    CameraState SavedCamera;
    int32_t CurrentBrush = 0;
    float StepAngle = 0;
    bool Running = false;
    bool StopRequested = false;

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Step();
    void AfterStep();
    void PostStep();
    // Closes once, whatever asks; a run under way is asked to stop instead.
    void RequestClose();
    void Close();
    float SelectedStep() const;

    std::function<void()> refreshAll_;
    bool pending_ = false;  // a Step or AfterStep is posted and has not run
    bool closed_ = false;
};
