#pragma once

#include <QDialog>

#include "editors/hex/hex_cursor.h"
#include "platform/os/bytes.h"

namespace kestrune {

/// Shows the bytes at the caret as numbers.
class CDataAnalyzeDlg : public QDialog {
    Q_OBJECT

public:
    CDataAnalyzeDlg(ByteIndex position, ByteView fromCaret, QWidget* parent = nullptr);
};

}  // namespace kestrune
