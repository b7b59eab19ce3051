#include "app/comm_settings/comm_action_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "app/comm_settings/random_set_dlg.h"
#include "editors/controls/form_parts.h"
#include "editors/controls/hex_num_edit.h"
#include "editors/controls/number_field.h"

namespace kestrune {
namespace {

using Port = PortSettings;

constexpr int kPeriodDigits = 5;

QWidget* NewPeriodRow(NumberField* field) {
    return NewIndentedRow({NewLabel("周期", field), field, NewLabel("ミリ秒", field)});
}

}  // namespace

CCommActionPage::CCommActionPage() : replyModes_(new QButtonGroup(this)) {
    QWidget* disconnecting = NewDisconnectGroup();
    QWidget* sending = NewSendGroup();
    QWidget* replying = NewReplyGroup();
    auto* dll = Bind(&Port::DllMode, NewCheckBox("dllMode", "拡張動作を行う"));
    auto* script = Bind(&Port::ScriptControl, NewCheckBox("scriptControl", "ｽｸﾘﾌﾟﾄ制御を行う"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(sending, 0, 0);
    grid->addWidget(disconnecting, 0, 1);
    grid->addWidget(replying, 1, 0, 1, 2);
    grid->addWidget(NewGroup({}, NewColumn({dll, script})), 2, 0, 1, 2);
    grid->setRowStretch(3, 1);

    KeepEnabledByRules(
        *this, {
                   {{dll}, std::not_fn(IsChecked(script))},
                   {{script}, std::not_fn(IsChecked(dll))},
                   {{disconnecting, sending, replying}, [=] { return !dll->isChecked() && !script->isChecked(); }},
               });
}

void CCommActionPage::LoadSettings(const PortSettings& port) {
    BoundPage::LoadSettings(port);
    const bool isKnownMode = port.ReplyMode == ReplyMode::Echo || port.ReplyMode == ReplyMode::FillByte;
    replyModes_->button(static_cast<int>(isKnownMode ? port.ReplyMode : ReplyMode::EditorData))->setChecked(true);
    randomRegions_ = port.RandomRegions;
}

void CCommActionPage::SaveSettings(PortSettings& port) const {
    BoundPage::SaveSettings(port);
    port.ReplyMode = static_cast<ReplyMode>(replyModes_->checkedId());
    port.RandomRegions = randomRegions_;
}

QWidget* CCommActionPage::NewDisconnectGroup() {
    auto* timeoutOn = Bind(&Port::RecvTimeoutOn, NewCheckBox("recvTimeoutOn", "次の周期受信が無ければ切断"));
    QWidget* timeout = NewPeriodRow(Bind(&Port::RecvTimeoutMs, new NumberField("recvTimeoutMs", kPeriodDigits)));
    auto* afterSend = Bind(&Port::DisconnectAfterSend, NewCheckBox("disconnectAfterSend", "送信したら切断する"));
    auto* afterReceive =
        Bind(&Port::DisconnectAfterReceive, NewCheckBox("disconnectAfterReceive", "受信したら切断する"));

    QGroupBox* group = NewGroup({}, NewColumn({timeoutOn, timeout, afterSend, afterReceive}));
    KeepEnabledByRules(*group, {{{timeout}, IsChecked(timeoutOn)}});
    return group;
}

QWidget* CCommActionPage::NewSendGroup() {
    auto* autoSendOn = Bind(&Port::AutoSendOn, NewCheckBox("autoSendOn", "送信データエディタから自動送信"));
    QWidget* period = NewPeriodRow(Bind(&Port::AutoSendPeriodMs, new NumberField("autoSendPeriodMs", kPeriodDigits)));
    auto* randomOn = Bind(&Port::RandomOn, NewCheckBox("randomOn", "送信データエディタにランダム領域を作成"));
    QPushButton* regions = NewButton("randomSettings", "ランダム設定...");
    auto* everySend = Bind(&Port::RandomEverySend, NewCheckBox("randomEverySend", "送信１回毎に作成"));
    auto* seconds = Bind(&Port::RandomRefreshSec, new NumberField("randomRefreshSec", kPeriodDigits));
    QWidget* refresh = NewIndentedRow({seconds, NewLabel("秒毎に更新", seconds)});
    connect(regions, &QPushButton::clicked, this, &CCommActionPage::OnRandomSettings);

    QGroupBox* group = NewGroup(
        {}, NewColumn({autoSendOn, period, randomOn, NewIndentedRow({regions}), NewIndentedRow({everySend}), refresh}));
    KeepEnabledByRules(*group, {
                                   {{period}, IsChecked(autoSendOn)},
                                   {{regions, everySend}, IsChecked(randomOn)},
                                   {{refresh}, [=] { return randomOn->isChecked() && !everySend->isChecked(); }},
                               });
    return group;
}

QWidget* CCommActionPage::NewReplyGroup() {
    auto* replyOn = Bind(&Port::ReplyOn, NewCheckBox("replyOn", "受信時動作"));
    auto* target =
        Bind(&Port::ReplyTarget,
             NewDropDown("replyTarget", {"受信したポート", "ポート１の全接続ポート", "ポート２の全接続ポート"}));
    auto* fillByte = Bind(&Port::ReplyFillByte, new CHexNumEdit("replyFillByte", 2));
    const QList<QWidget*> details = {
        NewIndentedRow({NewLabel("対応するポート", target), target}),
        NewIndentedRow(
            {NewReplyModeButton(ReplyMode::EditorData, "replyEditorData", "送信データエディタの内容を返信")}),
        NewIndentedRow({NewReplyModeButton(ReplyMode::Echo, "replyEcho", "受信したデータを返信")}),
        NewIndentedRow(
            {NewReplyModeButton(ReplyMode::FillByte, "replyFill", "受信したバイト数分の単一データを返信(16進)"),
             fillByte}),
    };

    QGroupBox* group = NewGroup({}, NewColumn(QList<QWidget*>{replyOn} + details));
    KeepEnabledByRules(*group, {{details, IsChecked(replyOn)}});
    return group;
}

QWidget* CCommActionPage::NewReplyModeButton(ReplyMode mode, const QString& name, const QString& caption) {
    auto* button = new QRadioButton(caption);
    button->setObjectName(name);
    replyModes_->addButton(button, static_cast<int>(mode));
    return button;
}

void CCommActionPage::OnRandomSettings() {
    CRandomSetDlg dialog(randomRegions_, this);
    if (dialog.exec() == QDialog::Accepted) {
        randomRegions_ = dialog.GetRegionBytes();
    }
}

}  // namespace kestrune
