#pragma once

#include <QObject>

class QAction;
class QDockWidget;
class QMainWindow;
class QStatusBar;
class QToolBar;
class QWidget;

namespace kestrune {

struct FramePanes;

/// Where the main window, its bars and its six panes are, at the first start and from one run to the next.
class DockLayout : public QObject {
public:
    /// Puts the log, the bars and the panes into the window, as they are at the first start.
    DockLayout(QMainWindow& window, const FramePanes& panes, QToolBar* toolBar, QStatusBar* statusBar);

    /// The actions that show and hide the bars and the panes; null stands for a separator.
    QList<QAction*> ViewItems() const;

    /// Shows the window for the first time, with everything where the last run left it.
    void ShowAsSaved();

    /// Shows the window and its floating panes, whether they are minimised or hidden in the tray.
    void Show();

    void Save() const;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    /// The pane's `windowTitle` is its caption.
    QDockWidget* Dock(QWidget* pane, const QString& name, const QString& menuText);
    /// The window's size at the first start: as large as the screen leaves room for, with its frame.
    void FitFirstSize();
    /// Makes a window that is larger than its screen's available area, with its frame, as large as that area.
    void FitIntoScreen();
    void ArrangeForFirstStart();

    QMainWindow& window_;
    QToolBar* toolBar_;
    QAction* showToolBar_;
    QAction* showStatusBar_;
    QDockWidget* send_;
    QDockWidget* detail_;
    QDockWidget* connect_;
    QDockWidget* explorer_;
    QDockWidget* script1_;
    QDockWidget* script2_;
    QList<QWidget*> heldBack_;  ///< Floating panes and bars that wait for the window to appear.
};

}  // namespace kestrune
