#pragma once

#include "ui/Window.h"

namespace zelmar {

struct AppContext;
class Dataset;

// The list of which supplier delivers which product, where links are deleted.
class TFormforpro : public Window {
    Q_OBJECT
public:
    explicit TFormforpro(AppContext& context, QWidget* parent = nullptr);

    void done(int result) override;

private:
    void unlinkClicked();

    AppContext& context_;
    Dataset* tabForneProd_;
};

} // namespace zelmar
