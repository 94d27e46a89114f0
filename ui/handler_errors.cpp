/*
 * Turns an exception caught in a message handler into text and shows it in a modal error box, with
 * a flag that keeps a second box from opening while one is up.
 */
#include "ui/handler_errors.h"

#include <new>

#include "ui/application.h"

namespace ui {
namespace {
bool g_showing = false;
}  // namespace

std::string ExceptionText(const std::exception_ptr& error) {
    try {
        // Rethrowing lets the catch clauses pick the text by type; bad_alloc comes first so it
        // gets a fixed text.
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        return "Out of memory.";
    } catch (const std::exception& e) {
        const std::string text = e.what();
        return text.empty() ? "Unknown error." : text;
    } catch (...) {
        return "Unknown error.";
    }
}

void ShowHandlerException(const std::exception_ptr& error) {
    if (g_showing) {
        ::MessageBeep(MB_ICONERROR);
        return;
    }
    const std::string text = ExceptionText(error);
    // Kept set across MessageBoxA because its own message loop goes on dispatching, and a failing
    // handler comes back here.
    g_showing = true;
    ::MessageBoxA(::GetActiveWindow(), text.c_str(), Application::Title().c_str(), MB_OK | MB_ICONERROR);
    g_showing = false;
}

}  // namespace ui
