#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "app/bucket_colors.h"
#include "app/pellweir.h"
#include "app/speed_range.h"
#include "scene/round.h"

namespace {

struct TableEntry {
  int BucketIndex;  // its bucket's place in kBucketColors
  const char* FontName;
  const char* Text;
};

// The 21 blocks in the order they are fed. The "Symbol" texts are bytes of the
// Adobe Symbol encoding: a alpha, g gamma, S Sigma, P Pi, 0xCE element-of,
// 0xCB not-a-subset-of, 0xA5 infinity.
constexpr std::array<TableEntry, 21> kBlockTable{{
    {1, "Arial", "2"},  {0, "Arial", "N"},     {1, "Arial", "5"},
    {0, "Arial", "V"},  {2, "Symbol", "a"},    {2, "Symbol", "g"},
    {0, "Symbol", "S"}, {0, "Symbol", "P"},    {1, "Arial", "7"},
    {2, "Arial", "s"},  {1, "Symbol", "\xCE"}, {1, "Symbol", "\xCB"},
    {2, "Arial", "("},  {2, "Symbol", "\xA5"}, {1, "Arial", "P"},
    {0, "Symbol", "="}, {1, "Arial", "u"},     {0, "Arial", "4"},
    {2, "Arial", "8"},  {0, "Arial", "k"},     {2, "Times New Roman", "?"},
}};

constexpr int kBlockSize = 36;

// Every occurrence of `from`, left to right and not overlapping, by `to`.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

}  // namespace

// Throws the scene away and builds it anew from the window's current size.
// The new pieces are made aside and take the old ones' place only once all of
// them exist, so that a reset that fails (the heap running out) leaves the old
// scene whole, never belts without buckets; and nothing shows of the reset
// until then, so that the old scene keeps its picture. Every list a block can
// move to in a tick has room for all the blocks, so a tick never needs more.
void TPellweir::ResetScene() {
  const int panelTop = ClientHeight - 66;
  const int panelLeft = (ClientWidth - Panel1->Width) / 2;

  const int housingWidth = ClientWidth / 4;
  const int housingHeight = panelTop / 6;
  // The outer width, frame included, where every other measure is of the
  // client area: deliberately, the housing has always stood this far right,
  // by the frame's width more than the client area alone would put it.
  const int housingLeft = Width - Round(housingWidth * 1.5);
  const int housingTop = housingHeight / 2;

  auto belts = std::make_unique<TObjectList<TBelt>>(true);
  belts->Add(std::make_unique<TBelt>(housingLeft - 2 * housingWidth, housingTop + housingHeight / 2,
                                     2 * housingWidth, housingHeight / 2 + 1));

  auto blocks = std::make_unique<TObjectList<TBlock>>(true);
  for (const TableEntry& entry : kBlockTable) {
    blocks->Add(std::make_unique<TBlock>(entry.BucketIndex, kBlockSize, kBlockSize, clWhite,
                                         clBlack, entry.FontName, entry.Text));
  }

  int widest = 0;
  int tallest = 0;
  for (const TBlock* block : *blocks) {
    widest = std::max(widest, block->Width);
    tallest = std::max(tallest, block->Height);
  }

  const int w = Round(1.3 * widest);
  const int g = Round((housingWidth - 3 * w) / 4.0);
  auto buckets = std::make_unique<TObjectList<TBucket>>(true);
  for (int i = 0; i < static_cast<int>(kBucketColors.size()); ++i) {
    buckets->Add(std::make_unique<TBucket>(housingLeft + (i + 1) * g + i * w,
                                           housingTop + housingHeight + 2, w, 4 * housingHeight,
                                           kBucketColors[static_cast<std::size_t>(i)].Color));
  }
  for (TBelt* belt : *belts)
    belt->Blocks.SetCapacity(blocks->Count());
  for (TBucket* bucket : *buckets)
    bucket->Blocks.SetCapacity(blocks->Count());

  TStatusPanel& notice = StatusBar1->Panels[0];
  // The notice is UTF-8: the sign is the two bytes of U+00A9.
  std::string noticeText = ReplaceAll(notice.Text, " C ", " \xC2\xA9 ");

  // The new scene takes the old one's place; the old belt and buckets, which
  // refer to blocks, go before the blocks.
  Belts.swap(belts);
  Buckets.swap(buckets);
  Blocks.swap(blocks);
  belts.reset();
  buckets.reset();
  blocks.reset();
  Speed = kResetSpeed;
  HousingWidth = housingWidth;
  HousingHeight = housingHeight;
  HousingLeft = housingLeft;
  HousingTop = housingTop;

  Canvas->Brush.Color = clBtnFace;
  Canvas->FillRect(0, 0, ClientWidth, ClientHeight);
  notice.Text = std::move(noticeText);
  Panel1->Top = panelTop;
  Panel1->Left = panelLeft;

  Constraints.MinHeight = 12 * tallest + 100;
  Constraints.MinWidth = 14 * tallest + 100;

  for (const TBucket* bucket : *Buckets)
    bucket->Draw(*Canvas);
  for (const TBelt* belt : *Belts)
    belt->Draw(*Canvas, Color);
  DrawHousing();
}
