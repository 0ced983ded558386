#include "platform/report/components.h"

String TReportComponent::FullName() const {
  const TReportPage* page = Page();
  if (!page || page == this) return name_;
  return page->Name() + "." + name_;
}

TReportPage* TReportComponent::Page() const {
  const TReportComponent* c = this;
  while (c->parent_) c = c->parent_;
  return dynamic_cast<TReportPage*>(const_cast<TReportComponent*>(c));
}

void TReportContainer::Add(std::unique_ptr<TReportComponent> c) {
  c->parent_ = this;
  children_.push_back(std::move(c));
}

TReportComponent* TReportPage::Find(const String& name) const { return index_.value(name, nullptr); }

void TReportPage::Index(TReportComponent* c) { index_.insert(c->Name(), c); }
