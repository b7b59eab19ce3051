#pragma once

#include <array>

#include "app/other_settings/editor_page.h"
#include "app/settings_frame/page_tree_dialog.h"

namespace kestrune {

/// Edits the program-wide settings. Apply and OK write them into the live record, store it and tell what changed;
/// whoever hears a signal finds the new values in that record.
class COtherSettingsDialog : public PageTreeDialog {
    Q_OBJECT

public:
    /// Opens on the page that any such dialog showed last.
    explicit COtherSettingsDialog(COtherSettings& live, QWidget* parent = nullptr);

    void ShowLogPage();
    void ShowEditorPage(HexView view);

signals:
    void LogLimitChanged();
    void LogFontChanged();
    void SendViewChanged();
    void DetailViewChanged();

    /// Ends every Apply, also one that changed nothing.
    void Applied();

protected:
    void OnApply() override;

private:
    COtherSettings& live_;
    CEditorPage* editorPage_;
    std::array<CSettingsPage<COtherSettings>*, 3> settingsPages_;
};

}  // namespace kestrune
