#pragma once

class QApplication;
class QIcon;

namespace zelmar {

// The application's icon (the one the desktop entry names), in the sizes it is drawn in.
QIcon applicationIcon();
// What the desktop knows the application by: its icon, which every window then carries, and the desktop
// entry (zelmar.desktop) that names it in the menu.
void applyApplicationIdentity(QApplication& app);

} // namespace zelmar
