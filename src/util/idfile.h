// The keyed line file, the program's one storage format: one record a line,
//   key[-index]#value1;value2;...;
// held whole in a string list and loaded and saved in one piece.
#pragma once

#include "platform/gui/strings.h"

#include <QAnyStringView>
#include <QVarLengthArray>

#include <vector>

class IDFILE {
 public:
  IDFILE() = default;
  ~IDFILE();

  int Load(const String& path, int create);
  // Replaces the file atomically; a failed save leaves the old file and gives 0.
  int Save(const String& path, int create);
  int AddValue(const String& key, const String& value, int index);
  bool AddList(const String& key, const TStrings* list, int index);
  // Lookups take the key as any string view, so that a literal key costs no
  // string of its own: a reader looks up hundreds of keys a load.
  // item below 1: the first value; otherwise the item-th value (1-based).
  String GetValue(QAnyStringView key, int item, int index) const;
  bool GetList(QAnyStringView key, TStrings* list, int index) const;
  // Whether a line is found for the key, also one that holds no values.
  bool HasLine(QAnyStringView key, int index) const;
  // Whether a line carries exactly that key part, not merely one containing it.
  bool HasExactLine(QAnyStringView key, int index) const;
  // GetList of the first line that carries exactly that key part, also when an
  // earlier line merely contains it; false, and an empty list, when none does.
  bool GetExactList(QAnyStringView key, TStrings* list, int index) const;
  // The n-th field (1-based) of text split by separator, or ErrorText.
  String GetField(const String& text, const String& separator, int n) const;

  TStringList Lines;
  const String ErrorText = "Error";
  const String KeySeparator = "#";
  const String IndexSeparator = "-";
  const String ValueSeparator = ";";

 private:
  // "key" or "key-index", built on the stack.
  using KeyPartText = QVarLengthArray<char16_t, 64>;
  void BuildKeyPart(QAnyStringView key, int index, KeyPartText* out) const;
  String KeyPart(const String& key, int index) const;
  // The first line whose key part (the text before its first "#") is keyPart,
  // else the first whose key part contains it; -1 when none does.
  int FindLine(QStringView keyPart) const;
  int FindLine(QAnyStringView key, int index) const;
  // The first line that carries exactly that key part, else -1.
  int ExactLine(QAnyStringView key, int index) const;
  // The values part of a line, after its key part, as a view into line (or
  // into scratch); false when the line has none.
  bool ValuesOf(QStringView line, String* scratch, QStringView* values) const;
  // Fills list with the values of the line; false when it has none.
  bool ListOfLine(int line, TStrings* list) const;
  // Appends a line, keeping the lookup index current when it was.
  void AppendLine(const String& line);
  // A value as written: ";" becomes ",", "#" and line breaks a blank, so a
  // record never splits.
  String StoredValue(const String& value) const;

  // The first line of each distinct key part, for exact readings, read in
  // place in the lines; and, for lookups that no key part answers exactly,
  // plain scans of the key parts until those have read a few times all of
  // them, then chains of the positions where the same three characters of a
  // key part start, so that a lookup walks only the occurrences of its
  // rarest three characters, in file order, and stops at the first that
  // holds the whole key. So a file read mostly by exact keys never pays for
  // the chains, and a file searched often pays for them once; either way the
  // cost stays linear in the lines. A position counts in the characters of
  // all lines (TStringList::Chars). Kept current by appends, rebuilt
  // whenever Lines has changed behind the file's back.
  struct LineIndex {
    quint64 revision = 0;
    int lines = 0;                // the lines the index covers
    qsizetype end = 0;            // the characters of their key parts, each closed by "#"
    std::vector<int> exactSlots;  // open addressing: the first line of a key part, or -1
    int distinctKeyParts = 0;
    qsizetype scanned = 0;        // what plain scans have cost since the lines were indexed
    // Chains of trigram positions, one per bucket of trigrams, in text order;
    // built by the first lookup that the scans would cost too much.
    std::vector<int> chainHead, chainTail, chainLength, nextInChain;
    qsizetype chainedPositions = 0;
    void Clear();
    void Build(const TStringList& lines);
    // After lines has had its last line appended.
    void Add(const TStringList& lines);
    // The first line whose key part contains keyPart, -1 when none does.
    int Find(const TStringList& lines, QStringView keyPart);
    // The first line whose key part is keyPart, -1 when none is.
    int FindExact(const TStringList& lines, QStringView keyPart) const;

   private:
    bool Chained() const { return !chainHead.empty(); }
    size_t ExactSlot(const TStringList& lines, QStringView keyPart) const;
    void AddExact(const TStringList& lines, int line);
    void RebuildExact(const TStringList& lines);
    static qsizetype ChainedIn(qsizetype from, qsizetype length);
    void ChainKeyPart(qsizetype from, QStringView keyPart);
    int ChainLength(const QChar* gram) const;
    void RebuildChains(const TStringList& lines);
    // Whether keyPart stands at position, within the key part of the line
    // that holds the chained position within it.
    static bool StandsAt(const TStringList& lines, QStringView keyPart, qsizetype position, qsizetype chained);
    // By plain search, the first line whose key part contains keyPart; -1
    // when none does.
    int Search(const TStringList& lines, QStringView keyPart);
    int SearchChains(const TStringList& lines, QStringView keyPart) const;
  };
  LineIndex& Index() const;
  mutable LineIndex index_;
};

// Before a save: the named fields hold characters that the files' encoding
// (Windows-1250) lacks and that would be written as "?". Asks whether to save
// all the same; true without a word when the list is empty.
bool ConfirmLostCharacters(const QStringList& fields);
