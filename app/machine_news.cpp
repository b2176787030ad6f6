#include "app/machine_news.h"

#include "app/pellweir.h"

namespace {

// What is announced; a later announcement on a topic replaces one not yet
// said.
enum Topic { kRunState, kReset, kAllSorted, kBucketFull };

}  // namespace

void TMachineNews::Follow(TPellweir& form) {
  const TMachineFacts now = GatherFacts(form);
  if (told_ && *told_ == now) return;
  form.ClientDescriptionChanged();
  if (!told_ || told_->Speed != now.Speed) {
    form.FasterBtn->Hint = SpeedHint(now.Speed);
    form.SlowerBtn->Hint = SpeedHint(now.Speed);
  }
  // The first facts are the program's start, which is nothing to announce.
  if (told_) TellMoments(form, *told_, now);
  told_ = now;
}

// Blocks go back to the hopper only by a reset, which also sets the speed;
// a reset that changed nothing says nothing.
void TMachineNews::TellMoments(TPellweir& form, const TMachineFacts& before,
                               const TMachineFacts& now) {
  if (now.InHopper > before.InHopper) {
    form.Announce(kReset, ResetSentence(now));
    return;
  }
  if (now.Running != before.Running || now.Speed != before.Speed)
    form.Announce(kRunState, RunStateSentence(now));
  if (now.AllSorted() && !before.AllSorted()) {
    form.Announce(kAllSorted, AllSortedSentence(now));
    return;
  }
  for (int i = 0; i < TMachineFacts::kBuckets; ++i) {
    if (now.BucketFull(i) && !before.BucketFull(i))
      form.Announce(kBucketFull + i, BucketFullSentence(now, i));
  }
}
