#pragma once

#include <QDate>
#include <QLineEdit>

#include <optional>

namespace zelmar {

// The masked date box: "  /  /  " until filled, read as dd/mm/yy.
class DateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    bool isBlank() const; // nothing typed in the mask
    std::optional<QDate> date() const;
    void setDate(const QDate& date); // an invalid date clears the box
};

} // namespace zelmar
