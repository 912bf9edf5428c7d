/*
 * Checks the conversion between packed colour values and QColor, and drives the modal colour
 * dialog as a user would. ShowColorDialog blocks until its dialog closes, so the test first arms
 * WhenModal, whose timer then fires in the dialog's own event loop to read and change it. Both
 * dialogs of the test share the global ColorDialog state and Qt's custom colour table.
 */
#include "controls/mColorDialog.h"

#include "support/TempFolder.h"

#include <QApplication>
#include <QColorDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

void WhenModal(std::function<void(QColorDialog*)> act)
{
    auto* timer = new QTimer();
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) {
            return;
        }
        timer->stop();
        timer->deleteLater();
        act(dialog);
    });
    timer->start(10);
}

TEST(ColorValues, ConvertBothWays)
{
    // Red sits in the low byte, then green, then blue: 1 + 512 + 196608 = 197121 stands for
    // QColor(1, 2, 3).
    EXPECT_EQ(QColorFromValue(1 + 256 * 2 + 65536 * 3), QColor(1, 2, 3));
    EXPECT_EQ(ValueFromQColor(QColor(255, 128, 0)), 255 + 256 * 128);
    EXPECT_EQ(QColorFromValue(-1), QColor(255, 255, 255));
}

TEST(ColorDialog, FirstOffersTheSystemColoursThenKeepsTheUsersOwn)
{
    // A fresh global state makes the next call count as the first one, whatever ran earlier in
    // this process.
    ColorDialog = ColorDialogState{};
    std::array<QRgb, CustomColorCount> offered{};
    QColor initial;
    WhenModal([&](QColorDialog* dialog) {
        initial = dialog->currentColor();
        for (int i = 0; i < CustomColorCount; ++i) {
            offered[static_cast<size_t>(i)] = QColorDialog::customColor(i).rgb();
        }
        QColorDialog::setCustomColor(3, QColor(10, 20, 30));  // the user defines a colour
        dialog->setCurrentColor(QColor(0, 128, 255));
        dialog->accept();
    });
    int32_t color = 255;
    EXPECT_TRUE(ShowColorDialog(color, /*anyColor=*/true, /*fullOpen=*/true, /*preventFullOpen=*/false, nullptr));
    EXPECT_EQ(initial, QColor(255, 0, 0));
    for (int i = 0; i < CustomColorCount; ++i) {
        EXPECT_EQ(offered[static_cast<size_t>(i)], QColorFromValue(SystemColorValue(i)).rgb()) << i;
    }
    EXPECT_EQ(color, 128 * 256 + 255 * 65536);

    // Something else changes Qt's table between the dialogs: ours is pushed again.
    QColorDialog::setCustomColor(3, QColor(99, 99, 99));
    QColor third;
    WhenModal([&](QColorDialog* dialog) {
        third = QColorDialog::customColor(3);
        dialog->reject();
    });
    color = 12345;
    EXPECT_FALSE(ShowColorDialog(color, /*anyColor=*/true, /*fullOpen=*/true, /*preventFullOpen=*/false, nullptr));
    EXPECT_EQ(third, QColor(10, 20, 30));
    // Cancelling overwrites the 12345 passed in with -1, while the user's colour 3 stays stored.
    EXPECT_EQ(color, -1);
    EXPECT_EQ(ColorDialog.CustomColors[3], 10 + 256 * 20 + 65536 * 30);
}

}  // namespace
