#pragma once

#include "app/pellweir.h"

// Whether a bucket holds a block that has not come to rest: the next tick
// moves it and draws the bucket.
inline bool HasFallingBlock(const TBucket& bucket) {
  for (const TBlock* block : bucket.Blocks) {
    if (!block->Landed) return true;
  }
  return false;
}

// The middle of a run: blocks ride on the belt and at least one falls in its
// bucket, so that a tick moves blocks everywhere and draws the belt, a bucket
// and the housing.
inline bool MidRun(const TPellweir& form) {
  if (form.Belts->Items[0]->Blocks.Count() == 0) return false;
  for (const TBucket* bucket : *form.Buckets) {
    if (HasFallingBlock(*bucket)) return true;
  }
  return false;
}

// Whether every block has come to rest in its bucket.
inline bool AllLanded(const TPellweir& form) {
  for (const TBlock* block : *form.Blocks) {
    if (!block->Landed) return false;
  }
  return true;
}

// How many buckets hold all seven of their blocks at rest.
inline int FullBuckets(const TPellweir& form) {
  int full = 0;
  for (const TBucket* bucket : *form.Buckets) {
    bool landed = bucket->Blocks.Count() == 7;
    for (const TBlock* block : bucket->Blocks)
      landed = landed && block->Landed;
    full += landed ? 1 : 0;
  }
  return full;
}
