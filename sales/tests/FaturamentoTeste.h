/*
 * Saves documents ready to be received and reads back what receiving them wrote. SetUp inserts the
 * parties, card administrators and accounts by direct SQL, and their keys stay in the fixture for
 * the helpers. Pedido then saves an order through the application's own classes, and Recebimento
 * opens a receipt on its key. After the test has stored the receipt, the reading helpers fold
 * payment lines or state into one short string, so that a single comparison covers rows, order and
 * amounts. Consignments and service orders skip the application classes and are inserted as rows.
 */
#pragma once
// The set-up of the billing tests on the "db" fixture: a customer with a crediário balance, a credit
// and a debit card administrator, two accounts, a product, and open orders of one item.
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>

#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"
#include "finance/Financeiro.h"
#include "finance/receber/Receber.h"
#include "platform/data/DataSet.h"
#include "sales/Faturamento.h"
#include "sales/Pedido.h"
#include "stock/tests/EstoqueTeste.h"

namespace qv::vendas::teste {

using qv::core::GatewaySQL;
using qv::data::Variant;

// The text must be a valid amount, such as "33.34", because the parsed result is dereferenced
// directly.
inline Currency R(const char* texto) { return *Currency::Parse(texto); }

// Every test gets its own set of these rows from SetUp; the helpers rely on them, so they work
// only after it has run to the end.
class FaturamentoPedidoTest : public qv::estoque::teste::EstoqueDbTest {
 protected:
  // This company's rows that name the document `k` in `coluna`: other tests' documents can carry the
  // same number, and the company's column has the prefix of `coluna` ("car_cd_documento": car_cd_empresa).
  std::string DaEmpresa(std::string_view coluna, std::int64_t k) const {
    // The prefix is the text before the first underscore: "com_cd_doc_origem" with company 7 and
    // key 42 gives "com_cd_empresa = 7 AND com_cd_doc_origem = 42".
    return std::string(coluna.substr(0, coluna.find('_'))) + "_cd_empresa = " + std::to_string(empresa_) + " AND " +
           std::string(coluna) + " = " + std::to_string(k);
  }
  void SetUp() override {
    EstoqueDbTest::SetUp();
    // A fatal failure or a skip in the base only leaves the base's own SetUp, so it has to be
    // tested here before its members are used.
    if (HasFatalFailure() || IsSkipped()) return;
    // The helpers name classes by text, as in TClasseBase("TPedidoItem"), so registration comes
    // before any document is built.
    RegistraClassesVendas();
    qv::finance::RegistraClassesFinanceiro();
    qv::finance::RegistraClassesReceber();
    const std::string e = std::to_string(empresa_);
    // The remainder keeps the external code to five digits at most: company 2147483650 gives
    // 83650.
    cliente_ = std::stoll(Owner("INSERT INTO pessoa (pes_ds_nome, pes_cd_codigo_externo, pes_cd_rede) VALUES ('CLIENTE FATURAMENTO', " +
                                std::to_string(empresa_ % 100000) + ", " + std::to_string(sessao_->IDRede()) + ") RETURNING pes_cd_pessoa"));
    // A balance of 1000 without the unlimited flag puts the limit where the tests probe it:
    // 1000.00 is accepted and 1000.01 refused.
    Owner("INSERT INTO cliente (cli_cd_pessoa, cli_vl_saldocredito, cli_fl_creditoilimitado) VALUES (" +
          std::to_string(cliente_) + ", 1000, 'N')");
    // The 30 days space the card due dates: a sale on 2026-12-18 has its first instalment on
    // 2027-01-17.
    adm_ = std::stoll(Owner("INSERT INTO administradora (adm_ds_administradora, adm_cd_dias_pagamento, adm_fl_parcelado, "
                            "adm_fl_tipo_cartao, adm_fl_ativo, adm_cd_empresa) VALUES ('VISA CREDITO', 30, 'S', 'C', 'S', " +
                            e + ") RETURNING adm_cd_administradora"));
    // Not open to instalments, so a request for three still leaves one card row; type 'D' yields
    // payment code "04" where 'C' yields "03".
    admDebito_ = std::stoll(Owner("INSERT INTO administradora (adm_ds_administradora, adm_cd_dias_pagamento, "
                                  "adm_fl_parcelado, adm_fl_tipo_cartao, adm_fl_ativo, adm_cd_empresa) VALUES "
                                  "('VISA DEBITO', 1, 'N', 'D', 'S', " + e + ") RETURNING adm_cd_administradora"));
    conta_ = std::stoll(Owner("INSERT INTO conta (con_ds_conta, con_fl_ativo, con_cd_empresa) VALUES ('CAIXA', 'S', " + e +
                              ") RETURNING con_cd_conta"));
    contaBanco_ = std::stoll(Owner("INSERT INTO conta (con_ds_conta, con_fl_ativo, con_cd_empresa) VALUES ('BANCO', 'S', " +
                                   e + ") RETURNING con_cd_conta"));
    produto_ = NovoProduto("PRODUTO FATURADO");
    // The company's data set is rebuilt with this one field, so code under test finds no other
    // company field here. With the value 1 the tests expect billing to move the reserve and not
    // the stock itself.
    auto& emp = dao_->cdsEmpresa;
    emp.Close();
    emp.ClearFieldDefs();
    emp.AddFieldDef("TIPOIMPOSTO", qv::data::ftInteger);
    emp.CreateDataSet();
    emp.Append();
    emp.FieldByName("TIPOIMPOSTO").SetValue(Variant(1));
    emp.Post();
  }

