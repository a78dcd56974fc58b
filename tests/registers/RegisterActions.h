#pragma once

#include "support/WindowDriver.h"

#include <QWidget>

namespace zelmar::test {

// How each register saves what was typed: the client and supplier confirm button, or the group and
// cost-centre code 5 typed and confirmed.
inline void clickConfirma(QWidget& window) { click(window, "BitBtnConfirma"); }

inline void confirmCodeFive(QWidget& window)
{
    typeInto(window, "Edit1", "5");
    click(window, "BitBtnConfirme");
}

} // namespace zelmar::test
