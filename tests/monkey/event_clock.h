// The time an event costs the program: the processor time of the GUI thread,
// which other work on a busy machine does not inflate.
#pragma once

#include <QtGlobal>

#include <ctime>

class EventClock {
 public:
  EventClock() : start_(Now()) {}
  // Milliseconds since the clock was made.
  qint64 elapsed() const { return (Now() - start_) / 1000000; }

 private:
  static qint64 Now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
  }
  qint64 start_;
};
