/*
 * Shows the window once and, running no tick itself, checks housing position and block count.
 */
#include "testing/gtest/pellweir_fixture.h"

TEST_F(PellweirTest, OpensWithTheSceneAtRest) {
  ShowAt(1016, 700, 1024);
  EXPECT_EQ(Pellweir->HousingLeft, 643);
  EXPECT_EQ(Pellweir->Blocks->Count(), 21);
}
