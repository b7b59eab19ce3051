#pragma once

#include <QList>

class QAction;
class QDockWidget;
class QMainWindow;
class QToolBar;
class QWidget;

namespace kestrune {

/// Where the main window, its bars and its six panes are, at the first start and from one run to the next.
class DockLayout {
public:
    /// Each pane's `windowTitle` is its caption.
    struct Panes {
        QWidget* Send;
        QWidget* Detail;
        QWidget* Connect;
        QWidget* Explorer;
        QWidget* Script1;
        QWidget* Script2;
    };

    /// Docks the panes in the window, which has its status bar already, and restores what the last run saved.
    DockLayout(QMainWindow& window, QToolBar& toolBar, const Panes& panes);

    /// The actions that show and hide the bars and the panes; null stands for a separator.
    QList<QAction*> ViewItems() const;

    void Save() const;

private:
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
