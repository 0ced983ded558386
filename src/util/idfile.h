// The keyed line file, the program's one storage format: one record a line,
//   key[-index]#value1;value2;...;
// held whole in a string list and loaded and saved in one piece.
#pragma once

#include "platform/gui/strings.h"

#include <QAnyStringView>
#include <QVarLengthArray>

#include <string_view>
#include <unordered_map>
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
  // Whether the line found for the key carries exactly that key part, not
  // one that merely contains it.
  bool HasExactLine(QAnyStringView key, int index) const;
  // GetList of the line that carries exactly that key part; false, and an
  // empty list, when the line found for the key merely contains it.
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
  // The first line whose key part (the text before its first "#") contains
  // keyPart; -1 when none does.
  int FindLine(QStringView keyPart) const;
  int FindLine(QAnyStringView key, int index) const;
  // The line found for the key when it carries exactly that key part, else -1.
  int ExactLine(QAnyStringView key, int index) const;
  // The values part of a line, after its key part, as a view into line (or
  // into scratch); false when the line has none.
  bool ValuesOf(const String& line, String* scratch, QStringView* values) const;
  // Fills list with the values of the line; false when it has none.
  bool ListOfLine(int line, TStrings* list) const;
  // Appends a line, keeping the lookup index current when it was.
  void AppendLine(const String& line);
  // A value as written: ";" becomes ",", "#" and line breaks a blank, so a
  // record never splits.
  String StoredValue(const String& value) const;

  // The key parts in file order, each closed by "#" (which no key part
  // holds), so that a lookup is one search of one text. Files too long for a
  // search at every lookup also map every substring of every short key part
  // to the first line holding it, so that a lookup costs the same in a file
  // of ten lines or ten thousand. Rebuilt whenever Lines has changed behind
  // the file's back.
  struct LineIndex {
    quint64 revision = 0;
    String keyText;
    std::vector<qsizetype> starts;  // where each line's key part begins in keyText
    bool bySubstring = false;
    std::vector<String> keyParts;  // owns the text the map's keys point into
    std::unordered_map<std::u16string_view, int> firstLine;
    std::vector<int> longLines;  // key parts too long to split into substrings
    void Clear();
    void Add(const String& line);
    int Find(QStringView keyPart) const;

   private:
    QStringView KeyPart(int line) const;
    void AddSubstrings(int line);
    // The line of the first occurrence of keyPart in keyText, -1 when none.
    int Search(QStringView keyPart) const;
  };
  const LineIndex& Index() const;
  mutable LineIndex index_;
};

// Before a save: the named fields hold characters that the files' encoding
// (Windows-1250) lacks and that would be written as "?". Asks whether to save
// all the same; true without a word when the list is empty.
bool ConfirmLostCharacters(const QStringList& fields);
