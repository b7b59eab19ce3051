#pragma once

#include <QDialog>

namespace kestrune {

/// Lists every socket error code that has a name, and explains the selected one.
class CSockErrListDlg : public QDialog {
    Q_OBJECT

public:
    explicit CSockErrListDlg(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace kestrune
