#pragma once

#include <cstdint>

// The page's side of the browser backend (web_page.js). Handles passed in are
// the addresses of the C++ objects that the page calls back through the
// functions of web_callbacks.cpp; element and timer numbers are the page's.
extern "C" {

void quorvant_page_watch(std::uintptr_t window);
int quorvant_page_viewport_width();
int quorvant_page_viewport_height();
double quorvant_page_scale();
void quorvant_page_set_title(const char* text);
void quorvant_page_show_client(int show);
void quorvant_page_set_client_size(int width, int height);
int quorvant_page_size_canvas(int width, int height);
void quorvant_page_request_frame();
// Copies width x height device pixels to the canvas at (x, y) from `rows`, the
// first of `height` rows of `stride` RGBA pixels; the pixels start at column x.
void quorvant_page_put_pixels(const std::uint32_t* rows, int stride, int x, int y, int width,
                              int height);

// Element kinds.
enum { kPagePanel = 0, kPageButton = 1, kPageStatusBar = 2 };
int quorvant_page_create_element(int kind, int parent, std::uintptr_t button);
void quorvant_page_destroy_element(int element);
void quorvant_page_place_element(int element, int left, int top, int width, int height);
void quorvant_page_set_element_text(int element, const char* text);
void quorvant_page_set_element_color(int element, int red, int green, int blue);
void quorvant_page_set_status_fields(int element, int count, const int* widths,
                                     const char* const* texts);
void quorvant_page_move_element_last(int element);
void quorvant_page_focus_first_button();
// What assistive technology reads: a control's description (its tooltip as
// well), the client area's label, and a polite announcement.
void quorvant_page_set_element_description(int element, const char* text);
void quorvant_page_set_client_label(const char* text);
void quorvant_page_announce(const char* text);
void quorvant_page_set_control_font(const char* family, int pixels);

int quorvant_page_start_timer(std::uintptr_t timer, int interval);
void quorvant_page_stop_timer(int timer);

// Shows the modal message box; the page calls quorvant_web_message_closed
// with `backend` once the user has closed it.
void quorvant_page_show_message(std::uintptr_t backend, const char* caption, const char* text);

// Text: `families` is a CSS font-family list. Metrics writes ascent and
// descent; RenderGlyph writes left, top, width, height of the coverage mask in
// device pixels and the advance in logical pixels, and keeps the mask for
// GlyphCoverage to copy out (width * height bytes); a mask of more than
// mostPixels pixels it leaves empty.
void quorvant_page_face_metrics(const char* families, int pixelSize, int* metrics);
void quorvant_page_render_glyph(const char* families, int pixelSize, double devicePixelRatio,
                                int codePoint, double mostPixels, int* box);
void quorvant_page_glyph_coverage(std::uint8_t* coverage);

// The word of the page's catalogue for `english` (with `plural` not null, the
// form for `count`): its length in UTF-8 bytes, or -1 when the catalogue has
// none. TakeWord then copies it out, with a closing zero, into `size` bytes.
int quorvant_page_translate(const char* english, const char* plural, long count);
void quorvant_page_take_word(char* word, int size);
}
