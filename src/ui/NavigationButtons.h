#pragma once

#include <QList>

#include <functional>

class QBoxLayout;
class QPushButton;
class QWidget;

namespace zelmar {

class Dataset;

// The four picture buttons of the registers, left to right: first, previous, next and last row.
// `navigate` runs after the button has moved the dataset's cursor. The buttons, in that order.
QList<QPushButton*> addNavigationButtons(QBoxLayout* layout, QWidget* parent, Dataset& dataset, std::function<void()> navigate);

} // namespace zelmar
