#include "app/frame/frame_panes.h"

#include "app/log/logview.h"
#include "app/panes/log_detail_dlg.h"
#include "app/panes/script_dlg.h"
#include "app/panes/send_edit_dlg.h"
#include "app/panes/send_explorer_dlg.h"
#include "app/program_state.h"
#include "editors/hex/hex_edit_dump.h"
#include "editors/hex/hex_edit_send.h"

namespace kestrune {

FramePanes::FramePanes(const ProgramState& state, CConnectDlg::ConnectionSource connections, QWidget& window)
    : LogView(new CLogview(state.CommSettings, state.OtherSettings, &window)),
      SendPane(new CSendEditDlg(state.OtherSettings, &window)),
      DetailPane(new CLogDetailDlg(state.OtherSettings, &window)),
      ConnectPane(new CConnectDlg(std::move(connections), &window)),
      ExplorerPane(new CSendExplorerDlg(&window)),
      ScriptPanes{new CScriptDlg("ｽｸﾘﾌﾟﾄ1", state.LuaColorizer, &window),
                  new CScriptDlg("ｽｸﾘﾌﾟﾄ2", state.LuaColorizer, &window)} {
    CHexEditSend* editor = &SendPane->GetSendEditor();
    QObject::connect(LogView, &CLogview::EntrySelected, DetailPane, &CLogDetailDlg::ShowLogData);
    QObject::connect(LogView, &CLogview::SelectionGone, DetailPane, &CLogDetailDlg::Clear);
    QObject::connect(DetailPane, &CLogDetailDlg::SendToEditorRequested, editor, &CHexEditSend::SetData);
    QObject::connect(ExplorerPane, &CSendExplorerDlg::FileChosen, editor, &CHexEditSend::LoadFile);
}

void FramePanes::ShowCommSet(const CCommSet& set) const {
    SendPane->GetSendEditor().SetData(set.SendEditorBytes);
    SendPane->GetSendEditor().LoadMarkers(set.SendMarkers);
    DetailPane->GetDump().LoadMarkers(set.DetailMarkers);
    for (int port = 0; port < kPortCount; ++port) {
        ScriptPanes[port]->SetScriptBytes(set.Ports[port].ScriptText);
    }
    LogView->RebuildLog();
}

}  // namespace kestrune
