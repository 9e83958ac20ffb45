#include "sales/OrdemServico.h"

#include <memory>
#include <vector>

#include "core/data/RegistroClasses.h"
#include "core/net/DAOConexao.h"
#include "core/net/LoteConsulta.h"
#include "core/net/Sessao.h"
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

void RegistraClassesOrdemServico() {
  using qv::core::TRegistroClasses;
  TRegistroClasses::Registra<TOrdemServico>("TOrdemServico");
  for (const char* linha : {"TOrdemServicoProduto", "TOrdemServicoServico", "TOrdemServicoProdutoImportacao"})
    if (!TRegistroClasses::Registrada(linha))
      TRegistroClasses::Registra(linha, [linha] { return std::make_unique<TClasseBase>(linha); });
  qv::core::TDAOConexao::RegistraTraducaoErro("QV_BEM_UTILIZADO_ORDEM_SERVICO", std::string(kBemUtilizadoEmOrdemServico));
}

}  // namespace qv::vendas
