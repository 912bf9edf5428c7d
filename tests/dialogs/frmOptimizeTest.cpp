/*
 * Runs the optimize dialog through its buttons and the event loop, and checks which brushes it
 * tests, with which settings, and what it leaves behind. In most tests a static hook replaces the
 * real face test: it records each call and may post a click that arrives once the current brush is
 * done. The dialog tests one brush per turn of the event loop, so the tests have to keep turning
 * it until the dialog closes. The last test uses real GL and compares the run with direct calls of
 * the face test.
 */
#include "dialogs/frmOptimize.h"

#include "core/ProgramFolder.h"
#include "core/mBrush.h"
#include "core/mSettings.h"
#include "core/mUndo.h"
#include "render/mOGLPicking.h"
#include "support/GLFixture.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

// One call of the face test: its arguments, plus the progress and caption that the dialog showed
// at that moment.
struct Call {
    int32_t Brush;
    float Step;
    bool ZPass;
    bool Polar;
    int Percent;
    std::string Info;
};

class OptimizeRun : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        // Snapshots are written to this folder, and this fixture does not call InitGlobals to
        // create it.
        std::filesystem::create_directories(std::filesystem::path(ProgramFolder()) / "ObjCache");
        Undo = UndoState{};
        Render.Camera = CameraState{};
    }
    void TearDown() override
    {
        // The hook is static and captures the fixture and a form of the test, both of which are
        // about to go.
        frmOptimize::HideFacesHook = saved_;
        ClearUndoCache();
        Undo = UndoState{};
        // The default locale belongs to the whole process, and two tests set it to US English.
        QLocale::setDefault(QLocale::system());
        SceneTest::TearDown();
    }

    // Brushes are added without a snapshot, so the undo count of a test comes from the dialog
    // alone.
    void Brushes(int n)
    {
        for (int i = 0; i < n; ++i) {
            CreatePrismBrush(Vec3{static_cast<float>(i), 0, 0}, Vec3{i + 0.5f, 1, 1}, 4);
        }
    }

    // Records each test; `during(index, call)` runs inside the test of brush `index`.
    void Hook(frmOptimize& form, std::function<void(int32_t)> during = {})
    {
        // `form` is held by reference and must outlive the run; `during` is copied, since the
        // argument ends with this call.
        frmOptimize::HideFacesHook = [this, &form, during](int32_t b, float step, bool z, bool polar) {
            Calls.push_back({b, step, z, polar, form.pbPercent->Percent(), form.lblInfo->text().toStdString()});
            Render.Camera.Rotation = Vec3{12, 34, 0};  // the test moves the camera
            if (during) {
                during(b);
            }
        };
    }

    // A run tests one brush a turn of the event loop: on a busy machine a thousand of
    // them can take many seconds.
    static constexpr qint64 Deadline = 60000;  // ms

    // Turns the event loop until the dialog is gone (or the deadline passes).
    static void RunUntilClosed(frmOptimize& form)
    {
        QElapsedTimer clock;
        clock.start();
        // Each pass handles events for at most about 20 ms, so the deadline is looked at regularly
        // even while new events keep coming.
        while (form.isVisible() && clock.elapsed() < Deadline) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    }

    // Queues the click instead of making it at once. Called from inside the hook, it takes effect
    // only after the current brush test has returned to the event loop.
    static void Post(QPushButton* button)
    {
        QTimer::singleShot(0, button, [button] { button->click(); });
    }

    std::vector<int32_t> TestedBrushes() const
    {
        std::vector<int32_t> b;
        for (const Call& c : Calls) {
            b.push_back(c.Brush);
        }
        return b;
    }

    TempProgramFolder Folder;
    std::vector<Call> Calls;
    int Refreshes = 0;
    // Initialised when the fixture is constructed, before a test can call Hook, so it holds the
    // real function.
    frmOptimize::HideFacesFn saved_ = frmOptimize::HideFacesHook;
};

