#pragma once

#include <QWidget>

namespace kestrune {

class CHexEditSend;
struct COtherSettings;

/// The pane of the send-data editor. A file that is dropped on it becomes the send data at once.
class CSendEditDlg : public QWidget {
    Q_OBJECT

public:
    explicit CSendEditDlg(const COtherSettings& settings, QWidget* parent = nullptr);

    /// Any thread may call it, for the editor's `GetData` and `SetData`.
    CHexEditSend& GetSendEditor() const { return *editor_; }

    void ApplyViewSettings(const COtherSettings& settings);

signals:
    void PropertiesRequested();

private:
    CHexEditSend* editor_;
};

}  // namespace kestrune
