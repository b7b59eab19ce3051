#pragma once

#include <QWidget>

#include "platform/os/files.h"

namespace kestrune {

class CExplorerTreeCtrl;

/// The pane in which a file is picked as the send data. It leaves the disk alone until it is first refreshed.
/// Its `windowTitle` names the selection.
class CSendExplorerDlg : public QWidget {
    Q_OBJECT

public:
    explicit CSendExplorerDlg(QWidget* parent = nullptr);

    /// Reads the selected folder, or the folder of the selected file, anew; the first time, the current directory.
    void RefreshTree();

signals:
    /// The user wants this regular file in the send-data editor.
    void FileChosen(const kestrune::Path& path);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void FillTree();
    void SendFileToEditor();
    void OnTreeSelChanged();

    CExplorerTreeCtrl* tree_;
    QAction* refresh_;
    QAction* send_;
};

}  // namespace kestrune
