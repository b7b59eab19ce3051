#pragma once

class QDialog;
class QDialogButtonBox;

namespace kestrune {

/// The row "OK", "ｷｬﾝｾﾙ" (named ok and cancel), which calls the dialog's `accept` and `reject`. OK is the default.
QDialogButtonBox* CreateOkCancelButtons(QDialog& dialog);

}  // namespace kestrune
