// Modal message boxes with the buttons and icons the program asks for. Tests replace the
// box with a hook so that no modal box ever blocks a run.
#pragma once

#include <functional>
#include <optional>
#include <string>

class QWidget;

enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgResult { OK, Cancel, Yes, No };

struct MessageBoxRequest {
    std::string Text;
    std::string Title;
    MsgButtons Buttons = MsgButtons::OK;
    MsgIcon Icon = MsgIcon::None;
    // The button that Enter presses; none means the toolkit's choice (the first).
    std::optional<MsgResult> DefaultButton;
};

using MessageBoxHook = std::function<MsgResult(const MessageBoxRequest&)>;

// Shows the box owned by `owner` (may be null) and returns the button pressed. Closing
// the box without a button gives Cancel where there is one, else the only button's result.
MsgResult ShowMessageBox(const std::string& text, const std::string& title, MsgButtons buttons = MsgButtons::OK,
                         MsgIcon icon = MsgIcon::None, QWidget* owner = nullptr,
                         std::optional<MsgResult> defaultButton = std::nullopt);

// Replaces every box by `hook` (an empty hook puts the real box back).
void SetMessageBoxHook(MessageBoxHook hook);
