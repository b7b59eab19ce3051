/*
 * Shows the comment and colours of a marker in controls and builds a changed marker from them on
 * request. The marker passed in is kept as a copy and is not altered, so the caller takes the
 * result through Marker() once the dialog has been accepted.
 */
#include "editors/hex/marker_dlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

#include "editors/controls/color_button.h"
#include "editors/controls/form_parts.h"
#include "editors/controls/text_field.h"
#include "platform/ui/dialog_buttons.h"

namespace kestrune {
namespace {

constexpr int kLongestComment = 30000;
constexpr int kCommentWidth = 280;

}  // namespace

CMarkerDlg::CMarkerDlg(const HexMarker& marker, QWidget* parent)
    : QDialog(parent),
      given_(marker),
      comment_(new TextField("comment", kLongestComment)),
      textColor_(NewColorButton("text_color")),
      backColor_(NewColorButton("back_color")) {
    setWindowTitle("マーカー設定");
    comment_->setMinimumWidth(kCommentWidth);
    comment_->SetValue(marker.Comment);
    // With all of it selected, typing replaces the proposed comment.
    comment_->selectAll();
    textColor_->SetColor(marker.TextColor);
    backColor_->SetColor(marker.BackColor);

    auto* form = new QFormLayout;
    form->addRow("コメント", comment_);
    form->addRow("テキスト", textColor_);
    form->addRow("背景", backColor_);

    // The controls were made without a parent; this layout hands them to the dialog, which then
    // deletes them.
    auto* column = new QVBoxLayout(this);
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addLayout(form);
    column->addWidget(CreateOkCancelButtons(*this));
}

HexMarker CMarkerDlg::Marker() const {
    // No control edits the range, so start and length come from the marker given.
    return {given_.Start, given_.Length, textColor_->GetColor(), backColor_->GetColor(), comment_->Value()};
}

}  // namespace kestrune
