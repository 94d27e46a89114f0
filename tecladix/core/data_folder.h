#pragma once
// The tutor's data files by name, inside the folder they live in (the working folder of the
// program; tests give a folder of their own). Each file has one spelling here; the
// Windows file system compares names without regard to case.
#include <string>

#include "common/file_system.h"

namespace tecladix {

inline constexpr int kModuleCount = 3;
inline constexpr int kModule2Exercises = 20;
inline constexpr int kModule3Exercises = 10;

namespace files {
inline constexpr const char* kStudents = "Usuarios.txt";
inline constexpr const char* kPasswords = "Senhas.txt";
inline constexpr const char* kLimits = "Tempo.txt";
inline constexpr const char* kModule1Exercises = "Exercicios1.txt";
inline constexpr const char* kAccessLog = "Alteracoes.txt";
inline constexpr const char* kAdministrator = "Senha.rew";
// Every finished exercise of every student, one line each.
inline constexpr const char* kHistory = "Historico.txt";
// The record of a change of the student files that is not finished yet.
inline constexpr const char* kStudentsChange = "Usuarios.pen";
}  // namespace files

// "Posicao.txt", "Posicao2.txt", "Posicao3.txt" for modules 1 to 3.
[[nodiscard]] std::string PositionFileName(int module);
// "Modulo2.N.txt" or "Modulo3.N.txt": exercise N of module 2 or 3, N without leading zeros.
[[nodiscard]] std::string ExerciseFileName(int module, int number);
// "A:\Modulo1.tcx" and its siblings; the floppy drive is given by the caller ("A:\").
[[nodiscard]] std::string FloppyFileName(int module);

class DataFolder {
public:
    DataFolder() = default;  // the working folder
    explicit DataFolder(std::string folder) : folder_(std::move(folder)) {}
    // Tests give a file system of their own.
    DataFolder(std::string folder, common::FileSystem& files) : folder_(std::move(folder)), files_(&files) {}

    [[nodiscard]] std::string Path(const std::string& name) const;
    [[nodiscard]] const std::string& folder() const { return folder_; }
    [[nodiscard]] common::FileSystem& files() const { return *files_; }

private:
    std::string folder_;
    common::FileSystem* files_ = &common::SystemFiles();
};

}  // namespace tecladix
