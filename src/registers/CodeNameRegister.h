#pragma once

#include "ui/Window.h"
#include <QString>

class QLineEdit;

namespace zelmar {

class DatasetGridView;
struct AppContext;
class Connection;
class Dataset;

// What tells the group window from the cost-centre window.
struct CodeNameKind {
    QString objectName;
    QString caption;
    Dataset* (*openRows)(Connection&, QObject*);
    QString nameField;
    QString nameTitle;   // of the grid's name column
    bool sixDigitCodes;  // the code on opening, by the navigation buttons and proposed by "Novo"
};

// A register of codes with a name: the code can be typed freely; confirming a code that exists renames
// its row, confirming a new code adds one.
class CodeNameRegister : public Window {
    Q_OBJECT
public:
    CodeNameRegister(AppContext& context, const CodeNameKind& kind, QWidget* parent = nullptr);

    void done(int result) override;

private:
    void newClicked();
    void confirmClicked();
    void deleteClicked();
    void showRow(bool sixDigits);

    AppContext& context_;
    const CodeNameKind& kind_;
    Dataset* dataset_;
    QLineEdit* codeBox_;       // Edit1
    QLineEdit* nameBox_;       // Edit2
    DatasetGridView* rowGrid_; // DBGrid1
};

} // namespace zelmar
