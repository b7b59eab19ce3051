#include "app/settings_frame/page_tree_dialog.h"

#include <algorithm>

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>

#include "editors/controls/form_parts.h"
#include "platform/ui/dialog_buttons.h"
#include "platform/ui/icons.h"

namespace kestrune {
namespace {

QTreeWidget* NewTree() {
    constexpr int kWidthInCharacters = 14;
    auto* tree = new QTreeWidget;
    tree->setObjectName("pageTree");
    tree->setHeaderHidden(true);
    tree->setIconSize({16, 16});
    tree->setFixedWidth(tree->fontMetrics().horizontalAdvance(QString(kWidthInCharacters, u'あ')));
    return tree;
}

QLabel* NewHeading() {
    auto* heading = new QLabel;
    heading->setObjectName("pageHeading");
    heading->setBackgroundRole(QPalette::Highlight);
    heading->setForegroundRole(QPalette::HighlightedText);
    heading->setAutoFillBackground(true);
    heading->setMargin(4);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    return heading;
}

}  // namespace

PageTreeDialog::PageTreeDialog(const QString& title, QWidget* parent)
    : QDialog(parent), tree_(NewTree()), heading_(NewHeading()), pages_(new QStackedWidget) {
    setWindowTitle(title);
    auto* grid = new QGridLayout(this);
    grid->setSpacing(10);
    grid->addWidget(tree_, 0, 0, 2, 1);
    grid->addWidget(heading_, 0, 1);
    grid->addWidget(pages_, 1, 1);
    grid->setRowStretch(1, 1);

    QDialogButtonBox* buttons = CreateOkCancelButtons(*this);
    QPushButton* apply = NewButton("apply", "適用");
    buttons->addButton(apply, QDialogButtonBox::ApplyRole);
    grid->addWidget(buttons, 2, 0, 1, 2);

    connect(apply, &QPushButton::clicked, this, &PageTreeDialog::OnApply);
    connect(tree_, &QTreeWidget::currentItemChanged, this, &PageTreeDialog::OnPageSelChanged);
    tree_->setFocus();
}

int PageTreeDialog::CurrentPage() const {
    return pages_->currentIndex();
}

void PageTreeDialog::ShowPage(int index) {
    tree_->setCurrentItem(pageEntries_.at(index >= 0 && index < std::ssize(pageEntries_) ? index : 0));
}

void PageTreeDialog::accept() {
    OnApply();
    QDialog::accept();
}

QTreeWidgetItem* PageTreeDialog::AddHeading(const QString& caption) {
    auto* entry = new QTreeWidgetItem(tree_, {caption});
    entry->setIcon(0, LoadIcon("folder_open"));
    entry->setExpanded(true);
    return entry;
}

QTreeWidgetItem* PageTreeDialog::AddPage(QTreeWidgetItem* parent, const QString& caption, QWidget* page,
                                         Access access) {
    QTreeWidgetItem* entry = parent ? new QTreeWidgetItem(parent, {caption}) : AddHeading(caption);
    if (parent) {
        entry->setIcon(0, LoadIcon(access == Access::Locked ? "page_locked" : "page"));
    }
    page->setEnabled(access == Access::Open);
    if (page->layout()) {
        page->layout()->setContentsMargins({});
    }
    pages_->addWidget(page);
    pageEntries_.push_back(entry);
    return entry;
}

void PageTreeDialog::showEvent(QShowEvent* event) {
    // The pages came after the buttons, but Tab is to reach them first.
    QWidget* previous = tree_;
    QList<QWidget*> pageControls;
    for (QWidget* next = tree_->nextInFocusChain(); next != tree_; next = next->nextInFocusChain()) {
        if (pages_->isAncestorOf(next) && (next->focusPolicy() & Qt::TabFocus) && !next->focusProxy()) {
            pageControls << next;
        }
    }
    for (QWidget* control : pageControls) {
        setTabOrder(std::exchange(previous, control), control);
    }
    QDialog::showEvent(event);
}

void PageTreeDialog::OnPageSelChanged(QTreeWidgetItem* entry) {
    const auto found = std::ranges::find(pageEntries_, entry);
    if (found == pageEntries_.end()) {
        return;
    }
    heading_->setText(entry->parent() ? entry->parent()->text(0) + " - " + entry->text(0) : entry->text(0));
    pages_->setCurrentIndex(static_cast<int>(found - pageEntries_.begin()));
    emit PageSelected(CurrentPage());
}

}  // namespace kestrune
