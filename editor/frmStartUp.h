// The start-up log window: ten lines of the start-up steps, each mirrored into
// "Quillform.log" in the program folder (CR LF, rewritten at every start).
#pragma once

#include "platform/StartUpLog.h"

#include <QDialog>

#include <array>
#include <fstream>
#include <string>

class QLabel;

class frmStartUp : public QDialog, public StartUpLogSink {
    Q_OBJECT
public:
    explicit frmStartUp(QWidget* owner = nullptr);
    ~frmStartUp() override;

    // Shows the window and opens the log file (the window's load).
    void Form_Load();
    // Writes the pending line, closes the file and hides the window (the window's unload).
    void Form_Unload();

    void AddText(const std::string& text) override;
    void AppendText(const std::string& text) override;

    static constexpr int LineCount = 10;
    QString LineText(int index) const;
    int CurrentLine() const { return currentLine_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void WriteLine(const std::string& line);

    std::array<QLabel*, LineCount> lblText_{};
    int currentLine_ = -1;
    std::ofstream logFile_;
    std::string pending_;
    bool loaded_ = false;
};
