#include "app/pellweir.h"
#include "app/speed_range.h"
#include "forms/translation.h"

namespace {

// Keeps a form from taking input for as long as it lives, and puts its
// Enabled back as it was however the scope ends, an error included. A press
// of a button that comes meanwhile (by any means) is dropped.
class InputDisabled {
 public:
  explicit InputDisabled(TForm& form) : form_(form), wasEnabled_(form.Enabled) {
    form_.Enabled = false;
  }
  ~InputDisabled() { form_.Enabled = wasEnabled_; }
  InputDisabled(const InputDisabled&) = delete;
  InputDisabled& operator=(const InputDisabled&) = delete;

 private:
  TForm& form_;
  bool wasEnabled_;
};

}  // namespace

// The window takes no input while the step runs. An error that ends the step
// goes on to the error box and leaves the lamp's count where it was.
void TPellweir::Timer1Timer(TObject* /*Sender*/) {
  const InputDisabled disabled(*this);
  StepScene();
  BlinkCount = (BlinkCount + 1) % 10;
  LampOn = BlinkCount < 5;
  News.Follow(*this);
}

// The caption tells whether the machine runs: "Start" (in the user's
// language) while it is paused.
void TPellweir::StartPauseBtnClick(TObject* /*Sender*/) {
  if (StartPauseBtn->Caption == Tr("Start")) {
    Timer1->Enabled = true;
    StartPauseBtn->Caption = Tr("Pause");
    LampOn = true;
  } else {
    Timer1->Enabled = false;
    StartPauseBtn->Caption = Tr("Start");
    LampOn = false;
    DrawHousing();
  }
  StartPauseBtn->Repaint();
  News.Follow(*this);
}

void TPellweir::FasterBtnClick(TObject* /*Sender*/) {
  if (Speed < kFastestSpeed) Speed = Speed + 1;
  News.Follow(*this);
}

void TPellweir::SlowerBtnClick(TObject* /*Sender*/) {
  if (Speed > kSlowestSpeed) Speed = Speed - 1;
  News.Follow(*this);
}
