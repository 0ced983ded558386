// What a reader may spend on one input: CPU time and heap, each a fixed part
// plus a part in proportion to the input's size, so that a reader whose cost
// grows faster than its input is caught on the input that shows it. The fuzz
// targets set the limits; the corpus replay leaves time unlimited (a timed
// test is a flaky test) and keeps the heap limit, which is exact.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <time.h>

#if defined(__SANITIZE_ADDRESS__)
#define ZEP_FUZZ_HEAP_COUNTED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZEP_FUZZ_HEAP_COUNTED 1
#endif
#endif
#ifdef ZEP_FUZZ_HEAP_COUNTED
// The sanitizer's runtime has it whether or not its header is installed.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

struct ReaderLimits {
  // CPU time of the reader's own calls; a zero per-megabyte figure: not timed.
  double fixedMs = 0;
  double msPerMegabyte = 0;
  // Heap the keyed line file holds after its load and lookups.
  double heapPerByte = 64;
  double heapFixed = 4 << 20;
  // Set by the corpus replay: the input being read, named in a finding.
  std::string input;
  // Prints each input's cost (for measuring the limits).
  bool report = false;
};
inline ReaderLimits& Limits() {
  static ReaderLimits limits;
  return limits;
}

// A broken promise: stop with what was expected and what came, so that the
// fuzzer keeps the input and its log says why.
[[noreturn]] inline void Finding(const QString& what) {
  std::fprintf(stderr, "\nFINDING%s%s: %s\n", Limits().input.empty() ? "" : " in ", Limits().input.c_str(),
               what.toLocal8Bit().constData());
  std::fflush(stderr);
  std::abort();
}

// The heap the process holds now, where the sanitizer counts it; 0 elsewhere.
inline double HeapBytes() {
#ifdef ZEP_FUZZ_HEAP_COUNTED
  return double(__sanitizer_get_current_allocated_bytes());
#else
  return 0;
#endif
}

// Counts the CPU time of the reader's calls alone (the checks around them run
// off the clock), as this thread's CPU time: other processes on the machine
// do not count against it.
class ReaderCost {
 public:
  ReaderCost(const char* reader, qsizetype inputSize) : reader_(reader), megabytes_(double(inputSize) / (1 << 20)) {}

  template <class Call>
  decltype(auto) operator()(Call&& call) {
    const Span span(this);
    return call();
  }

  void CheckTime() const {
    const ReaderLimits& l = Limits();
    if (l.report) std::fprintf(stderr, "%s: %.1f ms CPU for %.3f MB\n", reader_, spentMs_, megabytes_);
    CheckTimeSoFar();
  }
  // Checked after every call too, so that a reader far over its time is
  // stopped at the call that shows it rather than after all of them.
  void CheckTimeSoFar() const {
    const ReaderLimits& l = Limits();
    if (l.msPerMegabyte <= 0) return;
    const double limit = l.fixedMs + l.msPerMegabyte * megabytes_;
    if (spentMs_ > limit)
      Finding(QString("%1 has spent %2 ms of CPU on %3 bytes, over its limit of %4 ms (%5 ms and %6 ms a megabyte)")
                  .arg(reader_)
                  .arg(spentMs_, 0, 'f', 1)
                  .arg(qint64(megabytes_ * (1 << 20)))
                  .arg(limit, 0, 'f', 0)
                  .arg(l.fixedMs)
                  .arg(l.msPerMegabyte));
  }
  // heldBytes: what the reader's structures hold, measured by the caller.
  void CheckHeap(double heldBytes) const {
    const ReaderLimits& l = Limits();
    const double bytes = megabytes_ * (1 << 20);
    if (l.report) std::fprintf(stderr, "%s: %.0f bytes of heap for %.0f bytes\n", reader_, heldBytes, bytes);
    const double limit = l.heapFixed + l.heapPerByte * bytes;
    if (heldBytes > limit)
      Finding(QString("%1 holds %2 bytes of heap for %3 bytes of input (limit %4: %5 and %6 bytes a byte)")
                  .arg(reader_)
                  .arg(qint64(heldBytes))
                  .arg(qint64(bytes))
                  .arg(qint64(limit))
                  .arg(qint64(l.heapFixed))
                  .arg(l.heapPerByte));
  }

 private:
  static double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
  }
  struct Span {
    explicit Span(ReaderCost* cost) : cost_(cost), start_(ThreadCpuMs()) {}
    ~Span() {
      cost_->spentMs_ += ThreadCpuMs() - start_;
      cost_->CheckTimeSoFar();
    }
    ReaderCost* cost_;
    double start_;
  };

  const char* reader_;
  double megabytes_;
  double spentMs_ = 0;
};
