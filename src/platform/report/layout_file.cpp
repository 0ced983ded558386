#include "platform/report/layout_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <map>

ELayoutError::ELayoutError(const String& file, int line, const String& reason)
    : Exception(QString("%1:%2: %3").arg(file).arg(line).arg(reason)), file_(file), line_(line), reason_(reason) {}

TReport* ReportLayout::FindReport(const String& name) const {
  for (const auto& r : Reports)
    if (r->Name == name) return r.get();
  return nullptr;
}

TReportComponent* ReportLayout::FindComponent(const String& fullName) const {
  const int dot = fullName.indexOf('.');
  if (dot <= 0) return nullptr;
  const String pageName = fullName.left(dot);
  const String name = fullName.mid(dot + 1);
  for (const auto& r : Reports)
    if (r->Page && r->Page->Name() == pageName) return r->Page->Find(name);
  return nullptr;
}

namespace {

struct Token {
  enum Type { Word, Pair, Open, Close } type = Word;
  String key;    // the word, or the key of a pair
  String value;  // the value of a pair
};

class Parser {
 public:
  Parser(const String& file, const String& folder) : file_(file), folder_(folder) {}

  std::unique_ptr<ReportLayout> Run(const QByteArray& text);

 private:
  struct Scope {
    TReport* report = nullptr;            // set in a report, before its page
    TReportContainer* container = nullptr;  // set in a page or container
    TReportPage* page = nullptr;
    int line = 0;
  };

  [[noreturn]] void Fail(const String& reason) const { throw ELayoutError(file_, line_, reason); }
  std::vector<Token> Tokenize(const String& line) const;
  void Statement(std::vector<Token>& tokens);
  void Font(const String& name, const std::vector<Token>& pairs);
  void Component(const String& kind, const String& name, const std::vector<Token>& pairs, bool opens);

  // Key lookup with checks: every key of the line must be used by its kind.
  class Keys;

  double Length(const String& key, const String& v) const;
  double Number(const String& key, const String& v) const;
  bool Bool(const String& key, const String& v) const;
  QColor Colour(const String& key, const String& v, bool allowNone) const;
  void CheckName(const String& what, const String& name) const;

  String file_;
  String folder_;
  int line_ = 0;
  bool versionSeen_ = false;
  std::unique_ptr<ReportLayout> layout_;
  std::vector<Scope> stack_;
  std::map<String, ReportFont> fonts_;
  QHash<TReportPage*, QHash<String, int>> names_;  // name -> line, per page
  QSet<TReportPage*> paginated_;
};

class Parser::Keys {
 public:
  Keys(const Parser& p, const String& kind, const std::vector<Token>& pairs) : p_(p), kind_(kind) {
    for (const Token& t : pairs) {
      if (values_.contains(t.key)) p_.Fail(QString("key \"%1\" given twice").arg(t.key));
      values_.insert(t.key, t.value);
    }
  }
  bool Has(const String& key) {
    used_.insert(key);
    return values_.contains(key);
  }
  String Get(const String& key) {
    used_.insert(key);
    return values_.value(key);
  }
  String Required(const String& key) {
    if (!Has(key)) p_.Fail(QString("%1 needs key \"%2\"").arg(kind_, key));
    return values_.value(key);
  }
  // Fails on a key that the kind does not know; call once all keys were asked for.
  void Done() const {
    for (auto it = values_.begin(); it != values_.end(); ++it)
      if (!used_.contains(it.key())) p_.Fail(QString("unknown key \"%1\" for %2").arg(it.key(), kind_));
  }

