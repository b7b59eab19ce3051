#include "app/frame/tray_icon.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QSystemTrayIcon>
#include <QWindow>

namespace kestrune {
namespace {

constexpr int kMaxTipLength = 127;

/// A dialog that is modal to the whole application would block the icon too, which is a window of its own.
void LeaveTrayUsable(QDialog& dialog) {
    QWindow* window = dialog.windowHandle();
    if (dialog.parentWidget() && window && window->modality() == Qt::ApplicationModal) {
        window->setModality(Qt::WindowModal);
    }
}

}  // namespace

TrayIcon::TrayIcon(QWidget& window, QMenu* menu, QAction* showWindow)
    : window_(window), icon_(new QSystemTrayIcon(window.windowIcon(), &window)) {
    icon_->setContextMenu(menu);
    connect(icon_, &QSystemTrayIcon::activated, showWindow, [showWindow](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::DoubleClick) {
            showWindow->trigger();
        }
    });
    qApp->installEventFilter(this);
}

void TrayIcon::SetMode(TrayMode mode, const QString& caption) {
    mode_ = mode;
    icon_->setToolTip(caption.left(kMaxTipLength));
    icon_->setVisible(mode != TrayMode::None);
}

bool TrayIcon::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::WindowStateChange && watched == &window_) {
        QMetaObject::invokeMethod(this, &TrayIcon::HideIfMinimized, Qt::QueuedConnection);
    } else if (event->type() == QEvent::Show) {
        if (auto* dialog = qobject_cast<QDialog*>(watched)) {
            LeaveTrayUsable(*dialog);
        }
    }
    return false;
}

void TrayIcon::HideIfMinimized() {
    // Without a tray nothing could bring the window back, and an open dialog comes back only from the task bar.
    const bool canComeBack = QSystemTrayIcon::isSystemTrayAvailable() && !QApplication::activeModalWidget();
    if (mode_ == TrayMode::HideWhenMinimized && window_.isMinimized() && canComeBack) {
        window_.hide();
    }
}

}  // namespace kestrune
