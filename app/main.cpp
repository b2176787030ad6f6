#include "app/machine_facts.h"
#include "app/pellweir.h"
#include "app/speed_range.h"
#include "forms/application.h"

int main(int argc, char* argv[]) {
  // A recording plays the run as a user would: from the window at rest, at
  // the speed asked for, until every block is at rest in its bucket.
  Application.RecordedRun.Start = [](int speed) {
    Pellweir->Speed = speed;
    Pellweir->StartPauseBtnClick(Pellweir->StartPauseBtn);
  };
  Application.RecordedRun.Finished = [] { return GatherFacts(*Pellweir).AllSorted(); };
  Application.RecordedRun.Speeds = {kSlowestSpeed, kFastestSpeed, kResetSpeed};
  Application.Initialize(argc, argv);
  Application.Title = "Quorvant I";
  Application.CreateForm(Pellweir);
  Application.Run();
  return 0;
}
