/*
 * Builds the registry of classes that a stored installer form may name, so that loading a form can
 * make each object from its stored class name and set its stored properties. Each class is entered
 * together with the class it names as its base, and with setters that take a value already read:
 * some write a field directly and others call the object's own setter. Enumerations are read
 * through tables of stored names, pictures through ReadFormPicture, and nested records through
 * property tables of their own. The tables and the registry are function-local statics that are
 * filled once on first use. InstallFormClasses is the entry point; it hands out the finished
 * registry as read-only.
 */
#include "install/run/form_registration.h"

#include "install/run/custom_install.h"
#include "install/engine/custom_install_file.h"
#include "install/engine/install_file_group.h"
#include "install/engine/uninstall_exe.h"
#include "install/form/form_values.h"
#include "install/framework/picture.h"
#include "install/links/link_registration.h"
#include "install/translator/translator.h"
#include "install/wizard/install_dialogs.h"

namespace install {
namespace {

// A picture is stored as the name of one of the program's bitmap resources or as the bytes of
// a bitmap file.
TPicture ReadFormPicture(const FormValue& value) {
    // A value of any kind other than Binary is taken as the name of one of the program's bitmap
    // resources and is not checked here. Only stored bytes go through CheckBitmapFile.
    if (value.kind != FormValueKind::Binary) return TPicture::OfResource(ReadFormString(value));
    // The first member is left empty, and the bytes read from the form become the Bitmap that is
    // checked on the next line.
    TPicture picture{{}, ReadFormBinary(value)};
    // Bytes that CheckBitmapFile rejects are reported through FailFormValue together with the
    // value that held them, so the message points at the form's own entry.
    if (!CheckBitmapFile(picture.Bitmap)) FailFormValue(value, "the picture is not a bitmap file that can be shown");
    return picture;
}

// Each table pairs the name that a form stores for an enumerator with the enumerator itself. The
// strings are exactly what forms contain, so editing one changes which stored names are accepted.
const FormEnumNames<TInstallType> kInstallTypes = {
    {"itFull", TInstallType::itFull},       {"itDefault", TInstallType::itDefault},
    {"itCompact", TInstallType::itCompact}, {"itAlways", TInstallType::itAlways},
    {"itCustom", TInstallType::itCustom},
};
const FormEnumNames<TlzhCommand> kArchiveCommands = {{"lzcOverwrite", TlzhCommand::lzcOverwrite},
                                                     {"lzcOnlyAdd", TlzhCommand::lzcOnlyAdd}};
const FormEnumNames<TDistributeType> kDistributeTypes = {{"dtTraditional", TDistributeType::dtTraditional},
                                                         {"dtWeb", TDistributeType::dtWeb},
                                                         {"dtTraditionalNet", TDistributeType::dtTraditionalNet}};
const FormEnumNames<TOverwriteType> kOverwriteModes = {{"owAlways", TOverwriteType::owAlways},
                                                       {"owNever", TOverwriteType::owNever},
                                                       {"owVersion", TOverwriteType::owVersion},
                                                       {"owDate", TOverwriteType::owDate},
                                                       {"owVersionDate", TOverwriteType::owVersionDate}};
const FormEnumNames<TInstallFileType> kFileTypes = {
    {"iftNormal", TInstallFileType::iftNormal},
    {"iftJustADLL", TInstallFileType::iftJustADLL},
    {"iftApplicationSpecificDLL", TInstallFileType::iftApplicationSpecificDLL},
    {"iftVendorSharedDLL", TInstallFileType::iftVendorSharedDLL},
    {"iftSystemWideDLL", TInstallFileType::iftSystemWideDLL}};
// Only the uninstaller's State property reads these names.
const FormEnumNames<TInstallFileState> kFileStates = {{"ifsNone", TInstallFileState::ifsNone},
                                                      {"ifsCompress", TInstallFileState::ifsCompress},
                                                      {"ifsInstall", TInstallFileState::ifsInstall},
                                                      {"ifsCopying", TInstallFileState::ifsCopying}};
// The translator's TranslateIntoLanguage and each wizard page's TranslateIntoLanguage share this
// table.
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

// InstallTypes is stored as a set of names, which FormSetReader hands over as a list. This folds
// the list into a TInstallTypes by including each member in turn. An empty list yields the
// default-constructed value with nothing included.
TInstallTypes ToInstallTypes(const std::vector<TInstallType>& members) {
    TInstallTypes types;
    for (TInstallType member : members) types.Include(member);
    return types;
}

// Only the Protocol property of a login record uses these names.
const FormEnumNames<TInternetProtocol> kProtocols = {{"ipFTP", TInternetProtocol::ipFTP},
                                                     {"ipHTTP", TInternetProtocol::ipHTTP}};

// Properties of a login record. The record is not a class of its own: it is read as the
// LoginInformation block of a net location. The table is a function-local static, and the lambda
// that is invoked at once fills it exactly once. C++ runs that initialisation a single time even
// when several threads make the first call together.
const FormPropertyTable& LoginInformationTable() {
    static FormPropertyTable table;
    static const bool filled = [] {
        FormProperties<TLoginInformation>(table)
            .Property<bool>("Anonymous", [](TLoginInformation& l, bool v) { l.Anonymous = v; })
            .Property<std::string>("Directory", [](TLoginInformation& l, std::string v) { l.Directory = std::move(v); })
            .Property<std::string>("Hostname", [](TLoginInformation& l, std::string v) { l.Hostname = std::move(v); })
            .Property<std::string>("Password", [](TLoginInformation& l, std::string v) { l.Password = std::move(v); })
            .Property<TInternetProtocol>("Protocol", FormEnumReader(kProtocols),
                                         [](TLoginInformation& l, TInternetProtocol v) { l.Protocol = v; })
            .Property<std::string>("Username", [](TLoginInformation& l, std::string v) { l.Username = std::move(v); });
        // The returned flag exists only to carry the once-only initialisation; the cast below
        // keeps it from being reported as unused.
        return true;
    }();
    (void)filled;
    return table;
}

// Properties of the product information that is read into TCustomInstall::Information. The table
// is filled once, in the same way as the login table.
const FormPropertyTable& InformationTable() {
    static FormPropertyTable table;
    static const bool filled = [] {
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

// Properties of the build settings that are read into TCustomInstall::BuildInfo, filled once like
// the tables above. Every entry is a plain assignment, so this reading adds no checks of its own
// to the stored paths, names and flags.
const FormPropertyTable& BuildInfoTable() {
    static FormPropertyTable table;
    static const bool filled = [] {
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

// The object tree: containers, objects, file-related objects, file containers and file groups.
// Each class is entered after the class it names as its base, so TFileContainer comes after
// TFileRelated, which comes after TInstallObject and TInstallContainer.
void RegisterTree(FormClassRegistry& classes) {
    // Include is given as a member setter, so its stored type follows that setter's parameter.
    // InstallTypes goes through ToInstallTypes because the stored list and the container's set
    // type differ.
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
            // Only children that are install objects are attached. Any other component nested in a
            // container block makes dynamic_cast give null and is left without a container.
            // Because attaching happens as each child is added, the parent sees its children one
            // at a time.
            if (auto* object = dynamic_cast<TInstallObject*>(&child)) object->SetContainer(&parent);
        });
    // An install object can also name its container by reference; that path reaches the same
    // SetContainer that nesting uses.
    classes.Class<TInstallObject, TInstallContainer>("TInstallObject")
        .Reference<TInstallContainer>("Container", [](TInstallObject& o, TInstallContainer* c) { o.SetContainer(c); });
    // AddToArchive is written straight into the field, while every other setting here goes through
    // the object's setters.
    classes.Class<TFileRelated, TInstallObject>("TFileRelated")
        .Property<std::string>("ArchiveFile", [](TFileRelated& f, std::string v) { f.SetArchiveFile(v); })
        .Reference<TCustomPathSpecifier>("ArchiveFileType",
                                         [](TFileRelated& f, TCustomPathSpecifier* s) { f.SetArchiveFileType(s); })
        .Property<TlzhCommand>("AddToArchive", FormEnumReader(kArchiveCommands),
                               [](TFileRelated& f, TlzhCommand v) { f.AddToArchive = v; })
        .Property<bool>("Net", [](TFileRelated& f, bool v) { f.SetNet(v); })
        .Reference<TCustomNetInstallLocation>(
            "NetLocation", [](TFileRelated& f, TCustomNetInstallLocation* l) { f.SetNetLocation(l); });
    // Description arrives as a whole list of lines and replaces what the container held.
    // AllowChangeDir and AllowChoice are plain field writes.
    classes.Class<TFileContainer, TFileRelated>("TFileContainer")
        .Property<bool>("AllowChangeDir", [](TFileContainer& c, bool v) { c.AllowChangeDir = v; })
        .Property<bool>("AllowChoice", [](TFileContainer& c, bool v) { c.AllowChoice = v; })
        .Property<std::vector<std::string>>(
            "Description", [](TFileContainer& c, std::vector<std::string> v) { c.Description = std::move(v); })
        .Property<std::string>("GroupName", [](TFileContainer& c, std::string v) { c.SetGroupName(v); });
    // A file group adds no stored properties beyond those of a file container.
    classes.Class<TInstallFileGroup, TFileContainer>("TInstallFileGroup");
}

// The installation root. TCustomInstall is entered with TFileContainer as its base, which matches
// its first base class. TInstall is a second class name that forms may use for the same settings.
void RegisterInstall(FormClassRegistry& classes) {
    // The three switches given as member pointers take their stored type from their setters' bool
    // parameter. Information and BuildInfo are not separate objects: the form's nested blocks are
    // read through the tables above, straight into the members that the accessors return by
    // reference.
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
        .Property<TPicture>("DialogThemeBitmap", ReadFormPicture,
                            [](TCustomInstall& i, TPicture v) { i.DialogThemeBitmap = std::move(v); })
        .SubObject<TInstallInformation>(
            "Information", [](TCustomInstall& i) -> TInstallInformation& { return i.Information; }, InformationTable())
        .SubObject<TBuildInfo>(
            "BuildInfo", [](TCustomInstall& i) -> TBuildInfo& { return i.BuildInfo; }, BuildInfoTable());
    // TInstall adds no properties of its own.
    classes.Class<TInstall, TCustomInstall>("TInstall");
}

// File entries. The names, file type, ActiveX flag and UniqueID go through setters. OverwriteMode
// and the three remaining flags are written as plain fields.
void RegisterFiles(FormClassRegistry& classes) {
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
    // TInstallFile adds nothing to TCustomInstallFile. The uninstaller that follows is entered
    // under TFileRelated rather than TCustomInstallFile, so ActiveX, RegisterAsHelp and
    // RunAfterInstall cannot be read for it. State, read through kFileStates, is read for it
    // instead.
    classes.Class<TInstallFile, TCustomInstallFile>("TInstallFile");
    // The uninstaller publishes fewer of the file's settings, and its State.
    classes.Class<TUninstallEXE, TFileRelated>("TUninstallEXE")
        .Property<std::string>("DestName", [](TUninstallEXE& f, std::string v) { f.SetDestName(v); })
        .Property<std::string>("FileName", [](TUninstallEXE& f, std::string v) { f.SetFileName(v); })
        .Property<TInstallFileType>("FileType", FormEnumReader(kFileTypes),
                                    [](TUninstallEXE& f, TInstallFileType v) { f.SetFileType(v); })
        .Property<std::string>("IncludeFromDir", [](TUninstallEXE& f, std::string v) { f.SetIncludeFromDir(v); })
        .Property<TOverwriteType>("OverwriteMode", FormEnumReader(kOverwriteModes),
                                  [](TUninstallEXE& f, TOverwriteType v) { f.OverwriteMode = v; })
        .Property<TInstallFileState>("State", FormEnumReader(kFileStates),
                                     [](TUninstallEXE& f, TInstallFileState v) { f.SetState(v); })
        .Property<bool>("UpdateDLLCounter", [](TUninstallEXE& f, bool v) { f.UpdateDLLCounter = v; })
        .Property<int>("UniqueID", [](TUninstallEXE& f, int v) { f.SetUniqueID(v); });
}

// Classes outside the tree. RegisterInstallClasses enters them first, so the translator, the path
// specifiers and the net locations that tree objects refer to are registered before any class that
// refers to them.
void RegisterOthers(FormClassRegistry& classes) {
    classes.Class<TInstallForm>("TInstallForm");
    // Specifiers are only referred to; the form makes them before loading.
    classes.Class<TCustomPathSpecifier>("TCustomPathSpecifier");
    // A net location's login record is read as a nested block through the LoginInformation
    // accessor. Its values land in the record that the accessor returns rather than in a
    // separately made object.
    classes.Class<TCustomNetInstallLocation>("TCustomNetInstallLocation")
        .SubObject<TLoginInformation>(
            "LoginInformation", [](TCustomNetInstallLocation& l) -> TLoginInformation& { return l.LoginInformation(); },
            LoginInformationTable());
    classes.Class<TNetInstallLocation, TCustomNetInstallLocation>("TNetInstallLocation");
    // The translator publishes only its target language, which is read through the same language
    // names that the wizard pages use.
    classes.Class<TTranslator>("TTranslator")
        .Property<TAmblLanguage>("TranslateIntoLanguage", FormEnumReader(kLanguages),
                                 [](TTranslator& t, TAmblLanguage v) { t.SetTranslateIntoLanguage(v); });
}

// The manager types and dialog positions serve only the wizard registrations below.
const FormEnumNames<TManagerType> kManagerTypes = {
    {"dmBeforeInstall", TManagerType::dmBeforeInstall},     {"dmAfterGoodInstall", TManagerType::dmAfterGoodInstall},
    {"dmAfterBadInstall", TManagerType::dmAfterBadInstall}, {"dmDuringCopyFiles", TManagerType::dmDuringCopyFiles},
    {"dmChangeDisk", TManagerType::dmChangeDisk},           {"dmReboot", TManagerType::dmReboot}};
const FormEnumNames<TAmbrelDialogPosition> kPositions = {{"adpCenterLeft", TAmbrelDialogPosition::adpCenterLeft},
                                                         {"adpCenter", TAmbrelDialogPosition::adpCenter},
                                                         {"adpCenterRight", TAmbrelDialogPosition::adpCenterRight},
                                                         {"adpBottomLeft", TAmbrelDialogPosition::adpBottomLeft},
                                                         {"adpBottomCenter", TAmbrelDialogPosition::adpBottomCenter},
                                                         {"adpBottomRight", TAmbrelDialogPosition::adpBottomRight},
                                                         {"adpTopLeft", TAmbrelDialogPosition::adpTopLeft},
                                                         {"adpTopCenter", TAmbrelDialogPosition::adpTopCenter},
                                                         {"adpTopRight", TAmbrelDialogPosition::adpTopRight}};

// Wizard pages and the managers that place them. Every dialog class is entered with
// TCustomBaseInstallDlg as its base, and only TCopyFileDlg adds properties of its own.
void RegisterWizard(FormClassRegistry& classes) {
    classes.Class<TDialogManager, TInstallObject>("TDialogManager")
        .Property<TManagerType>("ManagerType", FormEnumReader(kManagerTypes),
                                [](TDialogManager& m, TManagerType v) { m.ManagerType = v; })
        .Property<TAmbrelDialogPosition>("Position", FormEnumReader(kPositions),
                                         [](TDialogManager& m, TAmbrelDialogPosition v) { m.Position = v; })
        .Property<int>("RelativeLeftOffset", [](TDialogManager& m, int v) { m.RelativeLeftOffset = v; })
        .Property<int>("RelativeTopOffset", [](TDialogManager& m, int v) { m.RelativeTopOffset = v; })
        .Property<int>("Width", [](TDialogManager& m, int v) { m.Width = v; })
        .Property<int>("Height", [](TDialogManager& m, int v) { m.Height = v; });
    // A page's stored Order is passed to SetPageOrder, not to the container's SetOrder, so the
    // same stored name reaches different setters depending on the class. Each page may carry its
    // own ThemeBitmap, read through ReadFormPicture like the installation's DialogThemeBitmap.
    classes.Class<TCustomBaseInstallDlg, TInstallObject>("TCustomBaseInstallDlg")
        .Property<bool>("AutoSetFont", [](TCustomBaseInstallDlg& d, bool v) { d.AutoSetFont = v; })
        .Property<bool>("AutoTranslate", [](TCustomBaseInstallDlg& d, bool v) { d.AutoTranslate = v; })
        .Property<bool>("OverrideMainTranslator",
                        [](TCustomBaseInstallDlg& d, bool v) { d.OverrideMainTranslator = v; })
        .Property<TAmblLanguage>("TranslateIntoLanguage", FormEnumReader(kLanguages),
                                 [](TCustomBaseInstallDlg& d, TAmblLanguage v) { d.TranslateIntoLanguage = v; })
        .Property<TPicture>("ThemeBitmap", ReadFormPicture,
                            [](TCustomBaseInstallDlg& d, TPicture v) { d.ThemeBitmap = std::move(v); })
        .Property<int>("Order", [](TCustomBaseInstallDlg& d, int v) { d.SetPageOrder(v); })
        .Reference<TDialogManager>("DialogManager",
                                   [](TCustomBaseInstallDlg& d, TDialogManager* m) { d.SetDialogManager(m); });
    classes.Class<TSelectLanguageDlg, TCustomBaseInstallDlg>("TSelectLanguageDlg");
    classes.Class<TWelcomeDlg, TCustomBaseInstallDlg>("TWelcomeDlg");
    classes.Class<TInstallFileGroupsDlg, TCustomBaseInstallDlg>("TInstallFileGroupsDlg");
    classes.Class<TGoodInstallationDlg, TCustomBaseInstallDlg>("TGoodInstallationDlg");
    classes.Class<TBadInstallationDlg, TCustomBaseInstallDlg>("TBadInstallationDlg");
    classes.Class<TRebootDlg, TCustomBaseInstallDlg>("TRebootDlg");
    // The copy-file page carries its own placement, using the same stored names as
    // TDialogManager's placement but writing them to the page's own fields.
    classes.Class<TCopyFileDlg, TCustomBaseInstallDlg>("TCopyFileDlg")
        .Property<TAmbrelDialogPosition>("Position", FormEnumReader(kPositions),
                                         [](TCopyFileDlg& d, TAmbrelDialogPosition v) { d.Position = v; })
        .Property<int>("RelativeLeftOffset", [](TCopyFileDlg& d, int v) { d.RelativeLeftOffset = v; })
        .Property<int>("RelativeTopOffset", [](TCopyFileDlg& d, int v) { d.RelativeTopOffset = v; })
        .Property<int>("Width", [](TCopyFileDlg& d, int v) { d.Width = v; })
        .Property<int>("Height", [](TCopyFileDlg& d, int v) { d.Height = v; });
    classes.Class<TChangeDiskDlg, TCustomBaseInstallDlg>("TChangeDiskDlg");
    classes.Class<TInstallStatusDlg, TCustomBaseInstallDlg>("TInstallStatusDlg");
}

}  // namespace

// Enters every class in a fixed order: the classes outside the tree, the tree, the root, the
// files, the wizard pages, and finally the links module's classes. This keeps each base ahead of
// its derived classes even across calls; for example, TFileRelated is entered before
// TCustomInstallFile and TUninstallEXE. Each call adds its classes to the registry it is given.
void RegisterInstallClasses(FormClassRegistry& classes) {
    RegisterOthers(classes);
    RegisterTree(classes);
    RegisterInstall(classes);
    RegisterFiles(classes);
    RegisterWizard(classes);
    RegisterLinkClasses(classes);
}

// The registry that form loading reads from. It is filled only on the first call, by the same
// once-only static initialisation that the property tables use. It is handed out as const, so
// callers can look classes up but cannot add to them, and it stays alive until the program exits.
const FormClassRegistry& InstallFormClasses() {
    static FormClassRegistry classes;
    static const bool filled = [] {
        RegisterInstallClasses(classes);
        return true;
    }();
    (void)filled;
    return classes;
}

}  // namespace install
