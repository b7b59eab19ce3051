#pragma once

#include <QAbstractButton>

#include "platform/os/color_ref.h"

namespace kestrune {

/// A swatch that opens the colour dialog. Whoever listens to `clicked` hears of it once that dialog has closed.
class CColorButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit CColorButton(QWidget* parent = nullptr);

    ColorRef GetColor() const { return color_; }
    void SetColor(ColorRef color);

    /// True when the user chose a different colour.
    bool PickColor();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ColorRef color_ = 0x000000;
};

}  // namespace kestrune
