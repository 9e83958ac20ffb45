#include "stock/movimentos/janelas/NFeDeMovimento.h"

#include "fiscal/nfe/janelas/MontagemNaJanela.h"
#include "fiscal/nfe/modelo/DadosNFe.h"
#include "core/base/API.h"
#include "core/data/ClasseBase.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/Pesquisa.h"
#include "core/net/Sessao.h"
#include "platform/data/DataSet.h"
#include "stock/movimentos/NFeMovimentoEstoque.h"
#include "stock/OrigensNFeEstoque.h"

#include <memory>

namespace qv::estoque {

namespace {

using qv::data::Variant;
using qv::core::gui::API;

qv::nfe::TipoOrigemNFe TipoOrigem(const NFeOrigem& o) {
  if (o.Contagem()) return OrigemNFeContagemEstoque();
  return o.tipo == TipoNFeMovimento::Perda ? OrigemNFeProdutoPerda() : OrigemNFeProdutoDevolucao();
}

const char* TextoEspera(TipoNFeMovimento tipo) {
  switch (tipo) {
    case TipoNFeMovimento::Perda: return "Gerando NF-e de perda, aguarde...";
    case TipoNFeMovimento::Devolucao: return "Gerando NF-e de devolução, aguarde...";
    case TipoNFeMovimento::ContagemEntrada: return "Montando NF-e de Ajuste do Tipo Entrada.";
    case TipoNFeMovimento::ContagemSaida: return "Montando NF-e de Ajuste do Tipo Saida.";
    case TipoNFeMovimento::ContagemTotal: break;
  }
  return "Montando NF-e de Tipo Saida.";
}

// The user picks the recipient of a count's total exit among the network's persons (taken as the
// note's recipients are: a client on an exit, a supplier on an entry); the note's CFOPs then follow
// the recipient's state. Without one the half-built note is dropped and "Destinatário inválido" raised.
void EscolheDestinatario(qv::nfe::TConstrutorNFe& c, qv::nfe::TNFeEmMontagem& m, NFeOrigem& o) {
  c.EscondeEspera();
  API::Mensagem("Pesquise o Destinatário", qv::core::TmAviso);
  auto pessoa = std::make_unique<qv::core::TClasseBase>("TPessoa");
  pessoa->SetFiltro("REDE", qv::core::tcIgual, Variant(qv::core::SessaoAtiva().IDRede()));
  const auto escolhida = qv::core::gui::TPesquisa::PesquisaClasse(std::move(pessoa));
  bool achou = false;
  if (escolhida) {
    auto busca = qv::nfe::BuscaDestinatarios(m.cdsDados);
    busca->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, escolhida->GetCampo("CODIGOEXTERNO"));
    qv::data::DataSet lido;
    busca->CriaCamposCDS(lido, true);
    busca->BDToClientDataset(lido);
    achou = c.Destinatario(lido);
  }
  if (!achou || qv::nfe::TextoCampo(m.cdsDados, "NOMEDESTINATARIO").empty())
    qv::core::API::raiseException("Destinatário inválido");
  c.MostraEspera();
  AplicaCfopTotalContagem(o, EmpresaLogadaNFe().uf, m.destinatario.UFMaiuscula(),
                          [&m](std::string_view codigo) -> std::int64_t {
                            if (!m.cdsComboCFOPItens.Locate("CFOP", {Variant(std::string(codigo))})) return 0;
                            return m.cdsComboCFOPItens.FieldByName("CODIGO").AsInteger();
                          });
}

// The note a loss, a return or a count prepared, built with no window and then opened on the NF-e
// window for the user's review: the save marks the sources in the note's own batch.
void AbreNFe(const NFeOrigem& origem) {
  auto nota = std::make_unique<qv::nfe::TNFeEmMontagem>();
  if (MontaNFeDeMovimento(origem, *nota)) qv::nfe::AbreNaJanelaNFe(std::move(nota));
}

}  // namespace

bool MontaNFeDeMovimento(const NFeOrigem& origem, qv::nfe::TNFeEmMontagem& j) {
  NFeOrigem o = origem;
  {
    qv::nfe::TConstrutorNFe c(TipoOrigem(o), TextoEspera(o.tipo), j);
    if (!c.Aberta()) return false;
    c.Origens(o.origens);
    // An entry adjustment is an entry before its recipient and CFOPs are chosen.
    if (o.Contagem() && o.TIPOOPERACAO >= 0)
      qv::nfe::GravaCampo(j.cdsDados, "TIPOOPERACAO", Variant(static_cast<std::int64_t>(o.TIPOOPERACAO)));
    if (o.codigoExternoDestinatario > 0) {
      if (!c.Destinatario(o.codigoExternoDestinatario)) return false;
    } else {
      EscolheDestinatario(c, j, o);
    }
    if (o.LOCALESTOQUE >= 0) qv::nfe::GravaCampo(j.cdsDados, "LOCALESTOQUE", Variant(o.LOCALESTOQUE));
    PreencheItensNFe(c, o.itens, [&o, &j](qv::data::DataSet& d, const ItemNFeOrigem& i) {
      auto Poe = [&d](const char* campo, const Variant& v) { qv::nfe::GravaCampo(d, campo, v); };
      if (o.LOCALESTOQUE >= 0) Poe("LOCALESTOQUE", Variant(o.LOCALESTOQUE));
      if (o.Contagem()) {
        // The stock flags of the CFOP row; a key the list lacks moves stock.
        auto& cfops = j.cdsComboCFOPItens;
        const bool achou = i.codCfopEstoque > 0 && cfops.Locate("CODIGO", {Variant(i.codCfopEstoque)});
        for (const char* f : {"MOVIMENTAESTOQUE", "ALTERAESTOQUE"}) {
          const std::string v = achou ? cfops.FieldByName(f).AsString() : std::string();
          Poe(f, Variant(v.empty() ? std::string("S") : v));
        }
      }
    });
    auto& r = j.cdsNFeReferenciada;
    for (const ReferenciaNFeOrigem& ref : o.referencias) {
      r.Append();
      qv::nfe::GravaCampo(r, "CHAVENFEREFERENCIADA", Variant(ref.CHAVENFEREFERENCIADA));
      qv::nfe::GravaCampo(r, "TIPODOCUMENTO", Variant(static_cast<std::int64_t>(ref.TIPODOCUMENTO)));
      qv::nfe::GravaCampo(r, "CODIGODOCUMENTOREF", Variant(ref.CODIGODOCUMENTODEREF));
      r.Post();
    }
    qv::nfe::GravaCampo(j.cdsDados, "CODCFOP", Variant(o.CODCFOP));
    if (!o.Contagem() && o.TIPOOPERACAO >= 0)
      qv::nfe::GravaCampo(j.cdsDados, "TIPOOPERACAO", Variant(static_cast<std::int64_t>(o.TIPOOPERACAO)));
    c.Conclui();
  }
  return true;
}

void InstalaNFeDeMovimento() { SetAbreNFeOrigem(AbreNFe); }

}  // namespace qv::estoque
