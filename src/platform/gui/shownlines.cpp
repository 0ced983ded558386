#include "platform/gui/shownlines.h"

#include <QTextLayout>

#include <algorithm>

namespace {

// How far beyond a position the analysis of line breaks may look to decide
// a break there, with room to spare.
constexpr int kContext = 8;
// Characters laid out at a time; a line of the memo takes about 130.
constexpr int kPiece = 4096;
// Characters a known line is found by, and how many lines are kept known.
constexpr int kKnownKey = 16;
constexpr int kMostKnownLines = 256;

bool ParagraphStart(const String& t, int p) { return p == 0 || t[p - 1] == u'\n'; }

// The last fresh break in (floor, last], or -1.
int LastFreshBreak(const String& t, int last, int floor) {
  for (int p = last; p > floor; --p)
    if (BreaksAfreshAt(t, p)) return p;
  return -1;
}

}  // namespace

// Such a break is always a break opportunity, and the analysis of breaks
// starts afresh there.
bool BreaksAfreshAt(const String& t, int p) {
  if (p <= 0 || p >= int(t.size()) || t[p - 1] != u' ' || !t[p].isLetterOrNumber()) return false;
  int i = p - 1;
  while (i >= 0 && t[i] == u' ') --i;
  return i >= 0 && t[i].isLetterOrNumber();
}

namespace {

bool Same(const QFont& font, const QTextOption& option, qreal width, const QFont& font2, const QTextOption& option2,
          qreal width2) {
  return font == font2 && width == width2 && option.wrapMode() == option2.wrapMode() &&
         option.flags() == option2.flags() && option.tabStopDistance() == option2.tabStopDistance();
}

}  // namespace

bool ShownLines::SameLayout(const ShownLines& other) const {
  return width_ >= 0 && Same(font_, option_, width_, other.font_, other.option_, other.width_);
}

bool ShownLines::SetLayout(const QFont& font, const QTextOption& option, qreal width) {
  if (Same(font, option, width, font_, option_, width_)) return false;
  font_ = font;
  option_ = option;
  width_ = width;
  starts_.clear();
  known_.clear();
  knownCount_ = 0;
  return true;
}

int ShownLines::KnownLength(const String& text, int from, int end) const {
  if (known_.empty() || end - from < kKnownKey || !(ParagraphStart(text, from) || BreaksAfreshAt(text, from)))
    return 0;
  const QStringView rest = QStringView(text).mid(from, end - from);
  const auto bucket = known_.find(qHash(rest.left(kKnownKey)));
  if (bucket == known_.end()) return 0;
  for (const KnownLine& line : bucket->second)
    if (line.decisive.size() <= rest.size() && rest.startsWith(line.decisive)) return line.length;
  return 0;
}

void ShownLines::Remember(const String& text, int start, int next, int stop) const {
  // Such a line, laid out from a fresh start, ends where it does for the
  // characters up to the next break opportunity after it and the context
  // the analysis of that break looks at: the same characters elsewhere
  // give the same line.
  if (knownCount_ >= kMostKnownLines || next - start < 1 || stop - start < kKnownKey) return;
  if (!(ParagraphStart(text, start) || BreaksAfreshAt(text, start)) || !BreaksAfreshAt(text, next)) return;
  int after = next + 1;
  while (after + kContext <= stop && !BreaksAfreshAt(text, after)) ++after;
  if (after + kContext > stop || KnownLength(text, start, stop) > 0) return;
  String decisive = text.mid(start, after + kContext - start);
  auto& bucket = known_[qHash(QStringView(decisive).left(kKnownKey))];
  bucket.push_back({std::move(decisive), next - start});
  ++knownCount_;
}

