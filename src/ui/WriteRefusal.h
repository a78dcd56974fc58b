#pragma once

#include <QString>

class QWidget;

namespace zelmar {

class Dialogs;
class ZelmarError;

// What the refused write was meant to do: it decides what the operator reads about what is left and what to do.
enum class RefusedWrite {
    Save,   // the typing stays on screen to be corrected and saved again
    Delete, // the record stays, in the database and on screen
    Photo,  // the picture is chosen again once the cause is gone
    List,   // a list being processed: what was not written stays in the list, to be processed again
};

// Tells the operator that a write did not happen: `notSaved` says what ("O cliente 000001 não foi gravado."),
// then the database's reason in plain words where there are some, what to do, and the database's own text.
void tellWriteRefused(Dialogs& dialogs, QWidget* parent, const QString& notSaved, const ZelmarError& error,
                      RefusedWrite write = RefusedWrite::Save);

} // namespace zelmar
