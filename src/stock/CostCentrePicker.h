#pragma once

#include <functional>

class QComboBox;
class QLineEdit;
class QWidget;

namespace zelmar {

class Connection;

// The cost-centre drop-down beside a cost-centre code box: one item per cost centre, the code right-aligned in
// 10 characters, " - " and the name, the first one selected. It is `openWidth` pixels wide while it has the
// focus and 31 otherwise; leaving it puts the item's code into the box and runs `picked`, and Enter goes on to
// the box.
QComboBox* makeCostCentrePicker(QWidget* parent, Connection& connection, QLineEdit* codeBox, int openWidth,
                                std::function<void()> picked = {});

} // namespace zelmar
