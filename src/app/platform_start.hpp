// Opening the display, the one step of start-up that can fail for reasons outside the game.
#pragma once

namespace quorvel::app {

// Stands between Qt and standard error while the QApplication is created and Qt's platform
// opens the display. Where Qt would print a screenful about reinstalling the application and
// abort, the program prints one line naming the display it could not open and exits with
// status 1. Until finish(), whatever goes to standard error (Qt's messages, and the X11 and
// Wayland libraries' own) is held back; finish() writes it out, so a successful start loses
// nothing, and a failed one shows the one line alone.
class PlatformStart final {
 public:
  PlatformStart();
  ~PlatformStart();  // finishes, if finish() was not called
  PlatformStart(const PlatformStart&) = delete;
  PlatformStart& operator=(const PlatformStart&) = delete;

  // The platform is up: standard error and Qt's message handler are given back. A platform
  // that came up without a screen to show the window on fails here, the same way.
  void finish();
};

}  // namespace quorvel::app
