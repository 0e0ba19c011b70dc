// The self-pipe that turns SIGTERM and SIGINT into the end of the event loop.
#include "quit_signals.hpp"

#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace quorvel::app {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT};

// The two ends of the socket pair: the handlers write to [1], the event loop reads [0].
int g_pipe[2] = {-1, -1};

extern "C" void on_quit_signal(int) {
  const int saved_errno = errno;
  const char byte = 1;
  // Non-blocking: if the socket is full, a quit is already pending.
  [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
  errno = saved_errno;
}

// The actions the signals had before, given back at the end.
struct sigaction g_before[std::size(kSignals)];

void catch_signals() {
  struct sigaction action {};
  action.sa_handler = on_quit_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    sigaction(kSignals[i], nullptr, &g_before[i]);
    // A signal ignored by whoever started the game (a background job of a script, for SIGINT)
    // stays ignored.
    if (g_before[i].sa_handler != SIG_IGN) sigaction(kSignals[i], &action, nullptr);
  }
}

void release_signals() {
  for (std::size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &g_before[i], nullptr);
}

}  // namespace

QuitOnSignals::QuitOnSignals() {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, g_pipe) != 0) {
    // The game still runs; the signals keep their default action of ending it at once.
    std::fprintf(stderr, "quorvel: no clean exit on SIGTERM: socketpair: %s\n", std::strerror(errno));
    g_pipe[0] = g_pipe[1] = -1;
    return;
  }
  notifier_ = std::make_unique<QSocketNotifier>(g_pipe[0], QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [] {
    char bytes[16];
    while (::read(g_pipe[0], bytes, sizeof bytes) > 0) {
    }
    QCoreApplication::quit();
  });
  catch_signals();
}

QuitOnSignals::~QuitOnSignals() {
  if (g_pipe[0] < 0) return;
  release_signals();
  notifier_.reset();
  ::close(g_pipe[0]);
  ::close(g_pipe[1]);
  g_pipe[0] = g_pipe[1] = -1;
}

}  // namespace quorvel::app
