#include "platform/ui/report_view.h"

#include <QEvent>
#include <QHeaderView>

namespace kestrune {

ReportView::ReportView(QWidget* parent) : QTableView(parent) {
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectRows);
    setEditTriggers(NoEditTriggers);
    setHorizontalScrollMode(ScrollPerPixel);
    setTabKeyNavigation(false);
    setWordWrap(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    FitRowsToFont();
}

void ReportView::SetColumnWidths(std::span<const ReportColumn> columns) {
    for (int i = 0; i < std::ssize(columns); ++i) {
        setColumnWidth(i, std::max(columns[i].Width, horizontalHeader()->sectionSizeHint(i)));
    }
}

int ReportView::SelectedRow() const {
    return selectionModel()->selectedRows().value(0).row();
}

void ReportView::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        FitRowsToFont();
    }
}

void ReportView::FitRowsToFont() {
    constexpr int kRowPadding = 5;
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + kRowPadding);
}

}  // namespace kestrune
