#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/backend.h"
#include "web/web_page.h"
#include "web/web_window.h"

// An element of the page that stands for a control, removed with it.
class PageElement {
 public:
  PageElement(int kind, int parent, std::uintptr_t button = 0);
  ~PageElement();
  PageElement(const PageElement&) = delete;
  PageElement& operator=(const PageElement&) = delete;

  int Id() const { return id_; }
  TRect Bounds() const { return bounds_; }
  void Place(const TRect& bounds);

 private:
  int id_;
  TRect bounds_;
};

// A control of this backend, as the tab order sees it.
class PageControl {
 public:
  virtual ~PageControl() = default;
  virtual const PageElement& Element() const = 0;
};

// What the page's controls have in common: an element, visible while their
// window is.
template <class Interface>
class WebControl : public Interface, public PageControl {
 public:
  TRect Bounds() const override { return element_.Bounds(); }
  void SetBounds(const TRect& bounds) override { element_.Place(bounds); }
  bool IsVisible() const override { return window_.IsVisible(); }
  // The browser draws the element itself whenever it changes.
  void Repaint() override {}
  void SetDescription(const std::string& text) override {
    quorvant_page_set_element_description(element_.Id(), text.c_str());
  }

  const PageElement& Element() const override { return element_; }

 protected:
  WebControl(const WebWindow& window, int kind, int parent, std::uintptr_t button = 0)
      : window_(window), element_(kind, parent, button) {}

  const WebWindow& Window() const { return window_; }

 private:
  const WebWindow& window_;
  PageElement element_;
};

// A <button>: clicks, taps, and Space or Enter while it has the focus.
class WebButton final : public WebControl<backend::NativeButton> {
 public:
  WebButton(const WebWindow& window, int panel, std::function<void()> clicked);
  void SetCaption(const std::string& text) override;
  // The page reports a press.
  void Clicked();

 private:
  std::function<void()> clicked_;
};

class WebPanel final : public WebControl<backend::NativePanel> {
 public:
  explicit WebPanel(const WebWindow& window);
  void SetColor(TColor color) override;
  std::unique_ptr<backend::NativeButton> CreateButton(std::function<void()> clicked) override;
};

class WebStatusBar final : public WebControl<backend::NativeStatusBar> {
 public:
  explicit WebStatusBar(const WebWindow& window);
  void SetFields(const std::vector<backend::StatusField>& fields) override;
};
