#pragma once

#include "ui/Window.h"

#include <QString>

#include <optional>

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

// Picks a client or supplier by the beginning of its name; however the window closes, the row under the
// cursor is the pick.
class PartySearch : public Window {
    Q_OBJECT
public:
    PartySearch(AppContext& context, const PartySearchKind& kind, QWidget* parent = nullptr);

    void done(int result) override;
    // The code picked once the window has closed; none while it is open or when the list was empty.
    std::optional<int> pick() const { return pick_; }

private:
    void typedChanged();

    Dataset* dataset_;
    QLineEdit* typedBox_;        // Edit1
    DatasetGridView* partyGrid_; // DBGrid1
    std::optional<int> pick_;
};

} // namespace zelmar
