#pragma once

#include <QApplication>
#include <functional>

namespace zelmar {

// The application object: shows what an event handler throws in the default error box and keeps running.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    using ErrorSink = std::function<void(const QString&)>;
    // Where uncaught handler errors go; the production sink is the dialogs seam's error box.
    void setErrorSink(ErrorSink sink) { errorSink_ = std::move(sink); }
    void reportError(const QString& message);
    using NoticeSink = std::function<void(QWidget* box, const QString&)>;
    // Where a box's notices go (the dialogs seam's notice); without a sink they are reported as errors.
    void setNoticeSink(NoticeSink sink) { noticeSink_ = std::move(sink); }
    void tellNotice(QWidget* box, const QString& message);

    bool notify(QObject* receiver, QEvent* event) override;

    static Application* instance();

private:
    ErrorSink errorSink_;
    NoticeSink noticeSink_;
};

} // namespace zelmar
