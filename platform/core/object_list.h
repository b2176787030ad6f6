#pragma once

#include <algorithm>
#include <cassert>
#include <memory>
#include <vector>

#include "core/exception.h"

// An ordered list of object references. An owning list destroys its entries
// when it is cleared or destroyed; a referring list never destroys anything.
// Extract takes an entry out of either kind without destroying it.
template <class T>
class TObjectList {
 public:
  explicit TObjectList(bool ownsObjects) : ownsObjects_(ownsObjects) {}
  TObjectList(const TObjectList&) = delete;
  TObjectList& operator=(const TObjectList&) = delete;
  ~TObjectList() { Clear(); }

  bool OwnsObjects() const { return ownsObjects_; }
  int Count() const { return static_cast<int>(items_.size()); }

  // `list.Items[i]`: the entry at index i. An index outside the list raises
  // EListError naming it, in every build.
  class Indexer {
   public:
    explicit Indexer(const TObjectList& list) : list_(list) {}
    T* operator[](int index) const {
      CheckListIndex(index, list_.Count());
      return list_.items_[static_cast<std::size_t>(index)];
    }

   private:
    const TObjectList& list_;
  };
  const Indexer Items{*this};

  // Makes room for `count` entries, so that adding up to that many needs no
  // more memory.
  void SetCapacity(int count) { items_.reserve(static_cast<std::size_t>(std::max(count, 0))); }

  // Appends a reference; an owning list takes over the object.
  void Add(T* item) { items_.push_back(item); }
  // The list takes the object only once it has room for it: should that
  // fail, the object is destroyed with `item`.
  void Add(std::unique_ptr<T> item) {
    assert(ownsObjects_);
    items_.push_back(item.get());
    item.release();
  }

  // Removes the entry for `item` and returns it, or nullptr when it is not in
  // the list. The object is not destroyed; the caller now decides its fate.
  T* Extract(T* item) {
    const auto found = std::find(items_.begin(), items_.end(), item);
    if (found == items_.end()) return nullptr;
    items_.erase(found);
    return item;
  }

  void Clear() {
    std::vector<T*> removed;
    removed.swap(items_);
    if (!ownsObjects_) return;
    for (T* item : removed)
      delete item;
  }

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  bool ownsObjects_;
  std::vector<T*> items_;
};
