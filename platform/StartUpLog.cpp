/*
 * Passes start-up lines on to one sink held in a file-wide pointer, and drops them while none is
 * installed. The sink is borrowed, not owned: it has to be removed before it is destroyed, or the
 * next line would go through a dangling pointer.
 */
#include "platform/StartUpLog.h"

#include <new>

namespace {
struct StartUpLogState {
    StartUpLogSink* Sink = nullptr;
};
StartUpLogState State;
}  // namespace

void SetStartUpLog(StartUpLogSink* sink)
{
    State.Sink = sink;
}

void RemoveStartUpLog(const StartUpLogSink* sink)
{
    // The comparison keeps a sink that goes away late from uninstalling its successor.
    if (State.Sink == sink) {
        State.Sink = nullptr;
    }
}

StartUpLogSink* CurrentStartUpLog()
{
    return State.Sink;
}

void LogAddText(const std::string& text)
{
    if (State.Sink != nullptr) {
        State.Sink->AddText(text);
    }
}

void LogAppendText(const std::string& text)
{
    if (State.Sink != nullptr) {
        State.Sink->AppendText(text);
    }
}

void LogErrorLine(const std::string& tag, const std::exception& failure)
{
    // A failure that is neither a RunError nor an allocation failure keeps this number and its own
    // what() text.
    int32_t number = ErrInternal;
    std::string description = failure.what();
    if (const auto* run = dynamic_cast<const RunError*>(&failure)) {
        number = run->Number;
    } else if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr) {
        number = ErrOutOfMemory;
        // Replaces the library's own what() text, so the line reads "{tag: 7 - Out of memory}".
        description = "Out of memory";
    }
    LogAddText("{" + tag + ": " + std::to_string(number) + " - " + description + "}");
}
