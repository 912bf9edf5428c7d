/*
 * Hides the occluded faces of an object brush by brush while a modal dialog shows the progress.
 * Start saves an undo state, takes the brush bounds and posts Step, which tests CurrentBrush
 * through HideFacesHook and posts AfterStep; AfterStep advances and calls Step for the next brush.
 * The buttons steer a run under way by changing Running and StopRequested, which the next posted
 * step reads. The ways of closing meet in Close, which runs Form_Unload once to put the camera
 * back and refresh the views.
 */
#include "dialogs/frmOptimize.h"

#include "controls/ControlPaint.h"
#include "controls/SystemColors.h"
#include "controls/ucContainer.h"
#include "core/mBrush.h"
#include "core/mSettings.h"
#include "core/mUndo.h"
#include "dialogs/DialogText.h"
#include "render/mOGL3D.h"
#include "render/mOGLPicking.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

constexpr uint32_t ProgressColour = 0xFF0000;  // R + 256 G + 65536 B: blue

// Every brush's bounds, taken when a run starts or continues: the dialog is modal, so
// only the run's flags change while it is open.
std::vector<BrushBox> RunBounds;

// Returns without testing when the GL context cannot be used. Step gets no result back, so the run
// still goes on to the next brush.
void TestBrushInGL(int32_t brush, float step, bool zPass, bool polarPasses)
{
    if (!OGL.GLReady || !MakeGLCurrent()) {
        return;
    }
    // The stored bounds serve only while they hold one box per brush; otherwise the overload that
    // does without them is called.
    if (RunBounds.size() == static_cast<size_t>(BrushCount())) {
        HideOccludedFaces(brush, step, zPass, polarPasses, RunBounds);
    } else {
        HideOccludedFaces(brush, step, zPass, polarPasses);
    }
}

}  // namespace

frmOptimize::HideFacesFn frmOptimize::HideFacesHook = TestBrushInGL;

void OptimizeProgressBar::SetPercent(int percent)
{
    percent_ = percent;
    update();
}

void OptimizeProgressBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), SystemColor(COLOR_3DFACE));
    p.setPen(SystemColor(COLOR_3DSHADOW));
    p.drawLine(0, 0, width() - 1, 0);
    p.drawLine(0, 0, 0, height() - 1);
    p.setPen(SystemColor(COLOR_3DHIGHLIGHT));
    p.drawLine(0, height() - 1, width() - 1, height() - 1);
    p.drawLine(width() - 1, 0, width() - 1, height() - 1);
    if (percent_ >= 0) {
        const QRect inner = rect().adjusted(1, 1, -1, -1);
        // With 200 pixels inside the border, 37 percent fills 74 of them. The cap at 100 keeps the
        // fill within the border.
        const int w = inner.width() * std::min(percent_, 100) / 100;
        p.fillRect(QRect(inner.left(), inner.top(), w, inner.height()), ColorFromValue(ProgressColour));
    }
}

int OptimizeProgress(int32_t current, int32_t count)
{
    // With one brush the divisor below would be 0.
    if (count <= 1) {
        return 100;
    }
    // Of five brushes, index 0 gives 0, index 2 gives 200 / 4 = 50 and index 4 gives 100. The
    // product is taken in 64 bits because current * 100 can overflow 32.
    return static_cast<int>(static_cast<int64_t>(current) * 100 / (count - 1));
}

