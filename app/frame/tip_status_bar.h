#pragma once

#include <array>
#include <optional>

#include <QStatusBar>

#include "app/frame/lock_keys.h"
#include "engine/port/port_host.h"

class QLabel;

namespace kestrune {

struct PortPaneState {
    PortStatus Status = PortStatus::None;
    std::optional<int> ConnectionCount;
};

/// The main window's status bar: prompts on the left, then a pane for each port and one for each lock key.
class CTipStatusBar : public QStatusBar {
public:
    explicit CTipStatusBar(QWidget* parent = nullptr);

    /// Gives the port's pane its icon, text and tool tip.
    void SetPortState(int port, const PortPaneState& state);

    /// Shows the text in the message pane until another takes its place. Prompts pass over it and leave it there.
    void ShowLastingMessage(const QString& text);

    /// The message pane rests again.
    void EndLastingMessage();

private:
    struct PortPane {
        QWidget* Whole;
        QLabel* Icon;
        QLabel* Text;
    };

    QWidget* AddPane(const QString& name, std::initializer_list<QLabel*> labels);
    void ShowLockKeys();

    QLabel* restingText_;
    LockKeys lockKeys_;
    std::array<PortPane, kPortCount> portPanes_{};
    std::array<QLabel*, kLockKeyCount> keyLabels_{};
};

}  // namespace kestrune
