#pragma once

#include <functional>

class QBoxLayout;
class QWidget;

namespace zelmar {

class Dataset;

using DatasetStep = void (Dataset::*)();

// The four picture buttons of the registers, left to right: first, previous, next and last row.
void addNavigationButtons(QBoxLayout* layout, QWidget* parent, const std::function<void(DatasetStep)>& navigate);

} // namespace zelmar
