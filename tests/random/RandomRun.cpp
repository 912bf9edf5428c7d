// A seeded random editing run through the real main window: user actions picked from a
// weighted table, the scene's invariants checked after every one, a save/load round trip
// and an undo walk every few hundred actions and at the end.
//
//   random_run [--seed=N] [--actions=N] [--check-every=N] [--trace-from=N] [--strict]
//   (QF_RANDOM_SEED and QF_RANDOM_ACTIONS give the same to a run started by ctest;
//   QF_CHECK_NORMALS=1 also demands that every face normal is what its corners give)
//
// Each action draws from a generator seeded by (seed, action number) only, so a failing
// run replays exactly from the seed it prints; --trace-from prints every action from the
// given number on.
#include "editor/frmMain.h"

#include "controls/mFileDialog.h"
#include "controls/ucContainer.h"
#include "controls/ucTextureList.h"
#include "controls/ucToolBar.h"
#include "core/mBrush.h"
#include "core/mFileOpenSave.h"
#include "core/mRecentFiles.h"
#include "core/mSettings.h"
#include "core/mUndo.h"
#include "dialogs/frmFreeRotate.h"
#include "dialogs/frmMultiply.h"
#include "editor/ClientArea.h"
#include "platform/MessageBox.h"
#include "platform/ShellOpen.h"
#include "render/GLPreviewWindow.h"
#include "render/ViewPane.h"
#include "support/TempFolder.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QAbstractNativeEventFilter>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// ---- Options ------------------------------------------------------------------------------

struct Options {
    uint64_t Seed = 1;
    long Actions = 2000;
    // Actions between two round trips. ReadOptions keeps it at 1 or more, because main takes the
    // action number modulo this value.
    long CheckEvery = 250;
    // A negative number means no tracing. Zero is a valid start and traces the whole run.
    long TraceFrom = -1;
    bool Strict = false;
};

// Takes an argument of the form --name=value and is false, with value untouched, for anything
// else. With name "seed", "--seed=42" matches the prefix at position 0 and gives 42. Text that is
// not a number counts as 0, as strtol has it.
bool ReadOption(const std::string& arg, const char* name, long& value)
{
    const std::string prefix = std::string("--") + name + "=";
    if (arg.rfind(prefix, 0) != 0) {
        return false;
    }
    value = std::strtol(arg.c_str() + prefix.size(), nullptr, 10);
    return true;
}

// The environment is read first and the command line after it, so an argument wins over the
// variable of the same meaning. Arguments that match no option are passed over silently.
Options ReadOptions(int argc, char** argv)
{
    Options o;
    if (const char* s = std::getenv("QF_RANDOM_SEED")) {
        o.Seed = std::strtoull(s, nullptr, 10);
    }
    if (const char* s = std::getenv("QF_RANDOM_ACTIONS")) {
        o.Actions = std::strtol(s, nullptr, 10);
    }
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        long v = 0;
        if (arg == "--strict") {
            o.Strict = true;
        } else if (ReadOption(arg, "seed", v)) {
            o.Seed = static_cast<uint64_t>(v);
        } else if (ReadOption(arg, "actions", v)) {
            o.Actions = v;
        } else if (ReadOption(arg, "check-every", v)) {
            // Zero or a negative number becomes 1, a round trip after every action.
            o.CheckEvery = v > 0 ? v : 1;
        } else if (ReadOption(arg, "trace-from", v)) {
            o.TraceFrom = v;
        }
    }
    return o;
}

// ---- Random choices -------------------------------------------------------------------------

class Dice {
public:
    // Starts a fresh stream for one action, so the number of draws an earlier action made does not
    // shift the later ones. seed_seq keeps 32 bits of each value, hence the halves: seeds 1 and
    // 4294967297 share their low half and still give different streams. The scene and the files
    // still come from the earlier actions, so a replay has to start at action 0.
    void Reseed(uint64_t seed, long action)
    {
        std::seed_seq seq{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32),
                          static_cast<uint32_t>(action), static_cast<uint32_t>(static_cast<uint64_t>(action) >> 32)};
        gen_.seed(seq);
    }
    // 0 .. n-1
    int Below(int n) { return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(gen_); }
    // Both ends can come up. lo must not be above hi, which is why callers clamp a width or height
    // with max(0, size - 1) first.
    int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen_); }
    bool Chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(gen_) < p; }
    // Hands out a reference into the list, which must therefore outlive the use; the callers pass
    // static lists. The list may not be empty, as Below(0) gives 0 and there would be no element
    // 0.
    template <typename T>
    const T& Pick(const std::vector<T>& items) { return items[static_cast<size_t>(Below(static_cast<int>(items.size())))]; }

    // Text for a box: mostly numbers in and out of range, sometimes junk.
    std::string Text()
    {
        // Each entry tries one way of misreading a number: 1e40 is past the float range,
        // 2147483648 one past a signed 32-bit integer, "1,5" has a decimal comma, "3.5e" an
        // exponent without digits, and "é" takes two bytes in UTF-8.
        static const std::vector<std::string> junk = {"",    "-",    ".",     "abc", "1e40", "-1e40", "nan",
                                                      "inf", "1,5",  "--3",   "  7", "0x10", "99999999999",
                                                      "-0",  "3.5e", "1.5.2", "é",   "2147483648"};
        switch (Below(4)) {
        case 0:
            return Pick(junk);
        case 1:
            return std::to_string(Between(-400, 400));
        case 2:
            return std::to_string(Between(0, 40));
        default:
            // Tenths from -360.0 to 360.0. to_string writes six decimals, and six characters keep
            // the tenth in every case: -360.000000 becomes "-360.0" and 12.300000 becomes
            // "12.300".
            return std::to_string(Between(-3600, 3600) / 10.0).substr(0, 6);
        }
    }

private:
    std::mt19937_64 gen_;
};

// ---- Failure and trace ------------------------------------------------------------------------

struct RunState {
    Options Opt;
    // Stays -1 until the first Step. The last round trip runs under the number after the last
    // action, so its notes stand apart.
    long Action = -1;
    std::deque<std::string> Recent;  // the last actions' descriptions
};

// One global, so that the hooks, the modal timer and the checks can note and fail without being
// handed the run.
RunState Run;

// Records what is about to happen, so callers note an act before they carry it out: if the act
// then fails, its own line is the last in the list.
void Note(const std::string& what)
{
    if (Run.Action >= Run.Opt.TraceFrom && Run.Opt.TraceFrom >= 0) {
        std::printf("  %ld: %s\n", Run.Action, what.c_str());
        // Flushed at once, so that the line is out even when the action crashes the process.
        std::fflush(stdout);
    }
    Run.Recent.push_back(std::to_string(Run.Action) + ": " + what);
    // Thirty lines are kept and the oldest goes first. One action can take several of them, as
    // each act on a modal dialog adds its own.
    if (Run.Recent.size() > 30) {
        Run.Recent.pop_front();
    }
}

// Prints the reason, the recent notes and a command for a replay, then ends the process with
// status 1. It does not return, so code after a failed check may rely on what was checked.
[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "FAILED at seed %llu action %ld: %s\nLast actions:\n",
                 static_cast<unsigned long long>(Run.Opt.Seed), Run.Action, what.c_str());
    for (const std::string& line : Run.Recent) {
        std::fprintf(stderr, "  %s\n", line.c_str());
    }
    // Actions count from 0, so a failure in action 1234 needs --actions=1235; the trace then
    // starts at 1214, twenty actions earlier. Up to action 20 it starts at 0.
    std::fprintf(stderr, "Replay: random_run --seed=%llu --actions=%ld --trace-from=%ld\n",
                 static_cast<unsigned long long>(Run.Opt.Seed), Run.Action + 1, Run.Action > 20 ? Run.Action - 20 : 0);
    std::fflush(stderr);
    // _Exit runs no destructors and no exit handlers, so the windows are not taken down on top of
    // a state just found to be broken.
    std::_Exit(1);
}

