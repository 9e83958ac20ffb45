#pragma once
// TDoccob: a freight bill (DOCCOB) of the logged company, from a sender to a recipient, with the
// invoiced CT-e it bills (TDoccobCte). The server numbers it per company (CODIGOEXTERNO) and draws its
// interchange identification when it comes without one; a CT-e is billed by one bill only, and the
// CT-e rows go with their bill when it is deleted.

#include <string_view>

#include "core/data/ClasseBase.h"

namespace qv::doccob {

class TDoccob : public qv::core::TClasseBase {
 public:
  TDoccob();

  // The stored CT-e of the bill, filled after every read, and the same as they were when editing began.
  const qv::core::TListaObjetos& ListaDoccobItens() const { return Itens(); }
  const qv::core::TListaObjetos& ItensOldDoccob() const { return ItensOld(); }

  // The logged company and user.
  void AntesDeInserir() override;
  // The logged company's bills only.
  void AntesDePesquisar() override;
  void DepoisDoRead() override;
  // The bill and its CT-e rows in one batch.
  void Insere(std::string_view CampoLigacaoMaster = {}, std::string_view CampoLigacaoItens = {}) override;
  void Atualiza(std::string_view CampoLigacaoMaster = {}, std::string_view CampoLigacaoItens = {}) override;
};

class TDoccobCte : public qv::core::TClasseBase {
 public:
  TDoccobCte();
};

void RegistraClassesDoccob();

}  // namespace qv::doccob
