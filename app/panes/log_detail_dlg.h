#pragma once

#include <QWidget>

#include "platform/os/bytes.h"
#include "platform/ui/command_set.h"

class QStackedWidget;

namespace kestrune {

class CHexEditDump;
class CLogTextEdit;
struct CLogEntry;
struct COtherSettings;

/// The pane that shows the whole of the selected log entry: its bytes in a hex dump, or its message as text.
class CLogDetailDlg : public QWidget {
    Q_OBJECT

public:
    explicit CLogDetailDlg(const COtherSettings& settings, QWidget* parent = nullptr);

    /// Keeps a copy of what it shows.
    void ShowLogData(const CLogEntry& entry);

    /// Shows an empty message, for when the entry is gone.
    void Clear();

    CHexEditDump& GetDump() const { return *dump_; }
    void ApplyViewSettings(const COtherSettings& settings);

signals:
    void PropertiesRequested();
    void SendToEditorRequested(const kestrune::Bytes& data);

private:
    void ShowMessage(const QString& text);
    void BringToFront(QWidget* view);

    /// The action of the view that is in front.
    QAction* ShownAction(Command command) const;

    QStackedWidget* views_;
    CLogTextEdit* message_;
    CHexEditDump* dump_;
    CommandSet buttons_{*this};
};

}  // namespace kestrune
