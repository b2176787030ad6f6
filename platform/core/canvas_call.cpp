/*
 * Turns one recorded canvas call into a line of text: the operation's name, its arguments in
 * parentheses, then the pen, brush and font it carried.
 */
#include <sstream>

#include "core/canvas.h"

namespace {

const char* NameOf(CanvasOp op) {
  switch (op) {
    case CanvasOp::FillRect:
      return "FillRect";
    case CanvasOp::Rectangle:
      return "Rectangle";
    case CanvasOp::Ellipse:
      return "Ellipse";
    case CanvasOp::RoundRect:
      return "RoundRect";
    case CanvasOp::MoveTo:
      return "MoveTo";
    case CanvasOp::LineTo:
      return "LineTo";
    case CanvasOp::TextOut:
      return "TextOut";
    case CanvasOp::TextWidth:
      return "TextWidth";
    case CanvasOp::TextHeight:
      return "TextHeight";
  }
  // A value without a case above prints as a question mark.
  return "?";
}

}  // namespace

std::string ToString(const CanvasCall& call) {
  std::ostringstream out;
  out << NameOf(call.Op) << '(';
  for (std::size_t i = 0; i < call.Args.size(); ++i)
    out << (i > 0 ? ", " : "") << call.Args[i];
  if (!call.Text.empty()) out << (call.Args.empty() ? "" : ", ") << '"' << call.Text << '"';
  // Hex mode lasts until switched back, so std::dec comes before the pen width and the font
  // height; a width of -1 left in hex would print as FFFFFFFF.
  out << std::hex << std::uppercase << ") pen 0x" << call.PenColor << std::dec << " width "
      << call.PenWidth << std::hex << " brush 0x" << call.BrushColor
      << (call.BrushStyle == bsSolid ? " solid" : " clear") << std::dec << " font "
      << call.Font.Name << '/' << call.Font.Height;
  return out.str();
}