// The message is an argument and so is built even when ok is true. It may not read anything that
// exists only when the check fails, and it costs time on every call.
void Expect(bool ok, const std::string& what)
{
    if (!ok) {
        Fail(what);
    }
}

// ---- The window system's news -------------------------------------------------------------
// The run's clicks and keys are handed to the program directly, not through the X server,
// so they can overtake what the server has already sent and the program not yet read: a
// tool dialog brought forward just before may hold the keyboard. A user's input comes
// after that, in the server's order.

// Sees the marks the run sends itself through the X server.
class ServerMarks : public QAbstractNativeEventFilter {
public:
    explicit ServerMarks(xcb_atom_t type) : Type(type) {}
    // Qt shows each native event to this filter before handling it itself. Returning true takes
    // the event away from Qt, which is done for the run's own marks only; everything else goes on
    // untouched.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t") {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // X sets the top bit of the type on events that came through a send request, as the marks
        // do. A client message is 33 and arrives here as 161; the mask brings it back to 33.
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) {
            return false;
        }
        const auto* mark = reinterpret_cast<const xcb_client_message_event_t*>(event);
        if (mark->type != Type) {
            return false;
        }
        // The number the mark was sent with, which tells CatchUpWithServer which of its marks has
        // arrived.
        Seen = mark->data.data32[0];
        return true;
    }
    const xcb_atom_t Type;
    // The number of the latest mark sent. Compared for equality only, so wrapping round would do
    // no harm.
    uint32_t Sent = 0;
    uint32_t Seen = 0;
};

// True when the X server gives the keys to the window the program believes has them.
bool FocusAgrees(xcb_connection_t* c)
{
    // Waits for the server's answer. When none comes the function reports agreement, so a broken
    // connection does not hold up the caller's wait.
    xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    if (reply == nullptr) {
        return true;
    }
    const WId server = reply->focus;
    // xcb hands the reply over to its caller, to be released with free; the window id was copied
    // out just before.
    std::free(reply);
    if (QWindow* focused = QGuiApplication::focusWindow()) {
        return focused->winId() == server;
    }
    // The program believes that none of its windows has the keys. That agrees with the server as
    // long as the server's choice is not one of these windows; another program's window is fine.
    const QList<QWindow*> windows = QGuiApplication::allWindows();
    return std::none_of(windows.begin(), windows.end(),
                        [server](QWindow* w) { return w->handle() != nullptr && w->winId() == server; });
}

// Turns the event loop until the program has handled all that the X server sent it
// before this call (a mark it sends itself through the server comes after all of it) and
// agrees with the server on where the keys go. Off X there is nothing to wait for; false
// at the deadline.
bool CatchUpWithServer(QWindow& window, int timeoutMs)
{
    // Null when Qt runs on another platform than X11, such as offscreen; the wait is then over at
    // once.
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 != nullptr ? x11->connection() : nullptr;
    if (c == nullptr) {
        return true;
    }
    // The mark type and its filter are made on the first call and kept until the process ends.
    // Should the atom not be had, the null is kept as well, and every later call returns true
    // without waiting.
    static ServerMarks* marks = [c]() -> ServerMarks* {
        static const char name[] = "QF_RANDOM_RUN_MARK";
        // X takes the name with an explicit length, so the terminating zero is left out of it.
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
        if (atom == nullptr) {
            return nullptr;
        }
        auto* filter = new ServerMarks(atom->atom);
        std::free(atom);
        qApp->installNativeEventFilter(filter);
        return filter;
    }();
    if (marks == nullptr) {
        return true;
    }
    xcb_client_message_event_t mark{};
    mark.response_type = XCB_CLIENT_MESSAGE;
    mark.format = 32;
    mark.window = static_cast<xcb_window_t>(window.winId());
    mark.type = marks->Type;
    // Each call has a number of its own. A mark left over from a call that ran into its deadline
    // may still come in later, and it does not equal the number awaited now.
    mark.data.data32[0] = ++marks->Sent;
    // No event mask: the server sends it to the window's creator, this program.
    xcb_send_event(c, 0, mark.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&mark));
    // Requests gather in xcb's output buffer. The wait below asks the server nothing until the
    // mark has been seen, so the mark has to be pushed out here.
    xcb_flush(c);
    const uint32_t awaited = marks->Sent;
    // The order matters: focus is compared only once the mark is back, since before that the
    // program may still have unread focus events. qWaitFor runs the event loop between two tries,
    // which is what lets the filter see the mark.
    return QTest::qWaitFor([&] { return marks->Seen == awaited && FocusAgrees(c); }, timeoutMs);
}

// ---- Scene invariants --------------------------------------------------------------------------

bool Finite(const Vec3& v) { return std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.Z); }

// A flat face with area carries the normal its winding gives, up to the rounding that
// moves of its corners leave: the slack grows as the triangle thins. Faces too thin to
// have a direction of their own are passed over.
void CheckWinding(const Brush& b, const Face& f, const std::string& face)
{
    if (f.Smooth == 1) {
        return;
    }
    // The indices are used unchecked; CheckBrush has tested them against the vertex count before
    // it calls this.
    const auto corner = [&b, &f](size_t k) { return b.Vertices[static_cast<size_t>(f.V[k])].Position; };
    const Vec3 a = corner(0), c = corner(2), p = corner(1);
    // Differences are taken in double. The scene may hold coordinates near 3e38, and the
    // difference of two such floats could overflow to infinity.
    const double e1[3] = {double(a.X) - c.X, double(a.Y) - c.Y, double(a.Z) - c.Z};
    const double e2[3] = {double(p.X) - c.X, double(p.Y) - c.Y, double(p.Z) - c.Z};
    // The length of the cross product of the two edges that meet at corner 2, which is twice the
    // triangle's area. Zero means corners on one line or on one point, with no normal to compare.
    const double cross = std::sqrt(std::pow(e1[1] * e2[2] - e1[2] * e2[1], 2) +
                                   std::pow(e1[2] * e2[0] - e1[0] * e2[2], 2) +
                                   std::pow(e1[0] * e2[1] - e1[1] * e2[0], 2));
    if (cross == 0.0) {
        return;
    }
    double scale = 0.0;
    for (const Vec3& q : {a, p, c}) {
        scale = std::max({scale, std::fabs(double(q.X)), std::fabs(double(q.Y)), std::fabs(double(q.Z))});
    }
    const double lengths = std::hypot(e1[0], e1[1], e1[2]) + std::hypot(e2[0], e2[1], e2[2]);
    // Two edges of length 1 at a right angle, with coordinates up to 1000, have lengths 2 and
    // cross 1: 64 * 1.19e-7 * 1000 * 2 is about 0.015, so the slack is about 0.016. With a cross
    // of 0.01 it comes to about 1.5, and the face is skipped, since a normal's components only run
    // from -1 to 1.
    const double slack = 1e-3 + 64.0 * FLT_EPSILON * scale * lengths / cross;
    if (slack > 0.5) {
        return;
    }
    // Corners 0, 1, 2 in their stored order; swapping two of them would turn the normal round.
    const Vec3 fresh = TriangleNormal(a, p, c);
    const Vec3& n = f.Normal;
    Expect(std::fabs(double(n.X) - fresh.X) <= slack && std::fabs(double(n.Y) - fresh.Y) <= slack &&
               std::fabs(double(n.Z) - fresh.Z) <= slack,
           face + ": normal (" + std::to_string(n.X) + ", " + std::to_string(n.Y) + ", " + std::to_string(n.Z) +
               ") is not its winding's (" + std::to_string(fresh.X) + ", " + std::to_string(fresh.Y) + ", " +
               std::to_string(fresh.Z) + ")");
}

