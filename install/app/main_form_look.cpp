/*
 * Tells the form loader how the stored properties of the root form, the backdrop and the product
 * label are read, then copies the loaded values onto the main window. RegisterMainFormClasses must
 * fill the registry before the form text is loaded. ApplyStoredLook runs after loading and walks
 * the root's components. Enumerated values are read by their stored names through name tables. The
 * label's Font properties go through a nested property table that is filled once and shared by
 * every label.
 */
#include "install/app/main_form_look.h"

#include <algorithm>

#include "install/app/install_program.h"
#include "install/app/main_form.h"
#include "install/form/form_values.h"

namespace install::app {
namespace {

// Colours are stored as numbers (0x00BBGGRR) or by the names of the common ones.
COLORREF ReadColor(const FormValue& value) {
    // A number is taken as it stands. An identifier is looked up by name, so clWhite gives
    // RGB(255, 255, 255), which is 0x00FFFFFF.
    if (value.kind != FormValueKind::Identifier) return ReadFormIntegerOf<COLORREF>(value);
    static const FormEnumNames<COLORREF> names = {
        {"clBlack", RGB(0, 0, 0)},     {"clWhite", RGB(255, 255, 255)}, {"clBlue", RGB(0, 0, 255)},
        {"clNavy", RGB(0, 0, 128)},    {"clGray", RGB(128, 128, 128)},  {"clSilver", RGB(192, 192, 192)},
        {"clRed", RGB(255, 0, 0)},     {"clMaroon", RGB(128, 0, 0)},    {"clGreen", RGB(0, 128, 0)},
        {"clOlive", RGB(128, 128, 0)}, {"clYellow", RGB(255, 255, 0)},  {"clAqua", RGB(0, 255, 255)}};
    return FormEnumReader(names)(value);
}

const FormEnumNames<TBackdropDirection> kDirections = {
    {"bdUp", TBackdropDirection::bdUp},         {"bdDown", TBackdropDirection::bdDown},
    {"bdLeft", TBackdropDirection::bdLeft},     {"bdRight", TBackdropDirection::bdRight},
    {"bdHorzIn", TBackdropDirection::bdHorzIn}, {"bdHorzOut", TBackdropDirection::bdHorzOut},
    {"bdVertIn", TBackdropDirection::bdVertIn}, {"bdVertOut", TBackdropDirection::bdVertOut}};
const FormEnumNames<TAStyle3D> kStyles = {{"A3dNormal", TAStyle3D::A3dNormal},
                                          {"A3dResit", TAStyle3D::A3dResit},
                                          {"A3dRaised", TAStyle3D::A3dRaised},
                                          {"A3dShadowed", TAStyle3D::A3dShadowed}};
enum class FontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
const FormEnumNames<FontStyle> kFontStyles = {{"fsBold", FontStyle::fsBold},
                                              {"fsItalic", FontStyle::fsItalic},
                                              {"fsUnderline", FontStyle::fsUnderline},
                                              {"fsStrikeOut", FontStyle::fsStrikeOut}};

const FormPropertyTable& FontTable() {
    static FormPropertyTable table;
    // The static lambda fills the table on the first call only; later calls return the same filled
    // table.
    static const bool filled = [] {
        FormProperties<TRotate3DLabel>(table)
            .Property<COLORREF>("Color", ReadColor, [](TRotate3DLabel& l, COLORREF v) { l.Color = v; })
            .Property<int>("Height", [](TRotate3DLabel& l, int v) { l.FontHeight = v; })
            .Property<std::string>("Name", [](TRotate3DLabel& l, std::string v) { l.FontFace = std::move(v); })
            .Property<std::vector<FontStyle>>("Style", FormSetReader(kFontStyles),
                                              [](TRotate3DLabel& l, std::vector<FontStyle> v) {
                                                  // Only fsBold sets anything. Italic, underline and
                                                  // strike-out are accepted by the set reader but
                                                  // leave the label unchanged.
                                                  l.Bold = std::find(v.begin(), v.end(), FontStyle::fsBold) != v.end();
                                              });
        return true;
    }();
    (void)filled;
    return table;
}

}  // namespace

void RegisterMainFormClasses(FormClassRegistry& classes) {
    // Width and Height stay 0 when the form leaves them out, which ApplyStoredLook reads as
    // keeping the window's own size.
    classes.Class<TTecladixInstall, TInstallForm>("TTecladixInstall")
        .Property<std::string>("Caption", [](TTecladixInstall& f, std::string v) { f.Caption = std::move(v); })
        .Property<int>("Width", [](TTecladixInstall& f, int v) { f.Width = v; })
        .Property<int>("Height", [](TTecladixInstall& f, int v) { f.Height = v; });
    classes.Class<TBackdropComponent>("TBackdrop")
        .Property<COLORREF>("StartColor", ReadColor,
                            [](TBackdropComponent& b, COLORREF v) { b.Backdrop.StartColor = v; })
        .Property<COLORREF>("EndColor", ReadColor, [](TBackdropComponent& b, COLORREF v) { b.Backdrop.EndColor = v; })
        .Property<TBackdropDirection>("Direction", FormEnumReader(kDirections),
                                      [](TBackdropComponent& b, TBackdropDirection v) { b.Backdrop.Direction = v; })
        .Property<int>("Tag", [](TBackdropComponent& b, int v) { b.Tag = v; });
    // The Font sub-object writes into the same Label that Caption, Angle and the other properties
    // fill, so all of them end on one TRotate3DLabel.
    classes.Class<TRotate3DLabelComponent>("TRotate3DLabel")
        .Property<std::string>("Caption",
                               [](TRotate3DLabelComponent& l, std::string v) { l.Label.Caption = std::move(v); })
        .Property<int>("Height", [](TRotate3DLabelComponent& l, int v) { l.Height = v; })
        .Property<int>("Angle", [](TRotate3DLabelComponent& l, int v) { l.Label.Angle = v; })
        .Property<TAStyle3D>("AStyle3D", FormEnumReader(kStyles),
                             [](TRotate3DLabelComponent& l, TAStyle3D v) { l.Label.AStyle3D = v; })
        .Property<bool>("MyTransparent", [](TRotate3DLabelComponent& l, bool v) { l.Label.MyTransparent = v; })
        .SubObject<TRotate3DLabel>(
            "Font", [](TRotate3DLabelComponent& l) -> TRotate3DLabel& { return l.Label; }, FontTable());
}

void ApplyStoredLook(const TTecladixInstall& form, MainForm& window) {
    if (!form.Caption.empty()) window.SetCaption(form.Caption);
    // Both sizes must be positive: Width = 600 with no Height leaves the window at its created
    // size.
    if (form.Width > 0 && form.Height > 0) window.Resize(form.Width, form.Height);
    // Each backdrop or label found replaces the one set before it. With two backdrops, the later
    // one in component order is shown.
    for (const auto& component : form.Components()) {
        if (const auto* backdrop = dynamic_cast<const TBackdropComponent*>(component.get()))
            window.SetBackdrop(backdrop->Backdrop);
        if (const auto* label = dynamic_cast<const TRotate3DLabelComponent*>(component.get()))
            window.SetProductLabel(label->Label, label->Height);
    }
}

}  // namespace install::app
