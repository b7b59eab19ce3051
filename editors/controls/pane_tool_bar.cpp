#include "editors/controls/pane_tool_bar.h"

#include <QAction>
#include <QBoxLayout>
#include <QFrame>
#include <QToolButton>

namespace kestrune {
namespace {

QWidget* CreateButton(QAction* action) {
    auto* button = new QToolButton;
    button->setDefaultAction(action);
    button->setIconSize({16, 16});
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QWidget* CreateSeparator() {
    auto* line = new QFrame;
    line->setFrameStyle(static_cast<int>(QFrame::VLine) | QFrame::Sunken);
    return line;
}

}  // namespace

CPaneToolBar::CPaneToolBar(const QList<QAction*>& actions, QWidget* parent) : QWidget(parent) {
    // The buttons sit on a strip of their own, which keeps its size however narrow the bar gets.
    auto* strip = new QWidget(this);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(0);
    row->setSizeConstraint(QLayout::SetFixedSize);
    for (QAction* action : actions) {
        row->addWidget(action ? CreateButton(action) : CreateSeparator());
    }
    strip->adjustSize();
    setFixedHeight(strip->height());
}

void LayOutPane(QWidget& pane, const QList<QAction*>& actions, QWidget* content) {
    auto* column = new QVBoxLayout(&pane);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addWidget(new CPaneToolBar(actions));
    column->addWidget(content);
}

}  // namespace kestrune