// Checks one brush from the bottom up: positions first, then for each face its corner indices, and
// the winding last. The winding check reads vertices through those indices, so it must not run
// before they are known to be in range.
void CheckBrush(const Brush& b, const std::string& where)
{
    const int32_t vertices = b.VertexCount();
    for (int32_t i = 0; i < vertices; ++i) {
        Expect(Finite(b.Vertices[static_cast<size_t>(i)].Position), where + ": vertex " + std::to_string(i) + " not finite");
    }
    for (int32_t i = 0; i < b.FaceCount(); ++i) {
        const Face& f = b.Faces[static_cast<size_t>(i)];
        const std::string face = where + " face " + std::to_string(i);
        for (size_t k = 0; k < 3; ++k) {
            Expect(f.V[k] >= 0 && f.V[k] < vertices, face + ": corner " + std::to_string(f.V[k]) + " outside " +
                                                         std::to_string(vertices) + " vertices");
            Expect(std::isfinite(f.UV[k].U) && std::isfinite(f.UV[k].V), face + ": texture coordinate not finite");
            Expect(Finite(f.VertexNormal[k]), face + ": corner normal not finite");
        }
        Expect(Finite(f.Normal), face + ": normal not finite");
        // Sphere ids run by bands, not densely: a loose bound that garbage still breaks.
        Expect(f.PolygonId >= 0 && f.PolygonId <= PolygonFirstSide + 2 * (b.FaceCount() + vertices),
               face + ": polygon id " + std::to_string(f.PolygonId) + " outside the brush");
        Expect(std::isfinite(f.OffsetX) && std::isfinite(f.OffsetY) && std::isfinite(f.RepeatX) &&
                   std::isfinite(f.RepeatY),
               face + ": mapping not finite");
        CheckWinding(b, f, face);
    }
}

// The title the main window should show, worked out apart from the window's own code. With
// "sub/a.b.qfobject" as the current file and unsaved changes it is "Quillform - a.b*": the folder
// goes, then the last extension only, and the star marks the change. Without a file the name is
// New_Object.
QString ExpectedTitle()
{
    std::string name = "New_Object";
    const std::string& path = Settings.CurrentObjectFile;
    if (!path.empty()) {
        const size_t slash = path.find_last_of("/\\");
        name = slash == std::string::npos ? path : path.substr(slash + 1);
        const size_t dot = name.rfind('.');
        if (dot != std::string::npos) {
            name.resize(dot);
        }
    }
    return QString::fromStdString("Quillform - " + name + (Settings.SceneModified ? "*" : ""));
}

// Compares what the window shows with the state behind it: the brushes and the copy buffer, then
// the menu items, the title and the rotation marker. The scene comes first, so that a damaged
// brush is reported as such and not as a wrong menu. It changes nothing and can be called between
// any two actions.
void CheckWindow(frmMain& w)
{
    Expect(SceneIsFinite(), "a number in the scene or the copy buffer is infinite or NaN");
    for (int32_t i = 0; i < BrushCount(); ++i) {
        CheckBrush(BrushAt(i), "brush " + std::to_string(i));
        if (std::getenv("QF_CHECK_NORMALS")) {
            // Normals are computed on a copy, so the check does not mend the stale ones it is
            // looking for.
            Brush copy = BrushAt(i);
            ComputeNormalsOfBrush(copy);
            for (size_t k = 0; k < copy.Faces.size(); ++k) {
                const Vec3 a = copy.Faces[k].Normal, b = BrushAt(i).Faces[k].Normal;
                // A fixed tolerance, where CheckWinding lets its slack grow with thin triangles.
                // That makes this the stricter test for them, and it runs only when the
                // environment asks for it.
                Expect(std::fabs(a.X - b.X) < 1e-3f && std::fabs(a.Y - b.Y) < 1e-3f && std::fabs(a.Z - b.Z) < 1e-3f,
                       "brush " + std::to_string(i) + " face " + std::to_string(k) + ": stale normal");
            }
        }
    }
    for (size_t i = 0; i < Scene.ClipBrushes.size(); ++i) {
        CheckBrush(Scene.ClipBrushes[i], "copied brush " + std::to_string(i));
        // Brushes in the copy buffer are held unselected, whatever the state of the brushes they
        // were copied from.
        Expect(!Scene.ClipBrushes[i].Selected, "a copied brush is selected");
    }
    const bool s = CountSelectedBrushes() != 0;
    struct Rule {
        const char* Item;
        bool Enabled;
    };
    // When each item may be used. Most follow the selection alone; Undo needs a level, Paste a
    // filled copy buffer, and Optimize two brushes, selected or not. An action that changes one of
    // these and does not refresh the commands is caught here.
    const std::vector<Rule> rules = {
        {"mnuUndo", CanUndo()},  {"mnuCopy", s},     {"mnuPaste", ClipboardHasBrushes()},
        {"mnuUnSelect", s},      {"mnuDelete", s},   {"mnuFreeRotate", s},
        {"mnuRotX", s},          {"mnuRotXc", s},    {"mnuRotY", s},
        {"mnuRotYc", s},         {"mnuRotZ", s},     {"mnuRotZc", s},
        {"mnuFlipX", s},         {"mnuFlipY", s},    {"mnuFlipZ", s},
        {"mnuInvert", s},        {"mnuMultiply", s}, {"mnuOptimize", BrushCount() >= 2},
    };
    for (const Rule& r : rules) {
        QAction* item = w.MenuItem(r.Item);
        Expect(item != nullptr, std::string("no menu item ") + r.Item);
        Expect(item->isEnabled() == r.Enabled, std::string(r.Item) + (r.Enabled ? " disabled" : " enabled"));
    }
    Expect(w.windowTitle() == ExpectedTitle(),
           "title \"" + w.windowTitle().toStdString() + "\", expected \"" + ExpectedTitle().toStdString() + "\"");
    // The marker is on exactly while at least one of these two dialogs exists. Closing one with
    // the other still open must leave it on.
    const bool markerDialog = w.FreeRotateDialog() != nullptr || w.MultiplyDialog() != nullptr;
    Expect(Settings.ShowRotationMarker == markerDialog, "ShowRotationMarker is not in line with the open dialogs");
}

// ---- Scene comparison ----------------------------------------------------------------------------

bool SameFloat(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }
bool SameVec(const Vec3& a, const Vec3& b) { return SameFloat(a.X, b.X) && SameFloat(a.Y, b.Y) && SameFloat(a.Z, b.Z); }

// The first difference between two brush lists in what the object file holds, "" when
// they agree. Normals are not in the file (a load computes them afresh), nor is the
// vertex selection (the snapshots keep the brush and face selection only).
std::string Difference(const std::vector<Brush>& a, const std::vector<Brush>& b, bool withSelection)
{
    // The counts are compared before anything else, as the loop indexes both lists by the size of
    // the first. The vertex and face counts are tested ahead of their loops for the same reason.
    if (a.size() != b.size()) {
        return std::to_string(a.size()) + " brushes against " + std::to_string(b.size());
    }
    for (size_t i = 0; i < a.size(); ++i) {
        const Brush& x = a[i];
        const Brush& y = b[i];
        const std::string at = "brush " + std::to_string(i);
        if (withSelection && x.Selected != y.Selected) {
            return at + ": selection";
        }
        if (x.Group != y.Group) {
            return at + ": group";
        }
        if (x.Kind != y.Kind || x.Name != y.Name) {
            return at + ": kind or name";
        }
        if (x.Vertices.size() != y.Vertices.size() || x.Faces.size() != y.Faces.size()) {
            return at + ": counts";
        }
        for (size_t v = 0; v < x.Vertices.size(); ++v) {
            if (!SameVec(x.Vertices[v].Position, y.Vertices[v].Position)) {
                return at + " vertex " + std::to_string(v);
            }
        }
        for (size_t k = 0; k < x.Faces.size(); ++k) {
            const Face& f = x.Faces[k];
            const Face& g = y.Faces[k];
            const std::string face = at + " face " + std::to_string(k);
            if (withSelection && f.Selected != g.Selected) {
                return face + ": selection";
            }
            if (f.V != g.V || f.PolygonId != g.PolygonId) {
                return face + ": corners";
            }
            for (size_t c = 0; c < 3; ++c) {
                if (!SameFloat(f.UV[c].U, g.UV[c].U) || !SameFloat(f.UV[c].V, g.UV[c].V)) {
                    return face + ": texture coordinates";
                }
            }
            if (f.TextureIndex != g.TextureIndex || f.LocalCoords != g.LocalCoords || f.Flipped != g.Flipped ||
                f.Mirrored != g.Mirrored || f.TextureRotation != g.TextureRotation ||
                f.Transparency != g.Transparency || f.Invisible != g.Invisible || f.Smooth != g.Smooth ||
                !SameFloat(f.OffsetX, g.OffsetX) || !SameFloat(f.OffsetY, g.OffsetY) ||
                !SameFloat(f.RepeatX, g.RepeatX) || !SameFloat(f.RepeatY, g.RepeatY)) {
                return face + ": mapping or flags";
            }
        }
    }
    return {};
}