 private:
  const Parser& p_;
  String kind_;
  QHash<String, String> values_;
  QSet<String> used_;
};

std::unique_ptr<ReportLayout> Parser::Run(const QByteArray& text) {
  layout_ = std::make_unique<ReportLayout>();
  layout_->File = file_;
  const QStringList lines = QString::fromUtf8(text).split('\n');
  for (int i = 0; i < lines.size(); ++i) {
    line_ = i + 1;
    std::vector<Token> tokens = Tokenize(lines[i]);
    if (!tokens.empty()) Statement(tokens);
  }
  if (!versionSeen_) {
    line_ = 1;
    Fail(QString("not a layout file: the version line \"zep-layout %1\" is missing").arg(kLayoutVersion));
  }
  if (!stack_.empty()) {
    line_ = stack_.back().line;
    Fail("\"{\" opened here is never closed");
  }
  if (layout_->Reports.empty()) Fail("the file holds no report");
  return std::move(layout_);
}

std::vector<Token> Parser::Tokenize(const String& line) const {
  std::vector<Token> out;
  const int n = line.size();
  int i = 0;
  auto isDelim = [&](QChar c) { return c.isSpace() || c == '=' || c == '"' || c == '{' || c == '}'; };
  auto readValue = [&]() -> String {
    if (i < n && line[i] == '"') {
      String s;
      ++i;
      while (true) {
        if (i >= n) Fail("unterminated string");
        const QChar c = line[i++];
        if (c == '"') break;
        if (c != '\\') {
          s += c;
          continue;
        }
        if (i >= n) Fail("unterminated string");
        const QChar e = line[i++];
        if (e == 'n') s += '\n';
        else if (e == 't') s += '\t';
        else if (e == '"' || e == '\\') s += e;
        else Fail(QString("unknown escape \"\\%1\" in a string").arg(e));
      }
      return s;
    }
    const int start = i;
    while (i < n && !isDelim(line[i])) ++i;
    return line.mid(start, i - start);
  };
  while (i < n) {
    const QChar c = line[i];
    if (c.isSpace()) {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '{' || c == '}') {
      Token t;
      t.type = c == '{' ? Token::Open : Token::Close;
      out.push_back(t);
      ++i;
    } else if (c == '"' || c == '=') {
      Fail("a string must be the value of a key (key=\"...\")");
    } else {
      Token t;
      const int start = i;
      while (i < n && !isDelim(line[i])) ++i;
      t.key = line.mid(start, i - start);
      if (i < n && line[i] == '=') {
        ++i;
        t.type = Token::Pair;
        t.value = readValue();
        if (i < n && !line[i].isSpace() && line[i] != '{' && line[i] != '}')
          Fail(QString("a blank must follow the value of \"%1\"").arg(t.key));
      }
      out.push_back(t);
    }
  }
  return out;
}

void Parser::CheckName(const String& what, const String& name) const {
  static const QRegularExpression re("^[A-Za-z_][A-Za-z0-9_]*$");
  if (!re.match(name).hasMatch()) Fail(QString("\"%1\" is not a valid %2 name").arg(name, what));
}

void Parser::Statement(std::vector<Token>& tokens) {
  if (tokens.size() == 1 && tokens[0].type == Token::Close) {
    if (stack_.empty()) Fail("\"}\" without an open \"{\"");
    const Scope& s = stack_.back();
    if (s.report && !s.report->Page) Fail(QString("report \"%1\" has no page").arg(s.report->Name));
    stack_.pop_back();
    return;
  }
  bool opens = false;
  if (tokens.back().type == Token::Open) {
    opens = true;
    tokens.pop_back();
  }
  for (const Token& t : tokens)
    if (t.type == Token::Open || t.type == Token::Close) Fail("\"{\" ends a line and \"}\" stands alone on one");
  if (tokens.empty() || tokens[0].type != Token::Word) Fail("a statement starts with its kind");
  const String kind = tokens[0].key;

  if (!versionSeen_) {
    if (kind != "zep-layout" || tokens.size() != 2 || tokens[1].type != Token::Word || opens)
      Fail(QString("not a layout file: the first statement must be \"zep-layout %1\"").arg(kLayoutVersion));
    if (tokens[1].key != QString::number(kLayoutVersion))
      Fail(QString("layout version %1 is not supported (this engine reads version %2)")
               .arg(tokens[1].key)
               .arg(kLayoutVersion));
    versionSeen_ = true;
    return;
  }
  if (kind == "zep-layout") Fail("a second version line");
  if (tokens.size() < 2 || tokens[1].type != Token::Word) Fail(QString("%1 needs a name").arg(kind));
  const String name = tokens[1].key;
  std::vector<Token> pairs(tokens.begin() + 2, tokens.end());
  for (const Token& t : pairs)
    if (t.type != Token::Pair) Fail(QString("\"%1\" is not of the form key=value").arg(t.key));

  if (kind == "font") {
    if (opens) Fail("a font holds nothing");
    if (!stack_.empty()) Fail("fonts are declared outside reports");
    Font(name, pairs);
    return;
  }
  if (kind == "report") {
    if (!stack_.empty()) Fail("a report cannot stand inside another statement");
    if (!opens) Fail("report needs \"{\"");
    CheckName("report", name);
    if (layout_->FindReport(name)) Fail(QString("duplicate report name \"%1\"").arg(name));
    Keys(*this, kind, pairs).Done();
    auto r = std::make_unique<TReport>();
    r->Name = name;
    Scope s;
    s.report = r.get();
    s.line = line_;
    layout_->Reports.push_back(std::move(r));
    stack_.push_back(s);
    return;
  }
  if (kind == "page") {
    if (stack_.empty() || !stack_.back().report) Fail("a page belongs directly inside a report");
    TReport* report = stack_.back().report;
    if (report->Page) Fail("a report has one page");
    if (!opens) Fail("page needs \"{\"");
    CheckName("page", name);
    for (const auto& r : layout_->Reports)
      if (r->Page && r->Page->Name() == name) Fail(QString("duplicate page name \"%1\"").arg(name));
    Keys keys(*this, kind, pairs);
    auto page = std::make_unique<TReportPage>(name, line_);
    page->SetWidth(keys.Has("width") ? Length("width", keys.Get("width")) : 210.0 / 25.4);
    page->SetHeight(keys.Has("height") ? Length("height", keys.Get("height")) : 297.0 / 25.4);
    keys.Done();
    Scope s;
    s.container = s.page = page.get();
    s.line = line_;
    report->Page = std::move(page);
    stack_.push_back(s);
    return;
  }
  Component(kind, name, pairs, opens);
}

void Parser::Font(const String& name, const std::vector<Token>& pairs) {
  CheckName("font", name);
  if (fonts_.count(name)) Fail(QString("duplicate font name \"%1\"").arg(name));
  Keys keys(*this, "font", pairs);
  ReportFont f;
  f.Family = keys.Required("family");
  f.Size = Number("size", keys.Required("size"));
  if (f.Size <= 0) Fail("font size must be above 0");
  if (keys.Has("bold")) f.Bold = Bool("bold", keys.Get("bold"));
  if (keys.Has("italic")) f.Italic = Bool("italic", keys.Get("italic"));
  if (keys.Has("color")) f.Color = Colour("color", keys.Get("color"), false);
  keys.Done();
  fonts_[name] = f;
}

void Parser::Component(const String& kind, const String& name, const std::vector<Token>& pairs, bool opens) {
  static const QStringList kinds = {"text", "datatext", "rect", "picture", "section", "region", "band"};
  if (!kinds.contains(kind)) Fail(QString("unknown kind \"%1\"").arg(kind));
  if (stack_.empty() || !stack_.back().container) Fail(QString("%1 must stand inside a page").arg(kind));
  TReportContainer* parent = stack_.back().container;
  TReportPage* page = stack_.back().page;
  const bool container = kind == "section" || kind == "region" || kind == "band";
  if (opens && !container) Fail(QString("%1 cannot hold components").arg(kind));

  const bool inRegion = dynamic_cast<TReportRegion*>(parent) != nullptr;
  const bool inBand = dynamic_cast<TReportBand*>(parent) != nullptr;
  if (inRegion && kind != "band") Fail("a region holds bands only");
  if (kind == "band" && !inRegion) Fail("a band belongs directly inside a region");
  if (inBand && container) Fail(QString("a band cannot hold a %1").arg(kind));

  CheckName("component", name);
  auto& names = names_[page];
  if (names.contains(name) || name == page->Name())
    Fail(QString("duplicate name \"%1\" (first on line %2)").arg(name).arg(names.value(name, page->Line())));

  Keys keys(*this, kind, pairs);
  std::unique_ptr<TReportComponent> c;
  auto textBase = [&](TReportTextBase& t) {
    if (keys.Has("font")) {
      const String f = keys.Get("font");
      auto it = fonts_.find(f);
      if (it == fonts_.end()) Fail(QString("unknown font \"%1\"").arg(f));
      t.Font = it->second;
    } else if (fonts_.count("default")) {
      t.Font = fonts_["default"];
    }
    if (keys.Has("align")) {
      const String a = keys.Get("align");
      if (a == "left") t.Alignment = ReportHAlign::Left;
      else if (a == "center") t.Alignment = ReportHAlign::Center;
      else if (a == "right") t.Alignment = ReportHAlign::Right;
      else Fail(QString("align must be left, center or right, not \"%1\"").arg(a));
    }
    if (keys.Has("valign")) {
      const String a = keys.Get("valign");
      if (a == "top") t.VerticalAlignment = ReportVAlign::Top;
      else if (a == "center") t.VerticalAlignment = ReportVAlign::Center;
      else if (a == "bottom") t.VerticalAlignment = ReportVAlign::Bottom;
      else Fail(QString("valign must be top, center or bottom, not \"%1\"").arg(a));
    }
    if (keys.Has("fit")) {
      const String a = keys.Get("fit");
      if (a == "clip") t.Fit = ReportFit::Clip;
      else if (a == "shrink") t.Fit = ReportFit::Shrink;
      else Fail(QString("fit of a text must be clip or shrink, not \"%1\"").arg(a));
    }
  };

  if (kind == "text") {
    auto t = std::make_unique<TReportText>(name, line_);
    textBase(*t);
    t->SetText(keys.Get("text"));
    c = std::move(t);
  } else if (kind == "datatext") {
    auto t = std::make_unique<TReportDataText>(name, line_);
    textBase(*t);
    t->SetDataField(keys.Required("field"));
    c = std::move(t);
  } else if (kind == "rect") {
    auto r = std::make_unique<TReportRectangle>(name, line_);
    if (keys.Has("border")) r->BorderWidth = Length("border", keys.Get("border"));
    if (keys.Has("color")) r->BorderColor = Colour("color", keys.Get("color"), false);
    if (keys.Has("fill")) r->FillColor = Colour("fill", keys.Get("fill"), true);
    c = std::move(r);
  } else if (kind == "picture") {
    auto b = std::make_unique<TReportBitmap>(name, line_);
    if (keys.Has("file")) {
      const String f = keys.Get("file");
      const String path = QDir(folder_).filePath(f);
      QImage image(path);
      if (image.isNull()) Fail(QString("picture \"%1\" cannot be read").arg(f));
      b->SetImage(image);
    }
    if (keys.Has("fit")) {
      const String a = keys.Get("fit");
      if (a == "keep") b->KeepAspect = true;
      else if (a == "stretch") b->KeepAspect = false;
      else Fail(QString("fit of a picture must be keep or stretch, not \"%1\"").arg(a));
    }
    c = std::move(b);
  } else if (kind == "section") {
    c = std::make_unique<TReportSection>(name, line_);
  } else if (kind == "region") {
    auto r = std::make_unique<TReportRegion>(name, line_);
    if (keys.Has("mode")) {
      const String m = keys.Get("mode");
      if (m == "clip") r->Mode = ReportRegionMode::Clip;
      else if (m == "paginate") r->Mode = ReportRegionMode::Paginate;
      else Fail(QString("mode must be clip or paginate, not \"%1\"").arg(m));
    }
    if (keys.Has("next-top")) r->NextTop = Length("next-top", keys.Get("next-top"));
    if (keys.Has("next-height")) r->NextHeight = Length("next-height", keys.Get("next-height"));
    if (r->Mode == ReportRegionMode::Paginate) {
      if (paginated_.contains(page)) Fail("a page has one paginating region");
      paginated_.insert(page);
    }
    c = std::move(r);
  } else {  // band
    auto b = std::make_unique<TReportBand>(name, line_);
    if (keys.Has("role")) {
      const String r = keys.Get("role");
      if (r == "header") b->Role = ReportBandRole::Header;
      else if (r == "data") b->Role = ReportBandRole::Data;
      else if (r == "footer") b->Role = ReportBandRole::Footer;
      else Fail(QString("role must be header, data or footer, not \"%1\"").arg(r));
    }
    b->Connection = keys.Get("connection");
    if (!b->Connection.isEmpty() && b->Role != ReportBandRole::Data) Fail("only a data band reads a connection");
    b->SetWidth(parent->Width());
    b->SetHeight(Length("height", keys.Required("height")));
    c = std::move(b);
  }

  if (kind != "band") {
    if (keys.Has("left")) c->SetLeft(Length("left", keys.Get("left")));
    if (keys.Has("top")) c->SetTop(Length("top", keys.Get("top")));
    c->SetWidth(Length("width", keys.Required("width")));
    c->SetHeight(Length("height", keys.Required("height")));
  }
  if (keys.Has("visible")) c->SetVisible(Bool("visible", keys.Get("visible")));
  keys.Done();

  names.insert(name, line_);
  TReportComponent* raw = c.get();
  page->Index(raw);
  parent->Add(std::move(c));
  if (opens) {
    Scope s;
    s.container = static_cast<TReportContainer*>(raw);
    s.page = page;
    s.line = line_;
    stack_.push_back(s);
  }
}

double Parser::Number(const String& key, const String& v) const {
  bool ok = false;
  const double d = v.toDouble(&ok);
  if (!ok) Fail(QString("%1 must be a number, not \"%2\"").arg(key, v));
  return d;
}

double Parser::Length(const String& key, const String& v) const {
  String digits = v;
  double factor = 1.0;
  if (v.endsWith("mm")) {
    digits.chop(2);
    factor = 1.0 / 25.4;
  } else if (v.endsWith("in")) {
    digits.chop(2);
  }
  bool ok = false;
  const double d = digits.toDouble(&ok);
  if (!ok) Fail(QString("%1 must be a length (inches, or millimetres with \"mm\"), not \"%2\"").arg(key, v));
  return d * factor;
}

bool Parser::Bool(const String& key, const String& v) const {
  if (v == "yes" || v == "true") return true;
  if (v == "no" || v == "false") return false;
  Fail(QString("%1 must be yes or no, not \"%2\"").arg(key, v));
}

QColor Parser::Colour(const String& key, const String& v, bool allowNone) const {
  if (allowNone && v == "none") return QColor();
  static const QRegularExpression re("^#[0-9A-Fa-f]{6}$");
  if (!re.match(v).hasMatch())
    Fail(QString("%1 must be a colour #RRGGBB%2, not \"%3\"").arg(key, allowNone ? " or none" : "", v));
  return QColor(v);
}

}  // namespace

std::unique_ptr<ReportLayout> ParseLayout(const QByteArray& text, const String& fileName, const String& folder) {
  return Parser(fileName, folder).Run(text);
}

std::unique_ptr<ReportLayout> LoadLayout(const String& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    throw EFOpenError(QString("The layout file \"%1\" cannot be opened: %2").arg(path, f.errorString()));
  return ParseLayout(f.readAll(), path, QFileInfo(path).absolutePath());
}
