#pragma once

#include "ledger/PendingLine.h"
#include "ui/RowTableModel.h"

namespace zelmar {

using PendingLinesModel = RowTableModel<PendingLine>;

// The grid's columns: Codigo, Nome, Quantidade, Custo, Total.
PendingLinesModel* makePendingLinesModel(QObject* parent);

} // namespace zelmar
