#include "editors/controls/pane_tool_bar.h"

#include <QToolButton>
#include <gtest/gtest.h>

#include "platform/ui/commands.h"
#include "tests/support/ui/widgets.h"

namespace kestrune::test {
namespace {

TEST(PaneToolBar, ANarrowBarNeitherSqueezesItsButtonsNorAddsOne) {
    QObject owner;
    CPaneToolBar bar({CreateAction(Command::Undo, &owner), nullptr, CreateAction(Command::Redo, &owner)});
    bar.resize(20, bar.height());
    ShowActive(bar);

    EXPECT_EQ(bar.width(), 20);
    const auto buttons = bar.findChildren<QToolButton*>();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[1]->size(), buttons[1]->sizeHint());
}

}  // namespace
}  // namespace kestrune::test
