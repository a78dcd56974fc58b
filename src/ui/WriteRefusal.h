#pragma once

#include <QString>

class QWidget;

namespace zelmar {

class Dialogs;
class ZelmarError;

// Tells the operator that a write did not happen: `notSaved` says what ("O cliente 000001 não foi gravado."),
// then the database's reason in plain words where there are some, what to do, and the database's own text.
void tellWriteRefused(Dialogs& dialogs, QWidget* parent, const QString& notSaved, const ZelmarError& error);

} // namespace zelmar
