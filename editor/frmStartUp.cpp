/*
 * Shows the start-up steps in a small window of scrolling lines and copies them to a log file.
 * Form_Load opens the file and registers the window as the receiver of the log, and Form_Unload
 * undoes both. The file runs one line behind the window: the newest line waits in pending_, where
 * AppendText can still extend it, until the next AddText or Form_Unload writes it. While loaded_
 * is set, the window refuses to be closed.
 */
#include "editor/frmStartUp.h"

#include "core/ProgramFolder.h"
#include "platform/Twips.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

#include <cmath>

namespace {
int Px(double twips)
{
    return static_cast<int>(std::lround(TwipsToPixels(twips)));
}
}  // namespace

frmStartUp::frmStartUp(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Quillform Startup..."));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(Px(5715), Px(2595));
    setModal(false);

    // Made before the labels, so that they lie above it. Qt deletes the frame and the labels
    // together with the window.
    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    frame->setGeometry(Px(60), Px(60), Px(5595), Px(2475));
    for (int i = 0; i < LineCount; ++i) {
        auto* label = new QLabel(this);
        // Lines stand 240 twips apart: the first starts at 120, the tenth at 2280 and ends at
        // 2475, inside the frame.
        label->setGeometry(Px(120), Px(120 + 240 * i), Px(5475), Px(195));
        label->setTextFormat(Qt::PlainText);
        lblText_[static_cast<size_t>(i)] = label;
    }
}

frmStartUp::~frmStartUp()
{
    RemoveStartUpLog(this);
}

void frmStartUp::Form_Load()
{
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    show();
    for (QLabel* label : lblText_) {
        label->setText(QString());
    }
    currentLine_ = -1;
    QCoreApplication::processEvents();
    // A read-only program folder leaves the log unwritten; the start-up goes on.
    logFile_.open(ProgramFolder() + "Quillform.log", std::ios::binary | std::ios::trunc);
    pending_.clear();
    loaded_ = true;
    // Registered last, when the file and pending_ are ready to take lines.
    SetStartUpLog(this);
}

void frmStartUp::Form_Unload()
{
    if (!loaded_) {
        return;
    }
    // No further AddText will come to push out the last line.
    if (!pending_.empty()) {
        WriteLine(pending_);
    }
    pending_.clear();
    logFile_.close();
    loaded_ = false;
    RemoveStartUpLog(this);
    hide();
}

void frmStartUp::AddText(const std::string& text)
{
    currentLine_ += 1;
    // The eleventh line raises currentLine_ to 10: the texts of labels 1 to 9 move up to 0 to 8,
    // and the new line goes into label 9.
    if (currentLine_ > LineCount - 1) {
        for (int i = 0; i < LineCount - 1; ++i) {
            lblText_[static_cast<size_t>(i)]->setText(lblText_[static_cast<size_t>(i + 1)]->text());
        }
        currentLine_ = LineCount - 1;
    }
    lblText_[static_cast<size_t>(currentLine_)]->setText(QString::fromLocal8Bit(text));
    QCoreApplication::processEvents();
    if (!pending_.empty()) {
        WriteLine(pending_);
    }
    pending_ = text;
}

void frmStartUp::AppendText(const std::string& text)
{
    // Before the first AddText there is no label to extend, but the text is still kept in pending_
    // for the file.
    if (currentLine_ >= 0) {
        QLabel* label = lblText_[static_cast<size_t>(currentLine_)];
        label->setText(label->text() + QString::fromLocal8Bit(text));
    }
    QCoreApplication::processEvents();
    pending_ += text;
}

QString frmStartUp::LineText(int index) const
{
    if (index < 0 || index >= LineCount) {
        return QString();
    }
    return lblText_[static_cast<size_t>(index)]->text();
}

void frmStartUp::WriteLine(const std::string& line)
{
    if (logFile_.is_open()) {
        logFile_ << line << "\r\n";
        // Flushed line by line, so a start-up that breaks off still leaves its earlier lines in
        // the file.
        logFile_.flush();
    }
}

void frmStartUp::closeEvent(QCloseEvent* event)
{
    // The start-up closes the window itself; the user cannot close it half-way.
    if (loaded_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void frmStartUp::keyPressEvent(QKeyEvent* event)
{
    // Esc would close the dialog in the middle of the start-up.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}
