/*
 * Sets up a table that behaves like a list of whole rows. Mouse and keys select rows, while the
 * left and right arrows only scroll the view sideways. Row heights follow the font, and column
 * widths are set by the caller, then widened where headers or texts need it.
 */
#include "platform/ui/report_view.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

namespace kestrune {

ReportView::ReportView(QWidget* parent) : QTableView(parent) {
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectRows);
    setEditTriggers(NoEditTriggers);
    setHorizontalScrollMode(ScrollPerPixel);
    // Tab moves the focus on to the next widget instead of walking through the cells.
    setTabKeyNavigation(false);
    setWordWrap(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    // Without this, the style's minimum could keep rows taller than FitRowsToFont asks for.
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    FitRowsToFont();
}

void ReportView::SetColumnWidths(std::span<const ReportColumn> columns) {
    for (int i = 0; i < std::ssize(columns); ++i) {
        // A width of 40 under a header that needs 55 becomes 55.
        setColumnWidth(i, std::max(columns[i].Width, horizontalHeader()->sectionSizeHint(i)));
    }
}

void ReportView::MakeRoomFor(int column, const QString& text) {
    constexpr int kCellPadding = 10;
    // While it is stretched, the last column does not tell the width that it falls back to.
    horizontalHeader()->setStretchLastSection(column != model()->columnCount() - 1);
    // Columns only grow here: at a width of 80, a text of 95 pixels gives 105, and one of 60
    // leaves 80.
    setColumnWidth(column, std::max(columnWidth(column), fontMetrics().horizontalAdvance(text) + kCellPadding));
    horizontalHeader()->setStretchLastSection(true);
}

int ReportView::SelectedRow() const {
    // With nothing selected, `value(0)` is an invalid index, whose row is -1.
    return selectionModel()->selectedRows().value(0).row();
}

void ReportView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    const int left = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    // Qt's own scrolling may also move sideways to show the cell, so the old position is put back.
    horizontalScrollBar()->setValue(left);
}

QModelIndex ReportView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = currentIndex();
    switch (action) {
        case MoveLeft:
            horizontalScrollBar()->triggerAction(QScrollBar::SliderSingleStepSub);
            // Returning the current index leaves the selection where it is.
            return current;
        case MoveRight:
            horizontalScrollBar()->triggerAction(QScrollBar::SliderSingleStepAdd);
            return current;
        case MoveHome:
            // Home and End go to the first and last row, not to the ends of the current one. In an
            // empty table both give an invalid index.
            return model()->index(0, 0);
        case MoveEnd:
            return model()->index(model()->rowCount() - 1, 0);
        default:
            return QTableView::moveCursor(action, modifiers);
    }
}

void ReportView::keyPressEvent(QKeyEvent* event) {
    // The focus makes the first row current without selecting it, and the arrows only select what they move to.
    const bool isArrow = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
    // With row 0 current but unselected, Down selects row 0 here; Qt's handling would go straight
    // to row 1.
    if (isArrow && currentIndex().isValid() && !selectionModel()->hasSelection()) {
        selectRow(currentIndex().row());
    } else {
        QTableView::keyPressEvent(event);
    }
}

void ReportView::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    // The row height is a fixed number of pixels, so it has to be worked out again for a new font.
    if (event->type() == QEvent::FontChange) {
        FitRowsToFont();
    }
}

void ReportView::FitRowsToFont() {
    constexpr int kRowPadding = 5;
    // A font 16 pixels high gives rows of 21.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + kRowPadding);
}

}  // namespace kestrune
