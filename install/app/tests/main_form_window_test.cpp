// The setup program's main form as a real window: its caption, its backdrop with the white
// product label, and the activation handler the install run hooks into.
#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "install/app/main_form.h"
#include "ui/screenshot.h"
#include "ui/testing/screenshot_path.h"
#include "ui/testing/window_driver.h"

namespace {

using install::app::MainForm;
using ui::testing::PumpUntil;

TEST(InstallMainForm, CaptionBackdropLabelAndActivation) {
    MainForm form("Programa de Instala\xE7\xE3o do Tecladix 2.0", " Tecladix 2.0");
    ASSERT_TRUE(form.Create());
    int activations = 0;
    form.SetOnActivate([&] { ++activations; });
    ::ShowWindow(form.handle(), SW_SHOWNORMAL);
    ::SetForegroundWindow(form.handle());
    EXPECT_TRUE(PumpUntil([&] { return activations > 0; }));
    EXPECT_EQ(form.Text(), "Programa de Instala\xE7\xE3o do Tecladix 2.0");

    form.MaximizeAndRepaint();
    EXPECT_TRUE(::IsZoomed(form.handle()));
    ui::testing::Pump();
    const common::RgbImage image = ui::CaptureWindow(form.handle());
    ASSERT_GT(image.width, 200);
    // Somewhere in the label's band there is white text; low in the window only the
    // backdrop's blue to black.
    bool white = false;
    for (int y = 30; y < 110 && y < image.height; ++y)
        for (int x = 0; x < 500 && x < image.width; ++x) {
            const std::uint8_t* p = &image.pixels[static_cast<std::size_t>((y * image.width + x) * 3)];
            white |= p[0] > 240 && p[1] > 240 && p[2] > 240;
        }
    EXPECT_TRUE(white);
    const std::uint8_t* low = &image.pixels[static_cast<std::size_t>(((image.height * 3 / 4) * image.width + 10) * 3)];
    EXPECT_EQ(low[0], 0);
    EXPECT_EQ(low[1], 0);
    EXPECT_LT(low[2], 100);
    EXPECT_TRUE(
        ui::testing::WindowDriver(form.handle()).SaveScreenshot(ui::testing::ScreenshotPath("install_main_form.png")));

    form.MoveTo(-2 * form.Width(), -2 * form.Height());
    form.Destroy();
}

TEST(InstallMainForm, WhileARunGoesTheFormDoesNotCloseAndHandsOnWhatFails) {
    MainForm form("Setup", " Product");
    ASSERT_TRUE(form.Create());
    ::ShowWindow(form.handle(), SW_SHOWNORMAL);
    bool running = true;
    form.SetCloseQuery([&] { return !running; });
    std::vector<std::string> handed;
    form.SetExceptionHandler([&](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            handed.push_back(e.what());
        }
    });

    // The close box and Alt+F4 are refused while the run goes.
    ::SendMessageA(form.handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    ui::testing::Pump();
    EXPECT_TRUE(::IsWindow(form.handle()));
    ui::testing::WindowDriver(form.handle()).PressKey(0, VK_F4, {VK_MENU});
    ui::testing::Pump();
    EXPECT_TRUE(::IsWindow(form.handle()));

    // What fails in a handler of the form goes to the installation's handler.
    form.SetOnActivate([] { throw std::runtime_error("activation failed"); });
    ::SendMessageA(form.handle(), WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(handed, std::vector<std::string>{"activation failed"});
    form.SetOnActivate(nullptr);

    running = false;
    ::SendMessageA(form.handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    ui::testing::Pump();
    EXPECT_FALSE(::IsWindow(form.handle()));
    form.SetExceptionHandler(nullptr);
}

TEST(InstallMainForm, AFormThatGoesWithItsObjectEndsTheMessageLoopAsAClosedOneDoes) {
    MSG message{};
    while (::PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    HWND window = nullptr;
    {
        MainForm form("Setup", " Product");
        ASSERT_TRUE(form.Create());
        window = form.handle();
    }
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_TRUE(::PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

}  // namespace
