#pragma once

#include <QMetaType>
#include <QString>

namespace zelmar {

enum class FieldKind { Integer, Float, Text, Date, Time, Timestamp, Blob, TextBlob, Other };

struct FieldInfo {
    QString name;
    FieldKind kind = FieldKind::Other;
    int width = 0; // characters, for text columns
};

} // namespace zelmar
