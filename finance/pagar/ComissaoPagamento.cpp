#include "finance/pagar/ComissaoPagamento.h"

#include "app/configuracao/EmpresaConfiguracao.h"
#include "core/base/Erros.h"
#include "core/data/Dao.h"
#include "core/data/GatewaySQL.h"
#include "core/net/Sessao.h"
#include "finance/Lancamento.h"
#include "finance/receber/Lote.h"

namespace qv::finance {

using qv::core::Variant;
using qv::data::Currency;

TComissaoPagamento::TComissaoPagamento() : TClasseBase("TComissaoPagamento") {}

void TComissaoPagamento::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  SetCampo("CODEMPRESA", qv::core::EmpresaLogada());
  SetCampo("DATAINCLUSAO", qv::data::Date::Hoje());
  SetCampo("CODUSUARIO", qv::core::UsuarioLogado());
}

std::int64_t PagaComissoes(const std::vector<ComissaoMarcada>& marcadas) {
  if (marcadas.empty()) throw qv::core::AppError("Selecione pelo menos um registro para continuar!");
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(qv::core::EmpresaLogada(), qv::app::tpDocComissao);
  const auto& c = cfg.Comissao();
  if (c.codcontapagcomissao() == 0 || c.codplanocontapagcomissao() == 0 || c.codcentrocustopagcomissao() == 0)
    throw qv::core::AppError(
        " Configuração de pagamento de comissão não preenchida, vá ate o caminho  ( Utilitários - Configurações por "
        "Modulo), altere e na aba comissão  preencha os dados de recebimento. ");
  Currency total;
  std::vector<std::int64_t> codigos;
  for (const auto& m : marcadas) {
    total += m.valor;
    codigos.push_back(m.codigo);
  }
  std::int64_t movimento = 0;
  receber::EmLoteRepassando("TComissaoPagamento", [&] {
    Lancamento l;
    l.tipo = 'D';
    l.valor = total;
    l.data = qv::data::Date::Hoje();
    l.conta = c.codcontapagcomissao();
    l.tipoDocumento = 'O';
    l.codDocumento = 0;
    l.planoContas = c.codplanocontapagcomissao();
    l.centroCusto = c.codcentrocustopagcomissao();
    l.descricao = "PAG. DE COMISSAO " + marcadas.back().vendedor;
    movimento = Lanca(l);
    for (const auto codigo : codigos)
      qv::core::TDao<TComissaoPagamento>::Update(
          {"CODCONTAMOVIMENTO", "DATACOMISSAOPAGA", "COMISSAOPAGA"},
          {Variant(movimento), Variant(qv::data::Date::Hoje()), Variant("S")}, {"CODIGO", "CODEMPRESA", "COMISSAOPAGA"},
          {static_cast<int>(qv::core::tcIgual), static_cast<int>(qv::core::tcIgual), static_cast<int>(qv::core::tcIgual)},
          {Variant(codigo), Variant(qv::core::EmpresaLogada()), Variant("N")}, false);
  });
  return movimento;
}

void ExcluiComissoes(const std::vector<ComissaoMarcada>& marcadas) {
  if (marcadas.empty()) return;
  std::string codigos;
  for (const auto& m : marcadas) {
    if (m.valor < 0)
      throw qv::core::AppError("Comissões geradas a partir de devoluções não podem ser excluidas.");
    codigos += (codigos.empty() ? "" : ", ") + std::to_string(m.codigo);
  }
  // Paid entries stay (their money has left the account), and the documents the server frees are
  // those left without any entry: what the list showed may have been paid on another workstation.
  receber::EmLoteRepassando("TComissaoPagamento", [&] {
    qv::core::GatewaySQL().Executa("SELECT comissao_pagamento_exclui(" + std::to_string(qv::core::EmpresaLogada()) +
                                       ", ARRAY[" + codigos + "]::bigint[])",
                                   "TComissaoPagamento");
  });
}

}  // namespace qv::finance
