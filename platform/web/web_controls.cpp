/*
 * Puts buttons, panels and the status bar on the page as elements. Each control owns one element
 * from construction to destruction, and its setters pass values on by the element's number. A
 * press comes back the other way, through the address the button gave the page, to the handler it
 * was created with.
 */
#include "web/web_controls.h"

#include <utility>

#include "web/web_page.h"

PageElement::PageElement(int kind, int parent, std::uintptr_t button)
    : id_(quorvant_page_create_element(kind, parent, button)) {}

PageElement::~PageElement() {
  quorvant_page_destroy_element(id_);
}

void PageElement::Place(const TRect& bounds) {
  bounds_ = bounds;
  quorvant_page_place_element(id_, bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
}

// The page hands this address back on a press, so the button must stay where it is until its
// element is gone.
WebButton::WebButton(const WebWindow& window, int panel, std::function<void()> clicked)
    : WebControl(window, kPageButton, panel, reinterpret_cast<std::uintptr_t>(this)),
      clicked_(std::move(clicked)) {}

void WebButton::SetCaption(const std::string& text) {
  quorvant_page_set_element_text(Element().Id(), text.c_str());
}

void WebButton::Clicked() {
  clicked_();
}

WebPanel::WebPanel(const WebWindow& window) : WebControl(window, kPagePanel, 0) {}

void WebPanel::SetColor(TColor color) {
  quorvant_page_set_element_color(Element().Id(), GetRValue(color), GetGValue(color),
                                  GetBValue(color));
}

std::unique_ptr<backend::NativeButton> WebPanel::CreateButton(std::function<void()> clicked) {
  return std::make_unique<WebButton>(Window(), Element().Id(), std::move(clicked));
}

WebStatusBar::WebStatusBar(const WebWindow& window) : WebControl(window, kPageStatusBar, 0) {}

// The text pointers borrow from `fields`, so they hold only during this call.
void WebStatusBar::SetFields(const std::vector<backend::StatusField>& fields) {
  std::vector<int> widths;
  std::vector<const char*> texts;
  for (const backend::StatusField& field : fields) {
    widths.push_back(field.Width);
    texts.push_back(field.Text.c_str());
  }
  quorvant_page_set_status_fields(Element().Id(), static_cast<int>(fields.size()), widths.data(),
                                  texts.data());
}
