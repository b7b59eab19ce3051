#pragma once

#include <QList>
#include <QWidget>

namespace kestrune {

/// The row of small buttons above a pane. In a narrow pane the last buttons are simply cut off; there is no button
/// to expand it.
class CPaneToolBar : public QWidget {
    Q_OBJECT

public:
    /// Null stands for a separator.
    explicit CPaneToolBar(const QList<QAction*>& actions, QWidget* parent = nullptr);

    /// The room that shows every button.
    QSize sizeHint() const override { return childrenRect().size(); }
};

/// Fills a pane with a tool bar of the actions and, below it, the content.
void LayOutPane(QWidget& pane, const QList<QAction*>& actions, QWidget* content);

}  // namespace kestrune
