#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;

namespace zelmar {

// A captioned group of exclusive choices, read by position.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString& caption, const QStringList& items, int selected, QWidget* parent = nullptr);

    int itemIndex() const;
    void setItemIndex(int index);
    QString itemText() const;

signals:
    void itemIndexChanged(int index);

private:
    QButtonGroup* buttons_;
};

} // namespace zelmar
