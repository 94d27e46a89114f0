/*
 * Builds IException messages: the format goes through the hook set by SetMessageTranslation,
 * unless tagged untranslated, before the arguments are formatted in.
 */
#include "install/framework/exceptions.h"

namespace install {

namespace {
// Null until a hook is set; setting null again turns translation off.
MessageTranslation gMessageTranslation = nullptr;

std::string Translated(const std::string& text) { return gMessageTranslation ? gMessageTranslation(text) : text; }
}  // namespace

void SetMessageTranslation(MessageTranslation translate) { gMessageTranslation = translate; }

IException::IException(const std::string& format, std::initializer_list<FormatArg> args)
    : EAmbrelAbnormal(FormatText(Translated(format), args)) {}

IException::IException(UntranslatedMessage, const std::string& format, std::initializer_list<FormatArg> args)
    : EAmbrelAbnormal(FormatText(format, args)) {}

}  // namespace install
