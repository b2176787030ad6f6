#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/canvas.h"

// What `draw` did on `canvas`, call by call, with the pen, brush and font in
// force at each call.
template <class Draw>
std::vector<CanvasCall> Recorded(TCanvas& canvas, Draw&& draw) {
  std::vector<CanvasCall> calls;
  canvas.StartRecording(&calls);
  std::forward<Draw>(draw)();
  canvas.StopRecording();
  return calls;
}

// Calls as readable lines, so that a mismatch names the call that differs.
inline std::vector<std::string> Lines(const std::vector<CanvasCall>& calls) {
  std::vector<std::string> lines;
  lines.reserve(calls.size());
  for (const CanvasCall& call : calls)
    lines.push_back(ToString(call));
  return lines;
}

// An expected call drawn with a solid brush.
inline CanvasCall Call(CanvasOp op, std::vector<int> args, TColor pen, int penWidth, TColor brush,
                       const TFont& font = {}, std::string text = {}) {
  return {op, std::move(args), std::move(text), pen, penWidth, brush, bsSolid, font};
}
