#pragma once

#include <QProxyStyle>

namespace zelmar {

// The application's style with a strong outline around the button that has the focus, so that the operator
// sees which button Enter will press. Only buttons are marked; palettes and sizes stay the style's own.
class FocusMarkStyle : public QProxyStyle {
public:
    explicit FocusMarkStyle(const QString& baseStyle);

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
};

// Puts the mark into the application's current style.
void markFocusedButtons();

} // namespace zelmar
