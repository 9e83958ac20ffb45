#pragma once
// TNFe: the stored NF-e record (the engine's document model is another class, in the engine). One
// row of `nfe` with nine lists: items, duplicates, referenced documents and payment lines hang from
// the note; import declarations, their additions, lots, export and new-vehicle rows are kept flat
// here, as the editing window edits them, and become children of their item (or declaration) at
// save by control numbers. The whole note is written in one batch and read back with its nine lists
// in one request.

#include "core/data/ClasseBase.h"
#include "fiscal/nfe/registro/OrigemNFe.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv::nfe {

using qv::core::TListaObjetos;

class TNFe : public qv::core::TClasseBase {
 public:
  TNFe();

  TListaObjetos ListItem;
  TListaObjetos DuplicatasNFe;
  TListaObjetos ListNFeReferenciada;
  TListaObjetos ListFormaPagamentoNFe;
  TListaObjetos ListaDadosImportacao;
  TListaObjetos ListaDadosImportacaoAdicao;
  TListaObjetos ListaDadosRastreabilidade;
  TListaObjetos ListaDadosExportacao;
  TListaObjetos ListaDadosVeiculosNovos;

  // [series, next number] over the stored notes and voided numbers of the company's NF-e environment;
  // -1 asks for the highest series in use. Past 999,999,999 the next series is taken.
  static std::vector<int> GeraSerieNumero(int pSerie);
  // 1 within the state, 2 interstate, 3 abroad, by the CFOP table's key ranges; 0 outside them.
  static int ClassificaOperacaoCfop(int codCfop);
  // Items by the integer value of CONTROLEITEM (text that is not an integer counts as 0).
  void OrdenarItens();

  // A new note takes its series, number, environment, model and numeric code; every code key is
  // checked against its table. When the number was taken meanwhile the server gives the next one:
  // the record then holds it and AvisoNumero says so.
  void Insere(std::string_view CampoLigacaoMaster = {}, std::string_view CampoLigacaoItens = {}) override;
  void Atualiza(std::string_view CampoLigacaoMaster = {}, std::string_view CampoLigacaoItens = {}) override;
  const std::string& AvisoNumero() const { return avisoNumero_; }
  // The documents this new note was built from: the insert marks them in its own batch.
  OrigemNFe Origem;

  void AntesDePesquisar() override;
  void DepoisDoRead() override;
  void DepoisDeInserir() override;
  void DepoisDeAtualizar() override;
  void DepoisDeApagar() override;

 private:
  std::vector<TListaObjetos*> Listas();
  void PreparaGravacao();
  void DistribuiSubregistros();
  void ConfereCodigos() const;
  void ConfereNumero(std::int64_t numeroPedido);
  void GuardaListas();

  // The nine lists as read, for the update to tell kept, removed and new rows apart.
  std::vector<TListaObjetos> armazenadas_;
  std::string avisoNumero_;
};

}  // namespace qv::nfe
