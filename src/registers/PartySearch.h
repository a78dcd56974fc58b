#pragma once

#include "ui/Window.h"
#include <QString>

class QLineEdit;

namespace zelmar {

class DatasetGridView;
struct AppContext;
class Connection;
class Dataset;

// What tells the client search from the supplier search.
struct PartySearchKind {
    QString objectName;
    QString caption;
    Dataset* (*openRows)(Connection&, QObject*); // in the order the grid lists them
    QString hint;             // of the "Digite" box
    bool closeOnDoubleClick;
};

// Picks a client or supplier by the beginning of its name; the chosen code goes to the session's
// selected code when the window closes.
class PartySearch : public Window {
    Q_OBJECT
public:
    PartySearch(AppContext& context, const PartySearchKind& kind, QWidget* parent = nullptr);

    void done(int result) override;

private:
    void typedChanged();

    AppContext& context_;
    Dataset* dataset_;
    QLineEdit* typedBox_;        // Edit1
    DatasetGridView* partyGrid_; // DBGrid1
};

} // namespace zelmar