template <class Synced>
bool ShownLines::LayOut(const String& text, int from, int end, std::vector<int>& out, Synced synced) const {
  int piece = kPiece;
  for (;;) {
    for (int length; (length = KnownLength(text, from, end)) > 0; from += length) {
      if (synced(from)) return true;
      out.push_back(from);
    }
    const int stop = int(std::min<qint64>(end, qint64(from) + piece));
    QTextLayout layout(text.mid(from, stop - from), font_);
    layout.setTextOption(option_);
    layout.beginLayout();
    std::vector<int> starts;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width_);
      starts.push_back(from + line.textStart());
    }
    layout.endLayout();
    if (starts.empty()) starts.push_back(from);
    size_t keep = starts.size();
    if (stop < end) {
      // The lines at the end of a piece cut short may change with the text
      // that follows: keep those that text before a break opportunity well
      // inside the piece decides, up to a fresh start to go on from.
      keep = 0;
      const int sure = LastFreshBreak(text, stop - kContext, from);
      for (size_t i = starts.size() >= 2 ? starts.size() - 2 : 0; i >= 1; --i)
        if (starts[i] < sure && BreaksAfreshAt(text, starts[i])) {
          keep = i;
          break;
        }
      if (keep == 0) {
        piece *= 2;
        continue;
      }
    }
    for (size_t i = 0; i < keep; ++i) {
      if (i + 1 < starts.size()) Remember(text, starts[i], starts[i + 1], stop);
      if (synced(starts[i])) return true;
      out.push_back(starts[i]);
    }
    if (keep == starts.size()) return false;
    from = starts[keep];
    piece = kPiece;
  }
}

int ShownLines::RestartBefore(int changed) const {
  // Every break up to the last opportunity well before the change is
  // decided by the text before it; the line start to lay out from is one
  // before it where the analysis starts afresh.
  int sure = -1;
  for (int p = changed; p > 0 && sure < 0; --p) {
    if (text_[p - 1] == u'\n') sure = p;
    else if (p <= changed - kContext && BreaksAfreshAt(text_, p)) sure = p;
  }
  if (sure < 0) return 0;
  int j = int(std::upper_bound(starts_.begin(), starts_.end(), sure) - starts_.begin()) - 1;
  if (starts_[j] == sure) {
    if (ParagraphStart(text_, sure)) return j;
    --j;
  }
  for (; j > 0; --j)
    if (ParagraphStart(text_, starts_[j]) || BreaksAfreshAt(text_, starts_[j])) return j;
  return 0;
}

std::vector<int> ShownLines::StartsOf(const String& text) const {
  std::vector<int> out;
  if (text.isEmpty()) return out;
  const int newLen = int(text.size()), oldLen = int(text_.size());
  const int delta = newLen - oldLen;
  const bool compared = !starts_.empty();
  int from = 0, changeEnd = newLen;
  if (compared) {
    const int shorter = std::min(newLen, oldLen);
    const int same = int(std::mismatch(text.begin(), text.begin() + shorter, text_.begin()).first - text.begin());
    if (same == newLen && same == oldLen) return starts_;
    const int sameEnd =
        int(std::mismatch(text.rbegin(), text.rbegin() + (shorter - same), text_.rbegin()).first - text.rbegin());
    changeEnd = newLen - sameEnd;
    const int j = RestartBefore(same);
    out.assign(starts_.begin(), starts_.begin() + j);
    from = starts_[j];
  }
  // Past the change, a line that starts where one started before, at a
  // point where the analysis starts afresh, is followed by the lines that
  // followed it before.
  auto synced = [&](int q) {
    if (!compared || q - 1 < changeEnd) return false;
    const bool afresh = ParagraphStart(text, q) ||
                        (q >= changeEnd + kContext && BreaksAfreshAt(text, q) && BreaksAfreshAt(text_, q - delta));
    if (!afresh) return false;
    auto it = std::lower_bound(starts_.begin(), starts_.end(), q - delta);
    if (it == starts_.end() || *it != q - delta) return false;
    for (; it != starts_.end(); ++it) out.push_back(*it + delta);
    return true;
  };
  for (int p = from;;) {
    int end = int(text.indexOf(u'\n', p));
    if (end < 0) end = newLen;
    if (LayOut(text, p, end, out, synced) || end == newLen) return out;
    p = end + 1;
  }
}

void ShownLines::Take(const String& text, std::vector<int> starts) {
  text_ = text;
  starts_ = std::move(starts);
}
