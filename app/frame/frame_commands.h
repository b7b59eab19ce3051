#pragma once

#include <vector>

#include <QList>

#include "app/other_settings.h"

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;
class QWidget;

namespace kestrune {

enum class FrameCommand {
    LogOpen,
    LogSave,
    LogExport,
    Exit,
    CommSettings,
    OtherSettings,
    Topmost,
    AutoScroll,
    LogDelete,
    Port1Start,
    Port1Send,
    Port1Stop,
    Port2Start,
    Port2Send,
    Port2Stop,
    CommandTool,
    SocketErrors,
    About,
    SupportPage,
    ShowWindow,
};

/// The main window's commands: one action each, which the menus, the tool bar, the tray and the shortcuts share.
/// What a command does, and when it is enabled, is for the window to say.
class FrameCommands {
public:
    struct OfPort {
        QAction* Start;
        QAction* Send;
        QAction* Stop;
    };

    /// The window owns the actions and everything that is made of them.
    explicit FrameCommands(QMainWindow& window);

    QAction* operator[](FrameCommand command) const { return actions_[static_cast<std::size_t>(command)]; }
    OfPort Port(int port) const;

    /// `viewItems` are the items of the View menu, in which null stands for a separator.
    void CreateMenus(const QList<QAction*>& viewItems) const;
    QToolBar* CreateToolBar(ToolBarSize size) const;
    QMenu* CreateTrayMenu() const;

private:
    using Group = std::initializer_list<FrameCommand>;

    /// Separators go between the groups.
    void Fill(QWidget* holder, std::initializer_list<Group> groups) const;

    QMainWindow& window_;
    std::vector<QAction*> actions_;
};

}  // namespace kestrune
