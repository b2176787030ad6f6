/*
 * Tracks which objects a TObjectList destroys when built with true, so that it owns its entries,
 * and with false, so that it only refers to them. A Tracked puts its id into the test's set as it
 * dies, and comparing that set after each step shows who is gone, while Ids shows who is still
 * listed, in order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "core/object_list.h"

namespace {

// An object that records its own destruction.
class Tracked {
 public:
  Tracked(int id, std::set<int>& destroyed) : id_(id), destroyed_(destroyed) {}
  ~Tracked() { destroyed_.insert(id_); }
  int Id() const { return id_; }

 private:
  int id_;
  // The set must outlive the objects; the tests declare it first, so it is destroyed last.
  std::set<int>& destroyed_;
};

std::vector<int> Ids(const TObjectList<Tracked>& list) {
  std::vector<int> ids;
  for (int i = 0; i < list.Count(); ++i)
    ids.push_back(list.Items[i]->Id());
  return ids;
}

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(ObjectList, OwningListDestroysItsEntriesOnClearAndDestructionButNotOnExtract) {
  std::set<int> destroyed;
  auto list = std::make_unique<TObjectList<Tracked>>(true);
  for (int id = 1; id <= 3; ++id)
    list->Add(std::make_unique<Tracked>(id, destroyed));
  EXPECT_THAT(Ids(*list), ElementsAre(1, 2, 3));

  // Items[1] is the object with id 2. The list gives it up alive, so the caller has to own it from
  // here.
  std::unique_ptr<Tracked> extracted(list->Extract(list->Items[1]));
  ASSERT_NE(extracted, nullptr);
  EXPECT_EQ(extracted->Id(), 2);
  EXPECT_THAT(Ids(*list), ElementsAre(1, 3));
  EXPECT_THAT(destroyed, IsEmpty());

  list->Clear();
  EXPECT_EQ(list->Count(), 0);
  // A std::set is sorted, so this says which objects died, not in what order.
  EXPECT_THAT(destroyed, ElementsAre(1, 3));

  list->Add(new Tracked(4, destroyed));
  list.reset();
  EXPECT_THAT(destroyed, ElementsAre(1, 3, 4));
  extracted.reset();
  EXPECT_THAT(destroyed, ElementsAre(1, 2, 3, 4));
}

TEST(ObjectList, ReferringListNeverDestroysItsEntries) {
  std::set<int> destroyed;
  std::vector<std::unique_ptr<Tracked>> owners;
  for (int id = 1; id <= 3; ++id)
    owners.push_back(std::make_unique<Tracked>(id, destroyed));

  auto list = std::make_unique<TObjectList<Tracked>>(false);
  for (const auto& owner : owners)
    list->Add(owner.get());
  EXPECT_EQ(list->Extract(owners[0].get()), owners[0].get());
  EXPECT_THAT(Ids(*list), ElementsAre(2, 3));
  list->Clear();
  EXPECT_EQ(list->Count(), 0);
  // Filled again so that the list dies with entries in it, since Clear has just removed them.
  for (const auto& owner : owners)
    list->Add(owner.get());
  list.reset();
  EXPECT_THAT(destroyed, IsEmpty());
}

TEST(ObjectList, ExtractingAnObjectNotInTheListChangesNothing) {
  std::set<int> destroyed;
  Tracked outsider(9, destroyed);
  Tracked member(1, destroyed);
  TObjectList<Tracked> list(false);
  list.Add(&member);
  EXPECT_EQ(list.Extract(&outsider), nullptr);
  EXPECT_EQ(list.Extract(nullptr), nullptr);
  EXPECT_THAT(Ids(list), ElementsAre(1));
}

}  // namespace
