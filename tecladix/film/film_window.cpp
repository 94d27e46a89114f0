/*
 * Plays the lesson in a fixed 640×420 client area. A timer raises tick_, FrameAt turns tick_ into
 * what to show, and Paint draws the exercise line, a keyboard picture and finger dots into a
 * memory bitmap that is then copied to the screen. OnCreate builds the fonts and controls, shows
 * the first frame and starts the timer. Each WM_TIMER then goes through Advance, which stops the
 * timer once the frame reports finished. The Pause button toggles paused_ while the timer runs
 * and, once it has stopped, replays the lesson from tick 0. The caption lives in a static control,
 * while everything else is repainted from tick_.
 */
#include "tecladix/film/film_window.h"

#include <string>
#include <string_view>

#include "tecladix/core/ansi_text.h"
#include "tecladix/core/keyboard_map.h"
#include "tecladix/film/lesson.h"
#include "ui/application.h"
#include "ui/child_control.h"
#include "ui/font.h"

namespace tecladix::film {

namespace {

constexpr const char* kClassName = "TecladixFilme";
constexpr AnsiText kPause = "&Pausar";
constexpr AnsiText kContinue = "&Continuar";
constexpr AnsiText kAgain = "&Repetir";
constexpr AnsiText kClose = "&Fechar";
constexpr UINT_PTR kTimerId = 1;

constexpr int kClientWidth = 640, kClientHeight = 420;
constexpr int kKeyWidth = 46, kKeyHeight = 38, kKeyGap = 6;
constexpr int kKeyboardTop = 150;
// How far each row of the picture starts to the right of the first, as on a real keyboard.
constexpr int kRowIndent[5] = {0, 20, 30, 50, 0};

constexpr COLORREF kBackground = RGB(236, 233, 216);
constexpr COLORREF kKeyFace = RGB(250, 250, 250);
constexpr COLORREF kHomeFace = RGB(214, 230, 250);
constexpr COLORREF kLitFace = RGB(255, 214, 64);
constexpr COLORREF kFinger = RGB(205, 120, 90);
constexpr COLORREF kTypedText = RGB(0, 110, 0);
constexpr COLORREF kWaitingText = RGB(120, 120, 120);

// Rows 0 to 3 share a left edge that centres a ten-key row and is shifted 25 pixels left, plus the
// row's indent. For example, the row width is 10*46+9*6 = 514, so row 0 starts at (640-514)/2-25 =
// 38, and its column 2 starts at 38+2*52 = 142. Row 4 ignores column and gives one 276-wide bar
// starting at x 182. Row must be below 5, the size of kRowIndent.
RECT KeyRect(std::size_t row, std::size_t column) {
    const int rowWidth = 10 * kKeyWidth + 9 * kKeyGap;
    const int left = (kClientWidth - rowWidth) / 2 - 25 + kRowIndent[row];
    const int top = kKeyboardTop + static_cast<int>(row) * (kKeyHeight + kKeyGap);
    if (row == 4) {  // the space bar, under the middle of the letters
        const int width = 6 * kKeyWidth;
        const int x = (kClientWidth - width) / 2;
        return {x, top, x + width, top + kKeyHeight};
    }
    const int x = left + static_cast<int>(column) * (kKeyWidth + kKeyGap);
    return {x, top, x + kKeyWidth, top + kKeyHeight};
}

// Where a key lies in the picture; false for a key not drawn.
bool FindKey(char key, std::size_t& row, std::size_t& column) {
    // Takes the first row holding the key. On a miss, row is left equal to kKeyboardRows.size()
    // and column is untouched, so callers must check the result.
    for (row = 0; row < kKeyboardRows.size(); ++row) {
        const auto at = kKeyboardRows[row].find(key);
        if (at != std::string_view::npos) {
            column = at;
            return true;
        }
    }
    return false;
}

// A new solid brush is created on each call and is held by BrushHandle only for this fill.
void FillRect(HDC dc, const RECT& rect, COLORREF colour) {
    platform::BrushHandle brush(::CreateSolidBrush(colour));
    ::FillRect(dc, &rect, brush.get());
}

}  // namespace

// The class gets no background brush, because WM_ERASEBKGND is swallowed and Paint covers the
// client area. AdjustWindowRect turns the wanted client size into the outer size for this style,
// so the layout constants match the real client area.
bool FilmWindow::Open() {
    ui::Window::RegisterClass({.className = kClassName, .background = nullptr});
    RECT frame{0, 0, kClientWidth, kClientHeight};
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    ::AdjustWindowRect(&frame, style, FALSE);
    if (!Create(kClassName, {.title = kFilmTitle.str(),
                             .style = style,
                             .width = frame.right - frame.left,
                             .height = frame.bottom - frame.top}))
        return false;
    // Only after Create succeeds, since handle() exists from then on.
    ui::Application::UseDialogKeys(handle());
    ::ShowWindow(handle(), SW_SHOWNORMAL);
    ::UpdateWindow(handle());
    return true;
}

void FilmWindow::OnCreate() {
    // The fonts are kept in members for the window's life, because Paint selects lineFont_ and
    // keyFont_ anew on each paint.
    captionFont_ = ui::CreatePointFont({.face = "Arial", .points = 12, .bold = true});
    lineFont_ = ui::CreatePointFont({.face = "Courier New", .points = 16, .bold = true});
    keyFont_ = ui::CreatePointFont({.face = "Arial", .points = 11, .bold = true});
    const auto buttonFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    // Created empty; ShowFrame fills it in from the current frame.
    caption_ = ui::CreateChildControl(
        handle(), {.id = IDC_FILM_CAPTION, .style = WS_VISIBLE | SS_LEFT, .bounds = {20, 12, kClientWidth - 20, 76}});
    // Kept in pause_ so that TogglePause and Advance can relabel it among Pausar, Continuar and
    // Repetir.
    pause_ = ui::CreateChildControl(
        handle(), {.windowClass = "BUTTON",
                   .text = kPause.str(),
                   .id = IDC_FILM_PAUSE,
                   .style = WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                   .bounds = {kClientWidth - 240, kClientHeight - 40, kClientWidth - 135, kClientHeight - 12},
                   .font = buttonFont});
    (void)ui::CreateChildControl(
        handle(), {.windowClass = "BUTTON",
                   .text = kClose.str(),
                   .id = IDCANCEL,
                   .style = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                   .bounds = {kClientWidth - 125, kClientHeight - 40, kClientWidth - 20, kClientHeight - 12},
                   .font = buttonFont});
    ui::SetControlFont(caption_, captionFont_);
    ::SetFocus(pause_);
    // Shown before the timer starts, so the tick-0 caption appears at once rather than after the
    // first 100 ms tick.
    ShowFrame();
    timer_.Start(handle(), kTimerId, kTickMilliseconds);
}

// The Close button carries IDCANCEL, the id that dialog-style Esc handling sends, so Esc closes as
// Close does. Returning false for other ids lets default handling run.
bool FilmWindow::OnCommand(int id, int /*code*/, HWND /*control*/) {
    switch (id) {
        case IDC_FILM_PAUSE: TogglePause(); return true;
        case IDCANCEL: Destroy(); return true;
        default: return false;
    }
}

LRESULT FilmWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_TIMER:
            // Timer messages with any other id are swallowed without advancing.
            if (wParam == kTimerId) Advance();
            return 0;
        // A query from outside, answered with the plain tick count.
        case WM_FILM_TICK: return static_cast<LRESULT>(tick_);
        case WM_ERASEBKGND: return 1;  // the whole client area is painted from the bitmap
        // Lets the static caption paint on the window's background colour through the DC brush,
        // instead of the system's static colour.
        case WM_CTLCOLORSTATIC: {
            const HDC dc = reinterpret_cast<HDC>(wParam);
            ::SetBkColor(dc, kBackground);
            ::SetTextColor(dc, RGB(0, 0, 80));
            ::SetDCBrushColor(dc, kBackground);
            return reinterpret_cast<LRESULT>(::GetStockObject(DC_BRUSH));
        }
        case WM_PAINT: {
            platform::PaintDc paint(handle());
            RECT client;
            ::GetClientRect(handle(), &client);
            // Everything is drawn into a bitmap first, so the keys never flicker.
            platform::MemoryDc memory(::CreateCompatibleDC(paint.get()));
            platform::BitmapHandle bitmap(::CreateCompatibleBitmap(paint.get(), client.right, client.bottom));
            // If the memory DC or the bitmap cannot be made, the frame is drawn straight to the
            // screen and may flicker, but it still appears.
            if (!memory || !bitmap) {
                Paint(paint.get(), client);
                return 0;
            }
            {
                // The bitmap is selected only inside this scope, so it is deselected before the
                // bitmap and the memory DC are released; GDI cannot delete a bitmap still selected
                // into a DC.
                platform::SelectedObject selected(memory.get(), bitmap.get());
                Paint(memory.get(), client);
                ::BitBlt(paint.get(), 0, 0, client.right, client.bottom, memory.get(), 0, 0, SRCCOPY);
            }
            return 0;
        }
        default: return Window::HandleMessage(message, wParam, lParam);
    }
}

