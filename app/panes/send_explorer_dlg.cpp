#include "app/panes/send_explorer_dlg.h"

#include <QContextMenuEvent>

#include "app/panes/explorer_tree_ctrl.h"
#include "editors/controls/pane_tool_bar.h"
#include "platform/ui/commands.h"
#include "platform/ui/context_menu.h"
#include "platform/ui/pane_caption.h"

namespace kestrune {
namespace {

/// A pipe or a device is no file to send: reading it might never end.
bool IsFile(const Path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

CSendExplorerDlg::CSendExplorerDlg(QWidget* parent)
    : QWidget(parent),
      tree_(new CExplorerTreeCtrl(this)),
      refresh_(CreateAction(Command::Refresh, this)),
      send_(CreateAction(Command::SendToEditor, this)) {
    send_->setText("送信ﾃﾞｰﾀｴﾃﾞｨﾀに送る(&S)");
    LayOutPane(*this, {refresh_, send_}, tree_);

    QSizePolicy keepingItsPlace = tree_->sizePolicy();
    keepingItsPlace.setRetainSizeWhenHidden(true);
    tree_->setSizePolicy(keepingItsPlace);
    tree_->setObjectName("explorer_tree");
    tree_->hide();

    connect(refresh_, &QAction::triggered, this, &CSendExplorerDlg::RefreshTree);
    connect(send_, &QAction::triggered, this, &CSendExplorerDlg::SendFileToEditor);
    connect(tree_, &CExplorerTreeCtrl::RefreshRequested, this, &CSendExplorerDlg::RefreshTree);
    connect(tree_, &CExplorerTreeCtrl::OpenRequested, this, &CSendExplorerDlg::SendFileToEditor);
    connect(tree_, &QTreeWidget::itemSelectionChanged, this, &CSendExplorerDlg::OnTreeSelChanged);
    OnTreeSelChanged();
}

void CSendExplorerDlg::RefreshTree() {
    if (tree_->isHidden()) {
        FillTree();
        return;
    }
    const Path path = tree_->SelectedPath();
    if (std::error_code error; std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
        tree_->SelectPath(std::filesystem::is_directory(path, error) ? path : path.parent_path());
    }
}

void CSendExplorerDlg::contextMenuEvent(QContextMenuEvent* event) {
    if (tree_->isVisible() && tree_->geometry().contains(event->pos())) {
        ShowContextMenu(*tree_, *event, {send_, nullptr, refresh_});
    } else {
        event->ignore();
    }
}

void CSendExplorerDlg::FillTree() {
    tree_->show();
    tree_->DisplayTree();
    std::error_code error;
    tree_->SelectPath(std::filesystem::current_path(error));
}

void CSendExplorerDlg::SendFileToEditor() {
    if (const Path path = tree_->SelectedPath(); IsFile(path)) {
        emit FileChosen(path);
    }
}

void CSendExplorerDlg::OnTreeSelChanged() {
    const Path path = tree_->SelectedPath();
    send_->setEnabled(IsFile(path));
    setWindowTitle(CaptionWithPath("送信ﾃﾞｰﾀｴｸｽﾌﾟﾛｰﾗ", path));
}

}  // namespace kestrune
