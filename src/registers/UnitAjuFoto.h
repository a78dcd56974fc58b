#pragma once

#include <QDialog>

namespace zelmar {

struct AppContext;

// Advice on taking product photos.
class TFormAjuFoto : public QDialog {
    Q_OBJECT
public:
    explicit TFormAjuFoto(AppContext& context, QWidget* parent = nullptr);
};

} // namespace zelmar
