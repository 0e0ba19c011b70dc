// Opening the display with Qt held back from standard error, and the one line when it fails.
#include "platform_start.hpp"

#include <sys/mman.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <vector>

namespace quorvel::app {
namespace {

// A platform Qt tried to start, as its plugin loader reports it.
struct Attempt {
  std::string platform;
  bool installed;  // false: Qt found no plugin of that name
};

struct State {
  bool active = false;
  int real_stderr = -1;  // standard error as it was, while descriptor 2 is the held-back file
  int held = -1;         // what was written to standard error during the start
  QtMessageHandler previous = nullptr;
  std::vector<Attempt> attempts;
};
State g_state;

constexpr const char* kWhatToDo =
    "; start the game from a desktop session, or with xvfb-run on a machine without one";

std::string env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// The text between the first pair of double quotes, as in: Could not find the Qt platform
// plugin "xcb" in "".
std::string first_quoted(const std::string& text) {
  const auto open = text.find('"');
  if (open == std::string::npos) return {};
  const auto close = text.find('"', open + 1);
  if (close == std::string::npos) return {};
  return text.substr(open + 1, close - open - 1);
}

bool is_x11(const std::string& platform) { return platform == "xcb"; }
bool is_wayland(const std::string& platform) { return platform.rfind("wayland", 0) == 0; }

void note_attempt(const QString& message) {
  const std::string text = message.toStdString();
  const bool missing = text.rfind("Could not find the Qt platform plugin", 0) == 0;
  const bool failed = text.rfind("Could not load the Qt platform plugin", 0) == 0;
  if (missing || failed) g_state.attempts.push_back({first_quoted(text), failed});
}

// The names after "Available platform plugins are: " in Qt's fatal message.
std::string available_platforms(const std::string& fatal) {
  const std::string lead = "Available platform plugins are: ";
  const auto start = fatal.find(lead);
  if (start == std::string::npos) return "none";
  std::string list = fatal.substr(start + lead.size());
  list = list.substr(0, list.find('\n'));
  while (!list.empty() && (list.back() == '.' || list.back() == ' ')) list.pop_back();
  return list.empty() ? "none" : list;
}

// What the platform would have shown the game on, and why it could not.
std::string describe(const std::string& platform) {
  if (is_x11(platform)) {
    const std::string x11 = env("DISPLAY");
    if (x11.empty()) return "an X11 display (DISPLAY is not set)";
    return "the X11 display " + x11 + " (no X server answers there, or it refuses this user)";
  }
  if (is_wayland(platform)) {
    const std::string wayland = env("WAYLAND_DISPLAY");
    if (wayland.empty()) return "a Wayland display (WAYLAND_DISPLAY is not set)";
    const std::string runtime = env("XDG_RUNTIME_DIR");
    if (wayland.front() == '/') return "the Wayland display " + wayland + " (no compositor answers there)";
    if (runtime.empty()) return "the Wayland display " + wayland + " (XDG_RUNTIME_DIR is not set)";
    return "the Wayland display " + wayland + " (no compositor answers in " + runtime + ")";
  }
  return "Qt's platform \"" + platform + "\" (it cannot start here)";
}

std::string failure_line(const std::string& fatal) {
  const std::string requested = env("QT_QPA_PLATFORM");
  const std::string x11 = env("DISPLAY");
  const std::string wayland = env("WAYLAND_DISPLAY");

  std::vector<std::string> missing;
  std::vector<std::string> tried;
  for (const Attempt& attempt : g_state.attempts) {
    std::vector<std::string>& into = attempt.installed ? tried : missing;
    if (std::find(into.begin(), into.end(), attempt.platform) == into.end()) into.push_back(attempt.platform);
  }

  if (!requested.empty() && !missing.empty()) {
    return "the Qt platform \"" + missing.front() + "\" named by QT_QPA_PLATFORM is not installed (installed: " +
           available_platforms(fatal) + "); unset QT_QPA_PLATFORM, or name one of those";
  }
  if (tried.empty() && !missing.empty()) {
    const std::string package = is_wayland(missing.front()) ? "qt6-wayland" : "qt6-qpa-plugins";
    return "Qt's platform \"" + missing.front() + "\" is not installed; install " + package;
  }
  if (tried.empty()) {
    // Qt gave up inside a platform plugin, with a reason of its own.
    const std::string reason = fatal.substr(0, fatal.find('\n'));
    if (requested.empty()) return "cannot start Qt's platform: " + reason;
    return "the Qt platform \"" + requested + "\" named by QT_QPA_PLATFORM cannot start: " + reason +
           "; unset QT_QPA_PLATFORM to use the session's display";
  }

  const bool only_displays = std::all_of(tried.begin(), tried.end(), [](const std::string& platform) {
    return is_x11(platform) || is_wayland(platform);
  });
  if (only_displays && x11.empty() && wayland.empty()) {
    return std::string("cannot open a display: no X11 or Wayland display is set (DISPLAY, WAYLAND_DISPLAY)") + kWhatToDo;
  }

  // One description for each kind of display tried: wayland and wayland-egl are one display.
  std::string line = "cannot open ";
  std::vector<std::string> described;
  for (const std::string& platform : tried) {
    const std::string description = describe(platform);
    if (std::find(described.begin(), described.end(), description) != described.end()) continue;
    line += (described.empty() ? "" : " or ") + description;
    described.push_back(description);
  }

  const bool tried_x11 = std::any_of(tried.begin(), tried.end(), is_x11);
  const bool tried_wayland = std::any_of(tried.begin(), tried.end(), is_wayland);
  if (!requested.empty() && !tried_x11 && !x11.empty()) {
    return line + "; unset QT_QPA_PLATFORM to use the X11 display " + x11;
  }
  if (!requested.empty() && !tried_wayland && !wayland.empty()) {
    return line + "; unset QT_QPA_PLATFORM to use the Wayland display " + wayland;
  }
  if (!wayland.empty() && std::any_of(missing.begin(), missing.end(), is_wayland)) {
    return line + "; install qt6-wayland for a window on the Wayland display " + wayland;
  }
  return line + kWhatToDo;
}

// One line, whatever the environment variables it quotes hold.
std::string one_line(std::string text) {
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return text + "\n";
}

void write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

[[noreturn]] void fail_with(const std::string& reason) {
  const std::string line = one_line("quorvel: " + reason);
  write_all(g_state.real_stderr >= 0 ? g_state.real_stderr : STDERR_FILENO, line.data(), line.size());
  // Held-back messages are dropped: the line says what they would have.
  std::_Exit(1);
}

[[noreturn]] void fail(const QString& fatal) { fail_with(failure_line(fatal.toStdString())); }

// A platform that starts without a screen (linuxfb without a framebuffer) would abort on the
// first window instead.
[[noreturn]] void fail_without_screen() {
  const std::string platform = QGuiApplication::platformName().toStdString();
  if (env("QT_QPA_PLATFORM").empty()) fail_with("Qt's platform \"" + platform + "\" has no screen" + kWhatToDo);
  fail_with("the Qt platform \"" + platform +
            "\" named by QT_QPA_PLATFORM has no screen; unset QT_QPA_PLATFORM to use the session's display");
}

void on_message(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (g_state.active) {
    if (type == QtFatalMsg) fail(message);
    note_attempt(message);
  }
  if (g_state.previous != nullptr) g_state.previous(type, context, message);
}

// Standard error and Qt's message handler as they were, and what was held back written out.
void give_back() {
  if (!g_state.active) return;
  g_state.active = false;
  qInstallMessageHandler(g_state.previous);
  if (g_state.held < 0) return;
  ::dup2(g_state.real_stderr, STDERR_FILENO);
  ::close(g_state.real_stderr);
  char buffer[4096];
  ssize_t got = 0;
  ::lseek(g_state.held, 0, SEEK_SET);
  while ((got = ::read(g_state.held, buffer, sizeof buffer)) > 0) {
    write_all(STDERR_FILENO, buffer, static_cast<std::size_t>(got));
  }
  ::close(g_state.held);
  g_state.real_stderr = g_state.held = -1;
}

}  // namespace

PlatformStart::PlatformStart() {
  g_state.attempts.clear();
  g_state.held = ::memfd_create("quorvel-start-messages", MFD_CLOEXEC);
  if (g_state.held >= 0) {
    g_state.real_stderr = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (g_state.real_stderr < 0 || ::dup2(g_state.held, STDERR_FILENO) < 0) {
      // Standard error is closed or cannot be moved: nothing is held back.
      if (g_state.real_stderr >= 0) ::close(g_state.real_stderr);
      ::close(g_state.held);
      g_state.real_stderr = g_state.held = -1;
    }
  }
  g_state.previous = qInstallMessageHandler(on_message);
  g_state.active = true;
}

// Without finish(), the application was never made: there is no screen to ask about.
PlatformStart::~PlatformStart() { give_back(); }

void PlatformStart::finish() {
  if (g_state.active && QGuiApplication::primaryScreen() == nullptr) fail_without_screen();
  give_back();
}

}  // namespace quorvel::app
