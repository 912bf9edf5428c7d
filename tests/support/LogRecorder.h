// Captures the start-up log lines while it lives, with no window.
#pragma once

#include "platform/StartUpLog.h"

#include <string>
#include <vector>

class LogRecorder : public StartUpLogSink {
public:
    // Remembers the sink in place and restores it on destruction, so nested recorders must end in
    // reverse order.
    LogRecorder() : previous_(CurrentStartUpLog()) { SetStartUpLog(this); }
    ~LogRecorder() override { SetStartUpLog(previous_); }
    // A copy would put the old sink back when it died, while the first recorder was still in use.
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    void AddText(const std::string& text) override { Lines.push_back(text); }
    void AppendText(const std::string& text) override
    {
        // back() needs an element, so text appended first starts a line.
        if (Lines.empty()) {
            Lines.emplace_back();
        }
        Lines.back() += text;
    }

    std::vector<std::string> Lines;

private:
    StartUpLogSink* previous_;
};
