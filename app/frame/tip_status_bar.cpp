#include "app/frame/tip_status_bar.h"

#include <QHBoxLayout>
#include <QLabel>

#include "platform/ui/icons.h"

namespace kestrune {
namespace {

struct StatusLook {
    const char* Text;
    const char* Icon;
};

/// In the order of `PortStatus`.
constexpr StatusLook kStatusLooks[] = {
    {"None", "state_none"},        {"処理待機中", "state_waiting"},   {"接続ﾄﾗｲ中", "state_connecting"},
    {"接続中", "state_connected"}, {"接続受付中", "state_listening"}, {"接続受付中", "state_accepting"},
};

/// In the order of `LockKey`.
constexpr const char* kKeyTexts[kLockKeyCount] = {"ｶﾅ", "CAP", "NUM", "SCRL"};

constexpr char kRestingText[] = "ﾚﾃﾞｨ";
constexpr int kIconSize = 16;
constexpr int kGap = 4;

}  // namespace

CTipStatusBar::CTipStatusBar(QWidget* parent) : QStatusBar(parent), restingText_(new QLabel(kRestingText)) {
    setObjectName("status_bar");
    restingText_->setObjectName("message_pane");
    restingText_->setIndent(kGap);
    addWidget(restingText_, 1);

    for (int port = 0; port < kPortCount; ++port) {
        PortPane& pane = portPanes_[port];
        pane.Icon = new QLabel;
        pane.Text = new QLabel;
        pane.Text->setObjectName(QString("port%1_state").arg(port + 1));
        pane.Whole = AddPane(QString("port%1_pane").arg(port + 1), {pane.Icon, pane.Text});
        SetPortState(port, {});
    }
    for (int key = 0; key < kLockKeyCount; ++key) {
        QLabel* label = keyLabels_[key] = new QLabel(kKeyTexts[key]);
        label->setFixedWidth(label->sizeHint().width());
        AddPane(kKeyTexts[key], {label});
    }
    connect(&lockKeys_, &LockKeys::Changed, this, &CTipStatusBar::ShowLockKeys);
    ShowLockKeys();
}

void CTipStatusBar::SetPortState(int port, const PortPaneState& state) {
    const StatusLook& look = kStatusLooks[static_cast<std::size_t>(state.Status)];
    QString text = look.Text;
    if (state.ConnectionCount) {
        text += QString::asprintf(" [%04d]", *state.ConnectionCount);
    }
    const PortPane& pane = portPanes_[port];
    pane.Icon->setPixmap(LoadIcon(look.Icon).pixmap(kIconSize));
    pane.Text->setText(text);
    pane.Whole->setToolTip(text);
}

void CTipStatusBar::ShowLastingMessage(const QString& text) {
    restingText_->setText(text);
}

void CTipStatusBar::EndLastingMessage() {
    restingText_->setText(kRestingText);
}

QWidget* CTipStatusBar::AddPane(const QString& name, std::initializer_list<QLabel*> labels) {
    auto* pane = new QWidget;
    pane->setObjectName(name);
    auto* row = new QHBoxLayout(pane);
    row->setContentsMargins(kGap, 0, kGap, 0);
    row->setSpacing(kGap);
    for (QLabel* label : labels) {
        row->addWidget(label);
    }
    addPermanentWidget(pane);
    return pane;
}

void CTipStatusBar::ShowLockKeys() {
    for (int key = 0; key < kLockKeyCount; ++key) {
        keyLabels_[key]->setText(lockKeys_.IsOn(static_cast<LockKey>(key)) ? kKeyTexts[key] : "");
    }
}

}  // namespace kestrune
