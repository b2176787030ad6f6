#include <gtest/gtest.h>

#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "forms/translation.h"
#include "testing/gtest/pellweir_fixture.h"
#include "testing/qt/qt_testing.h"

namespace {

// The languages with a catalogue, as the build lists them.
std::vector<std::string> Languages() {
  std::vector<std::string> languages;
  std::istringstream list(QUORVANT_LANGUAGES);
  for (std::string language; std::getline(list, language, ',');)
    languages.push_back(language);
  return languages;
}

// How many pixels wider than the room a button gives its caption the caption
// is drawn (0 when it fits).
int Overflow(const TButton& button) {
  auto& widget = static_cast<QPushButton&>(qt_testing::WidgetOf(button.Native()));
  QStyleOptionButton option;
  option.initFrom(&widget);
  option.text = widget.text();
  const QRect room =
      widget.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &widget);
  return std::max(0, widget.fontMetrics().horizontalAdvance(widget.text()) - room.width());
}

// The window in each language of the catalogues, as a session in it starts
// the program: every caption fits its button, which keeps its size and place,
// and the notice fits its field of the status bar.
class TranslatedWindow : public PellweirTest, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    setenv("LANG", "en_US.UTF-8", 1);
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANGUAGE", GetParam().c_str(), 1);
    StartTranslation();
    PellweirTest::SetUp();
    ShowAt(1016, 700, 1024);
  }
};

TEST_P(TranslatedWindow, EveryCaptionFitsItsButton) {
  EXPECT_NE(Tr("Faster"), "Faster") << "no catalogue for " << GetParam();
  for (TButton* button :
       {Pellweir->StartPauseBtn, Pellweir->FasterBtn, Pellweir->SlowerBtn, Pellweir->ResetBtn}) {
    EXPECT_EQ(Overflow(*button), 0) << button->Caption();
    EXPECT_EQ(button->Width, 75);
    EXPECT_EQ(button->Height, 25);
  }
  testing_support::Click(*Pellweir->StartPauseBtn);
  EXPECT_EQ(Pellweir->StartPauseBtn->Caption(), Tr("Pause"));
  EXPECT_EQ(Overflow(*Pellweir->StartPauseBtn), 0) << Pellweir->StartPauseBtn->Caption();
}

TEST_P(TranslatedWindow, TheNoticeFitsItsField) {
  const TStatusPanel& notice = Pellweir->StatusBar1->Panels[0];
  const QWidget& bar = qt_testing::WidgetOf(Pellweir->StatusBar1->Native());
  const QString text = QString::fromStdString(notice.Text());
  EXPECT_TRUE(text.contains(QStringLiteral(" \u00A9 "))) << notice.Text();
  // The field's box less its edges and the text's margins.
  EXPECT_LE(bar.fontMetrics().horizontalAdvance(text), notice.Width - 2 - 5) << notice.Text();
}

INSTANTIATE_TEST_SUITE_P(Catalogues, TranslatedWindow, ::testing::ValuesIn(Languages()),
                         [](const auto& info) { return info.param; });

}  // namespace
