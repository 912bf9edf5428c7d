// Every caption of every dialog fits its control at the design size, in the font the
// control draws with.
#include "dialogs/frmAbout.h"
#include "dialogs/frmArbitrarySize.h"
#include "dialogs/frmExportSourceCode.h"
#include "dialogs/frmFreeRotate.h"
#include "dialogs/frmMultiply.h"
#include "dialogs/frmOptimize.h"
#include "dialogs/frmPreferences.h"
#include "dialogs/frmSelect.h"
#include "dialogs/frmStats.h"

#include "core/CoreServices.h"
#include "core/mSettings.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The dialogs are built over an empty scene with the default settings.
class DialogCaptions : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        // Runs after the base set-up and before any dialog is built, since the dialogs are to
        // start from the default settings.
        InitGlobals();
    }
    void TearDown() override
    {
        // MarkerDialogs is global, so anything stored in it during a test would carry over into
        // the next.
        MarkerDialogs = MarkerDialogState{};
        SceneTest::TearDown();
    }

    TempProgramFolder folder;
};

// An ampersand marks the shortcut letter of a button and is not drawn, so it must not count
// towards the width.
QString Plain(QString text)
{
    text.remove(QLatin1Char('&'));
    return text;
}

// The captions of `form` that their controls cut, each with its widths.
std::vector<std::string> CutCaptions(QWidget* form)
{
    std::vector<std::string> cut;
    // A caption that needs exactly its room passes: 80 of 80 fits, 81 of 80 is reported. Empty
    // captions are skipped, even where the room is negative.
    const auto check = [&cut](const QString& text, int needed, int room) {
        if (!text.isEmpty() && needed > room) {
            cut.push_back(text.toStdString() + " needs " + std::to_string(needed) + " of " + std::to_string(room));
        }
    };
    for (const QLabel* label : form->findChildren<QLabel*>()) {
        // Wrapped text breaks to fit its width and rich text contains tags, so the advance of the
        // raw string would say nothing about either.
        if (label->wordWrap() || label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text())) {
            continue;
        }
        // The margin applies on both sides, the indent once. A negative indent means that Qt picks
        // one itself, and it counts as 0 here.
        int room = label->contentsRect().width() - 2 * label->margin() - std::max(label->indent(), 0);
        // Nor may the parent cut it: its last pixel column is its border.
        if ((label->alignment() & Qt::AlignLeft) != 0 && label->parentWidget() != nullptr) {
            // For example, a label at x 150 in a parent 200 wide has at most 200 - 1 - 150 = 49
            // pixels, however wide the label itself is.
            room = std::min(room, label->parentWidget()->width() - 1 - label->x() - label->contentsRect().left());
        }
        // Each line is measured alone, as a line break starts again at the left edge.
        for (const QString& line : label->text().split(QLatin1Char('\n'))) {
            check(line, label->fontMetrics().horizontalAdvance(line), room);
        }
    }
    for (const QAbstractButton* button : form->findChildren<QAbstractButton*>()) {
        const QString text = Plain(button->text());
        const int advance = button->fontMetrics().horizontalAdvance(text);
        if (qobject_cast<const QCheckBox*>(button) != nullptr || qobject_cast<const QRadioButton*>(button) != nullptr) {
            QStyleOptionButton option;
            option.initFrom(button);
            const bool radio = qobject_cast<const QRadioButton*>(button) != nullptr;
            // The style knows how much the indicator and its spacing take; the contents rectangle
            // is what remains for the caption.
            const QRect contents = button->style()->subElementRect(
                radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, button);
            check(text, advance, contents.width());
        } else {
            check(text, advance, button->width() - 4);
        }
    }
    return cut;
}

TEST_F(DialogCaptions, NoCaptionOfAnyDialogIsCut)
{
    // Factories rather than dialogs: each form is built inside the loop, after SetUp, and
    // destroyed before the next one is made.
    const struct {
        const char* Name;
        std::function<std::unique_ptr<QDialog>()> Make;
    } dialogs[] = {
        {"frmFreeRotate", [] { return std::make_unique<frmFreeRotate>(nullptr); }},
        {"frmMultiply", [] { return std::make_unique<frmMultiply>(nullptr); }},
        {"frmSelect", [] { return std::make_unique<frmSelect>(nullptr, [] {}); }},
        {"frmArbitrarySize", [] { return std::make_unique<frmArbitrarySize>(nullptr); }},
        {"frmStats", [] { return std::make_unique<frmStats>(nullptr, 1); }},
        {"frmOptimize", [] { return std::make_unique<frmOptimize>(nullptr, [] {}); }},
        {"frmAbout", [] { return std::make_unique<frmAbout>(nullptr, "http://localhost/"); }},
        {"frmPreferences", [] { return std::make_unique<frmPreferences>(nullptr, PreferencesHost{}); }},
        {"frmExportSourceCode", [] { return std::make_unique<frmExportSourceCode>(nullptr); }},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.Name);
        const std::unique_ptr<QDialog> form = d.Make();
        // The form is never shown, so style and fonts have to be applied explicitly before the
        // captions are measured.
        form->ensurePolished();
        for (const std::string& caption : CutCaptions(form.get())) {
            // Does not end the test, so one run lists the cut captions of all the dialogs.
            ADD_FAILURE() << caption;
        }
        // Qt sends the close event to a hidden dialog too, so closing code runs while the form
        // still exists.
        form->close();
    }
}

}  // namespace