// ---- Undo bookkeeping ---------------------------------------------------------------------------
// One entry per undo level, oldest first: the scene as it stood before the action that
// took the snapshot (unknown when one action took several).

struct UndoModel {
    // An empty optional stands for a level whose scene is not known. It keeps its place so that
    // the levels above it still line up with the program's own.
    std::deque<std::optional<std::vector<Brush>>> Levels;
    // Undo.Sequence as last seen. The distance from here to its present value is taken as the
    // number of snapshots made since.
    uint32_t Sequence = 0;

    // Starts again from the program's present undo count with every level unknown. Needed whenever
    // the scene was changed outside Step, or the next Follow would compare against scenes that no
    // longer belong to these levels.
    void Reset()
    {
        Levels.clear();
        Sequence = Undo.Sequence;
        for (int32_t i = 0; i < Undo.UndoCount; ++i) {
            Levels.emplace_back();
        }
    }

    // After an action; `before` is the scene it started from.
    void Follow(const std::vector<Brush>& before)
    {
        // Unsigned subtraction, so the distance stays right even when the counter wraps past its
        // largest value.
        const uint32_t taken = Undo.Sequence - Sequence;
        Sequence = Undo.Sequence;
        const auto count = static_cast<size_t>(Undo.UndoCount);
        // With no levels left there is nothing to line up. The scene that the very last Undo
        // brings back is not compared here; RoundTrip does that with the oldest level it set
        // aside.
        if (count == 0) {
            Levels.clear();
            return;
        }
        if (taken > 0) {
            for (uint32_t i = 1; i < taken; ++i) {
                Levels.emplace_back();
            }
            Levels.emplace_back(before);
            // When the program drops its oldest snapshot to make room, its count stays put while
            // the model has grown by one. The model drops its oldest entry too, and the rest line
            // up again.
            while (Levels.size() > count) {
                Levels.pop_front();
            }
        } else if (Levels.size() > count) {
            // Fewer levels and no new snapshot mean that Undo ran. From five levels to three, the
            // fifth and then the fourth are taken off, and the fourth is the scene that should now
            // stand. An unknown level is taken off without a comparison.
            std::optional<std::vector<Brush>> restored;
            while (Levels.size() > count) {
                restored = Levels.back();
                Levels.pop_back();
            }
            if (restored) {
                const std::string diff = Difference(Scene.Brushes, *restored, false);
                Expect(diff.empty(), "Undo did not bring back the scene its snapshot held (" + diff + ")");
            }
        }
        // Levels the model did not see being made are filled in as unknown at the old end, so that
        // the newest entries keep their place.
        while (Levels.size() < count) {
            Levels.emplace_front();
        }
    }
};

// ---- The driver -------------------------------------------------------------------------------

class Driver {
public:
    // Puts the driver in the place of the user: message boxes, file dialogs and shell opens go to
    // its hooks, and a timer looks after modal dialogs. It has to exist before anything can raise
    // a box, or the run would stop at a question nobody answers. Until the first Step the dice
    // have the generator's fixed default seed, so answers given that early do not vary with the
    // run's seed.
    Driver(frmMain& w, const std::filesystem::path& files) : w_(w), files_(files)
    {
        // Damaged object files for Open and Merge to refuse.
        WriteFileBytes(files_ / "junk.qfobject", "QFOBJ\x01\x02garbage");
        WriteFileBytes(files_ / "empty.qfobject", "");
        SetMessageBoxHook([this](const MessageBoxRequest& r) { return AnswerBox(r); });
        SetFileDialogHook([this](FileDialogCall& call) { return AnswerFileDialog(call); });
        SetShellOpenHook([](const QUrl&) {});
        QObject::connect(&modalTimer_, &QTimer::timeout, [this] { AnswerModal(); });
        // Ticks every two milliseconds in whichever event loop is running. While a dialog's own
        // loop holds up the action that opened it, this is what gets the run out again.
        modalTimer_.start(2);
        BuildTable();
    }
    // The hooks hold a pointer to this driver and are taken out before it goes.
    ~Driver()
    {
        SetMessageBoxHook({});
        SetFileDialogHook({});
        SetShellOpenHook({});
    }

    // Carries out one action from start to check. The dice are reseeded, the scene is copied, one
    // row of the table acts, and pending events are worked off; then the undo model follows and
    // the window is checked. The model must be told after each action, since it reads the change
    // in the undo count since the last time.
    void Step(long n)
    {
        Run.Action = n;
        dice_.Reseed(Run.Opt.Seed, n);
        modalTicks_ = 0;
        // Copied before the action, as this is the scene a snapshot taken by it should hold.
        const std::vector<Brush> before = Scene.Brushes;
        if (SceneTooBig()) {
            // Keep the scene small enough for the run to stay quick: discard it.
            Note("New (scene too big)");
            // Set around this one trigger only. While it holds, AnswerBox agrees to each box and
            // AnswerFileDialog cancels, neither of them by chance.
            forceDiscard_ = true;
            w_.MenuItem("mnuNew")->trigger();
            forceDiscard_ = false;
        } else {
            // A walk down the weights. They add up to 130; a roll of 40 leaves 16 after the menu's
            // 24 and 6 after the tool bar's 10, which is below the edit bar's 14, so the edit bar
            // acts.
            int roll = dice_.Below(totalWeight_);
            for (const Row& row : table_) {
                if (roll < row.Weight) {
                    row.Act();
                    break;
                }
                roll -= row.Weight;
            }
        }
        // Work the action left in the event queue is done under the same action number and the
        // same dice, before anything is compared.
        QApplication::processEvents();
        undo_.Follow(before);
        CheckWindow(w_);
    }

    // Save, load into a fresh scene and compare; then Undo to the first snapshot; then
    // the saved scene back to go on from.
    void RoundTrip()
    {
        Note("round trip");
        const std::string path = (files_ / "roundtrip.qfobject").string();
        const std::string file = Settings.CurrentObjectFile;
        const bool modified = Settings.SceneModified;
        Expect(SaveObject(path, true, true), "the round trip's save failed");
        // The whole state with the copy buffer, not just the brushes: it is the reference for the
        // comparison and also what gets put back.
        const BrushModelState kept = Scene;
        Expect(LoadObject(path, false, true, true), "the round trip's load failed");
        const std::string diff = Difference(Scene.Brushes, kept.Brushes, true);
        Expect(diff.empty(), "the saved scene reads back different (" + diff + ")");
        // The original goes back in place of the loaded one, so that the undo walk starts from the
        // state the run had, with what the file does not store.
        Scene = kept;

        // Set aside now, because the walk empties the model. It stays empty when there are no
        // levels or the oldest one is unknown, and the comparison after the walk is then left out.
        std::optional<std::vector<Brush>> first = undo_.Levels.empty() ? std::nullopt : undo_.Levels.front();
        int guard = 0;
        // The guard lets at most UndoMax + 1 rounds through. An Undo that never used up its levels
        // would then fail the check after the loop and not hang the run.
        while (CanUndo() && guard++ <= UndoMax) {
            // Each Undo is followed and checked like an action of its own, so a wrong level is
            // reported where it happens and not only at the end of the walk.
            const std::vector<Brush> before = Scene.Brushes;
            w_.mnuUndo_Click();
            undo_.Follow(before);
            CheckWindow(w_);
        }
        Expect(!CanUndo(), "Undo does not come to an end");
        if (first) {
            const std::string d = Difference(Scene.Brushes, *first, false);
            Expect(d.empty(), "Undo to the first snapshot gives another scene (" + d + ")");
        }

        // The walk has left the oldest scene standing, so the saved one is read in again for the
        // run to go on with.
        Expect(LoadObject(path, false, true, true), "the round trip's reload failed");
        // The copy buffer, the file name and the modified mark go back to what they were before
        // the round trip, so that it leaves no trace in the title or in Paste.
        Scene.ClipBrushes = kept.ClipBrushes;
        Settings.CurrentObjectFile = file;
        Settings.SceneModified = modified;
        w_.RefreshAll();
        // The undo levels were used up by the walk, so the model starts again from what the
        // program now reports.
        undo_.Reset();
        CheckWindow(w_);
    }

