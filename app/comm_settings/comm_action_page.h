#pragma once

#include "app/settings_frame/bound_page.h"
#include "engine/settings/port_settings.h"

class QButtonGroup;

namespace kestrune {

/// What the connections of one port do on their own, unless an extension or the script does it for them.
class CCommActionPage : public BoundPage<PortSettings> {
public:
    CCommActionPage();

    void LoadSettings(const PortSettings& port) override;
    void SaveSettings(PortSettings& port) const override;

private:
    QWidget* NewDisconnectGroup();
    QWidget* NewSendGroup();
    QWidget* NewReplyGroup();
    QWidget* NewReplyModeButton(ReplyMode mode, const QString& name, const QString& caption);
    void OnRandomSettings();

    QButtonGroup* replyModes_;
    Bytes randomRegions_;
};

}  // namespace kestrune
