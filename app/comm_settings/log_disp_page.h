#pragma once

#include <vector>

#include "app/settings_frame/bound_page.h"
#include "engine/settings/comm_set.h"

class QCheckBox;

namespace kestrune {

/// Which entries of each port the log shows, with what details and in which colours.
class CLogDispPage : public BoundPage<CCommSet> {
public:
    CLogDispPage();

    void LoadSettings(const CCommSet& set) override;
    void SaveSettings(CCommSet& set) const override;

private:
    /// A check box that stands for one bit of `LogShowFlags`.
    struct FlagBox {
        QCheckBox* Box;
        int Port;
        LogEntryKind Kind;
        LogShowFlag Flag;
    };

    QWidget* NewPortGroup(int port, const QString& title);
    QLayout* NewColorForm(int port);

    std::vector<FlagBox> flagBoxes_;
};

}  // namespace kestrune
