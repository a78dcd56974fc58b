#pragma once

#include "ui/Window.h"

namespace zelmar {

struct AppContext;
class Dataset;

// The company row that heads the reports; only its tax numbers are kept here.
class TFormEmpresa : public Window {
    Q_OBJECT
public:
    explicit TFormEmpresa(AppContext& context, QWidget* parent = nullptr);

    void done(int result) override;

private:
    void saveAndCloseClicked();

    AppContext& context_;
    Dataset* tabEmpresa_;
};

} // namespace zelmar
