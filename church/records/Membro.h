#pragma once
// TMembro: a person of the congregation of the logged company, with its relatives
// (TMembroFamiliar) and the church activities it takes part in (TMembroAtividade). A read loads the
// two lists in one request; a save writes the member with the window's relatives and activities in
// one batch, pairing them by key with the snapshot taken when editing began. The server numbers
// CODIGOEXTERNO per company, deletes the relatives and activities with their member and refuses to
// delete a member named in a contribution.

#include <string>
#include <vector>

#include "core/data/ClasseBase.h"

namespace qv::data {
class DataSet;
}

namespace qv::igreja {

class TMembro : public qv::core::TClasseBase {
 public:
  TMembro();
  ~TMembro() override;

  // Filled by the read.
  qv::core::TListaObjetos ListaDadosFamiliar;
  qv::core::TListaObjetos ListaDadosAtividade;
  // The relatives and activities as they stood when editing began.
  qv::core::TListaObjetos ItensOldMembro;

  void DepoisDoRead() override;
  // The logged company and user.
  void AntesDeInserir() override;
  void Insere(std::string_view = {}, std::string_view = {}) override;
  void Atualiza(std::string_view = {}, std::string_view = {}) override;

  // Every row of `cds` as an item of class `objetoitem` added to the items to write; an item whose
  // required fields are missing raises `erro` with their captions.
  void preencheItens(std::string_view objetoitem, qv::data::DataSet& cds, std::string_view erro = "Erro ao Incluir");
  // Every row of `cds` as an item of class `objetoitem` in ItensOldMembro, unchecked.
  void preencheItensOld(std::string_view objetoitem, qv::data::DataSet& cds);
};

class TMembroFamiliar : public qv::core::TClasseBase {
 public:
  TMembroFamiliar();
};

class TMembroAtividade : public qv::core::TClasseBase {
 public:
  TMembroAtividade();
};

namespace membro {

// The relationship codes in the order the window offers them, and the civil-status codes.
struct CodigoTexto {
  const char* codigo;
  const char* texto;
};
const std::vector<CodigoTexto>& Parentescos();
const std::vector<CodigoTexto>& EstadosCivis();
// The text of a relationship code; "Não Listado" for any other.
std::string TextoParentesco(std::string_view codigo);
// Only a wife or a husband keeps a wedding date.
bool ParentescoComCasamento(std::string_view codigo);

// A phone counts as given when it is neither empty nor the bare mask.
bool TelefoneInformado(std::string_view numero);
// The save check of the member window: " - Nome. ", " - CPF. ", " - Telefone ou Celular. " (empty:
// the member may be saved).
std::vector<std::string> ChecaMembro(const qv::core::TClasseBase& m);

// Saves the member with the relatives and the activities of the window's grids in one batch (a new
// member takes its key first, so every row gets the link; an update pairs the rows with the
// snapshot in ItensOldMembro). Any failure rolls the batch back whole and is raised as it came.
// Answers the member's key.
std::int64_t Grava(TMembro& m, qv::data::DataSet& familiares, qv::data::DataSet& atividades, bool novo);

}  // namespace membro

}  // namespace qv::igreja