TEST_F(OptimizeRun, OpenThenCancelTestsNothingButMarksTheSceneModified)
{
    Brushes(2);
    // Cleared first, so that the flag found set at the end must come from opening and cancelling
    // the dialog.
    Settings.SceneModified = false;
    frmOptimize form(nullptr, [this] { ++Refreshes; });
    Hook(form);
    form.show();
    EXPECT_EQ(form.btnStart->text(), "Start");
    EXPECT_EQ(form.btnCancel->text(), "Cancel");
    EXPECT_TRUE(form.optDetail[0]->isChecked());
    EXPECT_TRUE(form.chkExtras[0]->isChecked());
    EXPECT_TRUE(form.chkExtras[1]->isChecked());
    QTest::mouseClick(form.btnCancel, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(Calls.empty());
    EXPECT_TRUE(Settings.SceneModified);
    EXPECT_EQ(Refreshes, 1);
    EXPECT_EQ(Undo.UndoCount, 0);
}

TEST_F(OptimizeRun, ThreeBrushesRunToTheEnd)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Brushes(3);
    frmOptimize form(nullptr, [this] { ++Refreshes; });
    Hook(form);
    form.show();
    form.btnStart_Click();
    EXPECT_EQ(form.btnStart->text(), "Pause");
    EXPECT_EQ(form.btnCancel->text(), "Stop");
    RunUntilClosed(form);
    ASSERT_EQ(Calls.size(), 3u);
    // Progress is index * 100 / (count - 1), here 0/2, 1/2 and 2/2. The hook reads it during the
    // test, so the dialog must update its display before it tests the brush.
    const int percents[] = {0, 50, 100};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Calls[i].Brush, static_cast<int32_t>(i));
        EXPECT_EQ(Calls[i].Step, 5.0f);
        EXPECT_TRUE(Calls[i].ZPass);
        EXPECT_TRUE(Calls[i].Polar);
        EXPECT_EQ(Calls[i].Percent, percents[i]);
        EXPECT_EQ(Calls[i].Info, "Optimizing Brush: " + std::to_string(i + 1) + " of 3");
    }
    EXPECT_FALSE(form.isVisible());
    // The whole run is one undo step, not one for each brush.
    EXPECT_EQ(Undo.UndoCount, 1);
    EXPECT_EQ(Refreshes, 1);
    // The hook turned the camera to 12, 34 on every call, so this holds only if the dialog puts
    // the rotation back at the end.
    EXPECT_EQ(Render.Camera.Rotation.X, CameraState{}.Rotation.X);
    EXPECT_EQ(Render.Camera.Rotation.Y, CameraState{}.Rotation.Y);
}

TEST_F(OptimizeRun, TheCounterUsesTheLocalesThousandsSeparator)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Brushes(1500);
    frmOptimize form(nullptr, {});
    Hook(form, [&](int32_t b) {
        // Index 1233 is the 1,234th brush. The stop waits until that test is done, which makes
        // 1234 calls in all.
        if (b == 1233) {
            Post(form.btnCancel);  // Stop
        }
    });
    form.show();
    form.btnStart_Click();
    RunUntilClosed(form);
    ASSERT_EQ(Calls.size(), 1234u);
    EXPECT_EQ(Calls.back().Info, "Optimizing Brush: 1,234 of 1,500");
    // 123300 / 1499 is 82.25..., which whole-number division cuts to 82.
    EXPECT_EQ(Calls.back().Percent, 1233 * 100 / 1499);
}

TEST_F(OptimizeRun, PauseLetsTheBrushFinishAndContinueTestsItAgain)
{
    Brushes(6);
    frmOptimize form(nullptr, {});
    // Brush 3 is tested twice. Without this flag its second test would pause the run again, and
    // the dialog would stay open until the deadline.
    bool paused = false;
    Hook(form, [&](int32_t b) {
        if (b == 3 && !paused) {
            paused = true;
            Post(form.btnStart);  // Pause
        }
    });
    form.show();
    form.btnStart_Click();
    QElapsedTimer clock;
    clock.start();
    while (form.btnStart->text() != "Continue" && clock.elapsed() < Deadline) {
        QCoreApplication::processEvents();
    }
    // A few more turns of the loop, in which a run that had not really paused would test brush 4.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(TestedBrushes(), (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(form.lblInfo->text(), "Paused");
    EXPECT_EQ(form.btnCancel->text(), "Stop");
    form.optDetail[3]->setChecked(true);   // "Low": read again at Continue
    form.chkExtras[0]->setChecked(false);
    form.btnStart_Click();
    RunUntilClosed(form);
    EXPECT_EQ(TestedBrushes(), (std::vector<int32_t>{0, 1, 2, 3, 3, 4, 5}));
    // Calls[4] is the repeat of brush 3, the first test after Continue, and so the first to see
    // the changed options.
    EXPECT_EQ(Calls[4].Step, 30.0f);
    EXPECT_FALSE(Calls[4].ZPass);
    EXPECT_TRUE(Calls[4].Polar);
    // Continue goes on with the same run and takes no second snapshot.
    EXPECT_EQ(Undo.UndoCount, 1);
}

