#pragma once

#include <QList>

class QAction;
class QDockWidget;
class QMainWindow;
class QStatusBar;
class QToolBar;
class QWidget;

namespace kestrune {

struct FramePanes;

/// Where the main window, its bars and its six panes are, at the first start and from one run to the next.
class DockLayout {
public:
    /// Puts the log, the bars and the panes into the window, and restores what the last run saved.
    DockLayout(QMainWindow& window, const FramePanes& panes, QToolBar* toolBar, QStatusBar* statusBar);

    /// The actions that show and hide the bars and the panes; null stands for a separator.
    QList<QAction*> ViewItems() const;

    void Save() const;

private:
    /// The pane's `windowTitle` is its caption.
    QDockWidget* Dock(QWidget* pane, const QString& name, const QString& menuText);
    void ArrangeForFirstStart();
    void Restore();

    QMainWindow& window_;
    QAction* showToolBar_;
    QAction* showStatusBar_;
    QDockWidget* send_;
    QDockWidget* detail_;
    QDockWidget* connect_;
    QDockWidget* explorer_;
    QDockWidget* script1_;
    QDockWidget* script2_;
};

}  // namespace kestrune
