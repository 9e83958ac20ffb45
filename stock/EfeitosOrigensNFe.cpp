#include "stock/EfeitosOrigensNFe.h"

#include <memory>
#include <string>

#include "core/base/Erros.h"
#include "core/data/Campos.h"
#include "core/data/ClasseBase.h"
#include "core/data/GatewaySQL.h"
#include "core/net/Sessao.h"
#include "fiscal/nfe/registro/EfeitosNFe.h"
#include "fiscal/nfe/registro/NFe.h"

namespace qv::estoque {

namespace {

// A field's column in the class's own table.
std::string Coluna(const qv::core::TClasseBase& classe, std::string_view campo) {
  const auto* c = classe.CampoByName(campo);
  if (!c || c->Ligado(classe.TabelaPropria()))
    throw qv::core::AppError("Campo " + std::string(campo) + " da classe " + classe.NomeClasse() + " não localizado",
                             "Programador favor verificar");
  return c->NomeBancoDados();
}

bool Via(const qv::nfe::TNFe& nfe, const char* flag) { return nfe.GetCampo(flag).AsString() == "S"; }

// Losses and returns of the logged company that hold the note: free again. Integers and constants only.
void LiberaPorNota(const char* nomeClasse, const std::string& set, std::int64_t nota) {
  qv::core::TClasseBase classe(nomeClasse);
  qv::core::GatewaySQL().Executa("UPDATE " + classe.TabelaPropria() + " SET " + set + " WHERE " +
                                     Coluna(classe, "CODNFE") + " = " + std::to_string(nota) + " AND " +
                                     Coluna(classe, "CODEMPRESA") + " = " +
                                     std::to_string(qv::core::EmpresaLogada()),
                                 nomeClasse);
}

// The count's link of the note's direction goes back to 0; a count left with no note at all is open
// again ("A"), one still holding the other direction's note keeps its status.
void LiberaContagem(std::int64_t nota, bool entrada) {
  qv::core::TClasseBase c("TContagemEstoque");
  const std::string link = Coluna(c, entrada ? "CODNFEENTRADA" : "CODNFESAIDA");
  const std::string outro = Coluna(c, entrada ? "CODNFESAIDA" : "CODNFEENTRADA");
  const std::string status = Coluna(c, "STATUS");
  qv::core::GatewaySQL().Executa("UPDATE " + c.TabelaPropria() + " SET " + link + " = 0, " + status +
                                     " = CASE WHEN COALESCE(" + outro + ", 0) = 0 THEN 'A' ELSE " + status +
                                     " END WHERE " + link + " = " + std::to_string(nota),
                                 "TContagemEstoque");
}

}  // namespace

void LiberaOrigensNFe(const qv::nfe::TNFe& nfe) {
  const std::int64_t nota = nfe.GetCampo("CODIGO").TryInt64().value_or(0);
  if (nota <= 0) return;
  if (Via(nfe, "NFEVIAPRODUTOPERDA")) {
    qv::core::TClasseBase perda("TProdutoPerda");
    LiberaPorNota("TProdutoPerda", Coluna(perda, "GEROUNFE") + " = 'N', " + Coluna(perda, "CODNFE") + " = 0", nota);
  }
  if (Via(nfe, "NFEVIAPRODUTODEVOLUCAO")) {
    qv::core::TClasseBase dev("TProdutoDevolucao");
    LiberaPorNota("TProdutoDevolucao", Coluna(dev, "CODNFE") + " = 0", nota);
  }
  if (Via(nfe, "NFEVIACONTAGEMESTOQUE"))
    LiberaContagem(nota, nfe.GetCampo("TIPOOPERACAO").TryInt64().value_or(1) == 0);
}

namespace {

class EfeitosOrigens : public qv::nfe::IEfeitosNFe {
 public:
  void NaTransicao(qv::nfe::TNFe& nfe, std::string_view) override {
    // A denied note can never be used again either: its documents would otherwise stay locked to it.
    const std::string status = nfe.GetCampo("STATUS").AsString();
    if (status == "C" || status == "I" || status == "D") LiberaOrigensNFe(nfe);
  }
  void NaExclusao(qv::nfe::TNFe& nfe) override { LiberaOrigensNFe(nfe); }
};

}  // namespace

void RegistraEfeitosOrigensNFe() {
  qv::nfe::RegistraEfeitosNFe("origens-estoque", std::make_shared<EfeitosOrigens>());
}

}  // namespace qv::estoque
