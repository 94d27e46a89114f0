#pragma once
// What the stored form says of the setup program's main window: the root's caption and size,
// and its two decorations, kept as components of the form: the backdrop that fills the
// window and the product label at the backdrop's top.
//
//   object TecladixInstall: TTecladixInstall
//     Caption = 'Programa de Instala'#231#227'o do Tecladix 2.0'
//     Width = 600
//     Height = 394
//     object BackDrop: TBackdrop
//       object ProductLabel: TRotate3DLabel
//         Caption = ' Tecladix 2.0'
//         Height = 65
//         Font.Color = clWhite
//         ...
#include <string>

#include "install/engine/install_context.h"
#include "install/form/form_classes.h"
#include "install/wizard/backdrop.h"

namespace install::app {

class MainForm;
class TTecladixInstall;

class TBackdropComponent final : public TComponent {
public:
    explicit TBackdropComponent(TComponent* owner) : TComponent(owner) {}
    [[nodiscard]] std::string ClassName() const override { return "TBackdrop"; }
    TBackdrop Backdrop;
    int Tag = 0;
};

class TRotate3DLabelComponent final : public TComponent {
public:
    explicit TRotate3DLabelComponent(TComponent* owner) : TComponent(owner) {}
    [[nodiscard]] std::string ClassName() const override { return "TRotate3DLabel"; }
    TRotate3DLabel Label;
    int Height = 65;  // the strip at the top of the backdrop
};

// Registers the root class TTecladixInstall (Caption, Width, Height), TBackdrop and
// TRotate3DLabel; the install classes must be registered before.
void RegisterMainFormClasses(FormClassRegistry& classes);

// Gives the window the caption, size and decorations the loaded form stores; what the form
// leaves out keeps the window's own.
void ApplyStoredLook(const TTecladixInstall& form, MainForm& window);

}  // namespace install::app