frmOptimize::frmOptimize(QWidget* owner, std::function<void()> refreshAll)
    : ToolDialog(owner, QStringLiteral("Optimize Object"), 5160, 3195), refreshAll_(std::move(refreshAll))
{
    setObjectName(QStringLiteral("frmOptimize"));
    setFont(ControlFont(false));
    ucContainer1 = new ucContainer(this);
    ucContainer1->setObjectName(QStringLiteral("ucContainer1"));
    ucContainer1->Title(QStringLiteral("Optimize Picker Detail"));
    ucContainer1->setGeometry(TwipsRect(120, 120, 2280, 1815));
    auto* details = new QButtonGroup(this);
    const char* captions[] = {"Extremely High", "High", "Normal", "Low", "Extremely Low"};
    // The index ties caption, button and angle together: option i stands for
    // OptimizeDetailSteps[i], so the captions must keep the order of that table.
    for (size_t i = 0; i < optDetail.size(); ++i) {
        optDetail[i] = new QRadioButton(QString::fromLatin1(captions[i]), ucContainer1);
        optDetail[i]->setObjectName(QStringLiteral("optDetail_%1").arg(i));
        optDetail[i]->setGeometry(TwipsRect(120, 300 + 285 * static_cast<double>(i), 2040, 255));
        details->addButton(optDetail[i], static_cast<int>(i));
    }
    optDetail[0]->setChecked(true);

    ucContainer2 = new ucContainer(this);
    ucContainer2->setObjectName(QStringLiteral("ucContainer2"));
    ucContainer2->Title(QStringLiteral("Extra Options"));
    ucContainer2->setGeometry(TwipsRect(2520, 120, 2520, 1095));
    const char* extras[] = {"Include a Z-Axis Pass", "Include Polar Passes"};
    for (size_t i = 0; i < chkExtras.size(); ++i) {
        chkExtras[i] = new QCheckBox(QString::fromLatin1(extras[i]), ucContainer2);
        chkExtras[i]->setObjectName(QStringLiteral("chkExtras_%1").arg(i));
        chkExtras[i]->setGeometry(TwipsRect(120, 300 + 330 * static_cast<double>(i), 2280, 255));
        chkExtras[i]->setChecked(true);
    }

    pbPercent = new OptimizeProgressBar(this);
    pbPercent->setObjectName(QStringLiteral("pbPercent"));
    pbPercent->setGeometry(TwipsRect(120, 2055, 4920, 255));
    lblInfo = new QLabel(this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setGeometry(TwipsRect(120, 2370, 4920, 255));

    btnStart = AddButton(this, QStringLiteral("Start"), 2985, 2760, 975, 315);
    btnStart->setObjectName(QStringLiteral("btnStart"));
    btnCancel = AddButton(this, QStringLiteral("Cancel"), 4065, 2760, 975, 315);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnStart, &QPushButton::clicked, this, &frmOptimize::btnStart_Click);
    connect(btnCancel, &QPushButton::clicked, this, &frmOptimize::btnCancel_Click);
    Form_Load();
}

void frmOptimize::Form_Load()
{
    // Taken before any test can run, for Form_Unload to put back.
    SavedCamera = Render.Camera;
    CurrentBrush = 0;
}

void frmOptimize::Form_Unload()
{
    RunBounds.clear();
    Render.Camera = SavedCamera;
    Settings.SceneModified = true;
    if (refreshAll_) {
        refreshAll_();
    }
}

float frmOptimize::SelectedStep() const
{
    for (size_t i = 0; i < optDetail.size(); ++i) {
        if (optDetail[i]->isChecked()) {
            return OptimizeDetailSteps[i];
        }
    }
    return OptimizeDetailSteps[0];
}

// The caption tells the first press from later ones: only "Start" saves an undo state, so a run
// that is paused and continued stays a single undo step.
void frmOptimize::btnStart_Click()
{
    if (closed_ || StopRequested) {
        return;  // stopping: the only way on is the close
    }
    // A run that could not be undone does not start.
    if (btnStart->text() == QStringLiteral("Start") && !SaveUndoState()) {
        return;
    }
    StopRequested = false;
    if (!Running) {
        Running = true;
        btnStart->setText(QStringLiteral("Pause"));
        btnCancel->setText(QStringLiteral("Stop"));
        // CurrentBrush is not reset here, so Continue resumes where the pause left off. The detail
        // option is read again and may have changed meanwhile.
        RunOptimizeLoop();
    } else {
        lblInfo->setText(QStringLiteral("Paused"));
        Running = false;
        btnStart->setText(QStringLiteral("Continue"));
    }
}

