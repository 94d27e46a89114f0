#include "install/app/main_form.h"

#include "install/wizard/backdrop_bands.h"

namespace install::app {
namespace {

// The product label: the caption's strip at the top of the backdrop.
constexpr int kLabelHeight = 65;

// Draws the label's text raised: a light edge up and left, a shade down and right.
void DrawRaisedText(HDC dc, const std::string& text, RECT area) {
    const UINT format = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    const int length = static_cast<int>(text.size());
    RECT shade = area;
    ::OffsetRect(&shade, -1, -1);
    ::SetTextColor(dc, RGB(255, 255, 255));  // the left-top shade
    ::DrawTextA(dc, text.c_str(), length, &shade, format);
    shade = area;
    ::OffsetRect(&shade, 2, 2);
    ::SetTextColor(dc, RGB(128, 128, 128));  // the right-bottom shade
    ::DrawTextA(dc, text.c_str(), length, &shade, format);
    ::SetTextColor(dc, RGB(255, 255, 255));
    ::DrawTextA(dc, text.c_str(), length, &area, format);
}

}  // namespace

MainForm::MainForm(std::string caption, std::string productLabel)
    : caption_(std::move(caption)), productLabel_(std::move(productLabel)) {}

bool MainForm::Create() {
    ui::Window::RegisterClass({.className = kClassName, .background = nullptr});
    labelFont_ = platform::GdiObject(
        ::CreateFontA(-29, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial"));
    return ui::Window::Create(kClassName,
                              {.title = caption_, .style = WS_OVERLAPPEDWINDOW, .width = 640, .height = 480});
}

int MainForm::Width() const {
    RECT r{};
    ::GetWindowRect(handle(), &r);
    return r.right - r.left;
}

int MainForm::Height() const {
    RECT r{};
    ::GetWindowRect(handle(), &r);
    return r.bottom - r.top;
}

void MainForm::MoveTo(int left, int top) {
    ::SetWindowPos(handle(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MainForm::MaximizeAndRepaint() {
    ::ShowWindow(handle(), SW_MAXIMIZE);
    ::InvalidateRect(handle(), nullptr, TRUE);
    ::UpdateWindow(handle());
}

void MainForm::Paint(HDC dc, const RECT& client) const {
    // The backdrop: blue at the top to black at the bottom.
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    for (const BandRect& band : BackdropBands(TBackdropDirection::bdUp, width, height, {0, 0, 255}, {0, 0, 0})) {
        const RECT r{client.left + band.left, client.top + band.top, client.left + band.right, client.top + band.bottom};
        platform::GdiObject brush(::CreateSolidBrush(RGB(band.colour.red, band.colour.green, band.colour.blue)));
        ::FillRect(dc, &r, static_cast<HBRUSH>(brush.get()));
    }
    platform::SelectedObject font(dc, labelFont_.get());
    ::SetBkMode(dc, TRANSPARENT);
    DrawRaisedText(dc, productLabel_, {client.left + 8, client.top, client.right, client.top + kLabelHeight});
}

LRESULT MainForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE && onActivate_) {
                // The handler may replace itself: run a copy.
                const ActivateHandler handler = onActivate_;
                handler();
            }
            break;
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: {
            const platform::PaintDc paint(handle());
            RECT client{};
            ::GetClientRect(handle(), &client);
            Paint(paint.get(), client);
            return 0;
        }
        case WM_DESTROY:
            destroying_ = true;
            ::PostQuitMessage(0);
            return 0;
        default: break;
    }
    return Window::HandleMessage(message, wParam, lParam);
}

}  // namespace install::app
