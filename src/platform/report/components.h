// The components of a loaded report layout. The program addresses them by
// name and changes their texts, visibility, positions and sizes before the
// report runs; every length is in inches, relative to the parent container.
#pragma once

#include "platform/gui/types.h"

#include <QColor>
#include <QHash>
#include <QImage>

#include <memory>
#include <vector>

class TReportContainer;
class TReportPage;

// A named font of the layout, resolved into every text that uses it.
struct ReportFont {
  String Family = "DejaVu Sans";
  double Size = 9.0;  // points
  bool Bold = false;
  bool Italic = false;
  QColor Color = Qt::black;
};

enum class ReportHAlign { Left, Center, Right };
enum class ReportVAlign { Top, Center, Bottom };
// What a text does when it is wider than its box: it is always clipped to the
// box; Shrink first lowers the font size until the text fits its width.
enum class ReportFit { Clip, Shrink };

class TReportComponent {
 public:
  TReportComponent(const String& name, int line) : name_(name), line_(line) {}
  virtual ~TReportComponent() = default;
  TReportComponent(const TReportComponent&) = delete;
  TReportComponent& operator=(const TReportComponent&) = delete;

  virtual String ClassName() const = 0;
  String Name() const { return name_; }
  // "Page1.Text4": the name the project manager finds it by.
  String FullName() const;
  TReportContainer* Parent() const { return parent_; }
  TReportPage* Page() const;
  int Line() const { return line_; }  // where the layout file declares it

  bool Visible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; }
  void Show() { visible_ = true; }
  void Hide() { visible_ = false; }

  double Left() const { return left_; }
  double Top() const { return top_; }
  double Width() const { return width_; }
  double Height() const { return height_; }
  void SetLeft(double v) { left_ = v; }
  void SetTop(double v) { top_ = v; }
  void SetWidth(double v) { width_ = v; }
  void SetHeight(double v) { height_ = v; }

 private:
  friend class TReportContainer;
  String name_;
  int line_;
  TReportContainer* parent_ = nullptr;
  bool visible_ = true;
  double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

// What the text and the data text share: font, alignment in the box, fit.
class TReportTextBase : public TReportComponent {
 public:
  using TReportComponent::TReportComponent;
  ReportFont Font;
  ReportHAlign Alignment = ReportHAlign::Left;
  ReportVAlign VerticalAlignment = ReportVAlign::Top;
  ReportFit Fit = ReportFit::Clip;
};

// A text; "${NAME}" in it shows report parameter NAME when the report runs,
// "$$" a single "$".
class TReportText : public TReportTextBase {
 public:
  using TReportTextBase::TReportTextBase;
  String ClassName() const override { return "TReportText"; }
  String Text() const { return text_; }
  void SetText(const String& t) { text_ = t; }

 private:
  String text_;
};

// A text inside a band that shows one report parameter, read when the band's
// row is drawn.
class TReportDataText : public TReportTextBase {
 public:
  using TReportTextBase::TReportTextBase;
  String ClassName() const override { return "TReportDataText"; }
  String DataField() const { return field_; }
  void SetDataField(const String& f) { field_ = f; }

 private:
  String field_;
};

// A frame: its border, and an optional fill beneath.
class TReportRectangle : public TReportComponent {
 public:
  using TReportComponent::TReportComponent;
  String ClassName() const override { return "TReportRectangle"; }
  double BorderWidth = 0.01;  // inches; 0 draws no border
  QColor BorderColor = Qt::black;
  QColor FillColor;  // invalid: not filled
};

// A picture; the layout may bring one from a file, the program replaces it.
class TReportBitmap : public TReportComponent {
 public:
  using TReportComponent::TReportComponent;
  String ClassName() const override { return "TReportBitmap"; }
  const QImage& Image() const { return image_; }
  void SetImage(const QImage& image) { image_ = image; }
  // Keeps the picture's proportions, centred in the box; else stretched to it.
  bool KeepAspect = true;

 private:
  QImage image_;
};

class TReportContainer : public TReportComponent {
 public:
  using TReportComponent::TReportComponent;
  int ChildCount() const { return int(children_.size()); }
  TReportComponent* Child(int i) const { return children_.at(size_t(i)).get(); }
  void Add(std::unique_ptr<TReportComponent> c);

 private:
  std::vector<std::unique_ptr<TReportComponent>> children_;
};

// A block of components that move and hide together.
class TReportSection : public TReportContainer {
 public:
  using TReportContainer::TReportContainer;
  String ClassName() const override { return "TReportSection"; }
};

enum class ReportRegionMode { Clip, Paginate };

// An area of the page that stacks its bands from its top. A clipping region
// stops at its height; a paginating one continues on new pages, at NextTop
// with NextHeight (page coordinates), repeating its header bands.
class TReportRegion : public TReportContainer {
 public:
  using TReportContainer::TReportContainer;
  String ClassName() const override { return "TReportRegion"; }
  ReportRegionMode Mode = ReportRegionMode::Clip;
  double NextTop = 0.5;
  double NextHeight = -1;  // below 0: down to 0.5 in above the page's bottom
};

enum class ReportBandRole { Header, Data, Footer };

// A horizontal strip of a region, as wide as the region; only its height is
// its own. A data band with a connection prints once per row the connection
// delivers; any other band prints once.
class TReportBand : public TReportContainer {
 public:
  using TReportContainer::TReportContainer;
  String ClassName() const override { return "TReportBand"; }
  ReportBandRole Role = ReportBandRole::Data;
  String Connection;  // the name of a TReportConnection; empty for none
};

class TReportPage : public TReportContainer {
 public:
  using TReportContainer::TReportContainer;
  String ClassName() const override { return "TReportPage"; }
  // Every component of the page by its short name.
  TReportComponent* Find(const String& name) const;
  void Index(TReportComponent* c);

 private:
  QHash<String, TReportComponent*> index_;
};

// One report of a layout file: its name ("Report1") and its page.
struct TReport {
  String Name;
  std::unique_ptr<TReportPage> Page;
};
