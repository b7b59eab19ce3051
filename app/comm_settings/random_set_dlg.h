#pragma once

#include <vector>

#include <QDialog>

#include "engine/settings/random_region.h"

namespace kestrune {

class ReportList;

/// Lists the random regions of a port, and adds, edits, deletes and reorders them in a copy of its own.
class CRandomSetDlg : public QDialog {
    Q_OBJECT

public:
    /// Bytes that are not a whole number of records count as no regions.
    CRandomSetDlg(ByteView regionBytes, QWidget* parent);

    Bytes GetRegionBytes() const { return RegionsToBytes(regions_); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnAddRegion();
    void OnEditRegion();
    void OnDeleteRegion();
    void OnMoveRegionUp() { MoveRegionTo(currentRow_ - 1); }
    void OnMoveRegionDown() { MoveRegionTo(currentRow_ + 1); }
    void MoveRegionTo(int row);

    /// Makes the list show the regions, with that row selected; -1 for none.
    void ShowRegions(int currentRow);

    ReportList* list_;
    std::vector<RandomRegion> regions_;
    int currentRow_ = -1;
};

}  // namespace kestrune
