#include "sales/OrdemServico.h"

#include <memory>
#include <vector>

#include "core/data/RegistroClasses.h"
#include "core/net/DAOConexao.h"
#include "core/net/LoteConsulta.h"
#include "core/net/Sessao.h"
#include "platform/data/DataSet.h"
#include "platform/text/Texto.h"
#include "reports/Consulta.h"
#include "sales/ItensVenda.h"

namespace qv::vendas {

using qv::core::TClasseBase;
using qv::data::Variant;

TOrdemServico::TOrdemServico() : TClasseBase("TOrdemServico") {}

void TOrdemServico::preencheItens(std::string_view classeItem, qv::data::DataSet& cds) {
  PreencheItensVenda(*this, classeItem, cds, "CODIGOORDEMSERVICO", "Erro no preenchimento da Ordem de Serviço");
}

void TOrdemServico::preencheItensOld(std::string_view classeItem, qv::data::DataSet& cds) {
  PreencheItensOldVenda(*this, classeItem, cds);
}

void TOrdemServico::DepoisDoRead() {
  TClasseBase::DepoisDoRead();
  ListaProdutosOS.clear();
  ListaServicosOS.clear();
  if (OSImportacao) return;
  const Variant codigo = GetCampo("CODIGO");
  // The readers hold the queued selects' targets until the batch is answered.
  TClasseBase produtos("TOrdemServicoProduto");
  TClasseBase servicos("TOrdemServicoServico");
  qv::core::EmUmPedido([&] {
    produtos.SetFiltro("CODIGOORDEMSERVICO", qv::core::tcIgual, codigo, {}, true);
    produtos.BDToList(ListaProdutosOS);
    servicos.SetFiltro("CODIGOORDEMSERVICO", qv::core::tcIgual, codigo, {}, true);
    servicos.BDToList(ListaServicosOS);
  });
}

void TOrdemServico::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  const auto& s = qv::core::SessaoAtiva();
  SetCampo("CODEMPRESA", s.IDEmpresa());
  SetCampo("USUARIO", s.IDUsuario());
}

void TOrdemServico::AntesDePesquisar() {
  TClasseBase::AntesDePesquisar();
  SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(qv::core::SessaoAtiva().IDEmpresa()));
}

void TOrdemServico::Insere(std::string_view, std::string_view) { TClasseBase::Insere("CODIGO", "CODIGOORDEMSERVICO"); }

void TOrdemServico::Atualiza(std::string_view, std::string_view) {
  TClasseBase::Atualiza("CODIGO", "CODIGOORDEMSERVICO");
}

void PesquisaOrdensServico(const FiltroOrdemServico& filtro, qv::data::DataSet& cds) {
  using qv::core::ftDate;
  using qv::core::ftInteger;
  using qv::core::ftString;
  using qv::core::tcIgual;
  using qv::core::tcLike;
  qv::reports::TConsulta q;
  q.SetFiltroView("CODEMPRESA", ftInteger, tcIgual, Variant(qv::core::SessaoAtiva().IDEmpresa()));
  if (filtro.numero) {
    q.SetFiltroView("NUMEROORDEMSERVICO", ftInteger, tcIgual, Variant(*filtro.numero));
  } else {
    if (!filtro.destinatario.empty())
      q.SetFiltroView("NOMEDESTINATARIO", ftString, tcLike, Variant(filtro.destinatario));
    if (!filtro.placa.empty()) q.SetFiltroView("PLACAVEICULOBEM", ftString, tcLike, Variant(filtro.placa));
    if (filtro.status) q.SetFiltroView("STATUS", ftString, tcIgual, Variant(std::string(1, filtro.status)));
    if (filtro.emissaoInicio && filtro.emissaoFim)
      q.SetFiltroView("DATAEMISSAO", ftDate, qv::core::tcBetween, Variant(*filtro.emissaoInicio),
                      Variant(*filtro.emissaoFim));
    if (filtro.entregaInicio && filtro.entregaFim)
      q.SetFiltroView("DATAENTREGA", ftDate, qv::core::tcBetween, Variant(*filtro.entregaInicio),
                      Variant(*filtro.entregaFim));
  }
  if (cds.Active()) cds.EmptyDataSet();
  q.pesquisaOrdemServico(cds);
  if (cds.Active() && !cds.IsEmpty()) cds.Last();
}

std::string_view TextoStatusOrdemServico(std::string_view status) {
  const std::string s = qv::text::Maiusculas(std::string(status));
  return s == "A" ? "Aberta" : s == "F" ? "Finalizada" : "Nenhum";
}

std::string_view TextoStatusFinanceiroOrdemServico(std::string_view status) {
  return status == "N" ? "Não Recebida" : status == "R" ? "Recebida" : "Nenhum";
}

bool EntregaAtrasada(const qv::data::Date& entrega, std::string_view statusFinanceiro, const qv::data::Date& hoje) {
  return !entrega.IsZero() && entrega < hoje && statusFinanceiro != "R";
}

void RegistraClassesOrdemServico() {
  using qv::core::TRegistroClasses;
  TRegistroClasses::Registra<TOrdemServico>("TOrdemServico");
  for (const char* linha : {"TOrdemServicoProduto", "TOrdemServicoServico", "TOrdemServicoProdutoImportacao"})
    if (!TRegistroClasses::Registrada(linha))
      TRegistroClasses::Registra(linha, [linha] { return std::make_unique<TClasseBase>(linha); });
  qv::core::TDAOConexao::RegistraTraducaoErro("QV_BEM_UTILIZADO_ORDEM_SERVICO", std::string(kBemUtilizadoEmOrdemServico));
}

}  // namespace qv::vendas