// PostQuitMessage(0) ends the message loop, so closing the window ends the program with exit code
// 0.
void FilmWindow::OnDestroy() {
    timer_.Stop();
    ::PostQuitMessage(0);
}

// While paused, ticks are dropped rather than queued, so tick_ stays put. When the finished frame
// is reached, the timer stops, and TogglePause reads the stopped timer as the end of the lesson.
void FilmWindow::Advance() {
    if (paused_) return;
    ++tick_;
    if (FrameAt(tick_).finished) {
        timer_.Stop();
        ::SetWindowTextA(pause_, kAgain.c_str());
    }
    ShowFrame();
}

// The caption is reset only when its text changes, so the static control is not redrawn on every
// tick. The invalidation does not erase, since Paint covers the whole area.
void FilmWindow::ShowFrame() {
    const Frame frame = FrameAt(tick_);
    const std::string caption(frame.caption);
    if (ui::WindowText(caption_) != caption) ::SetWindowTextA(caption_, caption.c_str());
    ::InvalidateRect(handle(), nullptr, FALSE);
}

// A stopped timer means only that the lesson ended. Replay resets tick_ and paused_, and restores
// the Pausar label before the timer restarts.
void FilmWindow::TogglePause() {
    if (!timer_.running()) {  // the lesson is over: play it again
        tick_ = 0;
        paused_ = false;
        ::SetWindowTextA(pause_, kPause.c_str());
        timer_.Start(handle(), kTimerId, kTickMilliseconds);
        ShowFrame();
        return;
    }
    // Only the flag flips; the timer keeps firing and Advance ignores its ticks.
    paused_ = !paused_;
    ::SetWindowTextA(pause_, paused_ ? kContinue.c_str() : kPause.c_str());
}