  void TearDown() override {
    // Printed before the base is torn down, and only on failure, to show what the application told
    // the user.
    if (HasFailure()) std::cerr << "Mensagens:\n" << mensagens_;
    EstoqueDbTest::TearDown();
  }

  // An open order of `valor` with two units of the product.
  std::int64_t Pedido(const char* valor, const char* st = "0") {
    qv::data::DataSet itens;
    qv::core::TClasseBase("TPedidoItem").CriaCamposCDS(itens, true);
    itens.CreateDataSet();
    itens.Append();
    itens.FieldByName("ORDEMITEM").SetValue(Variant(1));
    itens.FieldByName("CODPRODUTO").SetValue(Variant(produto_));
    itens.FieldByName("QUANTIDADE").SetValue(Variant(2.0));
    // Half the value for each of the two units, so "300.00" gives 2 x 150.00 and the item agrees
    // with the order's net value.
    itens.FieldByName("VALORUNITARIO").SetValue(Variant(R(valor) / 2));
    itens.FieldByName("VALORLIQUIDO").SetValue(Variant(R(valor)));
    itens.FieldByName("CUSTOUNITARIO").SetValue(Variant(Currency()));
    itens.FieldByName("VALORCUSTOTAL").SetValue(Variant(Currency()));
    itens.FieldByName("CANCELADO").SetValue(Variant("N"));
    itens.FieldByName("ALTERA_ESTOQUE").SetValue(Variant("N"));
    itens.Post();
    TPedido p;
    p.SetCampo("CODDESTINATARIO", cliente_);
    p.SetCampo("CODVENDEDOR", cliente_);
    p.SetCampo("DATAEMISSAO", qv::data::Date(2026, 12, 18));
    // Together with the next fields this is the unbilled state, which Estado reads back as
    // "NN3Nfalse".
    p.SetCampo("STATUS", "N");
    p.SetCampo("STATUSFINANCEIRO", "N");
    p.SetCampo("STATUSANDAMENTO", 3);
    p.SetCampo("GERARESTOQUEAOSALVAR", "N");
    p.SetCampo("TIPOPEDIDO", 0);
    p.SetCampo("TIPODOCUMENTO", 0);
    p.SetCampo("VALORBRUTO", R(valor));
    p.SetCampo("VALORLIQUIDO", R(valor));
    // Kept apart from the net value: 100.00 with 10.00 of ST is received as 100.00 or as 110.00,
    // depending on `somaST`.
    p.SetCampo("VALORICMSST", R(st));
    GatewaySQL().AbreTransacaoWeb();
    // The items are handed over before Insere, inside the open transaction, so that order and
    // items are committed together.
    p.preencheItens("TPedidoItem", itens);
    p.Insere();
    GatewaySQL().ComiteWeb("TPedido");
    // Read as 64 bits because the key sequences of the fixture start past 2^31.
    return p.GetCampo("CODIGO").AsInt64();
  }

  std::unique_ptr<TRecebimento> Recebimento(std::int64_t pedido, bool somaST = false) {
    // Each call gives an independent receipt owned by the test, so two of them on one order stand
    // for two workstations.
    auto r = std::make_unique<TRecebimento>(PerfilPedido());
    // Cash movements go to this account; it is set before the receipt is opened.
    r->contaDinheiro = {conta_, 11, 12};
    r->Abre(pedido, somaST);
    return r;
  }

  std::string Pagamentos(std::int64_t pedido) {
    // One "order:type:value:" group per line, closed by the line's kind and term, as in
    // "1:01:50:W1". trim_scale turns 50.00 into 50, and an order without lines gives an empty
    // string.
    return Valor("SELECT coalesce(string_agg(ppa_cd_ordem || ':' || ppa_fl_tipopagamento || ':' || "
                 "trim_scale(ppa_vl_valor)::text || ':' || ppa_fl_tipo || ppa_cd_prazo, ' ' ORDER BY ppa_cd_ordem), '') "
                 "FROM pedido_pagamento WHERE ppa_cd_pedido = " + std::to_string(pedido));
  }
  std::string Estado(std::int64_t pedido) {
    // Reads "NR4Strue" once billed; the last part tells whether a payment date is set. Only the
    // stock flag has a substitute for null, since a null in any other joined column would make the
    // whole text null.
    return Valor("SELECT ped_fl_status || ped_fl_statusfinanceiro || ped_cd_status_andamento || "
                 "coalesce(ped_fl_gerar_estoque_ao_salvar, '-') || (ped_dt_pagamento IS NOT NULL) FROM pedido "
                 "WHERE ped_cd_pedido = " + std::to_string(pedido));
  }
  std::string Conta(const std::string& sql) { return Valor(sql); }