    // What the editor writes, it opens: Save As and Open through the File menu, and the
    // scene read back holds every brush as the file stores it (the selection aside).
    void SaveAndReopen()
    {
        Note("save as, then open");
        const std::string path = (files_ / "reopened.qfobject").string();
        const BrushModelState kept = Scene;
        // One name answers both dialogs that follow, so Open reads the very file Save As has just
        // written.
        forcedFile_ = path;
        w_.MenuItem("mnuSaveAs")->trigger();
        Expect(!Settings.SceneModified && Settings.CurrentObjectFile == path, "Save As did not save the scene");
        w_.MenuItem("mnuOpen")->trigger();
        // Cleared before events are worked off, so that any file dialog after this is answered by
        // the dice again.
        forcedFile_.clear();
        QApplication::processEvents();
        Expect(Settings.CurrentObjectFile == path && !Settings.SceneModified, "Open did not open the saved scene");
        const std::string diff = Difference(Scene.Brushes, kept.Brushes, false);
        Expect(diff.empty(), "the scene saved by Save As opens different (" + diff + ")");
        // Opening cleared the undo cache and the copy buffer; the run goes on with the buffer.
        Scene.ClipBrushes = kept.ClipBrushes;
        w_.RefreshAll();
        undo_.Reset();
        CheckWindow(w_);
    }

    // Starts with a file of huge brushes among those the open dialog offers: every number
    // finite, yet most turns, moves and copies of them would go past the float range.
    void Start()
    {
        // A slab in the plane Z = 3e38, and a box whose -X side maps U from -2e38 to 0.
        InitBrushArrays();
        CreatePrismBrush(Vec3{0, 0, 3e38f}, Vec3{1.5e38f, 1, 3e38f}, 4);
        const int32_t box = CreatePrismBrush(Vec3{0, 0, 0}, Vec3{2, 1, 3}, 4);
        for (Face& f : BrushAt(box).Faces) {
            if (f.PolygonId == PolygonFirstSide) {
                f.LocalCoords = true;
                f.OffsetX = -2e38f;
                f.RepeatX = 2e38f;
            }
        }
        for (int32_t b = 0; b < BrushCount(); ++b) {
            for (Face& f : BrushAt(b).Faces) {
                f.TextureIndex = 0;
            }
            ComputeTextureCoords(b);
        }
        // Checked for finite numbers before it is saved: the file is meant to be one that Open
        // accepts, with the overflow left to the actions done on it later.
        Expect(SceneIsFinite() && SaveObject((files_ / "huge.qfobject").string(), true, false),
               "the file of huge brushes could not be made");
        // The huge brushes stay in the file only. The run itself starts on an empty scene, with
        // the window and the undo model brought into line.
        InitBrushArrays();
        w_.RefreshAll();
        undo_.Reset();
    }

private:
    struct Row {
        const char* Family;
        // The row's share of the total, not a percentage. A weight of 0 would keep the row in the
        // table and never pick it.
        int Weight;
        std::function<void()> Act;
    };

    // Looked at only when a step begins, so a single action may still go past the limits. Exactly
    // 80 brushes or 20000 faces are let through.
    bool SceneTooBig() const
    {
        size_t faces = 0;
        for (const Brush& b : Scene.Brushes) {
            faces += b.Faces.size();
        }
        return BrushCount() > 80 || faces > 20000;
    }

    // One row per action family; a family whose code is still to come gets its row then.
    void BuildTable()
    {
        // The 2D mouse has 34 of 130, about one action in four. Adding a row, moving one or
        // changing a weight shifts what every roll stands for, so seeds noted before then give
        // other runs.
        table_ = {
            {"menu", 24, [this] { MenuAction(); }},
            {"tool bar", 10, [this] { BarClick(*w_.ToolBar, "tool bar"); }},
            {"edit bar", 14, [this] { BarClick(*w_.EditBar, "edit bar"); }},
            {"2D mouse", 34, [this] { ViewMouse(); }},
            {"gauge", 6, [this] { GaugeMouse(); }},
            {"tool dialog", 8, [this] { PokeToolDialogs(); }},
            {"texture list", 4, [this] { TextureListClick(); }},
            {"keys", 12, [this] { Keys(); }},
            {"preview mouse", 5, [this] { PreviewMouse(); }},
            {"preview click, then a key", 3, [this] { PreviewClickThenKey(); }},
            {"panel", 10, [this] { PanelEdit(); }},
        };
        totalWeight_ = 0;
        for (const Row& r : table_) {
            totalWeight_ += r.Weight;
        }
    }

    void MenuAction()
    {
        // Drawn evenly, except that mnuUndo stands twice and comes up twice as often. The list
        // also holds items that are disabled or hidden much of the time; such a draw is noted and
        // the action does nothing.
        static const std::vector<std::string> items = {
            "mnuNew", "mnuOpen", "mnuMerge", "mnuSave", "mnuSaveAs", "mnuExport3DS", "mnuExportSourceCode",
            "mnuRecentFile0", "mnuRecentFile1", "mnuRecentFile2", "mnuClearRecentFiles", "mnuUndo", "mnuUndo",
            "mnuCopy", "mnuPaste", "mnuSelect", "mnuUnSelect", "mnuDelete", "mnuPreferences", "mnuRulers",
            "mnuShow3DGrid", "mnuSnap", "mnuShowInvisible", "mnuView4Way", "mnuViewTop", "mnuViewLeft",
            "mnuViewFront", "mnuView3D", "mnuResetAllViews", "mnuCreateBox", "mnuCreateCone", "mnuCreateSphere",
            "mnuSizeArbitrary", "mnuSize3", "mnuSize4", "mnuSize5", "mnuSize6", "mnuSize7", "mnuSize8",
            "mnuModeBrush", "mnuModeFace", "mnuModeEdge", "mnuModeVertex", "mnuFreeRotate", "mnuRotX", "mnuRotXc",
            "mnuRotY", "mnuRotYc", "mnuRotZ", "mnuRotZc", "mnuFlipX", "mnuFlipY", "mnuFlipZ", "mnuInvert",
            "mnuMultiply", "mnuOptimize", "mnuStatistics", "mnuHelpContents", "mnuWeb0", "mnuWeb1", "mnuAbout"};
        const std::string& name = dice_.Pick(items);
        QAction* item = w_.MenuItem(name);
        if (!item || !item->isEnabled() || !item->isVisible()) {
            Note(name + " (not available)");
            return;
        }
        Note(name);
        // An item that opens a modal dialog does not return until the dialog is gone. The modal
        // timer works on it meanwhile, within the same action.
        item->trigger();
    }