// Everything is derived from tick_ alone, so any paint, early or repeated, shows the same frame.
void FilmWindow::Paint(HDC dc, const RECT& client) const {
    const Frame frame = FrameAt(tick_);
    FillRect(dc, client, kBackground);
    ::SetBkMode(dc, TRANSPARENT);

    // The exercise line: typed letters in green, the rest grey, a cursor after the last.
    if (!frame.line.empty()) {
        const RECT box{20, 86, kClientWidth - 20, 136};
        FillRect(dc, box, RGB(255, 255, 255));
        ::FrameRect(dc, &box, static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH)));
        platform::SelectedObject font(dc, lineFont_.get());
        // Widths measured in the font itself, whatever font the system gives for the name.
        auto width = [dc](std::string_view text) {
            SIZE size{};
            ::GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
            return size;
        };
        const SIZE whole = width(frame.line);
        // Centres the whole line in the box. For example, with a 300-pixel-wide line, x = 20 +
        // (600-300)/2 = 170.
        const int x = box.left + (box.right - box.left - whole.cx) / 2;
        const int y = box.top + (box.bottom - box.top - whole.cy) / 2;
        // Splits at frame.typed, and the waiting part is drawn at x plus the measured width of the
        // typed part, so both pieces join as one line.
        const std::string_view typed = frame.line.substr(0, frame.typed), waiting = frame.line.substr(frame.typed);
        const int cursor = x + width(typed).cx;
        ::SetTextColor(dc, kTypedText);
        ::TextOutA(dc, x, y, typed.data(), static_cast<int>(typed.size()));
        ::SetTextColor(dc, kWaitingText);
        ::TextOutA(dc, cursor, y, waiting.data(), static_cast<int>(waiting.size()));
        if (!waiting.empty()) {
            // The cursor is a 3-pixel bar along the bottom of the next waiting letter, as wide as
            // that letter; none is drawn once the line is complete.
            const RECT bar{cursor, y + whole.cy - 3, cursor + width(waiting.substr(0, 1)).cx, y + whole.cy};
            FillRect(dc, bar, RGB(0, 0, 0));
        }
    }

    // The keyboard: home keys tinted while the scene speaks of them, the pressed key lit.
    platform::SelectedObject font(dc, keyFont_.get());
    ::SetTextColor(dc, RGB(0, 0, 0));
    for (std::size_t row = 0; row < kKeyboardRows.size(); ++row) {
        for (std::size_t column = 0; column < kKeyboardRows[row].size(); ++column) {
            const char key = kKeyboardRows[row][column];
            RECT rect = KeyRect(row, column);
            COLORREF face = kKeyFace;
            // The key != 0 test means no key lights when the frame presses none. A non-home key
            // fails the tint test because HomeKeyOf gives another key, and a key with no finger
            // gets HomeKeyOf(-1), which is 0.
            if (key == frame.key && key != 0)
                face = kLitFace;
            else if (frame.homeRow && HomeKeyOf(FingerOf(key)) == key)
                face = kHomeFace;
            FillRect(dc, rect, face);
            ::FrameRect(dc, &rect, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
            ::DrawTextA(dc, &key, 1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
    }

    // The fingers rest on their home keys; the one that types the lit key moves onto it.
    const int moving = frame.key ? FingerOf(frame.key) : -1;
    // The fingers are filled with kFinger and have no outline, because of the null pen.
    platform::BrushHandle fingerBrush(::CreateSolidBrush(kFinger));
    platform::SelectedObject brush(dc, fingerBrush.get());
    platform::SelectedObject pen(dc, ::GetStockObject(NULL_PEN));
    for (int finger = 0; finger < kFingerCount; ++finger) {
        // Only the finger that types the lit key leaves its home key.
        const char key = finger == moving ? frame.key : HomeKeyOf(finger);
        std::size_t row = 0, column = 0;
        // A key missing from the picture gets no dot for that finger.
        if (!FindKey(key, row, column)) continue;
        RECT rect = KeyRect(row, column);
        // The bar's rect is the centred space bar from KeyRect, and the two dots sit 30 to 50
        // pixels either side of its middle.
        if (finger == kThumbs) {  // both thumbs on the space bar
            const int middle = (rect.left + rect.right) / 2;
            ::Ellipse(dc, middle - 50, rect.bottom - 14, middle - 30, rect.bottom - 2);
            ::Ellipse(dc, middle + 30, rect.bottom - 14, middle + 50, rect.bottom - 2);
            continue;
        }
        ::Ellipse(dc, rect.right - 16, rect.bottom - 14, rect.right - 4, rect.bottom - 2);
    }
}

}  // namespace tecladix::film
