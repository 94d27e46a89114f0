/*
 * Builds the table that lets a stored install form be read back. Each class name the form may
 * contain is tied to a class, and each stored property to a setter, a reference or a sub-object.
 * Enumerated values are matched by the identifiers in the name tables, and the information and
 * build-info sub-objects get their own property tables. Each class is registered after the base
 * named with it, and InstallFormClasses fills one shared registry on first use.
 */
#include "install/engine/form_registration.h"

#include "install/engine/custom_install.h"
#include "install/engine/custom_install_file.h"
#include "install/engine/install_file_group.h"
#include "install/links/link_registration.h"
#include "install/translator/translator.h"

namespace install {
namespace {

// Identifiers as they are written in the stored form, each bound to its value; a property is read
// back only under the same spelling.
const FormEnumNames<TInstallType> kInstallTypes = {
    {"itFull", TInstallType::itFull},       {"itDefault", TInstallType::itDefault},
    {"itCompact", TInstallType::itCompact}, {"itAlways", TInstallType::itAlways},
    {"itCustom", TInstallType::itCustom},
};
// The two archive commands stored for AddToArchive.
const FormEnumNames<TlzhCommand> kArchiveCommands = {{"lzcOverwrite", TlzhCommand::lzcOverwrite},
                                                     {"lzcOnlyAdd", TlzhCommand::lzcOnlyAdd}};
const FormEnumNames<TDistributeType> kDistributeTypes = {{"dtTraditional", TDistributeType::dtTraditional},
                                                         {"dtWeb", TDistributeType::dtWeb},
                                                         {"dtTraditionalNet", TDistributeType::dtTraditionalNet}};
// Read into OverwriteMode, a plain field, so the stored mode takes effect with no check.
const FormEnumNames<TOverwriteType> kOverwriteModes = {{"owAlways", TOverwriteType::owAlways},
                                                       {"owNever", TOverwriteType::owNever},
                                                       {"owVersion", TOverwriteType::owVersion},
                                                       {"owDate", TOverwriteType::owDate},
                                                       {"owVersionDate", TOverwriteType::owVersionDate}};
// The file types as stored; FileType is then set through SetFileType.
const FormEnumNames<TInstallFileType> kFileTypes = {
    {"iftNormal", TInstallFileType::iftNormal},
    {"iftJustADLL", TInstallFileType::iftJustADLL},
    {"iftApplicationSpecificDLL", TInstallFileType::iftApplicationSpecificDLL},
    {"iftVendorSharedDLL", TInstallFileType::iftVendorSharedDLL},
    {"iftSystemWideDLL", TInstallFileType::iftSystemWideDLL}};
// The language names are matched as stored, spelling included.
const FormEnumNames<TAmblLanguage> kLanguages = {{"alChineseSimplified", TAmblLanguage::alChineseSimplified},
                                                 {"alCzech", TAmblLanguage::alCzech},
                                                 {"alDanish", TAmblLanguage::alDanish},
                                                 {"alEnglish", TAmblLanguage::alEnglish},
                                                 {"alFrench", TAmblLanguage::alFrench},
                                                 {"alGerman", TAmblLanguage::alGerman},
                                                 {"alGreek", TAmblLanguage::alGreek},
                                                 {"alHebrew", TAmblLanguage::alHebrew},
                                                 {"alItalian", TAmblLanguage::alItalian},
                                                 {"alJapanese", TAmblLanguage::alJapanese},
                                                 {"alKorean", TAmblLanguage::alKorean},
                                                 {"alPolish", TAmblLanguage::alPolish},
                                                 {"alPortugese", TAmblLanguage::alPortugese},
                                                 {"alRussian", TAmblLanguage::alRussian},
                                                 {"alSpanish", TAmblLanguage::alSpanish},
                                                 {"alUser", TAmblLanguage::alUser},
                                                 {"alVietnamese", TAmblLanguage::alVietnamese}};

// Turns the list read from a stored set into a TInstallTypes by including each member; an empty
// list gives a default-constructed set.
TInstallTypes ToInstallTypes(const std::vector<TInstallType>& members) {
    TInstallTypes types;
    for (TInstallType member : members) types.Include(member);
    return types;
}

const FormPropertyTable& InformationTable() {
    // Built on the first call by the initializer of `filled`, which C++ runs once even with
    // concurrent callers; later calls return the same table.
    static FormPropertyTable table;
    static const bool filled = [] {
        // Each field is assigned straight into the TInstallInformation, with no check.
        FormProperties<TInstallInformation>(table)
            .Property<std::string>("CompanyName",
                                   [](TInstallInformation& i, std::string v) { i.CompanyName = std::move(v); })
            .Property<std::string>("ProductName",
                                   [](TInstallInformation& i, std::string v) { i.ProductName = std::move(v); })
            .Property<std::string>("Version", [](TInstallInformation& i, std::string v) { i.Version = std::move(v); });
        return true;
    }();
    (void)filled;
    return table;
}

const FormPropertyTable& BuildInfoTable() {
    static FormPropertyTable table;
    static const bool filled = [] {
        // Filled once, in the same way as the information table.
        FormProperties<TBuildInfo>(table)
            .Property<std::string>("AppName", [](TBuildInfo& b, std::string v) { b.AppName = std::move(v); })
            .Property<std::string>("AppURL", [](TBuildInfo& b, std::string v) { b.AppURL = std::move(v); })
            .Property<std::string>("BuildDirectory",
                                   [](TBuildInfo& b, std::string v) { b.BuildDirectory = std::move(v); })
            .Property<std::string>("CredentialsFile",
                                   [](TBuildInfo& b, std::string v) { b.CredentialsFile = std::move(v); })
            .Property<std::string>("OCXName", [](TBuildInfo& b, std::string v) { b.OCXName = std::move(v); })
            .Property<std::string>("PrivateKeyFile",
                                   [](TBuildInfo& b, std::string v) { b.PrivateKeyFile = std::move(v); })
            .Property<bool>("SignCode", [](TBuildInfo& b, bool v) { b.SignCode = v; })
            .Property<std::string>("URLPath", [](TBuildInfo& b, std::string v) { b.URLPath = std::move(v); });
        return true;
    }();
    (void)filled;
    return table;
}

void RegisterTree(FormClassRegistry& classes) {
    classes.Class<TInstallContainer>("TInstallContainer")
        .Property("Include", &TInstallContainer::SetInclude)
        .Property<std::vector<TInstallType>>(
            "InstallTypes", FormSetReader(kInstallTypes),
            [](TInstallContainer& c, std::vector<TInstallType> v) { c.SetInstallTypes(ToInstallTypes(v)); })
        .Property<std::string>("DestDir", [](TInstallContainer& c, std::string v) { c.SetDestDir(v); })
        .Reference<TCustomPathSpecifier>("DestDirType",
                                         [](TInstallContainer& c, TCustomPathSpecifier* s) { c.SetDestDirType(s); })
        .Property<int>("Order", [](TInstallContainer& c, int v) { c.SetOrder(v); })
        // A nested block hangs in the block around it, in stored order.
        .AddChild([](TInstallContainer& parent, TComponent& child) {
            // A nested component that is not an install object is not attached to the parent.
            if (auto* object = dynamic_cast<TInstallObject*>(&child)) object->SetContainer(&parent);
        });
    // Registered after TInstallContainer, which it names as its base; its stored Container
    // reference calls the same SetContainer as a nested block does.
    classes.Class<TInstallObject, TInstallContainer>("TInstallObject")
        .Reference<TInstallContainer>("Container", [](TInstallObject& o, TInstallContainer* c) { o.SetContainer(c); });
    // AddToArchive is set directly, while the archive text, specifier and net flag go through the
    // virtual setters, so overrides apply while loading.
    classes.Class<TFileRelated, TInstallObject>("TFileRelated")
        .Property<std::string>("ArchiveFile", [](TFileRelated& f, std::string v) { f.SetArchiveFile(v); })
        .Reference<TCustomPathSpecifier>("ArchiveFileType",
                                         [](TFileRelated& f, TCustomPathSpecifier* s) { f.SetArchiveFileType(s); })
        .Property<TlzhCommand>("AddToArchive", FormEnumReader(kArchiveCommands),
                               [](TFileRelated& f, TlzhCommand v) { f.AddToArchive = v; })
        .Property<bool>("Net", [](TFileRelated& f, bool v) { f.SetNet(v); })
        .Reference<TComponent>("NetLocation", [](TFileRelated& f, TComponent* c) { f.SetNetLocation(c); });
    // The file container's stored settings are plain fields, except GroupName, which goes through
    // its setter.
    classes.Class<TFileContainer, TFileRelated>("TFileContainer")
        .Property<bool>("AllowChangeDir", [](TFileContainer& c, bool v) { c.AllowChangeDir = v; })
        .Property<bool>("AllowChoice", [](TFileContainer& c, bool v) { c.AllowChoice = v; })
        .Property<std::vector<std::string>>(
            "Description", [](TFileContainer& c, std::vector<std::string> v) { c.Description = std::move(v); })
        .Property<std::string>("GroupName", [](TFileContainer& c, std::string v) { c.SetGroupName(v); });
    // Registered by name only, with no properties of its own.
    classes.Class<TInstallFileGroup, TFileContainer>("TInstallFileGroup");
}

void RegisterInstall(FormClassRegistry& classes) {
    // Comes after RegisterTree has registered TFileContainer. The three display switches bind
    // straight to member setters and the rest through lambdas. Information and BuildInfo are read
    // into the install's own members through the accessors, using the tables above.
    classes.Class<TCustomInstall, TFileContainer>("TCustomInstall")
        .Property("AutoMaximizeWindow", &TCustomInstall::SetAutoMaximizeWindow)
        .Property("HideMainForm", &TCustomInstall::SetHideMainForm)
        .Property("UseLoadingProgram", &TCustomInstall::SetUseLoadingProgram)
        .Property<TDistributeType>("DistributeType", FormEnumReader(kDistributeTypes),
                                   [](TCustomInstall& i, TDistributeType v) { i.SetDistributeType(v); })
        .Property<std::vector<std::string>>(
            "PresetupFiles", [](TCustomInstall& i, std::vector<std::string> v) { i.SetPresetupFiles(v); })
        .Property<bool>("Reboot", [](TCustomInstall& i, bool v) { i.SetReboot(v); })
        .Property<bool>("RunAutomatic", [](TCustomInstall& i, bool v) { i.RunAutomatic = v; })
        .Property<std::string>("DialogThemeBitmap",
                               [](TCustomInstall& i, std::string v) { i.DialogThemeBitmap = std::move(v); })
        .SubObject<TInstallInformation>(
            "Information", [](TCustomInstall& i) -> TInstallInformation& { return i.Information; }, InformationTable())
        .SubObject<TBuildInfo>(
            "BuildInfo", [](TCustomInstall& i) -> TBuildInfo& { return i.BuildInfo; }, BuildInfoTable());
    classes.Class<TInstall, TCustomInstall>("TInstall");
}

void RegisterFiles(FormClassRegistry& classes) {
    // ActiveX, DestName, FileName, FileType and IncludeFromDir go through their virtual setters;
    // OverwriteMode and the three switches are plain fields, and UniqueID keeps the stored value
    // as it is.
    classes.Class<TCustomInstallFile, TFileRelated>("TCustomInstallFile")
        .Property<bool>("ActiveX", [](TCustomInstallFile& f, bool v) { f.SetActiveX(v); })
        .Property<std::string>("DestName", [](TCustomInstallFile& f, std::string v) { f.SetDestName(v); })
        .Property<std::string>("FileName", [](TCustomInstallFile& f, std::string v) { f.SetFileName(v); })
        .Property<TInstallFileType>("FileType", FormEnumReader(kFileTypes),
                                    [](TCustomInstallFile& f, TInstallFileType v) { f.SetFileType(v); })
        .Property<std::string>("IncludeFromDir", [](TCustomInstallFile& f, std::string v) { f.SetIncludeFromDir(v); })
        .Property<TOverwriteType>("OverwriteMode", FormEnumReader(kOverwriteModes),
                                  [](TCustomInstallFile& f, TOverwriteType v) { f.OverwriteMode = v; })
        .Property<bool>("RegisterAsHelp", [](TCustomInstallFile& f, bool v) { f.RegisterAsHelp = v; })
        .Property<bool>("RunAfterInstall", [](TCustomInstallFile& f, bool v) { f.RunAfterInstall = v; })
        .Property<bool>("UpdateDLLCounter", [](TCustomInstallFile& f, bool v) { f.UpdateDLLCounter = v; })
        .Property<int>("UniqueID", [](TCustomInstallFile& f, int v) { f.SetUniqueID(v); });
    classes.Class<TInstallFile, TCustomInstallFile>("TInstallFile");
}

void RegisterOthers(FormClassRegistry& classes) {
    // The form itself is registered by name alone, with no stored properties.
    classes.Class<TInstallForm>("TInstallForm");
    // Specifiers are only referred to; the form makes them before loading.
    classes.Class<TCustomPathSpecifier>("TCustomPathSpecifier");
    // The translator's one stored property is its language, read through the language table.
    classes.Class<TTranslator>("TTranslator")
        .Property<TAmblLanguage>("TranslateIntoLanguage", FormEnumReader(kLanguages),
                                 [](TTranslator& t, TAmblLanguage v) { t.SetTranslateIntoLanguage(v); });
}

}  // namespace

void RegisterInstallClasses(FormClassRegistry& classes) {
    // The other classes come first, then the tree, then the install and file classes, so every
    // class is registered after the base named with it; the link classes follow last.
    RegisterOthers(classes);
    RegisterTree(classes);
    RegisterInstall(classes);
    RegisterFiles(classes);
    RegisterLinkClasses(classes);
}

const FormClassRegistry& InstallFormClasses() {
    // Filled once, on the first call, by the initializer of `filled`; every caller gets the same
    // registry and none fills it again.
    static FormClassRegistry classes;
    static const bool filled = [] {
        RegisterInstallClasses(classes);
        return true;
    }();
    (void)filled;
    return classes;
}

}  // namespace install
