#pragma once

#include "ui/Window.h"

class QPlainTextEdit;

namespace zelmar {

struct AppContext;
class Dataset;

// The help topics of this product line, read from AJUDA.
class TFormAjuda : public Window {
    Q_OBJECT
public:
    explicit TFormAjuda(AppContext& context, QWidget* parent = nullptr);

private:
    void showTopic();

    Dataset* tabAjuda_;
    QPlainTextEdit* topicText_; // DBMemo1
};

} // namespace zelmar
