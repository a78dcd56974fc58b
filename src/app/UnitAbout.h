#pragma once

#include "ui/Window.h"

namespace zelmar {

class Settings;

// Who makes the system and where to find them; created at start-up and shown again on each request.
class TAboutBox : public Window {
    Q_OBJECT
public:
    explicit TAboutBox(const Settings& settings, QWidget* parent = nullptr);
};

} // namespace zelmar
