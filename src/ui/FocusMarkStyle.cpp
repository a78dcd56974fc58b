/*
 * A proxy style that lets the base style draw a control and then outlines it if it is a button
 * with the focus. Both draw overrides pass push buttons, check boxes, radio buttons and tool
 * buttons on to drawMark(), which decides from the option's state and the widget's type.
 */
#include "ui/FocusMarkStyle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPainter>
#include <QStyleOption>

namespace zelmar {

namespace {
void drawMark(const QStyleOption* option, QPainter* painter, const QWidget* widget)
{
    // A null widget fails the cast too, so nothing is marked without a real button.
    if (!(option->state & QStyle::State_HasFocus) || !qobject_cast<const QAbstractButton*>(widget))
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(QColor(0x1c, 0x71, 0xd8), 2));
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(QRectF(option->rect).adjusted(1.5, 1.5, -1.5, -1.5), 3, 3);
    painter->restore();
}
} // namespace

FocusMarkStyle::FocusMarkStyle(const QString& baseStyle) : QProxyStyle(baseStyle) {}

void FocusMarkStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element == CE_PushButton || element == CE_CheckBox || element == CE_RadioButton)
        drawMark(option, painter, widget);
}

void FocusMarkStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                        const QWidget* widget) const
{
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control == CC_ToolButton)
        drawMark(option, painter, widget);
}

// The base is created anew from the style's name, because setStyle() may delete the style object
// it replaces.
void markFocusedButtons() { QApplication::setStyle(new FocusMarkStyle(QApplication::style()->name())); }

} // namespace zelmar