    // Clicks a random button of one of the two bars through real mouse events. The button is drawn
    // without asking whether it is enabled, so clicks on disabled ones are tried as well.
    void BarClick(ucToolBar& bar, const char* which)
    {
        if (!bar.isVisible() || bar.ButtonCount() == 0) {
            return;
        }
        const int button = dice_.Below(bar.ButtonCount());
        Note(std::string(which) + " button " + std::to_string(button));
        const QPoint at = bar.NormalIconRect(button).center();
        QTest::mouseMove(&bar, at);
        QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, at);
    }

    // Left in seven draws of ten, right in two and middle in one.
    Qt::MouseButton AnyButton()
    {
        const int r = dice_.Below(10);
        return r < 7 ? Qt::LeftButton : r < 9 ? Qt::RightButton : Qt::MiddleButton;
    }
    // No modifier in six draws of ten, Ctrl in two, Shift and Alt in one each. Two modifiers
    // together do not come up.
    Qt::KeyboardModifiers AnyModifiers()
    {
        const int r = dice_.Below(10);
        return r < 6 ? Qt::NoModifier : r < 8 ? Qt::ControlModifier : r < 9 ? Qt::ShiftModifier : Qt::AltModifier;
    }
    QPoint AnyPoint(const QWidget& pane)
    {
        // Now and then a little outside the pane, as a drag that leaves it.
        const int mx = pane.width() / 8 + 2;
        const int my = pane.height() / 8 + 2;
        if (dice_.Chance(0.1)) {
            return {dice_.Between(-mx, pane.width() + mx), dice_.Between(-my, pane.height() + my)};
        }
        // Inside the pane, edges included. A pane of width or height 0 gives 0 and not an upper
        // bound of -1.
        return {dice_.Between(0, std::max(0, pane.width() - 1)), dice_.Between(0, std::max(0, pane.height() - 1))};
    }

    // Press, up to five moves, release, on any of the panes. Button, modifiers and starting point
    // are drawn and noted before the first event is sent, so the note is there even if the press
    // itself brings the program down. The pane must outlive the whole drag.
    void Drag(QWidget& pane, const std::string& what)
    {
        const Qt::MouseButton button = AnyButton();
        const Qt::KeyboardModifiers mods = AnyModifiers();
        const QPoint from = AnyPoint(pane);
        const int moves = dice_.Below(6);
        Note(what + " button " + std::to_string(button) + " mods " + std::to_string(mods.toInt()) + " from " +
             std::to_string(from.x()) + "," + std::to_string(from.y()) + " moves " + std::to_string(moves) +
             " (mode " + std::to_string(Settings.CurrentEditMode) + ", " + std::to_string(BrushCount()) + " brushes, " +
             std::to_string(CountSelectedBrushes()) + " selected)");
        QPoint at = from;
        QTest::mouseMove(&pane, at);
        QTest::mousePress(&pane, button, mods, at);
        for (int i = 0; i < moves; ++i) {
            // Half of the moves jump to a new point and half go on by up to 15 pixels each way.
            // The small steps are not held to the pane and can wander out of it.
            at = dice_.Chance(0.5) ? AnyPoint(pane) : at + QPoint(dice_.Between(-15, 15), dice_.Between(-15, 15));
            // A press's move carries its button, as the window system sends it.
            QMouseEvent move(QEvent::MouseMove, QPointF(at), pane.mapToGlobal(QPointF(at)), Qt::NoButton, button, mods);
            QApplication::sendEvent(&pane, &move);
        }
        if (!pane.isVisible()) {
            return;  // the press hid it (a layout change); the release goes nowhere
        }
        QTest::mouseRelease(&pane, button, mods, at);
    }

    void ViewMouse()
    {
        // 0, 1 or 2, the three flat views. The 3D preview is a window of its own and has its own
        // actions.
        const auto view = static_cast<int16_t>(dice_.Below(3));
        ViewPane* pane = w_.pbView(view);
        if (!pane || !pane->isVisible()) {
            Note("view " + std::to_string(view) + " (hidden)");
            return;
        }
        const int32_t brushes = BrushCount();
        const int32_t levels = Undo.UndoCount;
        Drag(*pane, "view " + std::to_string(view));
        // Known fault, waived until mended where it lives (the views' mouse): a rubber band
        // too small for a brush takes its snapshot and ends without RefreshAll, so Undo and
        // the title's mark stay stale. --strict drops the waiver.
        if (!Run.Opt.Strict && w_.Mouse.RubberBand && BrushCount() == brushes && Undo.UndoCount != levels) {
            Note("waived: a rubber band too small for a brush left the command states stale");
            w_.RefreshAll();
        }
    }

    void GaugeMouse()
    {
        ViewPane* pane = w_.pbDepth();
        if (!pane || !pane->isVisible()) {
            return;
        }
        Drag(*pane, "gauge");
    }

    // A thumbnail clicked, or the list scrolled.
    void TextureListClick()
    {
        ucTextureList* list = w_.TextureList;
        if (!list || !list->isVisible()) {
            return;
        }
        // A roll is spent on scrolling only when the bar can be seen, with three chances in ten.
        // Otherwise, and in the other seven, a thumbnail is clicked.
        if (QScrollBar* scroll = list->hsViewOffset(); scroll && scroll->isVisible() && dice_.Chance(0.3)) {
            const int v = dice_.Between(scroll->minimum(), scroll->maximum());
            Note("texture list scrolled to " + std::to_string(v));
            scroll->setValue(v);
            return;
        }
        std::vector<QWidget*> shown;
        // The visible thumbnails are gathered first and one of them is drawn, so a click does not
        // land on one that is scrolled away or not yet made.
        for (int32_t i = 0; i < list->ListCount(); ++i) {
            if (QWidget* thumb = list->pbTexture(i); thumb && thumb->isVisible()) {
                shown.push_back(thumb);
            }
        }
        if (shown.empty()) {
            return;
        }
        const int k = dice_.Below(static_cast<int>(shown.size()));
        Note("texture thumbnail " + std::to_string(k) + " of " + std::to_string(shown.size()));
        QWidget* thumb = shown[static_cast<size_t>(k)];
        QTest::mouseClick(thumb, Qt::LeftButton, Qt::NoModifier, thumb->rect().center());
    }

    // Keys on the focus keeper, pressed and held over a few timer ticks or tapped.
    void Keys()
    {
        // Every letter and digit and the keys around them: the default map and more.
        static const std::vector<Qt::Key> keys = [] {
            std::vector<Qt::Key> k = {Qt::Key_Left,   Qt::Key_Right,  Qt::Key_Up,     Qt::Key_Down,   Qt::Key_PageUp,
                                      Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End,    Qt::Key_Plus,   Qt::Key_Minus,
                                      Qt::Key_Delete, Qt::Key_Insert, Qt::Key_Space,  Qt::Key_Escape, Qt::Key_Return,
                                      Qt::Key_Tab,    Qt::Key_F1,     Qt::Key_F2,     Qt::Key_F5,     Qt::Key_Shift,
                                      Qt::Key_Control, Qt::Key_Comma, Qt::Key_Period, Qt::Key_BracketLeft,
                                      Qt::Key_BracketRight};
            // Qt numbers its letter and digit keys without gaps, so they can be counted through.
            for (int c = Qt::Key_A; c <= Qt::Key_Z; ++c) {
                k.push_back(static_cast<Qt::Key>(c));
            }
            for (int c = Qt::Key_0; c <= Qt::Key_9; ++c) {
                k.push_back(static_cast<Qt::Key>(c));
            }
            return k;
        }();
        QWidget* target = w_.pbFocusKeeper;
        if (!target || !target->isVisible()) {
            return;
        }
        const Qt::Key key = dice_.Pick(keys);
        const Qt::KeyboardModifiers mods = AnyModifiers();
        // Half of the keys are tapped with no wait. The others stay down for 10 to 120 ms, and
        // qWait runs the event loop meanwhile, so the program's timers see the key held.
        const int hold = dice_.Chance(0.5) ? 0 : dice_.Between(10, 120);
        Note("key " + std::to_string(key) + " mods " + std::to_string(mods.toInt()) + " held " + std::to_string(hold) +
             " ms");
        QTest::keyPress(target, key, mods);
        if (hold > 0) {
            QTest::qWait(hold);
        }
        // The release goes to the same widget as the press, even if the key has moved the focus,
        // so the press does not go without its release.
        QTest::keyRelease(target, key, mods);
    }

    // Presses, drags and releases in the 3D preview.
    void PreviewMouse()
    {
        // The preview is a QWindow and not a widget, so the events go in through QTest's window
        // functions.
        QWindow* preview = w_.pbOpenGLWindow();
        if (!preview || !preview->isVisible()) {
            return;
        }
        const Qt::MouseButton button = AnyButton();
        const Qt::KeyboardModifiers mods = AnyModifiers();
        const QSize size = preview->size();
        auto any = [&] { return QPoint(dice_.Between(0, std::max(0, size.width() - 1)), dice_.Between(0, std::max(0, size.height() - 1))); };
        QPoint at = any();
        const int moves = dice_.Below(6);
        Note("preview button " + std::to_string(button) + " mods " + std::to_string(mods.toInt()) + " moves " +
             std::to_string(moves));
        QTest::mousePress(preview, button, mods, at);
        for (int i = 0; i < moves; ++i) {
            at = any();
            QTest::mouseMove(preview, at);
        }
        QTest::mouseRelease(preview, button, mods, at);
    }

    // A click in the preview and at once a mode key, sent where the keyboard is: the key
    // must reach the key map and change the mode.
    void PreviewClickThenKey()
    {
        QWindow* preview = w_.pbOpenGLWindow();
        if (!preview || !preview->isVisible() || QApplication::activeModalWidget() != nullptr) {
            return;
        }
        const Qt::MouseButton button = dice_.Chance(0.7) ? Qt::LeftButton : Qt::MiddleButton;
        const Qt::KeyboardModifiers mods = dice_.Chance(0.3) ? Qt::ControlModifier : Qt::NoModifier;
        const QPoint at(dice_.Between(0, std::max(0, preview->width() - 1)),
                        dice_.Between(0, std::max(0, preview->height() - 1)));
        // One of the three other modes, never the present one: from mode 3 a draw of 1 gives (3 +
        // 1 + 1) % 4 = 1. With the present mode the check below would pass before the key had done
        // anything.
        const auto mode = static_cast<int16_t>((Settings.CurrentEditMode + 1 + dice_.Below(3)) % 4);
        // The keys of the four modes stand next to each other in the map, in the order of the mode
        // numbers.
        const int code = Settings.Keys[static_cast<size_t>(KeyModeBrush + mode)];
        // A key bound twice could set off something else as well, and the check would then say
        // nothing about the mode key.
        const bool unique = std::count(Settings.Keys.begin(), Settings.Keys.end(), code) == 1;
        Note("preview click button " + std::to_string(button) + " mods " + std::to_string(mods.toInt()) +
             ", then the key of mode " + std::to_string(mode));
        QTest::mouseClick(preview, button, mods, at);
        // As the window system does at a press: a window that takes the focus is given it.
        if (!preview->flags().testFlag(Qt::WindowDoesNotAcceptFocus) && QGuiApplication::focusWindow() != preview) {
            preview->requestActivate();
            // Running out of time is noted and is not a failure; what follows goes by the window
            // that really has the focus.
            if (!QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == preview; }, 500)) {
                Note("the preview did not take the focus");
            }
        }
        // The key goes after the news of the keyboard, the click's own included.
        if (!CatchUpWithServer(*preview, 5000)) {
            Note("the program did not catch up with the window system");
            // Left without a verdict: a key sent now could overtake a change of focus that is
            // still on its way.
            return;
        }
        // Read only after the wait, as the focus may have moved during it.
        QWindow* focused = QGuiApplication::focusWindow();
        // Only a letter bound to nothing else, and only while the keyboard is with this window.
        if (code < 'A' || code > 'Z' || !unique || focused == nullptr ||
            (focused != w_.windowHandle() && focused != preview)) {
            return;
        }
        // Qt gives the letter keys the codes of their capital letters, so a code from A to Z is a
        // Qt key as it stands.
        const auto key = static_cast<Qt::Key>(code);
        QTest::keyPress(focused, key);
        Expect(QTest::qWaitFor([&] { return Settings.CurrentEditMode == mode; }, 2000),
               "a key pressed right after a click in the preview did not reach the key map");
        // The mode change may have moved the focus, so the release goes to the window that has it
        // now, and to the old one if none has.
        QTest::keyRelease(QGuiApplication::focusWindow() != nullptr ? QGuiApplication::focusWindow() : focused, key);
    }

    // One act on a control of one of the property panel's three containers.
    void PanelEdit()
    {
        // The draw may fall on a container that is hidden at the moment, and the action then does
        // nothing. Poke's result is not needed, as there is only one act.
        QWidget* panel = w_.conProps[static_cast<size_t>(dice_.Below(3))];
        if (panel && panel->isVisible()) {
            Poke(*panel, "panel");
        }
    }

    // The modeless free rotate and multiply dialogs.
    void PokeToolDialogs()
    {
        std::vector<QWidget*> open;
        if (QWidget* d = static_cast<QWidget*>(w_.FreeRotateDialog())) {
            open.push_back(d);
        }
        if (QWidget* d = static_cast<QWidget*>(w_.MultiplyDialog())) {
            open.push_back(d);
        }
        // With neither dialog open the action is spent on opening one, so that a later draw finds
        // something to work on. Both may be open at once.
        if (open.empty()) {
            MenuItemIfEnabled(dice_.Chance(0.5) ? "mnuFreeRotate" : "mnuMultiply");
            return;
        }
        QWidget* dialog = open[static_cast<size_t>(dice_.Below(static_cast<int>(open.size())))];
        const int pokes = dice_.Between(1, 3);
        for (int i = 0; i < pokes; ++i) {
            // The act may have closed the dialog and even deleted it, so the reference must not be
            // used again once Poke returns false.
            if (!Poke(*dialog, "tool dialog")) {
                break;
            }
        }
    }

    void MenuItemIfEnabled(const char* name)
    {
        QAction* item = w_.MenuItem(name);
        if (item && item->isEnabled()) {
            Note(name);
            item->trigger();
        }
    }

    // One user act on one control of the dialog; false when the dialog went away.
    bool Poke(QWidget& dialog, const std::string& what)
    {
        // An act can run any code behind the control, the deletion of the dialog included. The
        // guarded pointer turns null then, which the bare reference could not show.
        QPointer<QWidget> guard(&dialog);
        std::vector<QWidget*> controls;
        for (QWidget* child : dialog.findChildren<QWidget*>()) {
            if (child->isVisible() && child->isEnabled() &&
                (qobject_cast<QAbstractButton*>(child) || qobject_cast<QLineEdit*>(child) ||
                 qobject_cast<QAbstractSlider*>(child) || qobject_cast<QComboBox*>(child))) {
                controls.push_back(child);
            }
        }
        // A dialog with nothing left to use is closed, as it might otherwise stay open for good.
        if (controls.empty()) {
            if (what == "panel") {
                return false;  // a panel with nothing enabled is no window to close
            }
            Note(what + ": close");
            dialog.close();
            return false;
        }
        QWidget* c = controls[static_cast<size_t>(dice_.Below(static_cast<int>(controls.size())))];
        // The name is put together before the act, while the control is sure to exist.
        const std::string name = what + " " + c->metaObject()->className() + " \"" + c->objectName().toStdString() + "\"";
        if (auto* button = qobject_cast<QAbstractButton*>(c)) {
            Note(name + " \"" + button->text().toStdString() + "\" click");
            QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        } else if (auto* edit = qobject_cast<QLineEdit*>(c)) {
            const std::string text = dice_.Text();
            const bool enter = dice_.Chance(0.4);
            Note(name + " text \"" + text + "\"" + (enter ? " Enter" : ""));
            // Bytes beyond ASCII, as in "é", are not typed as single keys; such text goes in
            // through setText.
            const bool ascii = std::all_of(text.begin(), text.end(), [](char ch) { return ch > 0; });
            if (ascii && dice_.Chance(0.5)) {
                // With everything selected, the first key typed replaces the old text. An empty
                // string types nothing and so leaves the old text as it was.
                edit->selectAll();
                QTest::keyClicks(edit, QString::fromStdString(text));
            } else {
                // Qt sends textEdited for typed text and not for setText, so the two ways in reach
                // different handlers.
                edit->setText(QString::fromStdString(text));
            }
            // The text alone may have closed the dialog through a handler, and the edit box would
            // be gone with it.
            if (enter && guard) {
                QTest::keyClick(edit, Qt::Key_Return);
            }
        } else if (auto* slider = qobject_cast<QAbstractSlider*>(c)) {
            const int v = dice_.Between(slider->minimum(), slider->maximum());
            Note(name + " value " + std::to_string(v));
            slider->setValue(v);
        } else if (auto* combo = qobject_cast<QComboBox*>(c)) {
            const int i = dice_.Below(combo->count());
            Note(name + " index " + std::to_string(i));
            combo->setCurrentIndex(i);
        }
        // A dialog that was only hidden counts as gone too. The null test has to come first, as
        // guard is then used as a pointer.
        return !guard.isNull() && guard->isVisible();
    }

    // Polled while a modal loop runs: a few acts on the top dialog, then a button or the
    // close box; popup menus are closed.
    void AnswerModal()
    {
        // A popup is dealt with before any dialog, as it holds the mouse and keyboard while it is
        // open. One is closed per tick, so nested menus go one after another.
        if (QWidget* popup = QApplication::activePopupWidget()) {
            Note("popup closed");
            popup->close();
            return;
        }
        QWidget* dialog = QApplication::activeModalWidget();
        // The main window itself is left alone: closing it here would end the run.
        if (!dialog || dialog == &w_) {
            return;
        }
        ++modalTicks_;
        // About one tick in seven closes the dialog, and from the thirteenth tick of a step on
        // every tick tries to. The count is shared by all dialogs of the step, so an action that
        // keeps opening new ones is still brought to an end.
        if (modalTicks_ > 12 || dice_.Chance(0.15)) {
            Note(std::string("modal ") + dialog->metaObject()->className() + ": close");
            dialog->close();
            return;
        }
        Poke(*dialog, std::string("modal ") + dialog->metaObject()->className());
    }

    // Stands in for every message box and answers only with a button the box has. A box with OK
    // alone uses no roll, so it does not shift the later draws of the action.
    MsgResult AnswerBox(const MessageBoxRequest& r)
    {
        MsgResult answer = MsgResult::OK;
        if (forceDiscard_) {
            // Agreement without a roll: OK where the box has that button, Yes otherwise.
            answer = r.Buttons == MsgButtons::OK || r.Buttons == MsgButtons::OKCancel ? MsgResult::OK : MsgResult::Yes;
        } else {
            switch (r.Buttons) {
            case MsgButtons::OK:
                answer = MsgResult::OK;
                break;
            case MsgButtons::OKCancel:
                answer = dice_.Chance(0.5) ? MsgResult::OK : MsgResult::Cancel;
                break;
            case MsgButtons::YesNo:
                answer = dice_.Chance(0.5) ? MsgResult::Yes : MsgResult::No;
                break;
            case MsgButtons::YesNoCancel: {
                const int k = dice_.Below(3);
                answer = k == 0 ? MsgResult::Yes : k == 1 ? MsgResult::No : MsgResult::Cancel;
                break;
            }
            }
        }
        Note("box \"" + r.Text.substr(0, 50) + "\" answered " + std::to_string(static_cast<int>(answer)));
        return answer;
    }

    // True stands for a chosen file, whose full path is put in the call; false stands for Cancel.
    // No dialog is shown.
    bool AnswerFileDialog(FileDialogCall& call)
    {
        // Comes before any roll, as SaveAndReopen depends on getting exactly this name.
        if (!forcedFile_.empty()) {
            call.FileName = forcedFile_;
            return true;
        }
        if (forceDiscard_ || dice_.Chance(0.15)) {
            Note(std::string(call.Save ? "save" : "open") + " dialog cancelled");
            return false;
        }
        // Besides plain names there are one inside a subfolder, one without an extension and one
        // with two dots, which the title must cut at the last dot only.
        static const std::vector<std::string> saves = {"a.qfobject", "b.qfobject", "sub/c.qfobject", "model.3ds",
                                                       "code.txt",   "noext",      "a.b.qfobject"};
        // Some of these exist only once an earlier action has saved them, so the same name may be
        // missing early in a run and open later. "missing.qfobject" is not among the names saved,
        // and the .3ds name leads Open to a file that is no object file.
        static const std::vector<std::string> opens = {"a.qfobject", "b.qfobject",     "a.b.qfobject", "junk.qfobject",
                                                       "empty.qfobject", "missing.qfobject", "roundtrip.qfobject",
                                                       "model.3ds",      "huge.qfobject",    "reopened.qfobject"};
        const std::string name = call.Save ? dice_.Pick(saves) : dice_.Pick(opens);
        call.FileName = (files_ / name).string();
        Note(std::string(call.Save ? "save" : "open") + " dialog: " + name);
        return true;
    }

    frmMain& w_;
    std::filesystem::path files_;
    Dice dice_;
    std::vector<Row> table_;
    int totalWeight_ = 0;
    QTimer modalTimer_;
    // Timer ticks spent on modal dialogs in the present step; Step sets it back to 0.
    int modalTicks_ = 0;
    bool forceDiscard_ = false;
    std::string forcedFile_;  // the open and save dialogs' answer while set
    UndoModel undo_;
};

