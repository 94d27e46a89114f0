/*
 * Holds the tutor's fixed Portuguese texts as AnsiText constants, grouped by the window or task
 * that shows them. kProductTitle takes the PRODUCT_TITLE macro of labels.h, so the code and the
 * resource scripts share one title. Several constants begin or end with a blank or with
 * punctuation, so text joined to them needs no separator of its own.
 */
#pragma once
// Every message, caption and title that the tutor's code shows, in one place. The window
// layouts keep their own labels in the resource scripts.
#include "tecladix/core/ansi_text.h"
#include "tecladix/core/labels.h"

namespace tecladix::texts {

// The program.
inline constexpr AnsiText kProductTitle = PRODUCT_TITLE;
// kPublisher is the publisher's name alone, without the telephone that LABEL_PUBLISHER_LINE
// carries.
inline constexpr AnsiText kPublisher = "Oficina do Teclado";
inline constexpr AnsiText kReady = "Pronto";
// kHelpFile and kDemoProgram are bare file names with no folder.
inline constexpr AnsiText kHelpFile = "Tecladix.HLP";
inline constexpr AnsiText kDemoProgram = "TecladixFilme.exe";
inline constexpr AnsiText kCloseProgram = "Fechar o programa";
inline constexpr AnsiText kCloseProgramQuestion = "Deseja fechar o programa agora?";
inline constexpr AnsiText kDemoFailed = "Não foi possível inicializar este arquivo";

// Status bar hints of the menu.
inline constexpr AnsiText kHintNewStudent = "Permite incluir um novo usuário";
inline constexpr AnsiText kHintAdvancedOptions = "Permite alterar os atributos do programa ";
inline constexpr AnsiText kHintStartModule = "Inicia o primeiro módulo a partir do 1º exercício";
inline constexpr AnsiText kHintContinueModule = "Continua o módulo a partir do último exercício concluído";
inline constexpr AnsiText kHintHelpTopics = "Exibe os tópicos de ajuda do programa";
inline constexpr AnsiText kHintAbout = "Exibe informações sobre o programa";

// Signing in to a module.
inline constexpr AnsiText kTypePassword = "Digite a senha";
inline constexpr AnsiText kPasswordMismatch = "Sua senha não confere. Digite novamente";
// kCaptionStudent ends with ": ", so a name follows it directly; kCaptionExercise opens with " - "
// to keep the exercise number apart from that name.
inline constexpr AnsiText kCaptionStudent = "Usuário: ";
inline constexpr AnsiText kCaptionExercise = " - Exercício: ";
// Differs from kCaptionExercise only by a second leading blank, so captions built from the two are
// not equal strings.
inline constexpr AnsiText kCaptionContinuedExercise = "  - Exercício: ";
inline constexpr AnsiText kCaptionModuleDone = " - Módulo concluído";

// The exercise windows.
inline constexpr AnsiText kResultsReady =
    "O programa acaba de analizar os resultados do seu exercício. Clique \"OK\" para ver se você foi aprovado.";
inline constexpr AnsiText kNextExerciseCaption = "Próximo Exercício";
inline constexpr AnsiText kNextExerciseQuestion = "Você deseja seguir para o próximo exercício?";
// kCongratulations ends with a comma and a blank, and kModuleFinished opens with a full stop, so a
// name placed between them reads "Parabéns, name. Você acaba...".
inline constexpr AnsiText kCongratulations = "Parabéns, ";
inline constexpr AnsiText kModuleFinished = ". Você acaba de concluir os exercícios deste módulo.";
inline constexpr AnsiText kLastModuleThreeExercise =
    "Você concluiu todos os exercícios deste nódulo. Vá para o módulo seguinte.";

// The floppy disk.
inline constexpr AnsiText kFloppyWriteCaption = "Erro ao gravar no Disquete";
inline constexpr AnsiText kFloppyWriteFailed = "Não foi possível efetuar a gravação no disquete.";
inline constexpr AnsiText kFloppyReadCaption = "Erro ao ler Disquete";
// The message itself names two causes: a module other than the one saved, or a changed file.
inline constexpr AnsiText kFloppyReadFailed =
    "Não foi possível ler a partir do disquete. O que pode ter ocorrido: 1) Você deve estar tentando acessar um "
    "módulo diferente do que foi gravado. 2) O arquivo foi alterado. ";
inline constexpr AnsiText kFloppyOtherStudent = "O exercício gravado no disquete não confere com o nome do usuário";

// The new-student window.
inline constexpr AnsiText kStudentExists =
    "Este usuário já está cadastrado. Caso queira incluí-lo assim mesmo, faça alguma modificação no nome.";
inline constexpr AnsiText kStudentNeedsPassword = "Você precisa definir uma senha para o usuário";
inline constexpr AnsiText kStudentNeedsName = "Você precisa definir um usuário";

// Administration.
inline constexpr AnsiText kAdminTypePassword = "Por favor, digite a senha";
inline constexpr AnsiText kAdminNameMismatch = "O nome de usuário não confere. Tente novamente";
inline constexpr AnsiText kRestrictedCaption = "Acesso Restrito";
inline constexpr AnsiText kRestrictedQuestion =
    "Você deseja mesmo acessar esta tela? Lembre-se de que seu nome ficará gravado no relatório de acesso.";
// Ends with ": ", so a name appended after it follows the colon directly.
inline constexpr AnsiText kOptionsCaption = "Opções avançadas - Usuário: ";
// The pages of the options window, in order.
inline constexpr AnsiText kPageLimits = "Tempo e Erros permitidos";
inline constexpr AnsiText kPageDelete = "Excluir Usuários";
inline constexpr AnsiText kPageModule1 = "Exercícios Módulo 1";
inline constexpr AnsiText kPageModule2 = "Exercícios Módulo 2";
inline constexpr AnsiText kPageModule3 = "Exercícios Módulo 3";
inline constexpr AnsiText kPageLog = "Relatório de Alterações";
inline constexpr AnsiText kSaveCaption = "Salvar";
inline constexpr AnsiText kSaveQuestion = "Deseja salvar as alterações?";
inline constexpr AnsiText kDeleteCaption = "Excluir";
inline constexpr AnsiText kDeleteQuestion = "Deseja mesmo excluir este usuário?";
// kDeletedPrefix and kDeletedSuffix surround the deleted student's name; the suffix opens with a
// blank.
inline constexpr AnsiText kDeletedPrefix = "A exclusão do usuário ";
inline constexpr AnsiText kDeletedSuffix =
    " foi efetuada com sucesso. Espere alguns segundos antes de excluir outro usuário";
inline constexpr AnsiText kDeleteErrorCaption = "Erro de exclusão";
inline constexpr AnsiText kDeleteError =
    "Não foi possível efetuar esta operação com sucesso. Experimente reiniciar o programa e tentar novamente. ";
inline constexpr AnsiText kTooManyLinesCaption = "Excesso de linhas";
// States a limit of five lines per text fragment; as a constant, it only tells the limit and
// enforces nothing.
inline constexpr AnsiText kTooManyLines =
    "Cada fragmento de texto só pode ser composto de 05 (cinco) linhas. Modificação não poderão ser gravadas.";
inline constexpr AnsiText kAdminNeedsName = "Por favor, digite o nome do usuário";
inline constexpr AnsiText kAdminNeedsPassword = "Por favor, digite a senha do usuário";

// The progress window.
inline constexpr AnsiText kHintProgress = "Mostra a velocidade e a precisão de cada exercício do usuário";
inline constexpr AnsiText kProgressNone = "Nenhum exercício concluído ainda.";
// kProgressAttempts, kProgressApproved and kProgressLatest carry their own separators, so counts
// placed after each read "Tentativas: 4 - Aprovadas: 2 - Última: ...".
inline constexpr AnsiText kProgressAttempts = "Tentativas: ";
inline constexpr AnsiText kProgressApproved = " - Aprovadas: ";
inline constexpr AnsiText kProgressLatest = " - Última: ";
// kPerMinute opens with a blank and kAccuracySuffix does not, so 87 gives "87 toques por minuto"
// and 95 gives "95% de acerto".
inline constexpr AnsiText kPerMinute = " toques por minuto";
inline constexpr AnsiText kAccuracySuffix = "% de acerto";
inline constexpr AnsiText kChartSpeed = "Toques por minuto";
inline constexpr AnsiText kChartAccuracy = "Acerto (%)";
inline constexpr AnsiText kMissedNone = "Nenhuma tecla errada.";
inline constexpr AnsiText kMissedPrefix = "Mais erradas: ";
// Names the space key in words, since a blank character would show nothing.
inline constexpr AnsiText kSpaceKey = "espaço";
inline constexpr AnsiText kColumnModule = "Módulo";
inline constexpr AnsiText kColumnExercise = "Exercício";
inline constexpr AnsiText kColumnAttempts = "Tentativas";
inline constexpr AnsiText kColumnApproved = "Aprovadas";
// The best and latest columns follow ExerciseSummary: each of the two gets a speed heading and an
// accuracy heading.
inline constexpr AnsiText kColumnBestSpeed = "Melhor (toques/min)";
inline constexpr AnsiText kColumnBestAccuracy = "Melhor acerto";
inline constexpr AnsiText kColumnLatestSpeed = "Última (toques/min)";
inline constexpr AnsiText kColumnLatestAccuracy = "Último acerto";
inline constexpr AnsiText kExportTitle = "Exportar histórico";
inline constexpr AnsiText kExportFilter = "Texto delimitado (*.csv)|*.csv|Todos os arquivos (*.*)|*.*";
inline constexpr AnsiText kExportAllName = "Historico.csv";
inline constexpr AnsiText kExportDone = "O histórico foi exportado para ";

// Errors of the data files, shown in the program's error box.
inline constexpr AnsiText kCannotOpenFile = "Não foi possível abrir o arquivo ";
// kCannotOpenFile and kCannotCreateFile end with a blank, so a file path joined after them stays
// apart from "arquivo".
inline constexpr AnsiText kCannotCreateFile = "Não foi possível gravar o arquivo ";
// Opens with a blank, so text placed before it stays one space apart.
inline constexpr AnsiText kNotANumber = " não é um número inteiro válido";

}  // namespace tecladix::texts

namespace tecladix::texts {

// Captions of the sign-in dialogs that change with the module.
inline constexpr AnsiText kStartCaptionLater = "Iniciar o Módulo ";
// In Win32 control and menu text, '&' marks the access-key letter: H in the disk captions, D in
// the floppy ones.
inline constexpr AnsiText kFromDiskPlural = "Continuar Exercícios do &HD";
inline constexpr AnsiText kFromDiskSingular = "Continuar Exercício do &HD";
inline constexpr AnsiText kFromFloppyModule1 = "Continuar Exercício do &Disquete";
// Differs from kFromFloppyModule1 only by a trailing blank, and kFromFloppyModule3 uses the
// plural, so the three module captions are distinct strings.
inline constexpr AnsiText kFromFloppyModule2 = "Continuar Exercício do &Disquete ";
inline constexpr AnsiText kFromFloppyModule3 = "Continuar Exercícios do &Disquete";

}  // namespace tecladix::texts
