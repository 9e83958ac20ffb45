#pragma once
// The floors of the house (cmake/floors.txt) as the record registry holds them when the program runs.
// A class registered by a room stands on that room's floor; a caller may make objects of it, or read
// rows through it, only when its own floor may use that floor, as its includes may. The check reads
// the caller's source file (OndeChamada), so a name held in a variable or built at run time
// is held the same as one written at the call. The generic layers below the rooms (core, datamodel,
// reports) make objects for whoever set them up (a register window's class, a look-up's) and are not
// held here; their literal names are held by scripts/check-floors.

#include <string>
#include <string_view>

namespace qv::core::andares {

// The source file of a call, taken as a default argument at the call: what std::source_location gives,
// through the builtin both compilers have, since the fuzz build's clang 14 cannot compile libstdc++'s
// <source_location>.
struct OndeChamada {
  const char* arquivo = "";
  static constexpr OndeChamada current(const char* arquivo = __builtin_FILE()) { return OndeChamada{arquivo}; }
  constexpr const char* file_name() const { return arquivo; }
};

// The floor of the room that holds the source file (as the compiler names it: relative "./…" or
// absolute under the tree); empty outside every room.
std::string AndarDoArquivo(std::string_view arquivo);
// True when a caller on `chamador` may use a class on `classe` (the same floor, one its floor names,
// the test floor's helpers for files under a tests/ folder), or one of the named upward arrows lets
// `arquivo` name `nomeClasse`. An unknown floor on either side is not held.
bool PodeUsar(std::string_view arquivo, std::string_view chamador, std::string_view classe,
              std::string_view nomeClasse);
// What a use of an upper room's class does: refused (an AppError, the default), or written to the
// general log and let through (Modo::Registra, for a run that looks for such uses without stopping at
// the first).
enum class Modo { Recusa, Registra };
void DefineModo(Modo modo);
Modo ModoAtual();
// Refuses (or logs, in Modo::Registra) the use of a class of an upper room: its name, the caller's
// file and both floors.
void RecusaClasseDeCima(std::string_view nomeClasse, std::string_view arquivo,
                                     std::string_view chamador, std::string_view classe);

}  // namespace qv::core::andares