// The caption stays "Stop" during a pause, so a paused run also ends through the lower half of
// this method. Before the first Start it reads "Cancel" and the dialog simply closes.
void frmOptimize::btnCancel_Click()
{
    if (closed_) {
        return;
    }
    if (btnCancel->text() != QStringLiteral("Stop")) {
        Close();
        return;
    }
    Running = false;
    StopRequested = true;
    btnStart->setEnabled(false);
    lblInfo->setText(QStringLiteral("Stopping..."));
    repaint();
    // With a step pending, that step sees StopRequested and closes the dialog. With none, nothing
    // else would close it.
    if (!pending_) {
        Close();  // paused: nothing is under test
    }
}

void frmOptimize::RunOptimizeLoop()
{
    if (!Running) {
        return;
    }
    StepAngle = SelectedStep();
    RunBounds = AllBrushBounds();
    PostStep();
}

// If Pause and Continue are both pressed before AfterStep runs, AfterStep finds Running set again
// and moves on as if there had been no pause.
void frmOptimize::PostStep()
{
    // A step already on its way carries the run on; a second one would test twice.
    if (pending_) {
        return;
    }
    pending_ = true;
    QTimer::singleShot(0, this, &frmOptimize::Step);
}

void frmOptimize::Step()
{
    pending_ = false;
    if (!Running) {
        if (StopRequested) {
            Close();
        }
        return;
    }
    // Reached on the first step when the object has no brushes, so that index 0 is not tested.
    if (CurrentBrush >= BrushCount()) {
        Close();
        return;
    }
    lblInfo->setText(QStringLiteral("Optimizing Brush: ") + FormatCount(int64_t{CurrentBrush} + 1) +
                     QStringLiteral(" of ") + FormatCount(BrushCount()));
    pbPercent->SetPercent(OptimizeProgress(CurrentBrush, BrushCount()));
    // The test below blocks the event loop, so the new text and bar are painted first.
    repaint();
    HideFacesHook(CurrentBrush, StepAngle, chkExtras[0]->checkState() != Qt::Unchecked,
                  chkExtras[1]->checkState() != Qt::Unchecked);
    // The buttons are handled before the run goes on.
    pending_ = true;
    QTimer::singleShot(0, this, &frmOptimize::AfterStep);
}

void frmOptimize::AfterStep()
{
    pending_ = false;
    if (!Running) {
        if (StopRequested) {
            Close();
        }
        return;  // paused: Continue tests this brush again
    }
    // Counted only once the run is known to go on; a pause during brush 7 leaves CurrentBrush on
    // brush 7.
    ++CurrentBrush;
    if (CurrentBrush >= BrushCount()) {
        Close();
        return;
    }
    // A direct call does not nest deeper with each brush, because Step posts the next AfterStep
    // and returns.
    Step();
}

void frmOptimize::RequestClose()
{
    if (closed_) {
        return;
    }
    // A run already stopping is left to its pending step, so repeated requests change nothing. A
    // paused run falls through and closes at once.
    if (Running || (StopRequested && pending_)) {
        if (!StopRequested) {
            btnCancel_Click();  // the caption reads "Stop" while a run is under way
        }
        return;
    }
    Close();
}

void frmOptimize::Close()
{
    if (closed_) {
        return;
    }
    // Set before Form_Unload and done, so that a close request arriving from inside either returns
    // at the top.
    closed_ = true;
    // A step still posted from before a pause then finds nothing to do.
    Running = false;
    Form_Unload();
    done(QDialog::Accepted);
}

void frmOptimize::reject()
{
    RequestClose();
}

void frmOptimize::closeEvent(QCloseEvent* event)
{
    // The event is refused because only done(), called from Close, may end the dialog; accepting
    // it would hide the window in the middle of a run.
    event->ignore();
    RequestClose();
}

void frmOptimize::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        RequestClose();
        return;
    }
    ToolDialog::keyPressEvent(event);
}
