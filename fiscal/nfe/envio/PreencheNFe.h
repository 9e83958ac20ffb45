#pragma once
// The road from the stored NF-e record to the engine's document: twelve fillers, one per group of
// the layout, run in a fixed order. The identification filler appends a note to the engine's list;
// every other filler writes into the last note, so several records can be filled one after the other
// into one list (the batch send). What the record does not hold (the logged company, its accountant,
// the technical responsible, the engine's emission form, environment and DANFE kind) comes in the
// context.

#include "fiscal/nfe/calc/IbsCbs.h"
#include "fiscal/nfe/calc/IbsCbsSimples.h"
#include "fiscal/nfe/registro/NFe.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nfe {
class TNotasFiscais;
class TNFe;
}  // namespace nfe

namespace qv::nfe {

// Values a record row reads by name that its mapping does not carry (the parties' documents and
// addresses); a row's own mapped value wins when both hold one.
class TComplementosNFe {
 public:
  void Define(const qv::core::TClasseBase& linha, std::string nome, qv::data::Variant valor) {
    valores_[&linha][std::move(nome)] = std::move(valor);
  }
  const qv::data::Variant* Valor(const qv::core::TClasseBase& linha, std::string_view nome) const;
  void Limpa() { valores_.clear(); }

 private:
  std::map<const qv::core::TClasseBase*, std::map<std::string, qv::data::Variant, std::less<>>> valores_;
};

struct TResponsavelTecnico {
  std::string CNPJ, xContato, email, fone;
};

struct TContextoPreenchimento {
  // A field of the logged company's row, as text ("" when absent).
  std::function<std::string(std::string_view)> empresa;
  // The company's accountant (empty when it has none).
  std::string contadorCNPJ, contadorCPF;
  TResponsavelTecnico respTec;
  int formaEmissao = 0;  // engine emission form (0 normal, 5 SVC-AN, 6 SVC-RS)
  int ambiente = 2;      // 1 production, 2 homologation
  int tipoDanfe = 1;     // engine print kind
  std::function<qv::data::DateTime()> agora;
  const TComplementosNFe* complementos = nullptr;
  // The IBS/CBS tables: which groups a line's CST and classification ask for. None: no IBS/CBS
  // group is written (the check before sending refuses a note that owes them, PendenciasIbsCbsNFe).
  std::shared_ptr<const calc::TabelaIbsCbs> ibsCbs;
  // A Simples Nacional company's regime periods and DAS shares (calc::SimplesIbsCbs); none: the check
  // before sending refuses a note of such a company that needs them.
  std::shared_ptr<const calc::SimplesIbsCbs> simples;
};

class TPreencheNFe {
 public:
  TPreencheNFe(::nfe::TNotasFiscais& notas, const TContextoPreenchimento& ctx) : notas_(notas), ctx_(ctx) {}

  // The twelve fillers in the order of a whole document.
  void PreencheTudo(TNFe& pNfe);

  void PreencheIdentificacao(TNFe& pNfe);
  void PreencheItensNFe(TNFe& pNfe);
  void PreencheTotais(TNFe& pNfe);
  void PreencheTransporte(TNFe& pNfe);
  void PreencheEntrega(TNFe& pNfe);
  void PreencheRetirada(TNFe& pNfe);
  void PreencheCobranca(TNFe& pNfe);
  void PreenchePagamentos(TNFe& pNfe);
  void PreencheInformacoesAdicionais(TNFe& pNfe);
  void PreencheReferenciadas(TNFe& pNfe);
  void PreencheExportacao(TNFe& pNfe);
  void PreencheResponsavelTecnico(TNFe& pNfe);

  // An interstate sale to a non-contributor: the company's state differs from the recipient's and
  // the recipient written is not a contributor.
  bool InterestadualNaoContribuinte(const TNFe& pNfe);

 private:
  ::nfe::TNFe& Nota();
  void PreencheImpostos(const TNFe& pNfe, const qv::core::TClasseBase& item, int nDet);
  // The line's IS and IBSCBS and its vItem, when the note owes them (LC 214/2025, by its day and the
  // issuer's regime); the note's totals of them.
  void PreencheIbsCbs(const TNFe& pNfe, const qv::core::TClasseBase& item, int nDet);
  void PreencheTotaisIbsCbs(const TNFe& pNfe);
  bool IbsCbsDevido(const TNFe& pNfe) const;
  // A Simples Nacional company's fields from 2027 (Nota Técnica 2026.005): the regime written in emit,
  // the line's activity and its taxes inside the DAS (gTribSN), and their totals.
  int RegimeSimplesDaNota(const TNFe& pNfe) const;
  void PreencheSimplesIbsCbs(const TNFe& pNfe, const qv::core::TClasseBase& item, int nDet);
  void PreencheTotaisSimples(const TNFe& pNfe);

  ::nfe::TNotasFiscais& notas_;
  const TContextoPreenchimento& ctx_;
};

// What keeps the record from carrying its IBS/CBS as the law asks (calc::PendenciasIbsCbs over its
// day, recipient's place, model, lines and the issuer's regime, with the context's tables), each in
// the user's words; empty when nothing does.
std::vector<std::string> PendenciasIbsCbsNFe(const TNFe& pNfe, const TContextoPreenchimento& ctx);

// Money as the printouts' mask "R$ #,0.00" writes it in Brazil ("R$ 1.234,50"; "-R$ 2,00").
std::string TextoReais(qv::data::Currency v);

}  // namespace qv::nfe
