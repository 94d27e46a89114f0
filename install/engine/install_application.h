#pragma once
// What the install run asks of the program around it: its main form (activation, size,
// position) and ending the program. The program gives its
// real windows; the portable tests give a recording stand-in. Files, the registry, message
// boxes and the hourglass go through the install system instead.
#include <functional>
#include <string>
#include <vector>

namespace install {

class TInstallMainForm {
public:
    using ActivateHandler = std::function<void()>;
    virtual ~TInstallMainForm() = default;

    // The handler run when the form is activated; may be empty.
    [[nodiscard]] virtual ActivateHandler OnActivate() const = 0;
    virtual void SetOnActivate(ActivateHandler handler) = 0;
    [[nodiscard]] virtual int Width() const = 0;
    [[nodiscard]] virtual int Height() const = 0;
    virtual void MoveTo(int left, int top) = 0;
    virtual void MaximizeAndRepaint() = 0;
    // True while the form itself is being destroyed.
    [[nodiscard]] virtual bool IsDestroying() const = 0;
    // Asked when the user closes the form; false refuses (while a run is going).
    virtual void SetCloseQuery(std::function<bool()> canClose) = 0;
};

class TInstallApplication {
public:
    virtual ~TInstallApplication() = default;
    // The program's parameters as the system split them; item 0 is the program.
    [[nodiscard]] virtual std::vector<std::string> Parameters() = 0;
    // The application's main form; null when there is none.
    [[nodiscard]] virtual TInstallMainForm* MainForm() = 0;
    // Asks the program to end once the current message is handled.
    virtual void Terminate() = 0;
    // Handles pending window messages (long steps call it to stay responsive).
    virtual void ProcessMessages() = 0;
};

}  // namespace install
