#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/pellweir.h"
#include "forms/application.h"
#include "testing/forms/testing.h"

// The main window, created as the program creates it and shown at a chosen
// client size with an assumed frame, as a framed window on a real screen.
// Errors that escape handlers are collected instead of shown.
class PellweirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application.OnException = [this](const std::string& message) { errors.push_back(message); };
    Application.CreateForm(Pellweir);
  }

  void TearDown() override {
    Application.DestroyForms();
    Application.OnException = nullptr;
  }

  // Shows the window with the given client size and outer width; the frame's
  // height (title bar and bottom edge) is taken as its width unless given.
  void ShowAt(int clientWidth, int clientHeight, int outerWidth, int frameHeight = -1) {
    const int frame = outerWidth - clientWidth;
    testing_support::ShowNormal(*Pellweir, clientWidth, clientHeight, frame,
                                frameHeight < 0 ? frame : frameHeight);
  }

  std::vector<std::string> errors;
};
