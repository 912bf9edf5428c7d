#include "platform/StartUpLog.h"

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
