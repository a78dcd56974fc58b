#pragma once

#include "data/Dataset.h"

#include <QObject>
#include <QPointer>

class QLineEdit;

namespace zelmar {

// A password box over a column that holds a password hash. The box never shows the stored value (it is
// empty on every row); a password typed into it is stored as a new hash when the row is posted, and an
// empty box keeps the stored hash.
class PasswordBinding : public QObject, public DataLink {
    Q_OBJECT
public:
    PasswordBinding(Dataset& dataset, const QString& field, QLineEdit* edit);
    ~PasswordBinding() override;

    void updateRecord() override;
    // Whether the box holds a password to store (blanks alone are none).
    bool holdsPassword() const;

private:
    void clear();

    Dataset& dataset_;
    QString field_;
    QPointer<QLineEdit> edit_;
    bool typed_ = false;
};

} // namespace zelmar
