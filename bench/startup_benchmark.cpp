// startup_benchmark RUNS PROGRAM YARDSTICK [YARDSTICK...]
//
// Starts PROGRAM and each YARDSTICK in turn, RUNS times each after one run of each to warm
// the caches, as whole processes on the X display of $DISPLAY, and measures for every run the
// time from just before the process is started until its window is mapped, and until it is
// painted: until the pixel at the window's centre is no longer the black of a root window
// that has never been drawn on (Xvfb -br), since an X window that its program has not yet
// painted shows what lay under it. Each process is ended once it has painted. Prints each
// run and the medians, and the ratio of the medians of PROGRAM to each YARDSTICK.
//
// X11 and POSIX only: a measuring tool, not part of the program.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

struct Run {
  double mapped;
  double painted;
};

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "startup_benchmark: %s\n", message.c_str());
  std::exit(1);
}

// The pixel of window at (x, y), or 0 when it cannot be read.
std::uint32_t Pixel(xcb_connection_t* connection, xcb_window_t window, int x, int y) {
  const xcb_get_image_cookie_t cookie =
      xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, static_cast<int16_t>(x),
                    static_cast<int16_t>(y), 1, 1, ~0u);
  std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> reply(
      xcb_get_image_reply(connection, cookie, nullptr), &std::free);
  if (!reply || xcb_get_image_data_length(reply.get()) < 4) return 0;
  std::uint32_t pixel = 0;
  std::copy_n(xcb_get_image_data(reply.get()), 4, reinterpret_cast<std::uint8_t*>(&pixel));
  return pixel & 0xffffff;
}

Run Measure(xcb_connection_t* connection, xcb_window_t root, const char* program) {
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(connection);

  char* const arguments[] = {const_cast<char*>(program), nullptr};
  const Clock::time_point start = Clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, program, nullptr, nullptr, arguments, environ) != 0) {
    Fail(std::string("cannot start ") + program);
  }

  // The first top-level window the process maps (tooltips and menus set override-redirect).
  xcb_window_t window = XCB_NONE;
  while (window == XCB_NONE) {
    std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(xcb_wait_for_event(connection),
                                                                     &std::free);
    if (!event) Fail("the X connection closed");
    if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY) continue;
    const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
    if (!map->override_redirect) window = map->window;
  }
  const Clock::time_point mapped = Clock::now();

  std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr),
      &std::free);
  if (!geometry) Fail("the window went before it was painted");
  const int x = geometry->width / 2;
  const int y = geometry->height / 2;
  while (Pixel(connection, window, x, y) == 0) {
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  const Clock::time_point painted = Clock::now();

  const uint32_t none = XCB_EVENT_MASK_NO_EVENT;
  xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &none);
  xcb_flush(connection);
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  // Events of the window's going, so that the next run starts from an empty queue.
  while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) std::free(event);
  return {Milliseconds(mapped - start), Milliseconds(painted - start)};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 4 || std::atoi(argv[1]) <= 0) {
    std::fputs("usage: startup_benchmark RUNS PROGRAM YARDSTICK [YARDSTICK...]\n", stderr);
    return 1;
  }
  const int runs = std::atoi(argv[1]);
  const std::vector<const char*> programs(argv + 2, argv + argc);
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) Fail("cannot open the display $DISPLAY");
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;

  for (const char* program : programs) Measure(connection, root, program);
  std::vector<std::vector<double>> mapped(programs.size());
  std::vector<std::vector<double>> painted(programs.size());
  for (int i = 0; i < runs; ++i) {
    for (size_t p = 0; p < programs.size(); ++p) {
      const Run run = Measure(connection, root, programs[p]);
      mapped[p].push_back(run.mapped);
      painted[p].push_back(run.painted);
      std::printf("run %2d  %-12s mapped %7.1f ms  painted %7.1f ms\n", i + 1,
                  p == 0 ? "program" : "yardstick", run.mapped, run.painted);
    }
  }
  for (size_t p = 0; p < programs.size(); ++p) {
    std::printf("median of %d runs: %s mapped %.1f ms, painted %.1f ms\n", runs, programs[p],
                Median(mapped[p]), Median(painted[p]));
  }
  for (size_t p = 1; p < programs.size(); ++p) {
    std::printf("painted: %.2f times %s\n", Median(painted[0]) / Median(painted[p]), programs[p]);
  }
  xcb_disconnect(connection);
  return 0;
}
