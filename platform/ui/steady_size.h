#pragma once

#include <QObject>
#include <QSize>

class QWidget;

namespace kestrune {

/// Keeps a shown top-level window at its size where Qt's Wayland plugin would move it by a pixel. The plugin answers
/// every configure that leaves the size to the window with a size of its own: it adds the title bar's margins rounded
/// to whole device-independent pixels and takes off the exact ones. Where the scale does not divide them, as 2 does
/// not divide 3, the window grows or shrinks by a pixel at every start, and at every change of the keyboard focus.
class SteadySize : public QObject {
public:
    /// Takes the window's present size as its own; the window owns this object.
    explicit SteadySize(QWidget& window);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool IsNormal() const;
    bool IsRounding(QSize size) const;

    QWidget& window_;
    QSize kept_;
    bool exposed_ = false;
    bool rounds_ = false;  ///< The first configure moved the window.
};

}  // namespace kestrune
