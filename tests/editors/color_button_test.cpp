/*
 * Clicks the button twice, accepting the first dialog and only trying a colour in the second, and
 * checks that the listener runs both times.
 */
#include "editors/controls/color_button.h"

#include <QColorDialog>
#include <gtest/gtest.h>

#include "tests/support/ui/dialog_script.h"

namespace kestrune::test {
namespace {

TEST(ColorButton, AListenerHearsOfEveryClickAfterTheChoice) {
    CColorButton button;
    // The lowest byte is red, so RGB 11, 22, 33 becomes 0x332211.
    button.SetColor(0x0000FF);
    std::vector<ColorRef> heard;
    QObject::connect(&button, &CColorButton::clicked, [&] { heard.push_back(button.GetColor()); });

    DialogScript user;
    user.Expect<QColorDialog>([](QColorDialog& dialog) {
        EXPECT_EQ(dialog.currentColor(), QColor(Qt::red));
        dialog.setCurrentColor({0x11, 0x22, 0x33});
        dialog.accept();
    });
    user.Expect<QColorDialog>([](QColorDialog& cancelled) { cancelled.setCurrentColor(Qt::green); });
    button.click();
    button.click();

    EXPECT_EQ(heard, (std::vector<ColorRef>{0x332211, 0x332211}));
}

}  // namespace
}  // namespace kestrune::test
