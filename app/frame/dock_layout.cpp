#include "app/frame/dock_layout.h"

#include <algorithm>

#include <QAbstractScrollArea>
#include <QAction>
#include <QDockWidget>
#include <QMainWindow>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QWindow>

#include "app/frame/frame_panes.h"
#include "app/log/logview.h"
#include "app/panes/log_detail_dlg.h"
#include "app/panes/script_dlg.h"
#include "app/panes/send_edit_dlg.h"
#include "app/panes/send_explorer_dlg.h"
#include "app/settings_file.h"
#include "editors/controls/pane_tool_bar.h"
#include "platform/ui/screen_room.h"
#include "platform/ui/steady_size.h"

namespace kestrune {
namespace {

constexpr char kPlacementKey[] = "Placement";
constexpr char kBarsKey[] = "Bars";
constexpr char kStatusBarKey[] = "StatusBar";

constexpr QSize kFirstWindowSize(1280, 900);
constexpr int kScriptPaneHeight = 300;
constexpr int kBottomPaneSide = 250;
constexpr int kSendPaneHeight = 200;
constexpr int kDetailPaneWidth = 520;  ///< Room for a whole row of its hex dump.

QAction* Describe(QAction* toggle, const QString& menuText, const QString& what) {
    toggle->setText(menuText);
    toggle->setStatusTip(what + "の表示と非表示を切り替えます。");
    return toggle;
}

/// Qt 6.4 can float a pane or the tool bar on Wayland but cannot dock it again, and a pane dragged by its caption
/// there loses it.
bool PanesCanFloat() {
    return !OnWayland();
}

void Unminimize(QWidget& window) {
    window.setWindowState(window.windowState().setFlag(Qt::WindowMinimized, false));
    window.show();
}

}  // namespace

DockLayout::DockLayout(QMainWindow& window, const FramePanes& panes, QToolBar* toolBar, QStatusBar* statusBar)
    : window_(window),
      toolBar_(toolBar),
      showToolBar_(Describe(toolBar->toggleViewAction(), "ﾂｰﾙ ﾊﾞｰ(&T)", "ﾂｰﾙ ﾊﾞｰ")),
      showStatusBar_(Describe(new QAction(&window), "ｽﾃｰﾀｽ ﾊﾞｰ(&S)", "ｽﾃｰﾀｽ ﾊﾞｰ")),
      send_(Dock(panes.SendPane, "send_bar", "送信ﾃﾞｰﾀｴﾃﾞｨﾀ")),
      detail_(Dock(panes.DetailPane, "detail_bar", "詳細ﾛｸﾞﾃﾞｰﾀ")),
      connect_(Dock(panes.ConnectPane, "connect_bar", "接続状況")),
      explorer_(Dock(panes.ExplorerPane, "explorer_bar", "送信ﾃﾞｰﾀｴｸｽﾌﾟﾛｰﾗ")),
      script1_(Dock(panes.ScriptPanes[0], "script_bar1", "ｽｸﾘﾌﾟﾄ(1)")),
      script2_(Dock(panes.ScriptPanes[1], "script_bar2", "ｽｸﾘﾌﾟﾄ(2)")) {
    toolBar->setFloatable(PanesCanFloat());
    showStatusBar_->setCheckable(true);
    showStatusBar_->setChecked(true);
    connect(showStatusBar_, &QAction::toggled, statusBar, &QWidget::setVisible);
    window.setCentralWidget(panes.LogView);
    window.setStatusBar(statusBar);
    window.setDockNestingEnabled(true);
    ArrangeForFirstStart();
}

QList<QAction*> DockLayout::ViewItems() const {
    QList<QAction*> items = {showToolBar_, showStatusBar_, nullptr};
    for (const QDockWidget* dock : {send_, detail_, connect_, explorer_, script1_, script2_}) {
        items << dock->toggleViewAction();
    }
    return items;
}

void DockLayout::ShowAsSaved() {
    // Qt leaves everything as it is when a value is missing or damaged.
    const SettingsFile file(SettingsFile::Group::Layout);
    showStatusBar_->setChecked(file.value(kStatusBarKey, true).toBool());
    window_.restoreGeometry(file.value(kPlacementKey).toByteArray());
    // Qt gets the panes' sizes right only before the window is shown.
    window_.restoreState(file.value(kBarsKey).toByteArray());
    if (!PanesCanFloat()) {
        // The last run may have had a desktop where they can.
        for (QDockWidget* dock : {send_, detail_, connect_, explorer_, script1_, script2_}) {
            dock->setFloating(false);
        }
        if (toolBar_->isFloating()) {
            window_.addToolBar(Qt::TopToolBarArea, toolBar_);
        }
    }
    // The screen of the last run may have been larger, or the first size may not have left room for a title bar.
    FitIntoScreen();
    Show();
    // Now the window's own title bar is known, where it draws one.
    FitIntoScreen();
    new SteadySize(window_);
}

void DockLayout::Show() {
    // A window manager ties floating panes to the window only when they appear after it. Otherwise they lie behind it,
    // or stay minimised.
    if (window_.isHidden()) {
        for (QWidget* child : window_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->windowType() == Qt::Tool && !child->isHidden()) {
                child->hide();
                heldBack_ << child;
            }
        }
    }
    Unminimize(window_);
    window_.windowHandle()->installEventFilter(this);
}

