#include <gtest/gtest.h>

#include <QGuiApplication>
#include <filesystem>

namespace {

// Desktops match a window to its launcher entry by the name the window
// system gives them (the Wayland application id), which is the entry's file
// name; a window that names no entry shows with a generic icon.
TEST(DesktopEntryTest, TheWindowSystemIsGivenTheLauncherEntrysName) {
  const std::filesystem::path entry = QUORVANT_DESKTOP_ENTRY;
  ASSERT_TRUE(std::filesystem::exists(entry));
  EXPECT_EQ(QGuiApplication::desktopFileName().toStdString(), entry.stem().string());
}

}  // namespace