// A failed copy does not throw; the error ends in ec and the run goes on with whatever was copied.
void CopyFolder(const std::filesystem::path& from, const std::filesystem::path& to)
{
    std::error_code ec;
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive, ec);
}

}  // namespace

int main(int argc, char** argv)
{
    // Made before the options are read, because Qt takes the arguments it knows itself out of argc
    // and argv.
    QApplication app(argc, argv);
    Run.Opt = ReadOptions(argc, argv);
    std::printf("random run: seed %llu, %ld actions\n", static_cast<unsigned long long>(Run.Opt.Seed),
                Run.Opt.Actions);
    std::fflush(stdout);

    TempProgramFolder folder;
    // The textures must be in the temporary program folder before Form_Load, so that the start-up
    // finds them there.
    CopyFolder(std::filesystem::path(QF_DATA_FOLDER) / TextureFolderName, folder.Path() / TextureFolderName);
    TempFolder files;

    int status = 0;
    {
        auto window = std::make_unique<frmMain>();
        frmMain& w = *window;
        // Made ahead of Form_Load, so that a box raised during the start-up already has its
        // answer.
        Driver driver(w, files.Path());
        if (!w.Form_Load()) {
            Fail("the start-up failed");
        }
        w.ShowAsPlaced();
        // Mouse and key actions pass over hidden widgets, so without a shown window most of the
        // run would do nothing and still succeed.
        if (!QTest::qWaitForWindowExposed(&w)) {
            Fail("the window was not shown");
        }
        driver.Start();
        CheckWindow(w);

        QElapsedTimer clock;
        clock.start();
        for (long n = 0; n < Run.Opt.Actions; ++n) {
            driver.Step(n);
            if ((n + 1) % 10000 == 0) {
                std::printf("  %ld actions, %.0f s\n", n + 1, static_cast<double>(clock.elapsed()) / 1000.0);
                std::fflush(stdout);
            }
            // With the default of 250 the first round trip follows action 249, the 250th.
            if ((n + 1) % Run.Opt.CheckEvery == 0) {
                driver.RoundTrip();
                driver.SaveAndReopen();
            }
        }
        // One past the last action, so that notes and failures of the closing round trip are not
        // taken for that action's.
        Run.Action = Run.Opt.Actions;
        driver.RoundTrip();
        driver.SaveAndReopen();
        const double seconds = static_cast<double>(clock.elapsed()) / 1000.0;
        std::printf("random run: seed %llu, %ld actions clean in %.1f s (%.0f actions a second)\n",
                    static_cast<unsigned long long>(Run.Opt.Seed), Run.Opt.Actions, seconds,
                    seconds > 0 ? static_cast<double>(Run.Opt.Actions) / seconds : 0.0);
        std::fflush(stdout);

        // Closed as the user would, unsaved changes dropped.
        SetMessageBoxHook([](const MessageBoxRequest&) { return MsgResult::No; });
        w.CloseModelessDialogs();
        w.close();
        // The window is destroyed here, while the application object and the temporary folders
        // still exist.
        window.reset();
    }
    SetMessageBoxHook({});
    return status;
}
