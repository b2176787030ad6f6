#pragma once

#include <memory>

#include "app/machine_news.h"
#include "core/object_list.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "forms/timer.h"
#include "scene/belt.h"
#include "scene/block.h"
#include "scene/bucket.h"

// The main window: the machine's scene drawn on its client area, a panel of
// four buttons, a status bar and the timer that drives the run.
//
// Its members keep the names a form designer gives them: Timer1 is the 100 ms
// timer whose ticks move the machine, Panel1 the panel that holds the four
// buttons, StatusBar1 the status bar with the copyright notice, and Pellweir
// (below) the one window of this class.
//
// The pieces draw themselves straight onto the client area as they change, and
// the reset is the one routine that draws the whole scene. So every paint,
// every resize and a click on Reset run ResetBtnClick: whenever the window
// system needs the window's content, the scene is laid out afresh from the
// client size and the run starts over from a full hopper. That is how the
// machine behaves, on purpose; a running machine keeps running with the new
// scene.
class TPellweir : public TForm {
 public:
  TPellweir();

  // Components, owned by the window.
  TTimer* Timer1;
  TPanel* Panel1;
  TButton* ResetBtn;
  TButton* StartPauseBtn;
  TButton* FasterBtn;
  TButton* SlowerBtn;
  TStatusBar* StatusBar1;

  // Scene state. The lists own the pieces in them.
  std::unique_ptr<TObjectList<TBlock>> Blocks;
  std::unique_ptr<TObjectList<TBucket>> Buckets;
  std::unique_ptr<TObjectList<TBelt>> Belts;
  int HousingLeft = 0;
  int HousingTop = 0;
  int HousingWidth = 0;
  int HousingHeight = 0;
  // Pixels the blocks move per tick (app/speed_range.h).
  int Speed = 0;
  // The lamp's phase, 0 to 9.
  int BlinkCount = 0;
  bool LampOn = false;

  // Event handlers.
  void Timer1Timer(TObject* Sender);
  void ResetBtnClick(TObject* Sender);
  void FormCreate(TObject* Sender);
  void FasterBtnClick(TObject* Sender);
  void SlowerBtnClick(TObject* Sender);
  void StartPauseBtnClick(TObject* Sender);

  // Scene operations.
  void ResetScene();
  void DrawHousing();
  void StepScene();
  void DropIntoBucket(TBlock* Block);

 private:
  void FallInBuckets();
  void RunBelts();

  // What assistive technology is told of the machine.
  TMachineNews News;
};

// The one main window, set as soon as it exists.
extern TPellweir* Pellweir;
