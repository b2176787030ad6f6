/*
 * Builds the window's components, ties their events to member functions and gives the window its
 * accessible description. FormCreate then makes empty lists, and the first reset replaces them
 * with a full scene. Painting, resizing and the Reset button share one handler.
 */
#include "app/pellweir.h"

TPellweir* Pellweir = nullptr;

namespace {

// The status notice. The copyright sign is written " C " and put in place by
// every reset of the scene.
constexpr const char* kNotice = "Quorvant I sorting machine  -  Copyright C 2026 the Quorvant team";

}  // namespace

// The stored description of the window: its components and their properties,
// all in force before FormCreate runs.
TPellweir::TPellweir() {
  Caption = "Quorvant I";
  Left = 192;
  Top = 114;
  ClientWidth = 649;
  ClientHeight = 344;
  Color = clBtnFace;
  Font = TFont{"MS Sans Serif", -11, clWindowText};
  WindowState = wsMaximized;

  Timer1 = Own(std::make_unique<TTimer>());
  Timer1->Enabled = false;
  Timer1->Interval = 100;

  Panel1 = Own(std::make_unique<TPanel>(*this));
  // Left and Top hold until the first reset, which recomputes them: a client area of 649 by 344
  // gives 140 and 278.
  Panel1->Left = 160;
  Panel1->Top = 276;
  Panel1->Width = 369;
  Panel1->Height = 41;
  Panel1->Color = clSkyBlue;
  Panel1->TabOrder = 0;

  const auto button = [this](int left, const char* caption, int tabOrder) {
    TButton* created = Own(std::make_unique<TButton>(*Panel1));
    created->Left = left;
    created->Top = 8;
    created->Width = 75;
    created->Height = 25;
    created->Caption = caption;
    created->TabOrder = tabOrder;
    return created;
  };
  // StartPauseBtnClick reads this caption to choose between starting and pausing, so it must agree
  // with Timer1 being disabled.
  StartPauseBtn = button(16, "Start", 0);
  FasterBtn = button(104, "Faster", 1);
  SlowerBtn = button(192, "Slower", 2);
  ResetBtn = button(278, "Reset", 3);

  StatusBar1 = Own(std::make_unique<TStatusBar>(*this));
  TStatusPanel& notice = StatusBar1->Panels.Add();
  notice.Width = 500;
  notice.Text = kNotice;

  // The events the window handles.
  const auto handler = [this](void (TPellweir::*method)(TObject*)) {
    // Captures the method by value, because the handler outlives this call.
    return [this, method](TObject* Sender) { (this->*method)(Sender); };
  };
  OnCreate = handler(&TPellweir::FormCreate);
  OnPaint = handler(&TPellweir::ResetBtnClick);
  OnResize = handler(&TPellweir::ResetBtnClick);
  ResetBtn->OnClick = handler(&TPellweir::ResetBtnClick);
  StartPauseBtn->OnClick = handler(&TPellweir::StartPauseBtnClick);
  FasterBtn->OnClick = handler(&TPellweir::FasterBtnClick);
  SlowerBtn->OnClick = handler(&TPellweir::SlowerBtnClick);
  Timer1->OnTimer = handler(&TPellweir::Timer1Timer);

  // Gathers the facts anew at each call, and GatherFacts accepts lists that are still null.
  SetClientAccessibility("Sorting machine", [this] { return DescribeMachine(GatherFacts(*this)); });
}

void TPellweir::FormCreate(TObject* /*Sender*/) {
  // StepScene dereferences the lists unchecked, so they must exist before any tick.
  Blocks = std::make_unique<TObjectList<TBlock>>(true);
  Belts = std::make_unique<TObjectList<TBelt>>(true);
  Buckets = std::make_unique<TObjectList<TBucket>>(true);
  BlinkCount = 0;
}

void TPellweir::ResetBtnClick(TObject* /*Sender*/) {
  ResetScene();
  // Follows the reset so that the facts compared are the new scene's.
  News.Follow(*this);
}
