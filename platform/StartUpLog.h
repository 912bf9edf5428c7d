// Where start-up steps report their lines: to the one installed sink, or nowhere. This
// unit knows only the sink interface; whoever shows the lines implements it and installs
// and removes itself, so the calls point from the window to here and never back.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

class StartUpLogSink {
public:
    virtual ~StartUpLogSink() = default;
    virtual void AddText(const std::string& text) = 0;
    virtual void AppendText(const std::string& text) = 0;
};

void SetStartUpLog(StartUpLogSink* sink);
// Uninstalls `sink` if it is the installed one; any other sink stays.
void RemoveStartUpLog(const StartUpLogSink* sink);
StartUpLogSink* CurrentStartUpLog();

// Starts a new line in the installed log.
void LogAddText(const std::string& text);
// Extends the current line of the installed log.
void LogAppendText(const std::string& text);

// A failure that reaches the start-up log with a number and a description.
class RunError : public std::runtime_error {
public:
    RunError(int32_t number, const std::string& description) : std::runtime_error(description), Number(number) {}
    int32_t Number;
};

inline constexpr int32_t ErrInternal = 51;
inline constexpr int32_t ErrOutOfMemory = 7;
inline constexpr int32_t ErrDeviceIO = 57;
inline constexpr int32_t ErrFileAccess = 75;

// Starts the line "{" + tag + ": " + number + " - " + description + "}", the number and
// description taken from `failure` (a RunError, an allocation failure or any other).
void LogErrorLine(const std::string& tag, const std::exception& failure);
