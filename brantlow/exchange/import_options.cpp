/*
 * Turns the import dialog's controls into stored settings and the choices for one import run, and
 * refuses when the file list is empty. ImportOptions take the dialog's options with the extensions
 * lower-cased. The chosen extension set keeps that text while the program runs.
 */
#include "brantlow/exchange/import_options.h"

#include "brantlow/core/messages.h"
#include "brantlow/core/text.h"

namespace brantlow {

std::optional<ImportChoices> AcceptImportDialog(const ImportDialogState& state, ExtensionSets& sets, Settings& settings,
                                                common::MessageBoxHost& messages) {
    if (state.Files.empty()) {
        messages.Inform(
            "Please click \"Add files\" first to add one or more files to the list, or click \"Close\" to "
            "dismiss this dialog box.",
            std::string(kAppTitle), common::MessageIcon::Error);
        return std::nullopt;
    }
    TImportOptions& stored = settings.Import;
    stored = state.Options;
    stored.Extensions = LowerCase(state.Options.Extensions);
    stored.FileTypes = state.ChosenSet;
    stored.AllSchemes = state.AllSchemes;
    // An index of -1 (none chosen) or past the six slots stores no list, though FileTypes still
    // records the index.
    if (state.ChosenSet >= 0 && state.ChosenSet < ExtensionSets::Count())
        sets.Store(state.ChosenSet, stored.Extensions);
    sets.ReadAsBrowser = state.ReadAsBrowser;
    return ImportChoices{state.Files, state.CheckedSchemes, stored, state.ReadAsBrowser};
}

}  // namespace brantlow
