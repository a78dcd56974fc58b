#pragma once

#include "ui/BoxTable.h"
#include "ui/Window.h"

#include <QList>
#include <QString>

#include <optional>

class QLabel;
class QLineEdit;

namespace zelmar {

struct AppContext;
class Connection;
class Dataset;

// What tells the client register from the supplier register.
struct PartyRegisterKind {
    QString objectName;
    QString caption;
    Dataset* (*openRows)(Connection&, QObject*);
    QList<BoxRow> boxes;          // the bound boxes, in Enter order
    QString frameCaption;          // the frame around the boxes; none when empty
    bool showsOperator;            // the last operator, read-only, after "Ultima Alteração feita por"
    QString confirmCaption;
    QString newHint, deleteHint, locateHint, codeHint, confirmHint;
    QString countPrefix;           // the count line; none when empty
    bool codeNotNumberCloses;      // otherwise the box becomes "0" and keeps the focus
    bool codeEnterGoesToProcura;   // otherwise to the first box
    bool newProposesNextCode;      // otherwise "Novo" leaves the code to be typed
    bool createdShowsCode;         // a row just created shows its code as "000000"; otherwise as typed
    bool deleteFocusesCode;
    QString createQuestion;
    std::optional<int> (*pick)(AppContext&, QWidget*); // the search "Localizar" runs
};

// A register of people the stock deals with: the code box looks the row up or creates it, the other boxes
// edit the row, which is saved by confirming or by moving to another row.
class PartyRegister : public Window {
    Q_OBJECT
public:
    PartyRegister(AppContext& context, const PartyRegisterKind& kind, QWidget* parent = nullptr);

    void done(int result) override;

private:
    void codeLeft();
    void newClicked();
    void confirmClicked();
    void deleteClicked();
    void locateClicked();
    void showCode();
    void showCount();

    AppContext& context_;
    const PartyRegisterKind& kind_;
    Dataset* dataset_;
    QLineEdit* codeBox_; // Edit1
    QLineEdit* firstBox_;
    QLabel* countLabel_ = nullptr; // LabelQuant
};

} // namespace zelmar
