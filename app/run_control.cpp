#include "pellweir.h"

void TPellweir::Timer1Timer(TObject* /*Sender*/) {
  Enabled = false;
  StepScene();
  BlinkCount = (BlinkCount + 1) % 10;
  LampOn = BlinkCount < 5;
  Enabled = true;
}

// The caption tells whether the machine runs: "Start" while it is paused.
void TPellweir::StartPauseBtnClick(TObject* /*Sender*/) {
  if (StartPauseBtn->Caption == std::string("Start")) {
    Timer1->Enabled = true;
    StartPauseBtn->Caption = "Pause";
    LampOn = true;
  } else {
    Timer1->Enabled = false;
    StartPauseBtn->Caption = "Start";
    LampOn = false;
    DrawHousing();
  }
  StartPauseBtn->Repaint();
}

void TPellweir::FasterBtnClick(TObject* /*Sender*/) {
  if (Speed < 20) Speed = Speed + 1;
}

void TPellweir::SlowerBtnClick(TObject* /*Sender*/) {
  if (Speed > 1) Speed = Speed - 1;
}
