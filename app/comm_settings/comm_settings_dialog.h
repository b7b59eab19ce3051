#pragma once

#include <vector>

#include "app/settings_frame/page_tree_dialog.h"
#include "app/settings_frame/settings_page.h"

namespace kestrune {

struct CCommSet;
struct PortSettings;
enum class MessageId : std::int32_t;

/// Edits the live communication settings. The pages read them once; every Apply and OK writes them back.
class CCommSettingsDialog : public PageTreeDialog {
    Q_OBJECT

public:
    /// With `lockPortPages` the dialog never touches `live.Ports`, which running ports read. Without it, the caller
    /// keeps every port from starting while the dialog is open. `initialPage` is an earlier dialog's `CurrentPage`.
    CCommSettingsDialog(CCommSet& live, bool lockPortPages, int initialPage, QWidget* parent = nullptr);

signals:
    /// An Apply has changed how the log is shown; the new settings are live.
    void DisplaySettingsChanged();

protected:
    void OnApply() override;

private:
    struct PortPage {
        int Port;
        CSettingsPage<PortSettings>* Page;
    };

    void AddSetPage(QTreeWidgetItem* heading, MessageId caption, CSettingsPage<CCommSet>* page);

    template <typename Page>
    void AddPortPages(QTreeWidgetItem* heading, const QString& name, std::initializer_list<MessageId> captions);

    CCommSet& live_;
    bool lockPortPages_;
    std::vector<CSettingsPage<CCommSet>*> setPages_;
    std::vector<PortPage> portPages_;
};

}  // namespace kestrune
