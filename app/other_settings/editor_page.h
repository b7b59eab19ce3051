#pragma once

#include <array>

#include "app/other_settings.h"
#include "app/settings_frame/settings_page.h"
#include "editors/controls/field_bindings.h"

namespace kestrune {

class CHexEdit;

/// The hex views whose look can be set, in the order of the page's list.
enum class HexView { SendEditor, DetailDump };

/// Edits the look of one hex view at a time, and shows every change at once in a preview.
class CEditorPage : public CSettingsPage<COtherSettings> {
public:
    CEditorPage();

    void LoadSettings(const COtherSettings& record) override;
    void SaveSettings(COtherSettings& record) const override;

    void ShowView(HexView view);

private:
    QWidget* NewControls();
    EditorViewSettings& CurrentEntry();

    void ShowEntry();
    void OnControlChanged();
    void ApplyPreview();

    std::array<EditorViewSettings, 2> entries_;
    FieldBindings<EditorViewSettings> fields_;
    bool filling_ = false;  ///< The controls are being set, and hold parts of two entries meanwhile.
    QComboBox* view_;
    CHexEdit* preview_;
};

}  // namespace kestrune
