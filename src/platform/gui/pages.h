// Page controls with owner-drawn tabs: pages can hide their tabs and carry an
// image index; a page set by the program raises no page-change event, the
// user's switch raises OnChange after the switch.
#pragma once

#include "platform/gui/component.h"
#include "platform/gui/graphics.h"

class TPageControl;
class TImageList;

class TTabSheet : public TWinControl {
 public:
  explicit TTabSheet(TComponent* owner);
  ~TTabSheet() override;
  String ClassName() const override { return "TTabSheet"; }
  TPageControl* PageControl() const { return pageControl_; }
  void SetPageControl(TPageControl* pc);  // adds the page at the end of its tabs
  int PageIndex() const;
  int TabIndex() const;  // index among the visible tabs, -1 when hidden
  void SetCaption(const String& c) override;
  bool TabVisible() const { return tabVisible_; }
  void SetTabVisible(bool v);  // hiding the active page's tab activates a neighbour, silently
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int i);  // repaints the tab when it changes

 private:
  friend class TPageControl;
  TPageControl* pageControl_ = nullptr;
  bool tabVisible_ = true;
  int imageIndex_ = -1;
};

using TDrawTabEvent = std::function<void(TPageControl* Control, int TabIndex, const QRect& Rect, bool Active)>;

enum TTabStyle { tsTabs, tsButtons, tsFlatButtons };

class TPageControl : public TWinControl {
 public:
  explicit TPageControl(TComponent* owner);
  ~TPageControl() override;
  String ClassName() const override { return "TPageControl"; }
  QWidget* ClientWidget() const override;

  int PageCount() const;
  TTabSheet* Pages(int i) const;
  TTabSheet* ActivePage() const;
  void SetActivePage(TTabSheet* page);  // raises no event; a page with a hidden tab is refused
  int ActivePageIndex() const;
  void SetActivePageIndex(int i);
  int TabIndex() const;  // the active page among the visible tabs

  bool OwnerDraw() const { return ownerDraw_; }
  void SetOwnerDraw(bool o);
  void SetTabHeight(int h);
  int TabHeight() const { return tabHeight_; }
  void SetTabStyle(TTabStyle s);
  TImageList* Images() const { return images_; }
  void SetImages(TImageList* images);
  QRect TabRect(int tabIndex) const;
  TCanvas* Canvas() const;  // valid only inside OnDrawTab

  TNotifyEvent OnChange;     // after a user's switch
  TDrawTabEvent OnDrawTab;   // tabIndex counts the visible tabs

  // Internal: pages register themselves.
  void AddPage(TTabSheet* page);
  void RemovePage(TTabSheet* page);
  void PageChanged(TTabSheet* page);

 public:
  class Impl;

 private:
  friend class TTabSheet;
  std::unique_ptr<Impl> d_;
  bool ownerDraw_ = false;
  int tabHeight_ = 20;
  TTabStyle style_ = tsTabs;
  TImageList* images_ = nullptr;
};
