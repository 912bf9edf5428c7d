// Replaces the message box while it lives: records every request and answers with the
// queued results (OK when the queue is empty).
#pragma once

#include "platform/MessageBox.h"

#include <deque>
#include <vector>

class MessageBoxRecorder {
public:
    MessageBoxRecorder()
    {
        SetMessageBoxHook([this](const MessageBoxRequest& request) {
            Requests.push_back(request);
            if (Answers.empty()) {
                return MsgResult::OK;
            }
            const MsgResult answer = Answers.front();
            Answers.pop_front();
            return answer;
        });
    }
    ~MessageBoxRecorder() { SetMessageBoxHook({}); }
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    std::vector<MessageBoxRequest> Requests;
    std::deque<MsgResult> Answers;
};
