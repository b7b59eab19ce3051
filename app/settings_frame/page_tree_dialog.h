#pragma once

#include <vector>

#include <QDialog>

class QLabel;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace kestrune {

/// The frame of a settings dialog: a tree on the left, the page of its selected entry on the right, and the buttons
/// OK, Apply and Cancel. Pages are numbered from 0 in the order in which they are added.
class PageTreeDialog : public QDialog {
    Q_OBJECT

public:
    /// The page on show.
    int CurrentPage() const;

    /// Selects the page's entry; the first page's for a number that no page has.
    void ShowPage(int index);

    /// Applies, then closes.
    void accept() override;

signals:
    /// An entry with a page has been selected, by the user or by `ShowPage`.
    void PageSelected(int index);

protected:
    enum class Access { Open, Locked };

    PageTreeDialog(const QString& title, QWidget* parent);

    /// A top-level entry without a page. Selecting it leaves the page on show.
    QTreeWidgetItem* AddHeading(const QString& caption);

    /// Adds an entry below `parent`, or at the top level for null, and takes over its page. A locked page takes no
    /// input, and its entry shows a padlock.
    QTreeWidgetItem* AddPage(QTreeWidgetItem* parent, const QString& caption, QWidget* page,
                             Access access = Access::Open);

    /// Publishes what the pages hold.
    virtual void OnApply() = 0;

    void showEvent(QShowEvent* event) override;

private:
    void OnPageSelChanged(QTreeWidgetItem* entry);

    QTreeWidget* tree_;
    QLabel* heading_;
    QStackedWidget* pages_;
    std::vector<QTreeWidgetItem*> pageEntries_;
};

}  // namespace kestrune
