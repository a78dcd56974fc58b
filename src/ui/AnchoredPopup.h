#pragma once

#include <QFrame>

namespace zelmar {

// A list that drops down from the box it belongs to, as a combo box's does: a popup window (it closes on a click
// elsewhere) placed under its anchor, as wide as the anchor or its content, kept on the screen. The content is
// the popup's only child widget.
class AnchoredPopup : public QFrame {
    Q_OBJECT
public:
    AnchoredPopup(QWidget* content, QWidget* anchor, QWidget* parent);

    QWidget* content() const { return content_; }
    // Shows the popup under its anchor (above it where the screen ends below) and gives the content the focus.
    void open();

signals:
    // The popup went away, by the window's hand or by a click elsewhere.
    void closed();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* content_;
    QWidget* anchor_;
};

} // namespace zelmar