TEST_F(OptimizeRun, StopsAndCloses)
{
    struct Case {
        const char* Name;
        std::function<void(frmOptimize&, int32_t)> During;  // inside the test of brush 1
        std::vector<int32_t> Tested;
    };
    // The actions are queued during the test of brush 1, so brush 1 is always completed and a stop
    // gives {0, 1}. The last case calls the click handler directly, because click() does nothing
    // on a disabled button.
    const Case cases[] = {
        {"stop during a brush lets it finish",
         [](frmOptimize& f, int32_t b) { if (b == 1) Post(f.btnCancel); }, {0, 1}},
        {"pause then stop closes at once",
         [](frmOptimize& f, int32_t b) { if (b == 1) { Post(f.btnStart); Post(f.btnCancel); } }, {0, 1}},
        {"pause and continue in one brush start no second run",
         [](frmOptimize& f, int32_t b) { if (b == 1) { Post(f.btnStart); Post(f.btnStart); } }, {0, 1, 2, 3}},
        {"the close box during a run acts as stop",
         [](frmOptimize& f, int32_t b) { if (b == 1) QTimer::singleShot(0, &f, [&f] { f.close(); }); }, {0, 1}},
        {"escape during a run acts as stop",
         [](frmOptimize& f, int32_t b) { if (b == 1) QTimer::singleShot(0, &f, [&f] { QTest::keyClick(&f, Qt::Key_Escape); }); },
         {0, 1}},
        {"pause while stopping changes nothing",
         [](frmOptimize& f, int32_t b) { if (b == 1) { Post(f.btnCancel); QTimer::singleShot(0, &f, [&f] { f.btnStart_Click(); }); } },
         {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts again from four fresh brushes and an empty undo state, so that the
        // counts below belong to it alone.
        InitBrushArrays();
        Brushes(4);
        Calls.clear();
        Refreshes = 0;
        ClearUndoCache();
        Undo = UndoState{};
        frmOptimize form(nullptr, [this] { ++Refreshes; });
        Hook(form, [&form, &c](int32_t b) { c.During(form, b); });
        form.show();
        form.btnStart_Click();
        RunUntilClosed(form);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(TestedBrushes(), c.Tested);
        EXPECT_EQ(Refreshes, 1);  // closed once
        EXPECT_EQ(Undo.UndoCount, 1);
        EXPECT_EQ(Render.Camera.Rotation.X, CameraState{}.Rotation.X);
    }
}

// The divisor is the last index, not the count, so the last brush shows 100 while it is still
// being tested.
TEST(OptimizeProgress, IsWholePercentRoundedDown)
{
    EXPECT_EQ(OptimizeProgress(0, 3), 0);
    EXPECT_EQ(OptimizeProgress(1, 3), 50);
    EXPECT_EQ(OptimizeProgress(2, 3), 100);
    EXPECT_EQ(OptimizeProgress(30, 51), 60);
    // 29 * 100 / 50 is exactly 58 in whole numbers.
    EXPECT_EQ(OptimizeProgress(29, 51), 58);  // the float formula gives 57
    EXPECT_EQ(OptimizeProgress(0, 1), 100);   // one brush: no division by zero
    // The product is 200,000,000, which still fits in 32 bits.
    EXPECT_EQ(OptimizeProgress(2000000, 2000001), 100);
}

class OptimizeWithGL : public GLSceneTest {};

TEST_F(OptimizeWithGL, ARealRunHidesTheFaceABoxRestsOn)
{
    TempProgramFolder folder;
    std::filesystem::create_directories(std::filesystem::path(ProgramFolder()) / "ObjCache");
    Undo = UndoState{};
    AddBox(Vec3{-2, -1, -2}, Vec3{2, 0, 2});
    // Its base lies at y = 0, on the top of the large box, so its bottom cap cannot be seen from
    // outside.
    AddBox(Vec3{-0.5f, 0, -0.5f}, Vec3{0.5f, 1, 0.5f});
    // A copy of the untouched brushes, from which the direct calls below start again.
    const std::vector<Brush> before = Scene.Brushes;

    frmOptimize form(nullptr, {});
    form.optDetail[2]->setChecked(true);
    form.show();
    form.btnStart_Click();
    QElapsedTimer clock;
    clock.start();
    while (form.isVisible() && clock.elapsed() < 60000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    ASSERT_FALSE(form.isVisible());
    const std::vector<Brush> optimised = Scene.Brushes;

    Scene.Brushes = before;
    // HideOccludedFaces is called here without the dialog, so the test itself must make the GL
    // context current.
    MakeGLCurrent();
    for (int32_t b = 0; b < BrushCount(); ++b) {
        // Step 20 corresponds to the third detail option chosen above, and the two flags to the
        // extras, which are checked by default.
        HideOccludedFaces(b, 20, true, true);
    }
    bool anyHidden = false;
    for (size_t b = 0; b < optimised.size(); ++b) {
        for (size_t f = 0; f < optimised[b].Faces.size(); ++f) {
            EXPECT_EQ(optimised[b].Faces[f].Invisible, Scene.Brushes[b].Faces[f].Invisible) << b << " " << f;
            anyHidden = anyHidden || optimised[b].Faces[f].Invisible;
        }
    }
    // Two runs that hide nothing would also agree, so at least one hidden face is required.
    EXPECT_TRUE(anyHidden);
    // The bottom cap of the small box rests on the big one.
    for (const Face& f : optimised[1].Faces) {
        if (f.PolygonId == PolygonBottomCap) {
            EXPECT_TRUE(f.Invisible);
        }
    }
    // Done while `folder` still exists, as the snapshot of the run lies inside it.
    ClearUndoCache();
    Undo = UndoState{};
}

}  // namespace