  // A consignment and a service order of the customer, open, as their windows would have saved them.
  // The server numbers consignments: its counter is set so that this one takes `numero`.
  std::int64_t Consignacao(const char* valor, int numero) {
    // Stores the number before the wanted one: for 10 the counter is left at 9, whether its row is
    // new or already there.
    Owner("INSERT INTO numeracao_documento (documento, empresa, ultimo) VALUES ('CONSIGNACAO', " +
          std::to_string(empresa_) + ", " + std::to_string(numero - 1) +
          ") ON CONFLICT (documento, empresa) DO UPDATE SET ultimo = EXCLUDED.ultimo");
    // `valor` goes into the SQL unquoted, so it must be a plain number with a decimal point.
    return std::stoll(Owner("INSERT INTO consignacao (con_cd_empresa, con_cd_destinatario, con_cd_vendedor, "
                            "con_cd_operador, con_dt_emissao, con_fl_status, con_fl_statusfinanceiro, "
                            "con_vl_valorbruto, con_vl_valorliquido) VALUES (" + std::to_string(empresa_) + ", " +
                            std::to_string(cliente_) + ", " + std::to_string(cliente_) + ", 1, DATE '2026-12-18', 'N', "
                            "'A', " + valor + ", " + valor + ") RETURNING con_cd_consignacao"));
  }
  std::int64_t OrdemServico(const char* valor, int numero) {
    const std::string cliente = std::to_string(cliente_);
    // The order refers to this item by key, so it is inserted first.
    const std::string bem = Owner("INSERT INTO bem (bem_ds_descricao, bem_cd_empresa, bem_cd_cliente, bem_cd_tipobem) "
                                  "VALUES ('BEM', " + std::to_string(empresa_) + ", " + cliente + ", 0) RETURNING bem_cd_bem");
    // Unlike a consignment, the order carries its number in the insert. The whole value is
    // service, with 0 for products, so gross and net agree.
    return std::stoll(Owner("INSERT INTO ordem_servico (ors_cd_numero_ordem_servico, ors_cd_empresa, ors_cd_destinatario, "
                            "ors_dt_emissao, ors_dt_entrega, ors_cd_responsavel, ors_cd_operador, ors_cd_bem, "
                            "ors_fl_status, ors_fl_statusfinanceiro, ors_vl_valorbruto, ors_vl_produtos, ors_vl_servico, "
                            "ors_vl_valorliquido) VALUES (" +
                            std::to_string(numero) + ", " + std::to_string(empresa_) + ", " + cliente +
                            ", DATE '2026-12-18', DATE '2026-12-18', " + cliente + ", 1, " + bem + ", 'A', 'N', " +
                            valor + ", 0, " + valor + ", " + valor + ") RETURNING ors_cd_ordem_servico"));
  }
  std::string LinhasConsignacao(std::int64_t k) {
    // Ordered by key, which is not part of the text: two lines read like "01:50 03:100".
    return Valor("SELECT coalesce(string_agg(cop_ds_tipopagamento || ':' || trim_scale(cop_vl_valor)::text, ' ' "
                 "ORDER BY cop_cd_consignacao_pagamento), '') FROM consignacao_pagamento WHERE cop_cd_consignacao = " +
                 std::to_string(k));
  }
  std::string LinhasOrdemServico(std::int64_t k) {
    return Valor("SELECT coalesce(string_agg(orp_cd_ordem || ':' || orp_ds_tipopagamento || ':' || "
                 "trim_scale(orp_vl_valor_pago)::text, ' ' ORDER BY orp_cd_ordem), '') FROM ordem_servico_pagamento "
                 "WHERE orp_cd_ordem_servico = " + std::to_string(k));
  }
  std::string EstadoOrdemServico(std::int64_t k) {
    // IS TRUE turns a missing receipt date into false; without it the null would swallow the two
    // status letters as well.
    return Valor("SELECT ors_fl_status || ors_fl_statusfinanceiro || ((ors_dt_recebimento = current_date) IS TRUE)::text "
                 "FROM ordem_servico WHERE ors_cd_ordem_servico = " + std::to_string(k));
  }

  std::int64_t cliente_ = 0, adm_ = 0, admDebito_ = 0, conta_ = 0, contaBanco_ = 0, produto_ = 0;
};

}  // namespace qv::vendas::teste