bool DockLayout::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Expose && window_.windowHandle()->isExposed()) {
        for (QWidget* pane : std::exchange(heldBack_, {})) {
            Unminimize(*pane);
        }
    }
    return false;
}

void DockLayout::Save() const {
    SettingsFile file(SettingsFile::Group::Layout);
    file.setValue(kPlacementKey, window_.saveGeometry());
    file.setValue(kBarsKey, window_.saveState());
    file.setValue(kStatusBarKey, static_cast<int>(showStatusBar_->isChecked()));
}

QDockWidget* DockLayout::Dock(QWidget* pane, const QString& name, const QString& menuText) {
    auto* dock = new QDockWidget(&window_);
    dock->setObjectName(name);
    if (!PanesCanFloat()) {
        dock->setFeatures(dock->features() & ~QDockWidget::DockWidgetFloatable);
    }
    // Where the screen is too small for everything, the panes give way and the status bar stays in sight: their
    // views may shrink until only the caption and the tool bar are left. This comes before the pane joins its dock,
    // which would otherwise keep the old least height of a view that has not been shown yet.
    QList<QAbstractScrollArea*> views = pane->findChildren<QAbstractScrollArea*>();
    if (auto* view = qobject_cast<QAbstractScrollArea*>(pane)) {
        views << view;
    }
    for (QAbstractScrollArea* view : views) {
        view->setMinimumHeight(1);
    }
    dock->setWidget(pane);
    const auto showCaption = [=](const QString& caption) {
        dock->setWindowTitle(caption);
        // Qt has just put the caption into the menu as well.
        Describe(dock->toggleViewAction(), menuText, menuText);
    };
    connect(pane, &QWidget::windowTitleChanged, dock, showCaption);
    showCaption(pane->windowTitle());
    return dock;
}

void DockLayout::FitFirstSize() {
    window_.resize(kFirstWindowSize.boundedTo(window_.screen()->availableSize() - RoomForFrame(window_)));
}

void DockLayout::FitIntoScreen() {
    if (window_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        return;  // The desktop gives it the screen.
    }
    const QRect screen = window_.screen()->availableGeometry();
    const QSize room = RoomForFrame(window_);
    const QSize size = window_.size().boundedTo(screen.size() - room);
    if (size == window_.size()) {
        return;  // Where the user put it, to the pixel.
    }
    // An X window stays where it was put, so it is moved to where it is within the screen with its frame: the room's
    // width is taken for the borders at either side and for the one below, the rest of its height for the title bar.
    // A Wayland compositor places it anew.
    const QPoint frameToWindow(room.width() / 2, room.height() - room.width());
    QRect whole(window_.geometry().topLeft() - frameToWindow, size + room);
    whole.moveRight(std::min(whole.right(), screen.right()));
    whole.moveBottom(std::min(whole.bottom(), screen.bottom()));
    whole.moveTopLeft({std::max(whole.left(), screen.left()), std::max(whole.top(), screen.top())});
    window_.setGeometry(QRect(whole.topLeft() + frameToWindow, size));
}

void DockLayout::ArrangeForFirstStart() {
    FitFirstSize();

    window_.addDockWidget(Qt::RightDockWidgetArea, script1_);
    window_.splitDockWidget(script1_, send_, Qt::Vertical);
    window_.splitDockWidget(script1_, script2_, Qt::Horizontal);
    // The log is the main view: the panes beside it get a whole row of the send data and no more, at most half the
    // window, yet room for the whole tool bar of the send data, as long as the log keeps its own least width.
    const int sendButtons = send_->widget()->findChild<CPaneToolBar*>()->sizeHint().width();
    const int logLeast = window_.centralWidget()->minimumSizeHint().width();
    const int right = std::max(std::min(send_->sizeHint().width(), window_.width() / 2),
                               std::min(sendButtons, window_.width() - logLeast));
    window_.resizeDocks({script1_, script2_, send_}, {right / 2, right - right / 2, right}, Qt::Horizontal);
    window_.resizeDocks({script1_, send_}, {kScriptPaneHeight, kSendPaneHeight}, Qt::Vertical);

    for (QDockWidget* dock : {connect_, explorer_, detail_}) {
        window_.addDockWidget(Qt::BottomDockWidgetArea, dock);
    }
    const int rest = std::max(kBottomPaneSide, window_.width() - kBottomPaneSide - kDetailPaneWidth);
    window_.resizeDocks({connect_, explorer_, detail_}, {rest, kBottomPaneSide, kDetailPaneWidth}, Qt::Horizontal);
    window_.resizeDocks({connect_}, {kBottomPaneSide}, Qt::Vertical);
}

}  // namespace kestrune
