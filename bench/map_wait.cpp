// Starts a program and reports when its window, found by its title, is mapped and when the
// program first draws into it: "pid 1234 window 0x200007 mapped_ms 85.123 painted_ms 97.456",
// both times from just before the program's exec. Then it stays until the program exits, and
// exits with its status. Usage: map_wait TITLE PROGRAM [ARGUMENTS...]
#include <chrono>
#include <csignal>
#include <cstdio>
#include <map>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;
constexpr int kGiveUpMs = 30000;

// A window property as raw bytes, whatever its type (STRING, UTF8_STRING, ...).
std::string text_property(Display* display, Window window, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::string text;
  if (XGetWindowProperty(display, window, property, 0, 1024, False, AnyPropertyType, &type, &format, &items,
                         &after, &data) == Success && data != nullptr) {
    if (format == 8) text.assign(reinterpret_cast<const char*>(data), items);
    XFree(data);
  }
  return text;
}

bool has_title(Display* display, Window window, const std::string& title) {
  const Atom net_wm_name = XInternAtom(display, "_NET_WM_NAME", False);
  return text_property(display, window, net_wm_name) == title || text_property(display, window, XA_WM_NAME) == title;
}

// Windows that vanish, or input-only ones that cannot be watched for drawing, are no error here.
int ignore_errors(Display*, XErrorEvent*) { return 0; }

// Waits for the next X event, or gives up at the deadline.
bool next_event(Display* display, XEvent& event, Clock::time_point deadline) {
  while (XPending(display) == 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(left));
  }
  XNextEvent(display, &event);
  return true;
}

struct Sighting {
  Window window = None;
  double mapped_ms = -1;
  double painted_ms = -1;
};

// Follows the program's top-level windows: every one is watched for drawing from its creation,
// so the first drawing cannot slip by between the map and the start of the watch.
class Watcher {
 public:
  Watcher(Display* display, int damage_event_base, std::string title, Clock::time_point start)
      : display_(display), damage_notify_(damage_event_base + XDamageNotify), title_(std::move(title)),
        start_(start) {}

  // Handles events until the titled window is mapped and drawn into, or the deadline passes.
  Sighting follow(Clock::time_point deadline) {
    XEvent event;
    while ((seen_.mapped_ms < 0 || seen_.painted_ms < 0) && next_event(display_, event, deadline)) {
      if (event.type == CreateNotify) {
        damage_of_[event.xcreatewindow.window] = XDamageCreate(display_, event.xcreatewindow.window,
                                                               XDamageReportNonEmpty);
      } else if (event.type == MapNotify && seen_.mapped_ms < 0 && has_title(display_, event.xmap.window, title_)) {
        seen_.window = event.xmap.window;
        seen_.mapped_ms = since_start();
      } else if (event.type == damage_notify_) {
        const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
        drawn_.emplace(damage.drawable, since_start());
        XDamageSubtract(display_, damage.damage, None, None);
      }
      if (seen_.window != None && seen_.painted_ms < 0 && drawn_.count(seen_.window) != 0) {
        seen_.painted_ms = drawn_[seen_.window];
      }
    }
    return seen_;
  }

 private:
  double since_start() const { return Milliseconds(Clock::now() - start_).count(); }

  Display* display_;
  int damage_notify_;
  std::string title_;
  Clock::time_point start_;
  std::map<Window, Damage> damage_of_;
  std::map<Window, double> drawn_;  // when each window was first drawn into
  Sighting seen_;
};

int exit_status_of(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + WTERMSIG(status);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: map_wait TITLE PROGRAM [ARGUMENTS...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "map_wait: cannot open the display\n");
    return 2;
  }
  int damage_event_base = 0;
  int damage_error_base = 0;
  if (!XDamageQueryExtension(display, &damage_event_base, &damage_error_base)) {
    std::fprintf(stderr, "map_wait: the X server has no DAMAGE extension\n");
    return 2;
  }
  XSetErrorHandler(ignore_errors);
  fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);
  // Without a window manager every top-level window is a child of the root window, so its
  // creation and its map reach whoever selected the root's substructure, selected before the
  // program runs.
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);

  const Clock::time_point start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[2], argv + 2);
    std::perror("map_wait: exec");
    _exit(127);
  }
  Watcher watcher(display, damage_event_base, argv[1], start);
  const Sighting seen = watcher.follow(start + std::chrono::milliseconds(kGiveUpMs));
  if (seen.mapped_ms < 0 || seen.painted_ms < 0) {
    std::fprintf(stderr, "map_wait: no window \"%s\" was %s\n", argv[1], seen.mapped_ms < 0 ? "mapped" : "drawn");
    kill(child, SIGTERM);
    exit_status_of(child);
    return 1;
  }
  std::printf("pid %d window 0x%lx mapped_ms %.3f painted_ms %.3f\n", static_cast<int>(child), seen.window,
              seen.mapped_ms, seen.painted_ms);
  std::fflush(stdout);
  XCloseDisplay(display);
  return exit_status_of(child);
}
