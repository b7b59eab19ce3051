#include "app/comm_settings/log_disp_page.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>

#include "editors/controls/color_button.h"
#include "editors/controls/form_parts.h"

namespace kestrune {
namespace {

struct KindRow {
    LogEntryKind Kind;
    const char* Name;
    const char* ShowCaption;
    const char* ColorCaption;
};

constexpr KindRow kKinds[] = {
    {LogEntryKind::Message, "message", "メッセージの表示", "メッセージ文字色"},
    {LogEntryKind::Sent, "sent", "送信ログの表示", "送信ログ文字色"},
    {LogEntryKind::Received, "received", "受信ログの表示", "受信ログ文字色"},
};

struct DetailRow {
    LogShowFlag Flag;
    const char* Name;
    const char* Caption;
};

constexpr DetailRow kDetails[] = {
    {kShowByteCount, "ByteCount", "バイト数"},
    {kShowHexDigest, "HexDigest", "バイナリダイジェスト"},
    {kShowAsciiDigest, "AsciiDigest", "アスキーダイジェスト"},
};

}  // namespace

CLogDispPage::CLogDispPage() {
    setObjectName("logPage");
    auto* timeFormat = Bind(
        [](auto& set) -> auto& { return set.Display.LogTimeFormat; },
        NewDropDown("timeFormat", {"YYYY/MM/DD HH:MI:SS.SSS", "HH:MI:SS.SSS"}));

    auto* grid = new QGridLayout(this);
    grid->addWidget(NewRow({NewLabel("日付フォーマット", timeFormat), timeFormat}), 0, 0, 1, kPortCount);
    grid->addWidget(NewPortGroup(0, "ポート１"), 1, 0);
    grid->addWidget(NewPortGroup(1, "ポート２"), 1, 1);
    grid->setRowStretch(2, 1);
}

void CLogDispPage::LoadSettings(const CCommSet& set) {
    BoundPage::LoadSettings(set);
    for (const auto& [box, port, kind, flag] : flagBoxes_) {
        const std::int32_t flags = set.Display.LogShowFlags[port][static_cast<int>(kind)];
        box->setChecked((kind == LogEntryKind::Message ? flags : flags & flag) != 0);
    }
}

void CLogDispPage::SaveSettings(CCommSet& set) const {
    BoundPage::SaveSettings(set);
    set.Display.LogShowFlags = {};
    for (const auto& [box, port, kind, flag] : flagBoxes_) {
        if (box->isChecked()) {
            set.Display.LogShowFlags[port][static_cast<int>(kind)] |= flag;
        }
    }
}

QWidget* CLogDispPage::NewPortGroup(int port, const QString& title) {
    auto* column = new QVBoxLayout;
    std::vector<EnablingRule> rules;
    for (const KindRow& kind : kKinds) {
        QCheckBox* shown = NewCheckBox(QString(kind.Name) + "Shown", kind.ShowCaption);
        flagBoxes_.push_back({shown, port, kind.Kind, kShowEntry});
        column->addWidget(shown);
        if (kind.Kind == LogEntryKind::Message) {
            continue;
        }
        for (const DetailRow& detail : kDetails) {
            QCheckBox* box = NewCheckBox(QString(kind.Name) + detail.Name, detail.Caption);
            flagBoxes_.push_back({box, port, kind.Kind, detail.Flag});
            column->addWidget(NewIndentedRow({box}));
            rules.push_back({{box}, IsChecked(shown)});
        }
    }
    column->addSpacing(6);
    column->addLayout(NewColorForm(port));

    QGroupBox* group = NewGroup(title, column);
    group->setObjectName(QString("logPort%1").arg(port + 1));
    KeepEnabledByRules(*group, std::move(rules));
    return group;
}

QLayout* CLogDispPage::NewColorForm(int port) {
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    const auto backColor = [port](auto& set) -> auto& {
        return set.Display.LogBackColor[port];
    };
    form->addRow("背景色", Bind(backColor, NewColorButton("backColor")));
    for (const KindRow& kind : kKinds) {
        const auto textColor = [ port, index = static_cast<int>(kind.Kind) ](auto& set) -> auto& {
            return set.Display.LogTextColor[port][index];
        };
        form->addRow(kind.ColorCaption, Bind(textColor, NewColorButton(QString(kind.Name) + "Color")));
    }
    return form;
}

}  // namespace kestrune
