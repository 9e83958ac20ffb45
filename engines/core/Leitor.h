#pragma once
// TLeitor: the text-based tag reader of the fiscal answers and documents.

#include "engines/core/DFeConversao.h"
#include "engines/core/DFeVariant.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace dfe {

// The tag reader of the fiscal answers and documents. It works on the text: rExtrai cuts out the
// element of a name at a nesting level and makes it the current group; rCampo reads a field of
// that group by tag name. Missing elements and fields read as empty texts and zeros.
class TLeitor {
 public:
  std::string Arquivo;
  std::string Grupo;
  // Entry 0 is the whole text; entries 1 to 10 the last element extracted at that level.
  std::array<std::string, 11> Nivel;
  std::vector<std::string> Group;
  bool FloatIsIntString = false;

  // Loads a file (a UTF-8 byte-order mark is dropped), lines joined with CR LF; raises dfe::EArquivo.
  bool CarregarArquivo(const std::string& CaminhoArquivo);
  bool CarregarTexto(std::string_view texto);

  std::string rExtrai(int nivel, std::string_view TagInicio, std::string_view TagFim = {}, int item = 1);
  // Raises EDFeException ("Tag <X> com conteúdo inválido. ...") for the unreadable types and
  // for an integer field whose text is no integer; dfe::EConversao for a date that is no date.
  dfe::Variant rCampo(dfeConversao::TpcnTipoCampo Tipo, std::string_view TAG, std::string_view TAGparada = {});
  std::string rCampoCNPJCPF(std::string_view TAGparada = {});
  dfe::Variant rAtributo(std::string_view Atributo, std::string_view Tag = {});
  // 1-based position of the last occurrence, 0 when none.
  static std::size_t PosLast(std::string_view SubStr, std::string_view S);

  void GroupStore();
  void GroupRestore(bool ARemoveLast = true);

 private:
  // The upper-case form of Grupo and the text it was made from: a reader asks for each field of a group in
  // turn, and mapping the whole group again for each of them made reading a document cost its fields times
  // its size. Kept by each reader, not once for the thread: a note read inside its answer alternates two
  // readers, and one form shared by both was remade at every field.
  std::string grupoLido_, grupoMaiusculo_;
  const std::string& GrupoEmMaiusculas();
};

}  // namespace dfe

// The names the document engines and the program use.
using dfe::TLeitor;
