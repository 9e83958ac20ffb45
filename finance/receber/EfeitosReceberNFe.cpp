#include "finance/receber/EfeitosReceberNFe.h"

#include <memory>
#include <string>

#include <QString>

#include "core/base/Tipos.h"
#include "core/data/Filtro.h"
#include "core/net/Notificador.h"
#include "fiscal/nfe/registro/EfeitosNFe.h"
#include "fiscal/nfe/registro/NFe.h"
#include "finance/receber/TituloReceber.h"
#include "platform/ui/UiService.h"

namespace qv::finance {

namespace {

using qv::core::TClasseBase;
using qv::core::Variant;

// The NF-e's titles are its receivables of document type "4" pointing at its key.
constexpr const char* kTipoDocumentoNFe = "4";

qv::core::TListaObjetos TitulosDaNFe(std::int64_t codigo) {
  TTituloReceber busca;
  busca.SetFiltro("TIPODOCUMENTO", qv::core::tcIgual, Variant(kTipoDocumentoNFe));
  busca.SetFiltro("CODDOCUMENTO", qv::core::tcIgual, Variant(codigo));
  return busca.BDToList();
}

// Titles come only from an NF-e typed by hand: one issued from another document has its
// receivables made by that document.
bool GeraFinanceiro(const qv::nfe::TNFe& nfe) {
  for (const char* f : {"NFEVIAPEDIDO", "NFEVIAORDEMSERVICO", "NFEVIAPRODUTOPERDA", "NFEVIACONSIGNACAO",
                        "NFEVIAPRODUTODEVOLUCAO", "NFEVIAPRODUTOTRANSFNOTAENTRADA"}) {
    const auto* c = nfe.CampoByName(f);
    if (c && nfe.GetCampo(f).AsString() != "N") return false;
  }
  return !nfe.DuplicatasNFe.empty();
}

// "NFE<n>-<duplicate>"; a duplicate number too long for a title number gives way to the
// instalment's, so that an authorised note is never left unsaved for it.
std::string NumeroTitulo(const std::string& numeroNFe, const std::string& duplicata, int parcela) {
  constexpr std::size_t kTamanho = 20;
  std::string r = "NFE" + numeroNFe + "-" + duplicata;
  if (r.size() <= kTamanho) return r;
  std::string p = std::to_string(parcela);
  if (p.size() < 3) p.insert(0, 3 - p.size(), '0');
  return "NFE" + numeroNFe + "-" + p;
}

void GeraTitulosReceber(qv::nfe::TNFe& nfe) {
  const std::int64_t codigo = nfe.GetCampo("CODIGO").AsInt64();
  // An NF-e already holding live titles (a status that came back to "A") gets no second set.
  for (const auto& t : TitulosDaNFe(codigo))
    if (t->GetCampo("STATUS").AsString() != "B") return;

  auto& ui = qv::ui::service();
  const bool espera = ui.waitVisible();
  if (espera) ui.closeWait();
  const bool gera = ui.message(qv::ui::MessageKind::Question, QString::fromUtf8(kPerguntaTitulosNFe));
  if (gera) {
    const std::string numero = nfe.GetCampo("NUMERONFE").AsString();
    const int n = static_cast<int>(nfe.DuplicatasNFe.size());
    for (int i = 0; i < n; ++i) {
      const auto& d = *nfe.DuplicatasNFe[static_cast<std::size_t>(i)];
      TTituloReceber t;
      t.SetCampo("VENCIMENTO", d.GetCampo("DATAVENCIMENTO"));
      t.SetCampo("VALOR", d.GetCampo("VALORDUPLICATA"));
      t.SetCampo("CODDOCUMENTO", codigo);
      t.SetCampo("TIPODOCUMENTO", kTipoDocumentoNFe);
      t.SetCampo("CODCLIENTE", nfe.GetCampo("CODDESTINATARIO"));
      t.SetCampo("NUMEROTITULO", NumeroTitulo(numero, d.GetCampo("NUMERODUPLICATA").AsString(), i + 1));
      t.SetCampo("DESCRICAO", "REFERENTE A NFE: " + numero);
      t.SetCampo("STATUS", "A");
      t.SetCampo("DATATITULO", nfe.GetCampo("DATAHORAEMISSAO").AsDate());
      t.SetCampo("PARCELA", i + 1);
      t.SetCampo("NUMPARCELAS", n);
      t.Insere();
    }
  }
  if (espera) ui.showWait(QStringLiteral("Enviando NF-e, aguarde..."), false);
}

void BaixaTitulosReceber(qv::nfe::TNFe& nfe) {
  std::string recebidos;
  for (const auto& t : TitulosDaNFe(nfe.GetCampo("CODIGO").AsInt64())) {
    const std::string status = t->GetCampo("STATUS").AsString();
    if (status == "R") {
      recebidos += (recebidos.empty() ? "" : ", ") + t->GetCampo("NUMEROTITULO").AsString();
      continue;
    }
    if (status == "B") continue;
    t->SetCampo("MOTIVOBAIXA", kMotivoBaixaNFe);
    t->SetCampo("STATUS", "B");
    t->Atualiza();
  }
  // Money already received for a cancelled note is not undone here; the user must know to
  // reverse or refund it.
  if (!recebidos.empty())
    qv::core::Notifica(qv::core::TmAviso,
                       "A NF-e foi cancelada, mas o(s) título(s) " + recebidos +
                           " já foi(ram) recebido(s): estorne o recebimento ou devolva o valor ao cliente.");
}

class EfeitosReceber : public qv::nfe::IEfeitosNFe {
 public:
  void NaTransicao(qv::nfe::TNFe& nfe, std::string_view) override {
    const std::string status = nfe.GetCampo("STATUS").AsString();
    if ((status != "A" && status != "C") || !GeraFinanceiro(nfe)) return;
    if (status == "A") GeraTitulosReceber(nfe);
    else BaixaTitulosReceber(nfe);
  }
  void NaExclusao(qv::nfe::TNFe&) override {}
};

}  // namespace

void RegistraEfeitosReceberNFe() { qv::nfe::RegistraEfeitosNFe("receber", std::make_shared<EfeitosReceber>()); }

}  // namespace qv::finance
