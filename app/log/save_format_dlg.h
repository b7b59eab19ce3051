#pragma once

#include <QDialog>

class QRadioButton;

namespace kestrune {

enum class ExportFormat { Csv, Text };

/// Asks in which form the log is to be exported.
class CSaveFormatDlg : public QDialog {
    Q_OBJECT

public:
    explicit CSaveFormatDlg(QWidget* parent = nullptr);

    ExportFormat Format() const;

private:
    QRadioButton* text_;
};

}  // namespace kestrune
