#include "app/panes/explorer_tree_ctrl.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

#include "app/panes/folder_listing.h"
#include "platform/ui/context_menu.h"
#include "platform/ui/conversions.h"
#include "platform/ui/icons.h"
#include "platform/ui/wait_cursor.h"

namespace kestrune {
namespace {

/// Keeps the name as it is on the disk, since the text that is shown cannot hold bytes that are not UTF-8.
class PathItem : public QTreeWidgetItem {
public:
    PathItem(Path name, const QIcon& icon, bool expandable) : Name(std::move(name)) {
        setText(0, PathText(Name));
        setIcon(0, icon);
        setChildIndicatorPolicy(expandable ? ShowIndicator : DontShowIndicatorWhenChildless);
    }

    const Path Name;
};

const Path& NameOf(const QTreeWidgetItem* item) {
    return static_cast<const PathItem*>(item)->Name;
}

Path GetItemPath(const QTreeWidgetItem* item) {
    return item ? GetItemPath(item->parent()) / NameOf(item) : Path();
}

QTreeWidgetItem* FindChildItem(const QTreeWidgetItem& parent, const Path& name) {
    for (int index = 0; index < parent.childCount(); ++index) {
        if (NameOf(parent.child(index)) == name) {
            return parent.child(index);
        }
    }
    return nullptr;
}

bool IsBelow(const QTreeWidgetItem* item, const QTreeWidgetItem* folder) {
    return item && (item->parent() == folder || IsBelow(item->parent(), folder));
}

}  // namespace

CExplorerTreeCtrl::CExplorerTreeCtrl(QWidget* parent)
    : QTreeWidget(parent), folderIcon_(LoadIcon("folder")), fileIcon_(LoadIcon("file")) {
    constexpr int kIndentation = 14;

    setHeaderHidden(true);
    setUniformRowHeights(true);
    setIndentation(kIndentation);
    // A deep path scrolls sideways instead of losing its names.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);

    connect(this, &QTreeWidget::itemExpanded, this, &CExplorerTreeCtrl::DisplayPath);
    connect(this, &QTreeWidget::itemCollapsed, this, &CExplorerTreeCtrl::ForgetChildren);
    connect(this, &QTreeWidget::itemDoubleClicked, this, &CExplorerTreeCtrl::OpenRequested);
}

void CExplorerTreeCtrl::DisplayTree() {
    clear();
    addTopLevelItem(new PathItem("/", LoadIcon("drive"), HasSubItems("/")));
}

bool CExplorerTreeCtrl::SelectPath(const Path& folder) {
    if (std::error_code error; !std::filesystem::is_directory(folder, error)) {
        return false;
    }
    QTreeWidgetItem* item = invisibleRootItem();
    for (const Path& name : folder) {
        item = FindChildItem(*item, name);
        if (!item) {
            return false;
        }
        item->setExpanded(false);
        item->setExpanded(true);
    }
    setCurrentItem(item);
    scrollTo(currentIndex(), PositionAtCenter);
    return true;
}

Path CExplorerTreeCtrl::SelectedPath() const {
    return GetItemPath(selectedItems().value(0));
}

void CExplorerTreeCtrl::scrollTo(const QModelIndex& index, ScrollHint hint) {
    // Qt goes by the column, which is as wide as the longest name anywhere, and so scrolls the item itself away.
    QScrollBar& sideways = *horizontalScrollBar();
    const int before = sideways.value();
    QTreeWidget::scrollTo(index, hint);
    const int start = sideways.value() + visualRect(index).left();
    sideways.setValue(std::min(std::max(before, start - viewport()->width() / 2), start - indentation()));
}

void CExplorerTreeCtrl::resizeEvent(QResizeEvent* event) {
    // Beside a column that is narrower than the pane, clicks would hit nothing.
    header()->setMinimumSectionSize(viewport()->width());
    header()->resizeSections(QHeaderView::ResizeToContents);
    QTreeWidget::resizeEvent(event);
}

void CExplorerTreeCtrl::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit OpenRequested();
    } else if (event->key() == Qt::Key_F5) {
        emit RefreshRequested();
    } else if (IsContextMenuKey(*event)) {
        RequestContextMenu(*this);
    } else if (event->key() != Qt::Key_Asterisk) {
        // That key expands everything below a folder, which has no end where a link leads back up.
        QTreeWidget::keyPressEvent(event);
    }
}

void CExplorerTreeCtrl::mousePressEvent(QMouseEvent* event) {
    // The context menu acts on the selection as it is.
    if (event->button() == Qt::LeftButton) {
        QTreeWidget::mousePressEvent(event);
    }
}

void CExplorerTreeCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        QTreeWidget::mouseDoubleClickEvent(event);
    }
}

void CExplorerTreeCtrl::DisplayPath(QTreeWidgetItem* folder) {
    const WaitCursor busy;
    const Path path = GetItemPath(folder);
    QList<QTreeWidgetItem*> children;
    for (const auto& [name, isFolder] : ListFolder(path)) {
        children << new PathItem(name, isFolder ? folderIcon_ : fileIcon_, isFolder && HasSubItems(path / name));
    }
    folder->addChildren(children);
}

void CExplorerTreeCtrl::ForgetChildren(QTreeWidgetItem* folder) {
    if (IsBelow(currentItem(), folder)) {
        setCurrentItem(folder);
    }
    folder->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    qDeleteAll(folder->takeChildren());
}

}  // namespace kestrune
