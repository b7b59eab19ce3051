#pragma once

#include <span>

#include <QTableView>

namespace kestrune {

struct ReportColumn {
    const char* Header;
    int Width;
};

/// A read-only table with grid lines, in which one whole row at a time is selected. The last column takes the room
/// that is left.
class ReportView : public QTableView {
    Q_OBJECT

public:
    explicit ReportView(QWidget* parent = nullptr);

    /// Call it once the model is set. A column is never narrower than its header.
    void SetColumnWidths(std::span<const ReportColumn> columns);

    /// Widens a column that would cut this text.
    void MakeRoomFor(int column, const QString& text);

    /// -1 when no row is selected.
    int SelectedRow() const;

    /// Scrolls up or down only: the current cell stands for its whole row.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FitRowsToFont();
};

}  // namespace kestrune
