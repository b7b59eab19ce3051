#pragma once

#include <QIcon>
#include <QTreeWidget>

#include "platform/os/files.h"

namespace kestrune {

/// The file system as a tree. A folder is read each time it is expanded, and forgotten when it is collapsed.
class CExplorerTreeCtrl : public QTreeWidget {
    Q_OBJECT

public:
    explicit CExplorerTreeCtrl(QWidget* parent = nullptr);

    /// Starts afresh with the root alone.
    void DisplayTree();

    /// Reads every folder along an absolute path anew, and selects the last one; false when it is not there.
    bool SelectPath(const Path& folder);

    /// Empty when nothing is selected.
    Path SelectedPath() const;

    /// Sideways, keeps the item's expand button in view and the start of its name in the left half.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

signals:
    /// A double click or Enter.
    void OpenRequested();

    /// F5.
    void RefreshRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void DisplayPath(QTreeWidgetItem* folder);
    void ForgetChildren(QTreeWidgetItem* folder);

    QIcon folderIcon_;
    QIcon fileIcon_;
};

}  // namespace kestrune
