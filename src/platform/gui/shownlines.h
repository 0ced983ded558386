// Where the lines of a word-wrapping text begin on screen, kept across edits
// without laying the whole text out again: a key in a paragraph of a
// megabyte lays out a few lines around it.
#pragma once

#include "platform/gui/strings.h"

#include <QFont>
#include <QTextOption>

#include <unordered_map>
#include <vector>

// Whether a line may start at p such that its breaks, and those of the lines
// after it, depend on the text from p on alone: p follows blanks that follow
// a letter or digit, and a letter or digit stands at p.
bool BreaksAfreshAt(const String& text, int p);

class ShownLines {
 public:
  // The width, font and wrapping the lines are broken at; a change of any
  // of them forgets the starts taken, and tells so.
  bool SetLayout(const QFont& font, const QTextOption& option, qreal width);
  // Whether other breaks its lines as these are broken.
  bool SameLayout(const ShownLines& other) const;

  // The start of every line of text on screen (a paragraph, even an empty
  // one, is at least one line; an empty text has none), as a whole layout
  // of each paragraph gives them. Only the lines around where text differs
  // from the text last taken are laid out again.
  std::vector<int> StartsOf(const String& text) const;
  // Makes text, with the starts StartsOf gave for it, the text later
  // calls compare with.
  void Take(const String& text, std::vector<int> starts);
  const String& Taken() const { return text_; }
  const std::vector<int>& TakenStarts() const { return starts_; }

 private:
  // Appends the starts of the lines of the paragraph text[from, end) from
  // the line start from, until synced says a start needs no more lines
  // after it; whether it did.
  template <class Synced>
  bool LayOut(const String& text, int from, int end, std::vector<int>& out, Synced synced) const;
  // The start of a line before position changed of the text taken, that
  // the text before changed alone decides.
  int RestartBefore(int changed) const;
  // The length of the line that starts at from, when a line laid out before
  // began with the same characters up to past the word after its end; 0
  // when none did.
  int KnownLength(const String& text, int from, int end) const;
  // Keeps the line text[start, next) of a layout whose text reached stop.
  void Remember(const String& text, int start, int next, int stop) const;

  // A line laid out before: the characters from its start to a little past
  // the end of the word that did not fit on it, and its length. A paragraph
  // of one word repeated reflows to its end on a key, each line alike.
  struct KnownLine {
    String decisive;
    int length;
  };
  mutable std::unordered_map<size_t, std::vector<KnownLine>> known_;
  mutable int knownCount_ = 0;

  QFont font_;
  QTextOption option_;
  qreal width_ = -1;
  String text_;
  std::vector<int> starts_;
};
