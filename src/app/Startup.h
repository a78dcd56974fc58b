#pragma once

namespace zelmar {

class Application;

// Creates the connection module, the shared tables and the main window, then runs the message loop.
int runApplication(Application& app);

} // namespace zelmar
