// Where start-up steps report their lines. The start-up log window installs itself here
// while it is open; with no log installed the lines go nowhere.
#pragma once

#include <string>

class StartUpLogSink {
public:
    virtual ~StartUpLogSink() = default;
    virtual void AddText(const std::string& text) = 0;
    virtual void AppendText(const std::string& text) = 0;
};

void SetStartUpLog(StartUpLogSink* sink);
StartUpLogSink* CurrentStartUpLog();

// Starts a new line in the installed log.
void LogAddText(const std::string& text);
// Extends the current line of the installed log.
void LogAppendText(const std::string& text);
