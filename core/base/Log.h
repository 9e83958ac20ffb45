#pragma once
// Log: the day files under the install root's Log folder. The session tells it the user name and
// whether full logging (LOGBANCO = 1) is on; values of password and token columns never reach a file.
// Lines are on the process's clock (the company's state clock once a login set it, the machine's own
// zone before); the machine's lines go to files of their own, so a file holds one clock.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "core/base/Tipos.h"

namespace qv::core {

class Log {
 public:
  static void SetUsuario(std::string nome);
  static std::string Usuario();
  static void SetGeraLogBanco(bool ligado);
  static bool GeraLogBanco();
  // Tests replace the clock (standing for a company's clock); an empty function restores the real one.
  static void SetRelogio(std::function<DateTime()> relogio);
  static DateTime Agora();
  // The moment a line is stamped with, and whether it is on the machine's own zone (no company's state
  // clock in force yet, as before the first login of an install).
  struct Relogio {
    DateTime agora;
    bool daMaquina = false;
  };
  static Relogio RelogioAgora();

  static std::string_view Prefixo(TLog tipo);
  // Error kinds are written even with full logging off.
  static bool SempreGrava(TLog tipo) { return tipo == TSQLERRO || tipo == TSQLServicoErro; }
  // "<root>/Log/<prefix><DD_MM_YYYY>.txt" for the given moment; lines on the machine's own clock go to
  // "<prefix><DD_MM_YYYY>_MAQUINA.txt", so that a file never mixes two clocks.
  static std::filesystem::path Arquivo(std::string_view prefixo, const DateTime& quando, bool daMaquina = false);
  // "[DD/MM/YYYY][HH:MM:SS:zzz][user]" + text, the line every reader of these files expects; which clock
  // the moment is on is told by the file it goes to.
  static std::string Linha(std::string_view texto, const DateTime& quando, std::string_view usuario);
  // Masks the values of columns or keys whose name holds SENHA, PASSWORD, PASSWD, TOKEN or SECRET,
  // in assignments, comparisons, JSON members and INSERT column/value lists.
  static std::string Redige(std::string_view texto);
  // Appends one redacted line (open, append, close); false when the file cannot be written.
  static bool Escreve(std::string_view prefixo, std::string_view texto);
};

}  // namespace qv::core
