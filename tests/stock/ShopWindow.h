#pragma once

#include "support/TestDatabase.h"
#include "support/WindowDriver.h"

#include <memory>

namespace zelmar::test {

// The fixture of one window's tests: a fresh database with the tests' shop written into it, then the window
// opened on it, so that the window reads the shop. A test that needs more in the database before the window
// reads it closes the window, writes, and opens it again.
template <class W> class ShopWindow {
public:
    using AddShop = void (*)(TestApp&);
    struct Parts {
        TestApp& app;
        W& window;
    };

    explicit ShopWindow(AddShop addShop) : addShop_(addShop) {}

    // A new database holding the shop; no window yet.
    void start()
    {
        finish();
        app_ = std::make_unique<TestApp>();
        addShop_(*app_);
    }
    // The window (again) on the database as it is now, shown as the active one; false when it could not be.
    bool open()
    {
        close();
        window_ = std::make_unique<W>(app_->context);
        return showActive(*window_);
    }
    void close() { window_.reset(); }
    void finish()
    {
        close();
        app_.reset();
    }

    TestApp& app() { return *app_; }
    W& window() { return *window_; }
    Parts parts() { return {*app_, *window_}; }

private:
    AddShop addShop_;
    std::unique_ptr<TestApp> app_;
    std::unique_ptr<W> window_;
};

} // namespace zelmar::test
