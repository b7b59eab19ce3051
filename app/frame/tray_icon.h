#pragma once

#include <QObject>

#include "app/other_settings.h"

class QAction;
class QMenu;
class QSystemTrayIcon;
class QWidget;

namespace kestrune {

/// The main window's icon in the desktop's tray, and the hiding of the minimised window that goes with it.
class TrayIcon : public QObject {
public:
    TrayIcon(QWidget& window, QMenu* menu, QAction* showWindow);

    /// Adds or removes the icon, and makes the window's caption its tip.
    void SetMode(TrayMode mode, const QString& caption);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void HideIfMinimized();

    QWidget& window_;
    QSystemTrayIcon* icon_;
    TrayMode mode_ = TrayMode::None;
};

}  // namespace kestrune
