/*
 * Asks two kinds of list, each once with one entry and once empty, for entries at indices outside
 * them. The table of lists hides each type behind a function that takes an index, so a single pair
 * of loops can check them all. The filled lists are read once more at the end.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>

#include "core/exception.h"
#include "core/object_list.h"
#include "forms/controls.h"
#include "forms/form.h"

namespace {

// Every list that indexes raises the platform's list error for an index
// outside it, naming the index, in every build; the list is left as it was.
TEST(ListIndex, AnIndexOutsideAnyListRaisesAListErrorNamingIt) {
  int member = 1;
  TObjectList<int> objects(false);
  objects.Add(&member);
  const TObjectList<int> noObjects(false);
  TForm form;
  TStatusBar& bar = *form.Own(std::make_unique<TStatusBar>(form));
  TStatusPanel& panel = bar.Panels.Add();
  TStatusBar& emptyBar = *form.Own(std::make_unique<TStatusBar>(form));

  struct List {
    const char* name;
    int count;
    // An untyped address lets int pointers and status panels share one signature; it is thrown
    // away unread.
    std::function<const void*(int)> at;
  };
  const List lists[] = {
      {"object list", 1, [&](int i) { return objects.Items[i]; }},
      {"empty object list", 0, [&](int i) { return noObjects.Items[i]; }},
      {"status panels", 1, [&](int i) { return &bar.Panels[i]; }},
      {"no status panels", 0, [&](int i) { return &emptyBar.Panels[i]; }},
  };
  const struct {
    int index;
    const char* message;
  } outside[] = {
      {0, "List index out of bounds (0)"},
      {1, "List index out of bounds (1)"},
      {-1, "List index out of bounds (-1)"},
      {INT_MAX, "List index out of bounds (2147483647)"},
      {INT_MIN, "List index out of bounds (-2147483648)"},
  };
  for (const List& list : lists) {
    for (const auto& c : outside) {
      // Skips the indices a list does hold: 0 for the two with one entry, which leaves them four
      // each, while the empty lists get all five, 18 attempts in total.
      if (c.index >= 0 && c.index < list.count) continue;
      SCOPED_TRACE(std::string(list.name) + ", index " + std::to_string(c.index));
      try {
        static_cast<void>(list.at(c.index));
        ADD_FAILURE() << "no error raised";
      } catch (const EListError& error) {
        EXPECT_STREQ(error.what(), c.message);
      } catch (const std::exception& other) {
        ADD_FAILURE() << "raised another error: " << other.what();
      }
    }
  }
  EXPECT_EQ(objects.Count(), 1);
  EXPECT_EQ(objects.Items[0], &member);
  EXPECT_EQ(bar.Panels.Count(), 1);
  EXPECT_EQ(&bar.Panels[0], &panel);
}

}  // namespace
