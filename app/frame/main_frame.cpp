#include "app/frame/main_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QWindow>

#include "app/comm_settings/comm_settings_dialog.h"
#include "app/frame/looks.h"
#include "app/log/logview.h"
#include "app/other_settings/other_settings_dialog.h"
#include "app/panes/log_detail_dlg.h"
#include "app/panes/send_edit_dlg.h"
#include "app/program_state.h"
#include "app/settings_file.h"
#include "app/tools/about_dlg.h"
#include "app/tools/command_tool_dlg.h"
#include "app/tools/sock_err_list_dlg.h"
#include "app/tools/support_page.h"
#include "editors/controls/catalogue_text.h"
#include "platform/ui/conversions.h"
#include "platform/ui/message_boxes.h"

namespace kestrune {
namespace {

void BringToFront(QWidget& window) {
    window.raise();
    window.activateWindow();
}

}  // namespace

CMainFrame::CMainFrame(ProgramState& state)
    : state_(state),
      commands_(*this),
      panes_(
          state, [this] { return ports_.Dispatcher().Connections(); }, *this),
      logCommands_(*panes_.LogView, state.CommSettings),
      statusBar_(new CTipStatusBar(this)),
      ports_(state, commands_, panes_, *statusBar_),
      docks_(*this, panes_, commands_.CreateToolBar(state.OtherSettings.ToolBarSize), statusBar_),
      tray_(*this, commands_.CreateTrayMenu(), commands_[FrameCommand::ShowWindow]) {
    ApplyMenuAnimation(state.OtherSettings.MenuAnimation);
    commands_.CreateMenus(docks_.ViewItems());
    // Qt would offer the bars and panes there, which the menu bar's own View menu does.
    menuBar()->setContextMenuPolicy(Qt::PreventContextMenu);
    ConnectCommands();
    ConnectPanes();
    // Queued, so a dialog's own loop may deliver it: the window then closes under the dialog, as from the tray.
    connect(&ports_, &PortControl::ExitRequested, this, &QWidget::close, Qt::QueuedConnection);
    UpdateTitle();
    panes_.LogView->setFocus();
}

void CMainFrame::ConnectCommands() {
    using enum FrameCommand;
    const auto on = [this](FrameCommand command, auto handler) {
        connect(commands_[command], &QAction::triggered, this, handler);
    };
    on(LogOpen, [this] { logCommands_.OnLogOpen(); });
    on(LogSave, [this] { logCommands_.OnLogSave(); });
    on(LogExport, [this] { logCommands_.OnLogExport(); });
    on(LogDelete, [this] { logCommands_.OnLogDelete(); });
    on(Exit, &QWidget::close);
    on(CommSettings, &CMainFrame::OnCommSettings);
    on(OtherSettings, [this] { OnOtherSettings(); });
    on(Topmost, &CMainFrame::OnTopmost);
    on(AutoScroll, [this](bool checked) { state_.OtherSettings.AutoScroll = checked; });
    on(CommandTool, [this] { CCommandToolDlg(this).exec(); });
    on(SocketErrors, [this] { CSockErrListDlg(this).exec(); });
    on(About, [this] { CAboutDlg(state_.WsaData, state_.LuaModules, this).exec(); });
    on(SupportPage, [this] { OnSupportPage(this); });
    on(ShowWindow, &CMainFrame::OnShowMainWindow);
    connect(&ports_, &PortControl::CommandsUpdated, this, &CMainFrame::UpdateLogCommands);
}

void CMainFrame::ConnectPanes() {
    const auto editorPage = [this](HexView view) {
        return [this, view] { OnOtherSettings([view](COtherSettingsDialog& dialog) { dialog.ShowEditorPage(view); }); };
    };
    connect(panes_.SendPane, &CSendEditDlg::PropertiesRequested, this, editorPage(HexView::SendEditor));
    connect(panes_.DetailPane, &CLogDetailDlg::PropertiesRequested, this, editorPage(HexView::DetailDump));
    connect(panes_.LogView, &CLogview::PropertiesRequested, this,
            [this] { OnOtherSettings(&COtherSettingsDialog::ShowLogPage); });
    connect(panes_.LogView, &CLogview::CountsChanged, this, &CMainFrame::UpdateLogCommands);
    connect(panes_.LogView, &CLogview::AutoLogFailed, this, [this](const Path& file) {
        statusBar_->ShowLastingMessage(QString("ﾛｸﾞの自動保存に失敗しました。ﾌｧｲﾙ=[%1]").arg(PathText(file)));
    });
    connect(panes_.LogView, &CLogview::AutoLogWritten, statusBar_, &CTipStatusBar::EndLastingMessage);
}

void CMainFrame::LoadCommSet(StartPorts start) {
    CCommSet& set = state_.CommSettings;
    lastCommSettingsPage_ = 0;
    if (set.Load() != LoadResult::Ok) {
        // Reset first: while the box is up, the tray could open the half-read set and start its ports.
        set.SetDefault(CCommSet::Paths::Rebuild);
        UpdateTitle();
        ShowError(this, CatalogueText(MessageId::FileReadFailed));
        return;
    }
    panes_.ShowCommSet(set);
    UpdateTitle();
    for (int port = 0; port < kPortCount; ++port) {
        if (set.Ports[port].UsePort && (start == StartPorts::Always || set.AutoStart)) {
            ports_.StartPort(port);
        }
    }
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    tray_.SetMode(TrayMode::None, {});
    docks_.Save();
    state_.OtherSettings.SaveRegistry();
    TellOfUnsavedSettings(this);
    event->accept();
    hide();
    emit Closed();
}

void CMainFrame::UpdateTitle() {
    const QString caption = ToQString(state_.CommSettings.SetName) + " - Kestrune";
    // To Qt a single "[*]" is the place of a mark for unsaved changes.
    setWindowTitle(QString(caption).replace("[*]", "[*][*]"));
    tray_.SetMode(state_.OtherSettings.TrayMode, caption);
    ports_.ResetFlags();
}

void CMainFrame::UpdateLogCommands() {
    CLogview& log = *panes_.LogView;
    const bool idle = !ports_.Dispatcher().AnyPortRunning();
    log.setAcceptDrops(idle);
    commands_[FrameCommand::LogOpen]->setEnabled(idle);
    commands_[FrameCommand::LogSave]->setEnabled(idle && log.GetLogCount() > 0);
    commands_[FrameCommand::LogExport]->setEnabled(idle && log.GetLogCount() > 0);
    commands_[FrameCommand::LogDelete]->setEnabled(log.GetRowCount() > 0);
}

void CMainFrame::TellOfUnsavedSettings(QWidget* parent) {
    const std::uint64_t failures = SettingsFile::FirstSaveFailures();
    if (std::exchange(toldSaveFailures_, failures) != failures) {
        const QString file = PathText(SettingsFile::Location());
        ShowError(parent, CatalogueText(MessageId::FileSaveFailed) + QString("\nﾌｧｲﾙ=[%1]").arg(file));
    }
}

void CMainFrame::OnCommSettings() {
    // The tray offers the command while the dialog is open, too.
    if (commSettingsDialog_) {
        BringToFront(*commSettingsDialog_);
        return;
    }
    const bool locked = ports_.Dispatcher().AnyPortRunning() || ports_.Dispatcher().HasThreads();
    CCommSettingsDialog dialog(state_.CommSettings, locked, lastCommSettingsPage_, this);
    connect(&dialog, &CCommSettingsDialog::DisplaySettingsChanged, panes_.LogView, &CLogview::RebuildLog);
    const QScopedValueRollback<QDialog*> open(commSettingsDialog_, &dialog);

    ports_.HoldStarts(!locked);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (!locked) {
        // An Apply may have changed which ports are used, also when Cancel ended the dialog.
        ports_.ResetFlags();
    }
    ports_.HoldStarts(false);
    if (accepted) {
        lastCommSettingsPage_ = dialog.CurrentPage();
        UpdateTitle();
    }
}

void CMainFrame::OnOtherSettings(const std::function<void(COtherSettingsDialog&)>& choosePage) {
    COtherSettings& settings = state_.OtherSettings;
    COtherSettingsDialog dialog(settings, this);
    const auto on = [&](auto signal, auto handler) { connect(&dialog, signal, this, handler); };
    on(&COtherSettingsDialog::LogLimitChanged, [&] { panes_.LogView->RebuildLog(); });
    on(&COtherSettingsDialog::LogFontChanged, [&] { panes_.LogView->SetLogFont(settings); });
    on(&COtherSettingsDialog::SendViewChanged, [&] { panes_.SendPane->ApplyViewSettings(settings); });
    on(&COtherSettingsDialog::DetailViewChanged, [&] { panes_.DetailPane->ApplyViewSettings(settings); });
    on(&COtherSettingsDialog::Applied, [&] {
        ApplyMenuAnimation(settings.MenuAnimation);
        UpdateTitle();
        TellOfUnsavedSettings(&dialog);
    });
    if (choosePage) {
        choosePage(dialog);
    }
    dialog.exec();
}

void CMainFrame::OnTopmost(bool topmost) {
    // `setWindowFlag` would hide the window and make it anew.
    overrideWindowFlags(windowFlags().setFlag(Qt::WindowStaysOnTopHint, topmost));
    windowHandle()->setFlag(Qt::WindowStaysOnTopHint, topmost);
}

void CMainFrame::OnShowMainWindow() {
    docks_.Show();
    QWidget* dialog = QApplication::activeModalWidget();
    BringToFront(dialog ? *dialog : *this);
}

}  // namespace kestrune
