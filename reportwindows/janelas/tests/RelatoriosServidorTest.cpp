// The cash closing report and the look-ups of the report dialogs against the local server and
// PostgreSQL: which shifts count, each filter, each caption piece, every look-up variant, and the
// totals over 20,000 shifts and 20,000 reserve rows (RelatoriosServidorBench times them).
#include "core/base/Erros.h"
#include "core/data/Filtro.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/Permissao.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/tests/PermiteTudo.h"
#include "core/net/DAOConexao.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "platform/report/DataReport.h"
#include "platform/report/PdfView.h"
#include "platform/ui/FakeUiService.h"
#include "reports/Consulta.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/VisualizadorRelatorio.h"
#include "reportwindows/fiscal/Rel_ResumoSintegra.h"
#include "reports/hub/Form_Base_Relatorio.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"
#include "reportwindows/janelas/tests/CargasRelatorios.h"
#include "reportwindows/janelas/tests/HubQueVe.h"
#include "reportwindows/sales/Form_Grafico_VendasPorHorario.h"
#include "reportwindows/sales/Form_Rel_VendasPorHorario.h"
#include "core/net/Authorization.h"
#include "core/net/Configuracao.h"
#include "reports/hub/EntradasRelatorio.h"
#include "standins/FakeWebApiRelatorios.h"
#include "standins/Fakes.h"
#include "tests/support/TestEnv.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"
#include "platform/text/Numero.h"
#include "platform/report/ReportRenderer.h"
#include "platform/report/ReportStream.h"
#include "platform/http/HttpClient.h"
#include "platform/data/DataSet.h"
#include "reportwindows/stock/GiroVenda.h"
#include "core/gui/ButtonEdit.h"
#include "tests/support/DestinosHttp.h"
#include "engines/nfe/tests/MotorNFeTestUtil.h"
#include "tests/support/Loopback.h"

#include <QAction>
#include <array>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScopeGuard>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <thread>
#include <tuple>

using namespace qv::reports;

namespace {

class Sessao : public qvnettest::FakeSessao {
 public:
  using FakeSessao::FakeSessao;
  std::int64_t IDEmpresa() const override { return empresa; }
  std::int64_t IDRede() const override { return rede; }
  std::int64_t empresa = 0;
  std::int64_t rede = 0;
};

// Cancels every search window that opens while it lives, and counts them.
struct CancelaPesquisa {
  CancelaPesquisa() {
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [this] {
      if (auto* j = qobject_cast<qv::core::gui::TForm_Pesquisa_v2*>(QApplication::activeModalWidget())) {
        ++abertas;
        j->Cancelar();
      }
    });
    timer.start();
  }
  QTimer timer;
  int abertas = 0;
};

class RelatoriosServidorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QV_REQUIRE_SERVER_INTO(env_);
    con_ = std::make_unique<qvnettest::ConexaoTeste>(*env_, "qv_reports_janelas_db");
    qv::core::TDAOConexao::SetInstancia(con_->dao.get());
    qv::datamodel::RegistraMapeamento();
    empresa_ = qvnettest::NovaEmpresa(900000);
    sessao_ = std::make_unique<Sessao>(con_->sessao->servidor_);
    sessao_->empresa = empresa_;
    // A network of the test's own, of the company's number. The rows written here carry codes of
    // their own (products, people, groups); in the seed's network 1 those codes met the ones the
    // database numbers for the rows other tests register there through the windows, and a code
    // held by two products found neither.
    sessao_->rede = empresa_;
    Sql("INSERT INTO public.rede (red_cd_rede, red_ds_descricao) VALUES (" + std::to_string(empresa_) + ", 'R" +
        std::to_string(empresa_) + "') ON CONFLICT DO NOTHING");
    qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
    RegistraRelatorios();
    hub_ = std::make_unique<TForm_Base_Relatorio>();
    hub_->resize(1280, 800);
    hub_->show();
  }
  void TearDown() override {
    if (!env_) return;
    dialogo_ = nullptr;
    hub_.reset();
    const std::string e = std::to_string(empresa_);
    // Each delete on its own: a row the database keeps (an authorised note never goes back to
    // typing) leaves what depends on it, not every register listed after it.
    const auto apaga = [this](const std::string& sql) {
      try {
        Sql(sql);
      } catch (...) {
      }
    };
    {
      for (const char* t : {"sangria san_cd_caixa", "suprimento sup_cd_caixa", "despesa des_cd_caixa"}) {
        const std::string tc(t);
        apaga("DELETE FROM caixa." + tc.substr(0, tc.find(' ')) + " WHERE " + tc.substr(tc.find(' ') + 1) +
            " IN (SELECT cai_cd_caixa FROM caixa.caixa WHERE cai_cd_empresa = " + e + ")");
      }
      apaga("DELETE FROM comissao_pagamento WHERE cop_cd_empresa = " + e);
      apaga("DELETE FROM funcionario_despesa WHERE fud_cd_empresa = " + e);
      apaga("DELETE FROM conta_movimento WHERE com_cd_empresa = " + e);
      apaga("DELETE FROM conta WHERE con_cd_empresa = " + e);
      apaga("DELETE FROM caixa.fechamento_caixa WHERE fec_cd_caixa IN (SELECT cai_cd_caixa FROM caixa.caixa WHERE "
          "cai_cd_empresa = " + e + ")");
      apaga("DELETE FROM caixa.conferencia WHERE cnf_cd_empresa = " + e);
      apaga("DELETE FROM caixa.caixa WHERE cai_cd_empresa = " + e);
      apaga("DELETE FROM centro_custo WHERE cec_cd_empresa = " + e);
      apaga("DELETE FROM pdv WHERE pdv_ds_pdv LIKE 'T" + e + "%'");
      apaga("DELETE FROM produto_devolucao WHERE prd_cd_empresa = " + e);
      // A processed note keeps its items: back to typing, they may go.
      apaga("UPDATE nfe SET nfe_fl_status = 'N' WHERE nfe_cd_empresa = " + e);
      apaga("DELETE FROM nfe_item WHERE nit_cd_nfe IN (SELECT nfe_cd_nfe FROM nfe WHERE nfe_cd_empresa = " + e + ")");
      apaga("DELETE FROM nfe WHERE nfe_cd_empresa = " + e);
      apaga("DELETE FROM orcamento_item WHERE ori_cd_orcamento IN (SELECT orc_cd_orcamento FROM orcamento WHERE "
          "orc_cd_empresa = " + e + ")");
      apaga("DELETE FROM orcamento WHERE orc_cd_empresa = " + e);
      apaga("DELETE FROM pre_venda_item WHERE pvi_cd_prevenda IN (SELECT prv_cd_prevenda FROM pre_venda WHERE "
          "prv_cd_empresa = " + e + ")");
      apaga("DELETE FROM pre_venda WHERE prv_cd_empresa = " + e);
      apaga("DELETE FROM contribuicao_membro WHERE com_cd_contribuicao IN (SELECT con_cd_contribuicao FROM contribuicao "
          "WHERE con_cd_empresa = " + e + ")");
      apaga("DELETE FROM contribuicao WHERE con_cd_empresa = " + e);
      apaga("DELETE FROM tipo_oferta WHERE tip_cd_empresa = " + e);
      apaga("DELETE FROM pedido_item WHERE pei_cd_pedido IN (SELECT ped_cd_pedido FROM pedido WHERE ped_cd_empresa = " +
          e + ")");
      apaga("DELETE FROM pedido_pagamento WHERE ppa_cd_pedido IN (SELECT ped_cd_pedido FROM pedido WHERE "
          "ped_cd_empresa = " + e + ")");
      apaga("DELETE FROM pedido WHERE ped_cd_empresa = " + e);
      const std::string locais = "(SELECT loe_cd_local_estoque FROM local_estoque WHERE loe_cd_empresa = " + e + ")";
      apaga("DELETE FROM contagem_estoque_item WHERE coi_cd_contagem_estoque IN (SELECT con_cd_contagem_estoque FROM "
          "contagem_estoque WHERE con_cd_empresa = " + e + ")");
      apaga("DELETE FROM contagem_estoque WHERE con_cd_empresa = " + e);
      apaga("DELETE FROM estoque_reserva WHERE esr_cd_local_estoque IN " + locais);
      apaga("DELETE FROM estoque WHERE est_cd_local_estoque IN " + locais);
      // The ledgers keep their lines (they refuse deletes); their balances go.
      apaga("DELETE FROM estoque_remessa WHERE ere_cd_local_estoque IN " + locais);
      apaga("DELETE FROM estoque_lote WHERE esl_cd_local_estoque IN " + locais);
      apaga("DELETE FROM producao WHERE prd_cd_empresa = " + e);
      apaga("DELETE FROM local_estoque WHERE loe_cd_empresa = " + e);
      const std::string produtos =
          "(SELECT pro_cd_produto FROM produto WHERE pro_cd_grupo IN (SELECT gru_cd_grupo FROM grupo WHERE "
          "gru_cd_empresa = " + e + "))";
      apaga("DELETE FROM notaentrada_item WHERE nei_cd_nota_entrada IN (SELECT nen_cd_nota_entrada FROM nota_entrada "
          "WHERE nen_cd_empresa = " + e + ")");
      apaga("DELETE FROM nota_entrada WHERE nen_cd_empresa = " + e);
      apaga("DELETE FROM produto_alteracao_preco WHERE pap_cd_produto IN " + produtos);
      apaga("DELETE FROM produto_preco_item WHERE pri_cd_produto IN " + produtos);
      apaga("DELETE FROM produto_precopromocional WHERE prp_cd_produto IN " + produtos);
      apaga("DELETE FROM produto_preco WHERE prp_cd_empresa = " + e);
      apaga("DELETE FROM produto_insumo WHERE pin_cd_produto_composto IN " + produtos);
      apaga("DELETE FROM produto_grade WHERE pgr_cd_produto IN " + produtos);
      apaga("DELETE FROM produto WHERE pro_cd_produto IN " + produtos);
      apaga("DELETE FROM fabricante WHERE fab_ds_fabricante LIKE 'F" + e + " %'");
      apaga("DELETE FROM marca WHERE mar_ds_marca LIKE 'M" + e + " %'");
      apaga("DELETE FROM tags WHERE tag_cd_empresa = " + e);
      apaga("DELETE FROM subgrupo WHERE sub_cd_grupo IN (SELECT gru_cd_grupo FROM grupo WHERE gru_cd_empresa = " + e +
          ")");
      apaga("DELETE FROM grupo WHERE gru_cd_empresa = " + e);
      apaga("DELETE FROM plano_conta WHERE plc_cd_empresa = " + e);
      apaga("DELETE FROM pedido_compra_item WHERE pci_cd_pedido_compra IN (SELECT pdc_cd_pedido_compra FROM "
          "pedido_compra WHERE pdc_cd_empresa = " + e + ")");
      apaga("DELETE FROM pedido_compra WHERE pdc_cd_empresa = " + e);
      apaga("DELETE FROM estoque_fechamento_item WHERE esf_cd_estoque_fechamento IN (SELECT esf_cd_estoque_fechamento "
          "FROM estoque_fechamento WHERE esf_cd_empresa = " + e + ")");
      apaga("DELETE FROM estoque_fechamento WHERE esf_cd_empresa = " + e);
      apaga("DELETE FROM financeiro.boleto WHERE bol_cd_empresa = " + e);
      apaga("DELETE FROM titulo_receber WHERE tre_cd_empresa = " + e);
      apaga("DELETE FROM cartao WHERE car_cd_empresa = " + e);
      apaga("DELETE FROM administradora WHERE adm_cd_empresa = " + e);
      apaga("DELETE FROM titulo_pagar WHERE tpg_cd_empresa = " + e);
      apaga("DELETE FROM cheque_pagar WHERE chp_cd_empresa = " + e);
      apaga("DELETE FROM cheque_receber WHERE chr_cd_empresa = " + e);
      apaga("DELETE FROM cliente WHERE cli_cd_pessoa IN (SELECT pes_cd_pessoa FROM pessoa WHERE pes_cd_empresa = " + e +
          ")");
      apaga("DELETE FROM pessoa WHERE pes_cd_empresa = " + e);
      apaga("DELETE FROM public.usuario WHERE usu_cd_empresa = " + e);
      apaga("DELETE FROM public.empresa WHERE emp_cd_empresa = " + e);
    }
    // On its own: a delete above that fails leaves the company's other rows, not its network.
    try {
      Sql("DELETE FROM public.rede WHERE red_cd_rede = " + e);
    } catch (...) {
    }
    sessao_.reset();
    qv::core::TDAOConexao::SetInstancia(nullptr);
    con_.reset();
  }

  // The owner's writes: the reports read documents as the authority and the points of sale left them,
  // written with their lines already processed and taken away at the end, past the guard that keeps
  // them from every workstation.
  std::string Sql(const std::string& sql) {
    const auto linhas = qvtest::ownerSqlSemGuarda(*env_, sql);
    return linhas.empty() || linhas[0].empty() ? std::string() : linhas[0][0];
  }
  // May's documents of the payment-forms report (its tests say what each holds); the terminal's code.
  std::string DocumentosDeMaio() {
    const std::string e = std::to_string(empresa_);
    const auto [pdv, codigoPdv] = Pdv(1);
    const std::string caixa = Sql("INSERT INTO caixa.caixa (cai_cd_pdv, cai_dt_abertura, cai_cd_turno, cai_cd_operador, "
                                  "cai_fl_status, cai_cd_empresa) VALUES (" + pdv + ", '2024-05-02', 2, 1, 'A', " + e +
                                  ") RETURNING cai_cd_caixa");
    int n = 0;
    auto recibo = [&](int numero, const char* status, std::int64_t cx, std::vector<std::pair<const char*, const char*>> formas) {
      const std::string k = std::to_string(empresa_ * 10 + ++n);
      Sql("INSERT INTO nfce (nfc_cd_nfce, nfc_cd_empresa, nfc_cd_ambiente, nfc_fl_status, nfc_cd_serie, nfc_cd_numero, "
          "nfc_dh_emissao, nfc_vl_totalnota, nfc_ds_chaveacesso, nfc_cd_pdv) VALUES (" + k + ", " + e + ", 1, '" +
          status + "', 1, " + std::to_string(numero) + ", '2024-05-02 10:00', 0, '" + std::string(44, '6') + "', " +
          pdv + ")");
      const std::string p = Pedido(900 + numero, "2024-05-02", "10:00", 2, "F", "N", cx);
      Sql("UPDATE pedido SET ped_cd_coddocumento = " + k + " WHERE ped_cd_pedido = " + p);
      int ordem = 0;
      for (const auto& [forma, valor] : formas)
        Sql("INSERT INTO pedido_pagamento (ppa_cd_pedido, ppa_cd_ordem, ppa_fl_tipo, ppa_fl_tipopagamento, ppa_vl_valor) "
            "VALUES (" + p + ", " + std::to_string(++ordem) + ", 'W', '" + forma + "', " + valor + ")");
    };
    recibo(501, "A", std::stoll(caixa), {{"01", "30.00"}, {"03", "20.00"}, {"17", "5.00"}});
    recibo(502, "C", 0, {{"01", "7.00"}});
    auto nota = [&](int numero, const char* emissao, int operacao, std::vector<std::pair<const char*, const char*>> formas) {
      const std::string k = Sql(
          "INSERT INTO nfe (nfe_cd_empresa, nfe_cd_numeronfe, nfe_cd_serie, nfe_cd_modelo, nfe_cd_tipooperacaonf, "
          "nfe_cd_finalidadenf, nfe_cd_cfop, nfe_cd_inddest, nfe_dt_dhemi, nfe_dt_dhsaient, nfe_cd_indicadorpagamento, "
          "nfe_cd_tipoemissao, nfe_fl_ambiente, nfe_ds_chaveacesso, nfe_fl_status) VALUES (" + e + ", " +
          std::to_string(numero) + ", 1, 55, " + std::to_string(operacao) + ", 1, 243, 1, '" + emissao + "', '" + emissao +
          "', 0, 1, 2, '" + std::string(44, '5') + "', 'N') RETURNING nfe_cd_nfe");
      for (const auto& [forma, valor] : formas)
        Sql("INSERT INTO nfe_forma_pagamento (nfp_cd_nfe, nfp_ds_tipopagamento, nfp_vl_valor) VALUES (" + k + ", '" +
            forma + "', " + valor + ")");
      Sql("UPDATE nfe SET nfe_fl_status = 'A' WHERE nfe_cd_nfe = " + k);
    };
    nota(101, "2024-05-02 11:00", 1, {{"01", "100.00"}, {"15", "40.00"}});
    nota(102, "2024-05-02 11:00", 0, {{"01", "900.00"}});
    nota(103, "2024-06-01 00:10", 1, {{"01", "800.00"}});
    return codigoPdv;
  }
  // A terminal whose external code is unique to this test run.
  std::pair<std::string, std::string> Pdv(int n) {
    const std::string codigo = std::to_string(empresa_ * 10 + n);
    const std::string descricao = "T" + std::to_string(empresa_) + " CAIXA " + std::to_string(n);
    // Terminals belong to a company; look-ups see the logged company's only.
    const std::string chave = Sql("INSERT INTO pdv (pdv_cd_codigo_externo, pdv_ds_pdv, pdv_cd_empresa) VALUES (" +
                                  codigo + ", '" + descricao + "', " + std::to_string(empresa_) +
                                  ") RETURNING pdv_cd_pdv");
    return {chave, codigo};
  }
  std::string Centro(const char* nome) {
    return Sql("INSERT INTO centro_custo (cec_cd_codigo_externo, cec_ds_centro_custo, cec_fl_ativo, cec_cd_empresa, "
               "cec_fl_fixo) VALUES (1, '" + std::string(nome) + "', 'S', " + std::to_string(empresa_) +
               ", 'N') RETURNING cec_cd_centro_custo");
  }
  // A closed shift with its stored closing (dinheiro, cheque, cartão, notas, despesas, sangrias,
  // suprimentos, espécie, carteira, transferência) and its conference's cost centre.
  void Turno(const std::string& pdv, int turno, const char* abertura, const char* fechamento, const char* consolidado,
             const std::string& valores, const std::string& centro) {
    const std::string caixa =
        Sql("INSERT INTO caixa.caixa (cai_cd_pdv, cai_dt_abertura, cai_cd_turno, cai_cd_operador, cai_ts_fechamento, "
            "cai_fl_status, cai_fl_conferido, cai_cd_empresa) VALUES (" + pdv + ", '" + abertura + "', " +
            std::to_string(turno) + ", 1, '" + fechamento + "', 'F', '" + consolidado + "', " +
            std::to_string(empresa_) + ") RETURNING cai_cd_caixa");
    Sql("INSERT INTO caixa.fechamento_caixa (fec_cd_caixa, fec_cd_operador, fec_vl_dinheiro, fec_vl_cheque, "
        "fec_vl_cartao, fec_vl_notas, fec_vl_despesas, fec_vl_sangrias, fec_vl_suprimentos, fec_vl_especie, "
        "fec_vl_carteira_digital, fec_vl_transferencia_bancaria, fec_fl_conferido) VALUES (" + caixa + ", 1, " +
        valores + ", '" + consolidado + "')");
    Sql("INSERT INTO caixa.conferencia (cnf_cd_caixa, cnf_dt_edicao, cnf_cd_centro_custo, cnf_cd_empresa, "
        "cnf_fl_conferido, cnf_cd_operador) VALUES (" + caixa + ", now(), " + centro + ", " + std::to_string(empresa_) +
        ", '" + consolidado + "', 1)");
  }

  // Product fixtures of this company: a group, a product of it (external codes unique to the run),
  // an order with its items, a stock location with fiscal and reserved balances.
  std::string Grupo(const char* nome, int n) {
    return Sql("INSERT INTO grupo (gru_ds_grupo, gru_cd_codigo_externo, gru_cd_empresa, gru_cd_rede) VALUES ('" +
               std::string(nome) + "', " + CodigoEx(n) + ", " + std::to_string(empresa_) + ", " + std::to_string(sessao_->IDRede()) + ") RETURNING gru_cd_grupo");
  }
  // The logged company's row, in the session's network: the product reports find the network's
  // products through it.
  void EmpresaDaRede() {
    Sql("INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, emp_cd_rede) VALUES (" + std::to_string(empresa_) +
        ", 'E" + std::to_string(empresa_) + "', " + std::to_string(sessao_->IDRede()) + ")");
  }
  std::string CodigoEx(int n) const { return std::to_string(empresa_ * 10 + n); }
  std::string Produto(const char* nome, int n, const std::string& grupo, int tipo = 0, const char* automatica = "N") {
    // Of the session's network, the one whose products it reaches.
    return Sql("INSERT INTO produto (pro_ds_nome, pro_cd_codigo_externo, pro_cd_grupo, pro_cd_tipo, "
               "pro_fl_producaoautomatica, pro_fl_ativo, pro_vl_preco, pro_cd_rede) VALUES ('" + std::string(nome) +
               "', " + CodigoEx(n) + ", " + grupo + ", " + std::to_string(tipo) + ", '" + automatica + "', 'S', 1, " +
               std::to_string(sessao_->IDRede()) + ") RETURNING pro_cd_produto");
  }
  // An order: number, issue day and time, fiscal document kind, status, goods reserved, cash desk.
  std::string Pedido(int numero, const char* data, const char* hora = "10:00", int documento = 0,
                     const char* status = "N", const char* reservado = "N", std::int64_t caixa = 0) {
    return Sql("INSERT INTO pedido (ped_cd_empresa, ped_cd_numeropedido, ped_dt_emissao, ped_tm_venda, ped_cd_tipodocumento, "
               "ped_fl_status, ped_fl_gerar_estoque_ao_salvar, ped_cd_caixa) VALUES (" + std::to_string(empresa_) +
               ", " + std::to_string(numero) + ", '" + data + "', '" + hora + "', " + std::to_string(documento) +
               ", '" + status + "', '" + reservado + "', " + std::to_string(caixa) + ") RETURNING ped_cd_pedido");
  }
  void Item(const std::string& pedido, const std::string& produto, double quantidade, double valor,
            const char* cancelado = "N") {
    Sql("INSERT INTO pedido_item (pei_cd_pedido, pei_cd_ordem, pei_cd_produto, pei_vl_quantidade, "
        "pei_vl_valorunitario, pei_vl_valorliquido, pei_fl_cancelado, pei_fl_alteraestoque) VALUES (" + pedido +
        ", 1, " + produto + ", " + qv::text::NumeroGeral(quantidade) + ", " + qv::text::NumeroGeral(valor) + ", " +
        qv::text::NumeroGeral(valor) + ", '" + cancelado + "', 'N')");
  }
  std::string Local(const char* nome) {
    return Sql("INSERT INTO local_estoque (loe_ds_descricao, loe_cd_empresa, loe_fl_ativo, loe_fl_principal) VALUES ('" +
               std::string(nome) + "', " + std::to_string(empresa_) + ", 'S', 'N') RETURNING loe_cd_local_estoque");
  }
  // Balance rows keyed from the company, so parallel runs never meet.
  void Saldo(const char* tabela, const std::string& produto, const std::string& local, double quantidade) {
    const std::string t(tabela);
    const std::string p = t == "estoque" ? "est" : "esr";
    Sql("INSERT INTO " + t + " (" + p + "_cd_" + t + ", " + p + "_cd_produto, " + p + "_cd_local_estoque, " + p +
        "_vl_quantidade) VALUES (" + std::to_string(empresa_ * 100 + ++saldos_) + ", " + produto + ", " + local +
        ", " + qv::text::NumeroGeral(quantidade) + ")");
  }
  // Chart accounts, bank accounts and their movements of this company.
  // `resultado`: the economic result line a level-2 account gathers (0: none).
  std::string PlanoConta(const char* codigo, const char* nome, const char* tipo, int nivel = 2, int resultado = 0) {
    return Sql("INSERT INTO plano_conta (plc_ds_codigo_plano, plc_ds_plano_conta, plc_cd_empresa, plc_cd_plano_conta_pai, "
               "plc_fl_tipo, plc_cd_nivel, plc_cd_grupo_resultado_economico) VALUES ('" + std::string(codigo) + "', '" +
               nome + "', " + std::to_string(empresa_) + ", 1, '" + tipo + "', " + std::to_string(nivel) + ", " +
               (resultado ? std::to_string(resultado) : std::string("NULL")) + ") RETURNING plc_cd_plano_conta");
  }
  std::string ContaBancaria(const char* nome) {
    return Sql("INSERT INTO conta (con_ds_conta, con_fl_ativo, con_cd_empresa) VALUES ('" + std::string(nome) + "', 'S', " +
               std::to_string(empresa_) + ") RETURNING con_cd_conta");
  }
  void MovimentoConta(const std::string& conta, const char* dia, const char* tipo, const char* valor,
                      const std::string& plano, const char* historico, int documento, const std::string& centro,
                      const char* estornado = "N") {
    Sql("INSERT INTO conta_movimento (com_ds_conta_movimento, com_fl_tipo, com_vl_conta_movimento, com_cd_conta, "
        "com_fl_doc_origem, com_cd_doc_origem, com_fl_estornado, com_dt_conta_movimento, com_cd_empresa, "
        "com_cd_plano_contas, com_cd_centro_custo) VALUES ('" + std::string(historico) + "', '" + tipo + "', " + valor +
        ", " + conta + ", 'M', " + std::to_string(documento) + ", '" + estornado + "', '" + dia + "', " +
        std::to_string(empresa_) + ", " + plano + ", " + centro + ")");
  }
  TForm_Rel_Declarativo* AbrePelaEntrada(const char* cls) {
    hub_->findChild<QPushButton*>(QString("nbi") + (cls + 1))->click();
    dialogo_ = hub_->findChild<TForm_Rel_Declarativo*>(cls + 1);
    return dialogo_;
  }

  TForm_Rel_Declarativo* AbreFechamento() {
    hub_->findChild<QPushButton*>("nbiForm_Rel_FechamentoCaixa")->click();
    dialogo_ = hub_->findChild<TForm_Rel_Declarativo*>("Form_Rel_FechamentoCaixa");
    return dialogo_;
  }
  void Periodo(const char* inicio, const char* fim, const char* i = "dedtDataInicial", const char* f = "dedtDataFinal") {
    dialogo_->findChild<QDateEdit*>(i)->setDate(QDate::fromString(inicio, "dd/MM/yyyy"));
    dialogo_->findChild<QDateEdit*>(f)->setDate(QDate::fromString(fim, "dd/MM/yyyy"));
  }
  std::string Confirma() {
    dialogo_->findChild<QPushButton*>("cxButton2")->click();
    return Texto();
  }
  // The whole report as laid-out text.
  std::string Texto() {
    auto* v = dynamic_cast<TVisualizadorRelatorio*>(hub_->Report());
    return v ? report::LaidOutText(v->Relatorio().Montado()) : std::string();
  }
  void Marca(const char* caixa, bool on = true) { dialogo_->findChild<QCheckBox*>(caixa)->setChecked(on); }
  // The report the hub shows, printed to build/artefacts/reports/<nome>.pdf (the service's own PDF
  // as it came, for a report the web API draws) and read back as text.
  std::string LePdf(const std::string& nome) {
    const QString pasta = QStringLiteral(QV_REPORT_ARTEFACTS "/reports");
    QDir().mkpath(pasta);
    const std::string pdf = (pasta + "/" + QString::fromStdString(nome) + ".pdf").toStdString();
    if (auto* v = dynamic_cast<TVisualizadorRelatorio*>(hub_->Report())) {
      const report::Report montado = v->Relatorio().Montado();
      report::RenderPdf({&montado}, pdf);
    } else if (auto* w = dynamic_cast<TVisualizadorPdf*>(hub_->Report())) {
      QFile f(QString::fromStdString(pdf));
      if (!f.open(QIODevice::WriteOnly)) return {};
      f.write(w->Pdf()->Bytes());
    } else {
      return {};
    }
    QProcess pt;
    pt.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
    if (!pt.waitForFinished(10000)) return {};
    return QString::fromUtf8(pt.readAllStandardOutput()).toStdString();
  }

  // The maker's web API as scripts/run starts it, drawing from this database, with the program's
  // session opened for the company of `cnpj`; the program's settings point at it while it lives.
  struct WebApiDoBanco {
    WebApiDoBanco(const qvtest::ServerEnv& env, const std::string& cnpj) : api({{cnpj, "ADMIN", "s3nha"}}) {
      qvfakes::DesenhaRelatoriosDoBanco(api, env.pgDsn);
      auto comApi = rede;
      comApi.webApiUrl = "http://127.0.0.1:" + std::to_string(api.start());
      qv::core::SetConfiguracaoRede(comApi);
      qv::core::GetAuthorization().CreateSession({cnpj, "ADMIN", "s3nha"});
    }
    ~WebApiDoBanco() { qv::core::SetConfiguracaoRede(rede); }
    const qv::core::ConfiguracaoRede rede = qv::core::ConfiguracaoRedeAtual();
    qvfakes::FakeWebApi api;
  };
  // A CNPJ of the company's own number, its check digits by the modulus-11 rule.
  std::string CnpjDaEmpresa() const {
    std::string cnpj = std::to_string(10000000 + empresa_ % 90000000) + "0001";
    for (int i = 0; i < 2; ++i) cnpj += static_cast<char>('0' + qv::text::DigitoModulo11(cnpj));
    return cnpj;
  }

  const qvtest::ServerEnv* env_ = nullptr;
  std::unique_ptr<qvnettest::ConexaoTeste> con_;
  std::unique_ptr<Sessao> sessao_;
  qv::ui::ScopedFakeUi ui_;
  std::unique_ptr<TForm_Base_Relatorio> hub_;
  TForm_Rel_Declarativo* dialogo_ = nullptr;
  std::int64_t empresa_ = 0;
  int saldos_ = 0;
};

TEST_F(RelatoriosServidorTest, CashClosingSumsTheConsolidatedShiftsOfThePeriodUnderEachFilter) {
  const auto [pdv1, codigo1] = Pdv(1);
  const auto [pdv2, codigo2] = Pdv(2);
  const std::string loja = Centro("LOJA"), deposito = Centro("DEPOSITO");
  Turno(pdv1, 1, "2024-05-10", "2024-05-10 18:00", "S", "100, 10, 20, 5, 3, 7, 2, 92, 4, 6", loja);
  // Opened the day before the period, closed at 23:30 of its last day.
  Turno(pdv2, 2, "2024-04-30", "2024-05-31 23:30", "S", "50, 1, 2, 3, 4, 5, 6, 47, 0.5, 0.25", deposito);
  Turno(pdv1, 3, "2024-05-15", "2024-05-15 18:00", "N", "1000, 0, 0, 0, 0, 0, 0, 1000, 0, 0", loja);
  Turno(pdv1, 1, "2024-06-01", "2024-06-01 00:10", "S", "2000, 0, 0, 0, 0, 0, 0, 2000, 0, 0", loja);

  ASSERT_NE(AbreFechamento(), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  std::string t = Confirma();
  for (const char* linha :
       {"Movimento 01/05/2024 a 31/05/2024", "Dinheiro: | R$ 150,00", "Cheques: | R$ 11,00", "Cartão: | R$ 22,00",
        "Notas: | R$ 8,00", "Carteira Digital: | R$ 4,50", "Transf. Bancária: | R$ 6,25", "Total de Vendas: | R$ 201,75",
        "Sangria: | R$ 12,00", "Despesas: | R$ 7,00", "Suprimentos: | R$ 8,00", "Total em Espécie: | R$ 139,00",
        "Total em Documentos: | R$ 51,75"})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;

  // One terminal, looked up by its typed code.
  Marca("chkFiltrarPDV");
  dialogo_->Pesquisa("chkFiltrarPDV", codigo1, false);
  EXPECT_EQ(dialogo_->findChild<QLineEdit*>("edtPDV")->text().toStdString(), "T" + std::to_string(empresa_) + " CAIXA 1");
  t = Confirma();
  EXPECT_NE(t.find("Dinheiro: | R$ 100,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Movimento 01/05/2024 a 31/05/2024- PDV: T" + std::to_string(empresa_) + " CAIXA 1 "),
            std::string::npos)
      << t;
  // "0" looks nothing up and leaves the box empty, without a window.
  CancelaPesquisa janelas;
  dialogo_->Pesquisa("chkFiltrarPDV", "0", false);
  EXPECT_EQ(janelas.abertas, 0);
  EXPECT_EQ(dialogo_->Chave("chkFiltrarPDV"), 0);
  Marca("chkFiltrarPDV", false);

  Marca("chkFiltrarTurno");
  dialogo_->findChild<QSpinBox*>("edtTurno")->setValue(2);
  t = Confirma();
  EXPECT_NE(t.find("Dinheiro: | R$ 50,00"), std::string::npos) << "the sale at 23:30 of the last day counts\n" << t;
  EXPECT_NE(t.find("- Turno: 2 "), std::string::npos) << t;
  Marca("chkFiltrarTurno", false);

  Marca("cbFiltroCentroCusto");
  auto* centros = dialogo_->findChild<QComboBox*>("lcbCentroCusto");
  centros->setCurrentIndex(centros->findData(QVariant::fromValue(std::stoll(loja))));
  t = Confirma();
  EXPECT_NE(t.find("Dinheiro: | R$ 100,00"), std::string::npos) << t;
  EXPECT_NE(t.find("- C.Custo : LOJA "), std::string::npos) << t;
  Marca("cbFiltroCentroCusto", false);

  // By the shift's opening day instead of its closing day.
  Marca("chkFiltraDataAberturaPdv");
  Periodo("01/04/2024", "30/04/2024", "dedtAberturaTurnoInicio", "dedtAberturaTurnoFinal");
  t = Confirma();
  EXPECT_NE(t.find("Dinheiro: | R$ 50,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Movimento 01/04/2024 a 30/04/2024 - (Abertura Turno)"), std::string::npos) << t;
  Marca("chkFiltraDataAberturaPdv", false);

  // A period without closings still prints its line of zeros.
  Periodo("01/01/2020", "31/01/2020");
  t = Confirma();
  EXPECT_NE(t.find("Dinheiro: | R$ 0,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Movimento 01/01/2020 a 31/01/2020"), std::string::npos) << t;
}

TEST_F(RelatoriosServidorTest, LookUpVariantsAsOneTable) {
  const auto [chave, codigo] = Pdv(1);
  const std::string nome = "T" + std::to_string(empresa_) + " CAIXA 1";
  const std::string ausente = std::to_string(empresa_ * 10 + 9);
  auto busca = Pesquisa("cbBusca", "Filtrar Pdv", "edtBusca", "edtNomeBusca", "TPdv", "DESCRICAO");
  auto erro = Pesquisa("cbErro", "Filtrar Pdv", "edtErro", "edtNomeErro", "TPdv", "DESCRICAO");
  erro.falha = FalhaPesquisa::ErroAtencao;
  erro.textoNaoEncontrado = "PDV não encontrado";
  auto limpa = Pesquisa("cbLimpa", "Filtrar Pdv", "edtLimpa", "edtNomeLimpa", "TPdv", "DESCRICAO");
  limpa.limpaAoCancelar = true;
  auto saida = Pesquisa("cbSaida", "Filtrar Pdv", "edtSaida", "edtNomeSaida", "TPdv", "DESCRICAO");
  saida.porSaidaFoco = true;
  saida.textoNaoLocalizado = "PDV não localizado!";
  saida.textoEspera = "Pesquisando PDV...";
  auto mantem = Pesquisa("cbMantem", "Filtrar Pdv", "edtMantem", "edtNomeMantem", "TPdv", "DESCRICAO");
  mantem.mantemAoDesmarcar = true;
  const ReportDef def = DefRelatorio("TForm_Rel_TestePesquisa", "Teste")
                            .filtro(busca)
                            .filtro(erro)
                            .filtro(limpa)
                            .filtro(saida)
                            .filtro(mantem)
                            .build();
  TForm_Rel_Declarativo d(def);

  struct Caso {
    const char* filtro;
    std::string texto;
    bool porBotao;
    bool antesPreenchido;  // the group holds the terminal before the look-up
    int janelas;           // search windows opened (and cancelled)
    bool erro;
    bool achado;           // the group holds the terminal after it
  };
  const std::vector<Caso> casos = {
      {"cbBusca", codigo, false, false, 0, false, true},   // found by its code
      {"cbBusca", ausente, false, false, 1, false, false}, // not found: the search window, cancelled
      {"cbBusca", "", true, true, 1, false, true},         // the button, cancelled: kept
      {"cbLimpa", "", true, true, 1, false, false},        // the button, cancelled: cleared
      {"cbErro", ausente, false, true, 0, true, false},    // not found: "Atenção", emptied
      {"cbErro", codigo, false, false, 0, false, true},
      {"cbBusca", "0", false, true, 0, false, false},      // "0": nothing, emptied
      {"cbBusca", "12a", false, true, 0, false, false},    // letters: nothing, emptied
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.filtro) + " '" + c.texto + "'");
    d.findChild<QCheckBox*>(c.filtro)->setChecked(true);
    if (c.antesPreenchido) d.Pesquisa(c.filtro, codigo, false);
    CancelaPesquisa janelas;
    if (c.erro) {
      try {
        d.Pesquisa(c.filtro, c.texto, c.porBotao);
        ADD_FAILURE() << "no error";
      } catch (const qv::core::AppError& e) {
        EXPECT_NE(std::string(e.what()).find("PDV não encontrado"), std::string::npos) << e.what();
      }
    } else {
      d.Pesquisa(c.filtro, c.texto, c.porBotao);
    }
    EXPECT_EQ(janelas.abertas, c.janelas);
    EXPECT_EQ(d.Chave(c.filtro), c.achado ? std::stoll(chave) : 0);
    EXPECT_EQ(d.Codigo(c.filtro), c.achado ? codigo : "");
    EXPECT_EQ(d.Nome(c.filtro), c.achado ? nome : "");
    // Unticking clears code, name and key.
    d.findChild<QCheckBox*>(c.filtro)->setChecked(false);
    EXPECT_EQ(d.Chave(c.filtro), 0);
    EXPECT_EQ(d.Codigo(c.filtro), "");
    EXPECT_EQ(d.Nome(c.filtro), "");
  }

  // Looked up as the focus leaves the code edit: found, or told so with the code kept and selected.
  d.show();
  QApplication::setActiveWindow(&d);
  auto* edit = d.findChild<QLineEdit*>("edtSaida");
  d.findChild<QCheckBox*>("cbSaida")->setChecked(true);
  for (const auto& [texto, achou] : {std::pair{codigo, true}, std::pair{ausente, false}}) {
    ui_->clear();
    CancelaPesquisa janelas;
    edit->setFocus();
    edit->setText(QString::fromStdString(texto));
    d.findChild<QCheckBox*>("cbBusca")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(janelas.abertas, 0);
    EXPECT_EQ(d.Chave("cbSaida"), achou ? std::stoll(chave) : 0) << texto;
    EXPECT_EQ(ui_->waitLog().value(0), "show:Pesquisando PDV...");
    EXPECT_FALSE(ui_->waitVisible());
    if (!achou) {
      ASSERT_NE(ui_->lastBox(), nullptr);
      EXPECT_EQ(ui_->lastBox()->text, "PDV não localizado!");
      EXPECT_EQ(edit->text().toStdString(), ausente);
      EXPECT_EQ(QApplication::focusWidget(), edit);
    }
  }
  // Enter in the code edit looks the typed code up (the dialog lets the edit have it).
  d.findChild<QCheckBox*>("cbBusca")->setChecked(true);
  auto* editBusca = d.findChild<QLineEdit*>("edtBusca");
  editBusca->setFocus();
  editBusca->setText(QString::fromStdString(codigo));
  QTest::keyClick(editBusca, Qt::Key_Return);
  EXPECT_EQ(d.Chave("cbBusca"), std::stoll(chave));
  EXPECT_EQ(d.Nome("cbBusca"), nome);

  // Unticking keeps the choice where the dialog says so.
  d.findChild<QCheckBox*>("cbMantem")->setChecked(true);
  d.Pesquisa("cbMantem", codigo, false);
  d.findChild<QCheckBox*>("cbMantem")->setChecked(false);
  EXPECT_EQ(d.Chave("cbMantem"), std::stoll(chave));
}

TEST_F(RelatoriosServidorTest, TwentyThousandShiftsAreEachCountedInTheTotals) {
  const std::string pdv = Pdv(1).first;
  qvreltest::VinteMilTurnos([this](const std::string& sql) { return Sql(sql); }, empresa_, pdv, Centro("LOJA"));
  ASSERT_NE(AbreFechamento(), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  const std::string t = Confirma();
  EXPECT_NE(t.find("Dinheiro: | R$ 20.000,00"), std::string::npos) << t;
}

// A gateway of a company of its own, made and dropped while this one lives (as a benchmark's case in a
// company of its own does among cases that share one): the reports opened after it still reach the server
// with this gateway's credential and hold every row. When the dropped gateway emptied the process's
// network settings, this report was refused with "Credencial inválida" and laid out nothing.
TEST_F(RelatoriosServidorTest, AReportAfterAnotherGatewayCameAndWentStillHoldsEveryRow) {
  const auto [pdv, codigo] = Pdv(1);
  Turno(pdv, 1, "2024-05-10", "2024-05-10 18:00", "S", "100, 10, 20, 5, 3, 7, 2, 92, 4, 6", Centro("LOJA"));
  { qvnettest::ConexaoTeste outra(*env_, "qv_reports_janelas_db_outra"); }
  // The case after it takes its own session and gateway again, as each benchmark case does.
  qv::core::SetSessao(sessao_.get());
  qv::core::TDAOConexao::SetInstancia(con_->dao.get());
  ASSERT_NE(AbreFechamento(), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  const std::string t = Confirma();
  EXPECT_NE(t.find("Dinheiro: | R$ 100,00"), std::string::npos)
      << t << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
}

TEST_F(RelatoriosServidorTest, OrderTotalsPerGroupCountTheWholeLastDayAndJoinGroupsOfOneName) {
  const std::string bebidas1 = Grupo("BEBIDAS", 1), bebidas2 = Grupo("BEBIDAS", 2), frios = Grupo("FRIOS", 3);
  const std::string suco = Produto("SUCO", 1, bebidas1), agua = Produto("AGUA", 2, bebidas2),
                    queijo = Produto("QUEIJO", 3, frios);
  // The sale at 23:30 of the period's last day, with items of two groups named alike.
  std::string p = Pedido(1, "2024-05-31", "23:30");
  Item(p, suco, 1, 10);
  Item(p, agua, 2, 5.5);
  Item(Pedido(2, "2024-05-10", "09:00", 2), queijo, 1, 7);  // issued as an NFC-e
  Item(Pedido(3, "2024-05-11", "09:00", 1), queijo, 1, 3);  // issued as an NF-e
  Item(Pedido(4, "2024-05-12", "09:00", 0, "C"), suco, 1, 100);  // a cancelled order
  Item(Pedido(5, "2024-05-13"), suco, 1, 200, "S");                // a cancelled item
  Item(Pedido(6, "2024-06-01", "00:05"), suco, 1, 1000);          // after the period

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_GrupoPorPedido"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  std::string t = Confirma();
  for (const char* linha : {"Relação Total de Pedido por Grupo", "Período: 01/05/2024 até 31/05/2024",
                            "BEBIDAS | R$ 15,50", "FRIOS | R$ 10,00", "Total Registros: | 2", "Total Geral: | R$ 25,50"})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;

  dialogo_->findChild<QRadioButton*>("rgDocumentoVinculado_3")->setChecked(true);
  t = Confirma();
  EXPECT_NE(t.find("FRIOS | R$ 7,00"), std::string::npos) << "NFC-e alone\n" << t;
  EXPECT_EQ(t.find("BEBIDAS"), std::string::npos) << t;
  dialogo_->findChild<QRadioButton*>("rgDocumentoVinculado_0")->setChecked(true);

  // A ticked group without a code is refused before anything reaches the server.
  QWidget* antes = hub_->Report();
  Marca("cbFiltraGrupo");
  ui_->clear();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "Código do Grupo inválido!");
  EXPECT_TRUE(ui_->waitLog().isEmpty()) << "no query was started";
  EXPECT_EQ(hub_->Report(), antes);
  // A code typed and never looked up filters by that code.
  dialogo_->findChild<QLineEdit*>("edtbtnCodExGrupo")->setText(QString::fromStdString(CodigoEx(2)));
  t = Confirma();
  EXPECT_NE(t.find("BEBIDAS | R$ 5,50"), std::string::npos) << t;
  EXPECT_EQ(t.find("FRIOS"), std::string::npos) << t;
}

TEST_F(RelatoriosServidorTest, StockReserveReportsPerLocationAndPerOpenOrder) {
  const std::string g = Grupo("GERAL", 1);
  const std::string arroz = Produto("ARROZ", 1, g), feijao = Produto("FEIJAO", 2, g), milho = Produto("MILHO", 3, g);
  const std::string cesta = Produto("CESTA", 4, g, 4, "S"), farinha = Produto("FARINHA", 5, g);
  Sql("INSERT INTO produto_insumo (pin_cd_produto_composto, pin_cd_produto_insumo, pin_vl_quantidade, "
      "pin_fl_alteraquantidade) VALUES (" + cesta + ", " + farinha + ", 2, 'N')");
  const std::string loja = Local("LOJA");
  Saldo("estoque", arroz, loja, 5);
  Saldo("estoque_reserva", arroz, loja, 8);  // more reserved than held
  Saldo("estoque", feijao, loja, 10);
  Saldo("estoque_reserva", feijao, loja, 0);
  Saldo("estoque_reserva", milho, loja, 2);  // reserved, no fiscal stock
  // Goods out on consignment are no reserve; an order's second reserve kind adds to the first.
  Sql("UPDATE estoque_reserva SET esr_cd_tipo = 1 WHERE esr_cd_local_estoque = " + loja);
  const std::string reservaMilho = std::to_string(empresa_ * 100 + ++saldos_);
  const std::string reservaArroz = std::to_string(empresa_ * 100 + ++saldos_);
  Sql("INSERT INTO estoque_reserva (esr_cd_estoque_reserva, esr_cd_produto, esr_cd_local_estoque, esr_cd_tipo, "
      "esr_vl_quantidade) VALUES (" + reservaMilho + ", " + milho + ", " + loja + ", 3, 50), (" + reservaArroz + ", " +
      arroz + ", " + loja + ", 2, 0)");

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_RelacaoEstoqueReserva"), nullptr);
  std::string t = Confirma();
  const std::string ca = CodigoEx(1), cf = CodigoEx(2), cm = CodigoEx(3);
  for (const std::string& linha :
       {std::string("Estoque Reserva"), ca + " | ARROZ | LOJA | 5,000 | 8,000 | -3,000",
        cf + " | FEIJAO | LOJA | 10,000 | 0,000 | 10,000", cm + " | MILHO | LOJA | 0,000 | 2,000 | -2,000",
        std::string("Total Registros: | 3 | 15,000 | 10,000 | 5,000")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;

  Marca("cbFiltraPositivos");
  EXPECT_FALSE(dialogo_->findChild<QGroupBox*>("gbProduto")->isVisible()) << "the positives box alone";
  t = Confirma();
  EXPECT_EQ(t.find("FEIJAO"), std::string::npos) << t;
  EXPECT_NE(t.find("ARROZ"), std::string::npos) << t;
  Marca("cbFiltraPositivos", false);
  // A code typed and never confirmed with Enter filters; an unknown one finds nothing.
  Marca("cbFiltraProduto");
  dialogo_->findChild<QLineEdit*>("edtbtnCodExProduto")->setText(QString::fromStdString(cf));
  t = Confirma();
  EXPECT_NE(t.find("FEIJAO"), std::string::npos) << t;
  EXPECT_EQ(t.find("ARROZ"), std::string::npos) << t;
  dialogo_->findChild<QLineEdit*>("edtbtnCodExProduto")->setText(QString::fromStdString(CodigoEx(9)));
  ui_->clear();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "Dados Insuficientes!");
  dialogo_->findChild<QPushButton*>("cxButton1")->click();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // Per order: the open orders holding their goods in reserve, each order's lines together.
  std::string p = Pedido(100, "2024-05-02", "10:00", 0, "N", "S");
  Item(p, arroz, 2, 1);
  Item(p, milho, 1.5, 1);
  Item(Pedido(101, "2024-05-03", "10:00", 0, "N", "S"), arroz, 4, 1);
  Item(Pedido(102, "2024-05-04"), feijao, 9, 1);                           // nothing reserved
  Item(Pedido(103, "2024-05-04", "10:00", 0, "N", "S", 5), feijao, 9, 1);  // a cash register's order
  Item(Pedido(104, "2024-05-04", "10:00", 0, "C", "S"), feijao, 9, 1);     // cancelled
  Item(Pedido(105, "2024-05-05", "10:00", 0, "N", "S"), cesta, 3, 1);      // its inputs are reserved
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_Relacao_EstoqueReservaPorPedido"), nullptr);
  t = Confirma();
  for (const std::string& linha :
       {std::string("Relação Estoque Reserva Por Pedido"), std::string("Todos os Produtos"),
        std::string("Número Pedido: | 100 | Data Emissão: | 02/05/2024"), ca + " | ARROZ | 2,000",
        cm + " | MILHO | 1,500", std::string("Número Pedido: | 101"), ca + " | ARROZ | 4,000",
        std::string("Número Pedido: | 105"), CodigoEx(5) + " | FARINHA | 6,000", std::string("Total Registros: | 4")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_EQ(t.find("FEIJAO"), std::string::npos) << t;
  EXPECT_EQ(t.find("CESTA"), std::string::npos) << t;
  // The order's lines stay under its own header.
  const auto h100 = t.find("Número Pedido: | 100"), h101 = t.find("Número Pedido: | 101");
  EXPECT_LT(h100, t.find(cm + " | MILHO"));
  EXPECT_LT(t.find(cm + " | MILHO"), h101);
  // The product filter compares the product's key, which the function returns beside its columns.
  EXPECT_EQ(Sql("SELECT string_agg(numeropedido::text, ',' ORDER BY numeropedido) FROM "
                "relatorio.relacao_estoque_reserva_pedido(" + std::to_string(empresa_) + ") WHERE codproduto = " +
                arroz),
            "100,101");
}

// Occurrences of a text in the report.
static std::size_t Vezes(const std::string& t, const std::string& s) {
  std::size_t n = 0;
  for (auto p = t.find(s); p != std::string::npos; p = t.find(s, p + 1)) ++n;
  return n;
}

TEST_F(RelatoriosServidorTest, MarkupPerGroupPrintsEachGroupOnceWhateverTheAnswersOrder) {
  EmpresaDaRede();
  // The network's products of every company print: names unique to the run tell ours apart.
  const std::string ng = "GRAOS " + std::to_string(empresa_), nb = "BEBIDAS " + std::to_string(empresa_);
  const std::string graos = Grupo(ng.c_str(), 1), bebidas = Grupo(nb.c_str(), 2);
  // Inserted across the groups, so the view's answer has no group order to lean on.
  const std::string arroz = Produto("ARROZ", 1, graos), suco = Produto("SUCO", 2, bebidas),
                    feijao = Produto("FEIJAO", 3, graos), agua = Produto("AGUA", 4, bebidas);
  Sql("UPDATE produto SET pro_vl_custo = 4, pro_vl_preco = 5 WHERE pro_cd_produto = " + arroz);
  Sql("UPDATE produto SET pro_vl_custo = 2, pro_vl_preco = 3 WHERE pro_cd_produto = " + suco);
  Sql("UPDATE produto SET pro_vl_custo = 5, pro_vl_preco = 7.5 WHERE pro_cd_produto = " + feijao);
  Sql("UPDATE produto SET pro_vl_custo = 0, pro_vl_preco = 2 WHERE pro_cd_produto = " + agua);  // no cost: 0 %
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_RelacaoProdutoMarkup"), nullptr);
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  const std::string a = CodigoEx(1) + " | ARROZ | R$ 4,00 | R$ 5,00 | 25,00 %",
                    f = CodigoEx(3) + " | FEIJAO | R$ 5,00 | R$ 7,50 | 50,00 %",
                    s = CodigoEx(2) + " | SUCO | R$ 2,00 | R$ 3,00 | 50,00 %",
                    g = CodigoEx(4) + " | AGUA | R$ 0,00 | R$ 2,00 | 0,00 %";
  // One block per group, each product under its own group's header.
  for (const auto& [grupo, linhas] : {std::pair{ng, std::pair{a, f}}, std::pair{nb, std::pair{s, g}}}) {
    const std::string cabeca = "GroupHeaderBand1: " + grupo + "\n";
    EXPECT_EQ(Vezes(t, cabeca), 1u) << grupo << "\n" << t;
    const auto inicio = t.find(cabeca);
    const std::string bloco = t.substr(inicio, t.find("GroupHeaderBand1:", inicio + 1) - inicio);
    EXPECT_NE(bloco.find(linhas.first), std::string::npos) << bloco;
    EXPECT_NE(bloco.find(linhas.second), std::string::npos) << bloco;
  }

  Marca("cbFiltrarGrupo");
  dialogo_->findChild<QLineEdit*>("edtbtnCodExGrupo")->setText(QString::fromStdString(CodigoEx(2)));
  QTest::keyClick(dialogo_->findChild<QLineEdit*>("edtbtnCodExGrupo"), Qt::Key_Return);
  t = Confirma();
  EXPECT_NE(t.find(s), std::string::npos) << t;
  EXPECT_EQ(t.find(a), std::string::npos) << t;
  // Ticked with nothing picked: the key 0 finds nothing, and the box says so.
  Marca("cbFiltrarGrupo", false);
  Marca("cbFiltrarGrupo");
  ui_->clear();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "Dados Insuficientes!");
  EXPECT_EQ(ui_->lastBox()->caption, "Relatório");
}

// A check list's row by its key.
QListWidgetItem* Linha(QListWidget* lista, const std::string& chave) {
  for (int i = 0; i < lista->count(); ++i)
    if (std::to_string(lista->item(i)->data(Qt::UserRole).toLongLong()) == chave) return lista->item(i);
  return nullptr;
}

TEST_F(RelatoriosServidorTest, GoodsValueAtSalePriceByTheMarkedGroupsAndTheCompanysFiscalStock) {
  EmpresaDaRede();
  const std::string e = std::to_string(empresa_);
  std::vector<std::string> grupos;
  for (int i = 0; i < 4; ++i) grupos.push_back(Grupo(("G" + std::to_string(i) + " " + e).c_str(), i + 1));
  const std::string loja = Local("LOJA");
  // One product per group with stock 3, 2, 0 (no balance row) and -1; a cola in the first group.
  struct Item { const char* nome; int grupo; double quantidade; double preco; };
  const Item itens[] = {{"ARROZ", 0, 3, 5}, {"FEIJAO", 1, 2, 7.5}, {"MILHO", 2, 0, 4}, {"TRIGO", 3, -1, 2},
                        {"COLA ZERO", 0, 1, 6}};
  for (int i = 0; i < 5; ++i) {
    const std::string p = Produto(itens[i].nome, i + 1, grupos[itens[i].grupo]);
    Sql("UPDATE produto SET pro_vl_preco = " + qv::text::NumeroGeral(itens[i].preco) + " WHERE pro_cd_produto = " + p);
    if (itens[i].quantidade != 0) Saldo("estoque", p, loja, itens[i].quantidade);
  }
  // Another company's balance is not this company's stock.
  const std::string fora = Sql("INSERT INTO local_estoque (loe_ds_descricao, loe_cd_empresa, loe_fl_ativo, "
                               "loe_fl_principal) VALUES ('OUTRA', " + std::to_string(-empresa_) +
                               ", 'S', 'N') RETURNING loe_cd_local_estoque");
  const auto linha = [&](int i, const char* resto) { return CodigoEx(i + 1) + " | " + itens[i].nome + " | " + resto; };
  const std::string arroz = linha(0, ("G0 " + e + " | 3,000 | R$ 5,00 | R$ 15,00").c_str()),
                    feijao = linha(1, ("G1 " + e + " | 2,000 | R$ 7,50 | R$ 15,00").c_str()),
                    milho = linha(2, ("G2 " + e + " | 0,000 | R$ 4,00 | R$ 0,00").c_str()),
                    trigo = linha(3, ("G3 " + e + " | -1,000 | R$ 2,00 | -R$ 2,00").c_str()),
                    cola = linha(4, ("G0 " + e + " | 1,000 | R$ 6,00 | R$ 6,00").c_str());
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_RelacaoValorMercadoriaPrecoVenda"), nullptr);
  Saldo("estoque", Sql("SELECT pro_cd_produto FROM produto WHERE pro_cd_codigo_externo = " + CodigoEx(3)), fora, 50);

  struct Caso {
    const char* nome;
    std::function<void()> prepara;
    std::vector<const std::string*> dentro, fora;
  };
  auto* lista = dialogo_->findChild<QListWidget*>("grGrupo");
  const auto marca = [&](std::initializer_list<int> is) {
    for (int i : is) Linha(lista, grupos[i])->setCheckState(Qt::Checked);
  };
  const Caso casos[] = {
      {"positive stock only", [] {}, {&arroz, &feijao, &cola}, {&milho, &trigo}},
      {"zero and negative stock too", [&] { Marca("cbFiltraEstoquePositivo", false); },
       {&arroz, &feijao, &milho, &trigo, &cola}, {}},
      {"three groups marked", [&] { Marca("cbFiltraGrupo"); marca({0, 2, 3}); }, {&arroz, &milho, &trigo, &cola},
       {&feijao}},
      {"all marked then all unmarked: no group filter", [&] {
         dialogo_->findChild<QPushButton*>("btnMarcargrGrupo")->click();
         dialogo_->findChild<QPushButton*>("btnDesmarcargrGrupo")->click();
       }, {&arroz, &feijao, &milho, &trigo, &cola}, {}},
      {"description cola", [&] {
         Marca("cbFiltraGrupo", false);
         Marca("cbFiltraDescricaoProduto");
         dialogo_->findChild<QLineEdit*>("edtFiltraDescricaoProduto")->setText("cola");
       }, {&cola}, {&arroz}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    ui_->clear();
    c.prepara();
    const std::string t = Confirma();
    ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
    for (const std::string* l : c.dentro) EXPECT_NE(t.find(*l), std::string::npos) << *l << "\n" << t;
    for (const std::string* l : c.fora) EXPECT_EQ(t.find(*l), std::string::npos) << *l;
  }
  // The two buttons under their wait screens, each closed again.
  ui_->clear();
  Marca("cbFiltraGrupo");
  dialogo_->findChild<QPushButton*>("btnMarcargrGrupo")->click();
  for (int i = 0; i < lista->count(); ++i) EXPECT_EQ(lista->item(i)->checkState(), Qt::Checked);
  dialogo_->findChild<QPushButton*>("btnDesmarcargrGrupo")->click();
  for (int i = 0; i < lista->count(); ++i) EXPECT_EQ(lista->item(i)->checkState(), Qt::Unchecked);
  EXPECT_EQ(ui_->waitLog(), (QStringList{"show:Verificando e selecionando Grupos...", "close",
                                         "show:Verificando e desmarcando os grupos...", "close"}));
  // Unticking the list unmarks it and hides it.
  marca({1});
  Marca("cbFiltraGrupo", false);
  EXPECT_FALSE(lista->isVisible());
  EXPECT_EQ(Linha(lista, grupos[1])->checkState(), Qt::Unchecked);

  // By group: one block per group with its count and total.
  Marca("cbFiltraDescricaoProduto", false);
  dialogo_->findChild<QRadioButton*>("rgAgrupamento_1")->setChecked(true);
  const std::string t = Confirma();
  const std::string cabeca = "ppGroupHeaderBand1: G0 " + e + "\n";
  const auto inicio = t.find(cabeca);
  ASSERT_NE(inicio, std::string::npos) << t;
  const std::string bloco = t.substr(inicio, t.find("ppGroupHeaderBand1:", inicio + 1) - inicio);
  EXPECT_NE(bloco.find("Registros: | 2 | Totais: | R$ 21,00"), std::string::npos) << bloco;
  Sql("DELETE FROM estoque WHERE est_cd_local_estoque = " + fora);
  Sql("DELETE FROM local_estoque WHERE loe_cd_local_estoque = " + fora);
}

TEST_F(RelatoriosServidorTest, ProductListsOfTheNetworkInEachShape) {
  EmpresaDaRede();
  const std::string e = std::to_string(empresa_);
  const std::string grupo = Grupo(("BEBIDAS " + e).c_str(), 1);
  const std::string ativo = Produto("COLA", 1, grupo), inativo = Produto("SUCO", 2, grupo);
  Sql("UPDATE produto SET pro_vl_custo = 2, pro_vl_preco = 3.5, pro_ds_referencia = 'R" + e + "' WHERE pro_cd_produto = " +
      ativo);
  Sql("UPDATE produto SET pro_fl_ativo = 'N', pro_vl_custo = 1, pro_vl_preco = 2, pro_ds_motivoultimainativacao = "
      "'FORA DE LINHA' WHERE pro_cd_produto = " + inativo);
  Saldo("estoque", ativo, Local("LOJA"), 4);
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_RelacaoProdutos"), nullptr);
  // Only this run's products: by their group.
  Marca("cbFiltraGrupo");
  dialogo_->findChild<QLineEdit*>("edtbtnCodExGrupo")->setText(QString::fromStdString(CodigoEx(1)));
  QTest::keyClick(dialogo_->findChild<QLineEdit*>("edtbtnCodExGrupo"), Qt::Key_Return);
  const std::string cola = CodigoEx(1), suco = CodigoEx(2);
  struct Caso {
    int exibir;
    std::vector<std::string> dentro, fora;
  };
  const Caso casos[] = {
      {0, {"RELAÇÃO DE PRODUTOS", cola + " | R" + e + " | COLA", suco + " | SUCO"}, {}},
      {1, {"INFORMAÇÕES DE TRIBUTAÇÃO", cola + " | COLA", suco + " | SUCO"}, {}},
      {2, {cola + " | R" + e + " | COLA | 4,000 | SIM | R$ 2,00 | R$ 3,50", suco + " | SUCO | 0,000 | NÃO | R$ 1,00 | R$ 2,00",
           "Total: | R$ 3,00 | R$ 5,50"}, {}},
      {3, {"Relação de Produto Detalhado", cola + " | R" + e + " |", "BEBIDAS " + e}, {}},
      {4, {suco + " | SUCO | R$ 1,00 | R$ 2,00 | FORA DE LINHA"}, {cola + " | COLA"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.exibir);
    dialogo_->findChild<QRadioButton*>(QString("rddRelatorio_%1").arg(c.exibir))->setChecked(true);
    const std::string t = Confirma();
    ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
    for (const std::string& l : c.dentro) EXPECT_NE(t.find(l), std::string::npos) << l << "\n" << t;
    for (const std::string& l : c.fora) EXPECT_EQ(t.find(l), std::string::npos) << l << "\n" << t;
  }
  // "Ativo" among the list's statuses, ordered by price from the lowest.
  dialogo_->findChild<QRadioButton*>("rddRelatorio_2")->setChecked(true);
  dialogo_->findChild<QRadioButton*>("rdgOrdenar_5")->setChecked(true);
  std::string t = Confirma();
  EXPECT_LT(t.find(suco + " | SUCO"), t.find(cola + " | R" + e)) << t;
  dialogo_->findChild<QRadioButton*>("rdgStatus_1")->setChecked(true);
  t = Confirma();
  EXPECT_EQ(t.find(suco + " | SUCO"), std::string::npos) << t;
  EXPECT_NE(t.find(cola + " | R" + e), std::string::npos) << t;
}

TEST_F(RelatoriosServidorTest, PriceTablesWithTheirPromotionsByTableAndByProduct) {
  EmpresaDaRede();
  const std::string e = std::to_string(empresa_);
  const std::string grupo = Grupo(("G " + e).c_str(), 1);
  const std::string arroz = Produto("ARROZ", 1, grupo), feijao = Produto("FEIJAO", 2, grupo),
                    milho = Produto("MILHO", 3, grupo);
  Sql("UPDATE produto SET pro_vl_custo = 4, pro_vl_preco = 5 WHERE pro_cd_produto IN (" + arroz + "," + feijao + "," +
      milho + ")");
  Sql("UPDATE produto SET pro_fl_ativo = 'N' WHERE pro_cd_produto = " + milho);
  const auto tabela = [&](const char* nome, int n) {
    return Sql("INSERT INTO produto_preco (prp_cd_codigo_externo, prp_ds_descricao, prp_cd_empresa, prp_cd_rede) VALUES (" +
               CodigoEx(n) + ", '" + nome + "', " + e + ", " + std::to_string(sessao_->IDRede()) +
               ") RETURNING prp_cd_produto_preco");
  };
  const std::string varejo = tabela("VAREJO", 1), atacado = tabela("ATACADO", 2);
  for (const auto& [t, p, vista] : {std::tuple{varejo, arroz, "6"}, std::tuple{varejo, feijao, "7"},
                                    std::tuple{atacado, arroz, "5.5"}, std::tuple{varejo, milho, "3"}})
    Sql("INSERT INTO produto_preco_item (pri_cd_produto_preco, pri_cd_produto, pri_vl_valoravista, pri_vl_valoraprazo) "
        "VALUES (" + t + ", " + p + ", " + vista + ", " + vista + ")");
  // A promotion of 10 % on the rice and of R$ 10,00 on the beans, both in force today.
  for (const auto& [p, percentual] : {std::pair{arroz, "S"}, std::pair{feijao, "N"}})
    Sql("INSERT INTO produto_precopromocional (prp_cd_produto, prp_dt_iniciopromocao, prp_dt_finalpromocao, prp_vl_valor, "
        "prp_fl_descpercentpromocional, prp_tm_horainiciopromocao, prp_tm_horafinalpromocao, prp_cd_empresa, ppr_cd_rede) "
        "VALUES (" + p + ", CURRENT_DATE - 1, CURRENT_DATE + 1, 10, '" + percentual + "', '00:00', '23:59:59', " + e + ", " +
        std::to_string(sessao_->IDRede()) + ")");
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_TabelaPrecoProduto"), nullptr);
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  const std::string a = CodigoEx(1) + " | ARROZ | R$ 4,00 | 5,00 | 10,00 % | R$ 6,00",
                    f = CodigoEx(2) + " | FEIJAO | R$ 4,00 | 5,00 | R$ 10,00 | R$ 7,00";
  EXPECT_NE(t.find(a), std::string::npos) << t;
  EXPECT_NE(t.find(f), std::string::npos) << t;
  EXPECT_NE(t.find("Quantidade: | 3"), std::string::npos) << t;

  // An inactive product's code finds nothing and clears the filter: every product of the tables.
  CancelaPesquisa cancela;
  Marca("chkProduto");
  auto* codigo = dialogo_->findChild<QLineEdit*>("btnCodProduto");
  codigo->setText(QString::fromStdString(CodigoEx(3)));
  QTest::keyClick(codigo, Qt::Key_Return);
  EXPECT_TRUE(codigo->text().isEmpty());
  ui_->clear();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_TRUE(ui_->lastBox()->text.contains("Código do Produto Inválido.")) << ui_->lastBox()->text.toStdString();

  // The rice alone, by product, the cost hidden: one block with both tables.
  codigo->setText(QString::fromStdString(CodigoEx(1)));
  QTest::keyClick(codigo, Qt::Key_Return);
  dialogo_->findChild<QRadioButton*>("rdgAgrupamento_1")->setChecked(true);
  Marca("cbExibeCusto", false);
  t = Confirma();
  EXPECT_NE(t.find(CodigoEx(1) + " | VAREJO | 5,00 | 10,00 % | R$ 6,00"), std::string::npos) << t;
  EXPECT_NE(t.find(CodigoEx(2) + " | ATACADO | 5,00 | 10,00 % | R$ 5,50"), std::string::npos) << t;
  EXPECT_EQ(t.find("FEIJAO"), std::string::npos) << t;
  EXPECT_EQ(t.find("R$ 4,00"), std::string::npos) << "the cost is hidden\n" << t;
}

TEST_F(RelatoriosServidorTest, ProductsWithoutASaleInThePeriod) {
  EmpresaDaRede();
  const std::string grupo = Grupo(("G " + std::to_string(empresa_)).c_str(), 1);
  const std::string arroz = Produto("ARROZ", 1, grupo), feijao = Produto("FEIJAO", 2, grupo),
                    milho = Produto("MILHO", 3, grupo), trigo = Produto("TRIGO", 4, grupo);
  const std::string loja = Local("LOJA");
  Saldo("estoque", feijao, loja, 2);
  Saldo("estoque", milho, loja, 9);
  // Rice sold in the period; beans sold before it; the corn's only sale was cancelled.
  Item(Pedido(1, "2024-05-10"), arroz, 1, 5);
  Item(Pedido(2, "2024-04-20"), feijao, 1, 5);
  Item(Pedido(3, "2024-05-12", "10:00", 0, "C"), milho, 1, 5);
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_ProdutosNaoVendidos"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  dialogo_->findChild<QRadioButton*>("rdgOrdenar_2")->setChecked(true);  // "Quantidade"
  Marca("cbFiltraGrupo");
  auto* g = dialogo_->findChild<QLineEdit*>("edtbtnCodExGrupo");
  g->setText(QString::fromStdString(CodigoEx(1)));
  QTest::keyClick(g, Qt::Key_Return);
  const std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  EXPECT_NE(t.find("Período: 01/05/2024 até 31/05/2024"), std::string::npos) << t;
  EXPECT_EQ(t.find("ARROZ"), std::string::npos) << t;
  const auto m = t.find("MILHO | 9,00"), f = t.find("FEIJAO | 2,00 | 20/04/2024 | 41"), tr = t.find("TRIGO | 0,00");
  ASSERT_NE(m, std::string::npos) << t;
  ASSERT_NE(f, std::string::npos) << t;
  ASSERT_NE(tr, std::string::npos) << t;
  EXPECT_LT(m, f);
  EXPECT_LT(f, tr);
}

TEST_F(RelatoriosServidorTest, CompositesUsingAnInputWithAllTheirInputsAndDuplicatesAmongActiveOrAll) {
  EmpresaDaRede();
  const std::string e = std::to_string(empresa_);
  const std::string grupo = Grupo(("G " + e).c_str(), 1);
  const std::string cesta = Produto("CESTA", 1, grupo), kit = Produto("KIT", 2, grupo),
                    arroz = Produto("ARROZ", 3, grupo), feijao = Produto("FEIJAO", 4, grupo),
                    sal = Produto("SAL", 5, grupo);
  Sql("UPDATE produto SET pro_vl_custo = 4 WHERE pro_cd_produto IN (" + arroz + "," + feijao + "," + sal + ")");
  for (const auto& [c, i, q] : {std::tuple{cesta, arroz, "2"}, std::tuple{cesta, feijao, "1"}, std::tuple{kit, sal, "3"}})
    Sql("INSERT INTO produto_insumo (pin_cd_produto_composto, pin_cd_produto_insumo, pin_vl_quantidade, "
        "pin_fl_alteraquantidade) VALUES (" + c + ", " + i + ", " + q + ", 'N')");
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_ProdutoCompostoInsumo"), nullptr);
  Marca("cbFiltraProdutoInsumo");
  auto* insumo = dialogo_->findChild<QLineEdit*>("edtbtnCodExProdutoInsumo");
  insumo->setText(QString::fromStdString(CodigoEx(4)));
  QTest::keyClick(insumo, Qt::Key_Return);
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  EXPECT_NE(t.find(CodigoEx(3) + " | ARROZ | R$ 4,00 | 2,000 | R$ 8,00"), std::string::npos) << t;
  EXPECT_NE(t.find(CodigoEx(4) + " | FEIJAO | R$ 4,00 | 1,000 | R$ 4,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Total de Insumos: | 2 | Custo Total: | R$ 12,00"), std::string::npos) << t;
  EXPECT_EQ(t.find("SAL"), std::string::npos) << "the kit does not use beans\n" << t;

  // Duplicates: a shared barcode between an active and an inactive product counts only for "Todos".
  Sql("UPDATE produto SET pro_ds_codigobarras = 'B" + e + "' WHERE pro_cd_produto IN (" + arroz + "," + sal + ")");
  Sql("UPDATE produto SET pro_fl_ativo = 'N' WHERE pro_cd_produto = " + sal);
  dialogo_->findChild<QPushButton*>("cxButton1")->click();
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_Produto_Duplicado"), nullptr);
  ui_->clear();
  t = Confirma();
  EXPECT_EQ(t.find("B" + e), std::string::npos) << t;
  dialogo_->findChild<QRadioButton*>("filtraProdutos_1")->setChecked(true);
  t = Confirma();
  const std::string cabeca = "Código de Barras: | B" + e;
  ASSERT_NE(t.find(cabeca), std::string::npos) << t;
  const std::string bloco = t.substr(t.find(cabeca), 400);
  EXPECT_NE(bloco.find(CodigoEx(3) + " | ARROZ"), std::string::npos) << bloco;
  EXPECT_NE(bloco.find(CodigoEx(5) + " | SAL"), std::string::npos) << bloco;
  // Every box unticked: said so, nothing sent.
  Marca("cbFiltraCodBarrasDuplicado", false);
  ui_->clear();
  EXPECT_EQ(Confirma(), t) << "the hub keeps its report";
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "Dados Insuficientes!");
}

TEST_F(RelatoriosServidorTest, LatestPriceChangeOfThePeriodCountsTheWholeLastDay) {
  EmpresaDaRede();
  const std::string g = Grupo("GERAL", 1);
  const std::string arroz = Produto("ARROZ", 1, g), feijao = Produto("FEIJAO", 2, g), milho = Produto("MILHO", 3, g);
  // Each change at its time on the company's clock (its state's), as its workstation saw it; the
  // owner's connection keeps another.
  auto preco = [&](const std::string& p, const char* valor, const char* quando) {
    Sql("UPDATE produto SET pro_vl_preco = " + std::string(valor) + " WHERE pro_cd_produto = " + p);
    Sql("UPDATE produto_alteracao_preco SET pap_ts_alteracao = timestamp '" + std::string(quando) +
        "' AT TIME ZONE coalesce(public.fuso_da_empresa(" + std::to_string(empresa_) +
        "), current_setting('TimeZone')) WHERE pap_cd_produto = " + p + " AND pap_vl_preco = " + valor);
  };
  preco(arroz, "5.5", "2024-05-03 09:00");
  preco(arroz, "6.25", "2024-05-20 10:00");   // the latest of the period
  preco(feijao, "8", "2024-05-31 18:00");     // the last day's evening
  preco(milho, "3", "2024-06-01 00:00");      // the day after
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_Ultima_Alteracao_Preco_Produto"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  std::string t = Confirma();
  for (const std::string& linha :
       {std::string("Última Alteração Preço Produto"), std::string("Período: 01/05/2024 até 31/05/2024"),
        "20/05/2024 | " + CodigoEx(1) + " | ARROZ | R$ 6,25", "31/05/2024 | " + CodigoEx(2) + " | FEIJAO | R$ 8,00",
        std::string("Total Registros: | 2")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_EQ(t.find("R$ 5,50"), std::string::npos) << t;
  EXPECT_EQ(t.find("MILHO"), std::string::npos) << t;

  Periodo("01/07/2024", "31/07/2024");
  ui_->clear();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "Dados Insuficientes!");
  EXPECT_EQ(ui_->lastBox()->caption, "Relatório");
}

TEST_F(RelatoriosServidorTest, EntryCostVariationPerProductAndMonthNamedInPortuguese) {
  const std::string g = Grupo("GRAOS", 1), outro = Grupo("OUTROS", 2);
  const std::string sub = Sql("INSERT INTO subgrupo (sub_ds_descricao, sub_cd_codigo_externo, sub_cd_grupo, "
                              "sub_cd_empresa) VALUES ('TIPO 1', " + CodigoEx(1) + ", " + g + ", " +
                              std::to_string(empresa_) + ") RETURNING sub_cd_subgrupo");
  const std::string arroz = Produto("ARROZ", 1, g), feijao = Produto("FEIJAO", 2, outro);
  Sql("UPDATE produto SET pro_cd_subgrupo = " + sub + " WHERE pro_cd_produto = " + arroz);
  auto nota = [&](int numero, const char* entrada) {
    return Sql("INSERT INTO nota_entrada (nen_cd_empresa, nen_cd_numero, nen_cd_serie, nen_dt_entrada, nen_cd_modelo, "
               "nen_cd_subserie, nen_dt_emissao, nen_fl_alteraestoque, nen_cd_usuario) VALUES (" +
               std::to_string(empresa_) + ", " + std::to_string(numero) + ", 1, '" + entrada + "', 55, 0, '" + entrada +
               "', 'N', 1) RETURNING nen_cd_nota_entrada");
  };
  int controle = 0;
  auto item = [&](const std::string& n, const std::string& produto, const char* quantidade, const char* total) {
    Sql("INSERT INTO notaentrada_item (nei_cd_nota_entrada, nei_cd_controleitem, nei_cd_produto, nei_qt_quantidade, "
        "nei_vl_totalliquido) VALUES (" + n + ", " + std::to_string(++controle) + ", " + produto + ", " + quantidade +
        ", " + total + ")");
  };
  const std::string maio = nota(1, "2024-05-02"), maio31 = nota(2, "2024-05-31"), junho = nota(3, "2024-06-10");
  item(maio, arroz, "10", "45");    // 4,50 a unit
  item(maio31, arroz, "2", "10");   // the month's two entries add up: 4,50 + 5,00
  item(maio31, feijao, "0", "30");  // no quantity, no unit cost
  item(junho, arroz, "4", "22");
  item(junho, feijao, "5", "40");
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_Variacao_Custo_Entrada"), nullptr);
  Periodo("01/05/2024", "30/06/2024");
  std::string t = Confirma();
  for (const std::string& linha :
       {std::string("Variação Custo Entrada"), std::string("Período: 01/05/2024 até 30/06/2024"),
        CodigoEx(1) + " |  -  | ARROZ", std::string("Maio/2024 | R$ 9,50"), std::string("Junho/2024 | R$ 5,50"),
        CodigoEx(2) + " |  -  | FEIJAO", std::string("Junho/2024 | R$ 8,00")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;

  // A period of one day keeps that whole day; the group and sub-group captions join with no blank.
  Periodo("31/05/2024", "31/05/2024");
  Marca("cbFiltrarGrupo");
  dialogo_->findChild<QLineEdit*>("edtbtnCodexGrupo")->setText(QString::fromStdString(CodigoEx(1)));
  QTest::keyClick(dialogo_->findChild<QLineEdit*>("edtbtnCodexGrupo"), Qt::Key_Return);
  Marca("cbFiltrarSubGrupo");
  dialogo_->findChild<QLineEdit*>("edtbtnCodexSubGrupo")->setText(QString::fromStdString(CodigoEx(1)));
  QTest::keyClick(dialogo_->findChild<QLineEdit*>("edtbtnCodexSubGrupo"), Qt::Key_Return);
  t = Confirma();
  EXPECT_NE(t.find("Maio/2024 | R$ 5,00"), std::string::npos) << t;
  EXPECT_EQ(t.find("FEIJAO"), std::string::npos) << t;
  EXPECT_NE(t.find("Grupo: GRAOSSubGrupo: TIPO 1"), std::string::npos) << t;
}

TEST_F(RelatoriosServidorTest, PurchaseOrdersByDestinationWithTheirPeriodsAndStatus) {
  EmpresaDaRede();
  Sql("UPDATE public.empresa SET emp_ds_fantasia = 'LOJA CENTRO' WHERE emp_cd_empresa = " + std::to_string(empresa_));
  const QDate hoje = QDate::currentDate(), primeiro(hoje.year(), hoje.month(), 1);
  const std::string este = primeiro.toString("yyyy-MM-dd").toStdString();
  const std::string ultimo = primeiro.addMonths(1).addDays(-1).toString("yyyy-MM-dd").toStdString();
  auto pedido = [&](int numero, const std::string& emissao, const char* inicio, const char* fim, const char* status,
                    const char* total) {
    Sql("INSERT INTO pedido_compra (pdc_cd_empresa, pdc_cd_numero, pdc_dt_emissao, pdc_dt_consumo_inicio, "
        "pdc_dt_consumo_fim, pdc_fl_status, pdc_vl_total, pdc_cd_empresa_pedido) VALUES (" + std::to_string(empresa_) +
        ", " + std::to_string(numero) + ", '" + emissao + "', '" + inicio + "', '" + fim + "', '" + status + "', " +
        total + ", " + std::to_string(empresa_) + ")");
  };
  pedido(1, este, "2024-05-01", "2024-05-31", "A", "100.5");
  pedido(2, ultimo, "2024-04-20", "2024-05-10", "F", "20");  // its consumption starts before May
  pedido(3, "2020-01-10", "2024-05-02", "2024-05-30", "A", "7");  // issued long ago
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_PedidoCompra"), nullptr);
  // Opened on this month's issue dates.
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  for (const std::string& linha :
       {std::string("Relação Pedido de Compra"), "Período: " + primeiro.toString("dd/MM/yyyy").toStdString(),
        std::string("Status Pedido Compra: Todos"), std::string("Empresa Destino: | LOJA CENTRO"),
        std::string("Quantidade Registro: | 2 | Total Geral | R$ 120,50")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  // Only the consumption period: an order starting before it is left out however it overlaps.
  Marca("cbFiltraPeriodoEmissao", false);
  Marca("cbFiltraPeriodoConsumo");
  Periodo("01/05/2024", "31/05/2024", "dedtDataInicialConsumo", "dedtDataFinalConsumo");
  t = Confirma();
  EXPECT_NE(t.find("Período Consumo: 01/05/2024 até 31/05/2024"), std::string::npos) << t;
  EXPECT_NE(t.find("Quantidade Registro: | 2 | Total Geral | R$ 107,50"), std::string::npos) << t;
  // "Abertos" keeps the open orders and says so.
  const auto radios = dialogo_->findChildren<QRadioButton*>();
  for (QRadioButton* r : radios)
    if (r->text() == "Abertos") r->click();
  Marca("cbFiltraPeriodoConsumo", false);
  t = Confirma();
  EXPECT_NE(t.find("Status Pedido Compra: Abertos"), std::string::npos) << t;
  EXPECT_NE(t.find("Quantidade Registro: | 2 | Total Geral | R$ 107,50"), std::string::npos) << t;
  EXPECT_EQ(t.find("R$ 20,00"), std::string::npos) << t;
}

// One product's ledger from the last closing: the opening balance takes the closed month-end stock
// and the lines of the month before the initial day, the running balance follows each line, and
// the summary per document kind comes with the report; transfers alone drop it, a location keeps
// its own balance, and the conversion listing sums kind-6 lines per product.
TEST_F(RelatoriosServidorTest, StockPositionRunsTheBalanceFromTheLastClosingWithItsSummaryPerKind) {
  EmpresaDaRede();
  const std::string e = std::to_string(empresa_);
  const std::string grupo = Grupo("GERAL", 1);
  const std::string p = Produto("ARROZ", 2, grupo), q = Produto("FEIJAO", 3, grupo);
  const std::string loja = Local("LOJA"), deposito = Local("DEPOSITO");
  auto linha = [&](const std::string& produto, const std::string& local, const char* quantidade, int tipo, int doc,
                   const char* data) {
    Sql("INSERT INTO estoque_movimento (esm_cd_produto, esm_cd_local_estoque, esm_vl_quantidade_movimentada, "
        "esm_cd_tipo_doc_origem, esm_cd_documento_origem, esm_dt_documento_origem, esm_cd_usuario, esm_cd_maquina, "
        "esm_cd_tipoentrada, esm_cd_empresa, esm_cd_rede) VALUES (" + produto + ", " + local + ", " + quantidade +
        ", " + std::to_string(tipo) + ", " + std::to_string(doc) + ", '" + data + "', 1, 1, 0, " + e + ", " + std::to_string(sessao_->IDRede()) + ")");
  };
  const std::string fechamento =
      Sql("INSERT INTO estoque_fechamento (esf_dt_inclusao, esf_dt_data, esf_cd_empresa) VALUES ('2024-05-01', "
          "'2024-04-30', " + e + ") RETURNING esf_cd_estoque_fechamento");
  for (const auto& [local, mensal] : {std::pair{loja, "100"}, std::pair{deposito, "20"}})
    Sql("INSERT INTO estoque_fechamento_item (esf_cd_estoque_fechamento, esf_cd_produto, esf_cd_estoque, esf_vl_custo, "
        "esf_vl_venda, esf_vl_quantidadeinicial, esf_vl_quantidadeentrada, esf_vl_quantidadesaida, "
        "esf_vl_quantidadeatual, esf_vl_quantidadeforaperiodo, esf_vl_quantidadeperiodo) VALUES (" + fechamento +
        ", " + p + ", " + local + ", 0, 0, 0, 0, 0, 0, 0, " + mensal + ")");
  linha(p, loja, "5", 1, 10, "2024-04-10");   // inside the closed month
  linha(p, loja, "7", 1, 11, "2024-05-03");   // between the closing and the initial day
  linha(p, loja, "-3", 8, 21, "2024-05-15");
  linha(p, loja, "-2", 9, 0, "2024-05-15");
  linha(p, deposito, "2", 9, 0, "2024-05-15");
  linha(p, loja, "4", 6, 41, "2024-05-18");
  linha(p, loja, "-1.5", 2, 31, "2024-05-20");
  linha(q, loja, "6", 6, 42, "2024-05-18");
  linha(p, loja, "50", 1, 12, "2024-06-02");  // after the period

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_PosicaoEstoque"), nullptr);
  // Without a product nothing is asked of the server.
  Marca("ckFiltraPeriodo");
  Periodo("15/05/2024", "31/05/2024");
  EXPECT_EQ(Confirma(), "");
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Selecione um produto para continuar!");
  EXPECT_EQ(ui_->lastBox()->kind, qv::ui::MessageKind::Warning);

  dialogo_->Pesquisa("gbProduto", CodigoEx(2), false);
  ASSERT_EQ(dialogo_->findChild<QLineEdit*>("edtNomeProduto")->text().toStdString(), "ARROZ");
  std::string t = Confirma();
  for (const std::string& l :
       {std::string("Posição de Estoque"), std::string("Período: 15/05/2024 até 31/05/2024"),
        "Produto: " + CodigoEx(2) + " - ARROZ", std::string("Estoque Inicial: | 127,000"),
        std::string("Pedido Nº 21 | LOJA | -3,000 | 124,000"), std::string("Transferência | LOJA | -2,000 | 122,000"),
        std::string("Transferência | DEPOSITO | 2,000 | 124,000"), std::string("Conversão Nº 41 | LOJA | 4,000 | 128,000"),
        std::string("NF-e Nº 31 | LOJA | -1,500 | 126,500"), std::string("Resumo por Tipos de Documentos"),
        std::string("Conversão | 4,000"), std::string("NF-e | -1,500"), std::string("Pedido | -3,000"),
        std::string("Transferência | 0,000"), std::string("Total Geral: | -0,500")})
    EXPECT_NE(t.find(l), std::string::npos) << l << "\n" << t;
  EXPECT_EQ(t.find("50,000"), std::string::npos) << t;

  // One location: its own opening balance and lines.
  Marca("chkFiltraEstoque");
  auto* locais = dialogo_->findChild<QComboBox*>("cmbComboEstoque");
  locais->setCurrentIndex(locais->findText("DEPOSITO"));
  t = Confirma();
  EXPECT_NE(t.find("Estoque Inicial: | 20,000"), std::string::npos) << t;
  EXPECT_NE(t.find("Transferência | DEPOSITO | 2,000 | 22,000"), std::string::npos) << t;
  EXPECT_EQ(t.find("LOJA"), std::string::npos) << t;
  Marca("chkFiltraEstoque", false);

  // Transfers alone: their lines, no summary.
  Marca("cbFiltraSomenteDadosTransferencia");
  t = Confirma();
  EXPECT_NE(t.find("Transferência | LOJA | -2,000 | 122,000"), std::string::npos) << t;
  EXPECT_EQ(t.find("Pedido Nº 21"), std::string::npos) << t;
  EXPECT_EQ(t.find("Resumo por Tipos de Documentos"), std::string::npos) << t;
  Marca("cbFiltraSomenteDadosTransferencia", false);

  // Without a period: every line up to now, from nothing.
  Marca("ckFiltraPeriodo", false);
  t = Confirma();
  EXPECT_NE(t.find("Estoque Inicial: | 0,000"), std::string::npos) << t;
  EXPECT_NE(t.find("Nota de Entrada Nº 12 | LOJA | 50,000 | 61,500"), std::string::npos) << t;

  // The conversion listing, every product with conversion lines; with transfers too it is empty.
  Marca("cbFiltraSomenteDadosCoversao");
  dialogo_->Pesquisa("gbProduto", "", false);
  t = Confirma();
  for (const std::string& l : {std::string("Período não estipulado"), CodigoEx(2) + " | ARROZ | 4,000",
                               CodigoEx(3) + " | FEIJAO | 6,000", std::string("Total Registros: | 2")})
    EXPECT_NE(t.find(l), std::string::npos) << l << "\n" << t;
  Marca("cbFiltraSomenteDadosTransferencia");
  EXPECT_FALSE(dialogo_->findChild<QCheckBox*>("cbFiltraSomenteDadosCoversao")->isChecked());
  Marca("cbFiltraSomenteDadosCoversao");
  ui_->clear();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Dados Insuficientes!");
  EXPECT_EQ(ui_->lastBox()->kind, qv::ui::MessageKind::Warning);
}

// Replenishment against the minimum over the company's locations: the positive-stock box (on by
// default) leaves out what is missing most, the shortfall order puts it first, and a product above
// its minimum needs 0.
TEST_F(RelatoriosServidorTest, ReplenishmentNeverNegativeAndTheShortfallFirst) {
  EmpresaDaRede();
  const std::string grupo = Grupo("GERAL", 1);
  const std::string arroz = Produto("ARROZ", 2, grupo), feijao = Produto("FEIJAO", 3, grupo),
                    sal = Produto("SAL", 4, grupo);
  for (const auto& [p, minimo] : {std::pair{arroz, "10"}, std::pair{feijao, "2"}, std::pair{sal, "8"}})
    Sql("UPDATE produto SET pro_vl_quantidademinima = " + std::string(minimo) + " WHERE pro_cd_produto = " + p);
  const std::string loja = Local("LOJA"), deposito = Local("DEPOSITO");
  Saldo("estoque", arroz, loja, 3);
  Saldo("estoque", arroz, deposito, 1);  // 4 in all, 6 short
  Saldo("estoque", feijao, loja, 5);     // above its minimum
  Saldo("estoque", sal, loja, -1);       // 9 short, left out while only positive stock counts
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_RelacaoReposicaoEstoque"), nullptr);
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  EXPECT_NE(t.find(CodigoEx(2) + " | ARROZ | 10,000 | 4,000 | 6,000"), std::string::npos) << t;
  EXPECT_NE(t.find(CodigoEx(3) + " | FEIJAO | 2,000 | 5,000 | 0,000"), std::string::npos) << t;
  EXPECT_EQ(t.find("SAL"), std::string::npos) << t;
  EXPECT_NE(t.find("Registros: | 2"), std::string::npos) << t;

  Marca("chkFiltraEstoquePositivo", false);
  Marca("chkProdutosPrecisaRepor");
  dialogo_->findChild<QRadioButton*>("rgTipoOrdenacao_1")->setChecked(true);
  t = Confirma();
  const auto sal9 = t.find(CodigoEx(4) + " | SAL | 8,000 | -1,000 | 9,000"), arroz6 = t.find("ARROZ | 10,000");
  ASSERT_NE(sal9, std::string::npos) << t;
  ASSERT_NE(arroz6, std::string::npos) << t;
  EXPECT_LT(sal9, arroz6) << "the largest shortfall first\n" << t;
  EXPECT_EQ(t.find("FEIJAO"), std::string::npos) << t;
}

// The stock list per location: a block per location with its sums and the running totals of the
// page; "Zerado" keeps the negative balances; the cash-desk sheet names the company's current shift
// and totals the quantity in two decimals.
TEST_F(RelatoriosServidorTest, StockListPerLocationZeroIncludesNegativesAndTheCashSheetNamesTheShift) {
  EmpresaDaRede();
  const std::string grupo = Grupo("GERAL", 1);
  const std::string arroz = Produto("ARROZ", 2, grupo), feijao = Produto("FEIJAO", 3, grupo),
                    sal = Produto("SAL", 4, grupo);
  Sql("UPDATE produto SET pro_vl_custo = 2, pro_vl_preco = 3 WHERE pro_cd_produto IN (" + arroz + ", " + feijao +
      ", " + sal + ")");
  const std::string loja = Local("LOJA"), deposito = Local("DEPOSITO");
  Saldo("estoque", arroz, loja, 4.25);
  Saldo("estoque", arroz, deposito, 6);
  Saldo("estoque", feijao, loja, -2);
  Saldo("estoque", sal, deposito, 0);
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_Estoque"), nullptr);
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  const auto dep = t.find("ppGroupHeaderBand1: DEPOSITO"), lj = t.find("ppGroupHeaderBand1: LOJA");
  ASSERT_NE(dep, std::string::npos) << t;
  ASSERT_NE(lj, std::string::npos) << t;
  EXPECT_LT(dep, lj) << t;
  for (const std::string& linha :
       {"ppGroupFooterBand1: 6,000 | R$ 12,00 | R$ 18,00", "ppGroupFooterBand1: 2,250 | R$ 4,50 | R$ 6,75",
        "Total Registros: | 4 | 8,250 | R$ 16,50 | R$ 24,75"})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;

  // The report asked only the application server, which runs on this machine.
  EXPECT_EQ(qvtest::DestinosForaDaMaquina(), std::vector<std::string>{});
  dialogo_->findChild<QRadioButton*>("grpFiltroQuantidade_2")->setChecked(true);
  t = Confirma();
  EXPECT_EQ(t.find("ARROZ"), std::string::npos) << t;
  EXPECT_NE(t.find("FEIJAO"), std::string::npos) << "a negative balance is not above zero\n" << t;
  EXPECT_NE(t.find("SAL"), std::string::npos) << t;

  // The program reads only the users of its company.
  const std::string operador = "OPERADOR " + std::to_string(empresa_);
  const std::string usuario = Sql("INSERT INTO public.usuario (usu_cd_usuario, usu_ds_nome, usu_ds_login, usu_cd_empresa) VALUES "
                                  "(nextval('public.usuario_usu_cd_usuario_seq'), '" +
                                  operador + "', 'op" + std::to_string(empresa_) + "', " + std::to_string(empresa_) +
                                  ") RETURNING usu_cd_usuario");
  Sql("INSERT INTO caixa.caixa (cai_cd_pdv, cai_dt_abertura, cai_tm_abertura, cai_cd_turno, cai_cd_operador, "
      "cai_fl_status, cai_cd_empresa) VALUES (" + Pdv(1).first + ", '2026-03-14', '07:30', 2, " + usuario + ", 'A', " +
      std::to_string(empresa_) + ")");
  dialogo_->findChild<QRadioButton*>("grpFiltroQuantidade_0")->setChecked(true);
  dialogo_->findChild<QRadioButton*>("rdgAgrupamento_3")->setChecked(true);
  t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  for (const std::string& texto : {std::string("Conferência de Estoque"), "Responsável(Caixa) | " + operador,
                                   std::string("Data Caixa | 14/03/2026 | Hora | 07:30"), std::string("Turno | 2"),
                                   std::string("Quant. Total: | 8,25")})
    EXPECT_NE(t.find(texto), std::string::npos) << texto << "\n" << t;
}

// The stock list's description filter finds what was typed as typed: a `%` or `_` in it is a
// character of the name, not any text.
TEST_F(RelatoriosServidorTest, StockListDescriptionFilterTakesItsPercentAndUnderscoreAsTyped) {
  EmpresaDaRede();
  const std::string grupo = Grupo("GERAL", 1);
  const std::string loja = Local("LOJA");
  Saldo("estoque", Produto("OLEO 10% DESC", 2, grupo), loja, 1);
  Saldo("estoque", Produto("OLEO 100 ML", 3, grupo), loja, 1);
  Saldo("estoque", Produto("SAL_GROSSO", 4, grupo), loja, 1);
  Saldo("estoque", Produto("SAL-GROSSO", 5, grupo), loja, 1);
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_Estoque"), nullptr);
  Marca("cbFiltraProdutoDescricao");
  for (const auto& [digitado, acha, naoAcha] : {std::tuple{"10%", "OLEO 10% DESC", "OLEO 100 ML"},
                                                std::tuple{"SAL_", "SAL_GROSSO", "SAL-GROSSO"}}) {
    dialogo_->findChild<QLineEdit*>("edtFiltroProdutoDescricao")->setText(QString::fromUtf8(digitado));
    const std::string t = Confirma();
    EXPECT_NE(t.find(acha), std::string::npos) << digitado << "\n" << t;
    EXPECT_EQ(t.find(naoAcha), std::string::npos) << digitado << "\n" << t;
  }
}

// Two open counts of one product in the period are summed against its stock, the one included at
// 18:00 of the last day among them; a finished count and one of the next day are left out.
TEST_F(RelatoriosServidorTest, CountsOfTheWholePeriodSummedPerProductAgainstTheCurrentStock) {
  const std::string grupo = Grupo("GERAL", 1);
  const std::string arroz = Produto("ARROZ", 2, grupo);
  const std::string loja = Local("LOJA");
  Saldo("estoque", arroz, loja, 5);
  auto contagem = [&](const char* inclusao, const char* status, double quantidade) {
    const std::string c = Sql("INSERT INTO contagem_estoque (con_ds_descricao, con_dt_datacontagem, con_dt_datainclusao, "
                              "con_cd_empresa, con_fl_status, con_cd_local_estoque) VALUES ('C', '" +
                              std::string(inclusao) + "', '" + inclusao + "', " + std::to_string(empresa_) + ", '" +
                              status + "', " + loja + ") RETURNING con_cd_contagem_estoque");
    Sql("INSERT INTO contagem_estoque_item (coi_cd_contagem_estoque, coi_cd_produto, coi_vl_quantidade) VALUES (" + c +
        ", " + arroz + ", " + qv::text::NumeroGeral(quantidade) + ")");
  };
  contagem("2026-05-10 09:00", "A", 3);
  contagem("2026-05-31 18:00", "A", 4);
  contagem("2026-05-20 10:00", "F", 50);
  contagem("2026-06-01 08:00", "A", 60);
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_Contagem_Estoque"), nullptr);
  Periodo("01/05/2026", "31/05/2026");
  const std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  EXPECT_NE(t.find(CodigoEx(2) + " | ARROZ | R$ 1,00 | 7,000 | 5,000 | 2,000"), std::string::npos) << t;
  EXPECT_NE(t.find("Período: 01/05/2026 até 31/05/2026"), std::string::npos) << t;
  EXPECT_NE(t.find("Registros: | 1"), std::string::npos) << t;
}

// One product's remittances per inbound invoice of origin with what each still holds, and its
// batches with their status and balance; a fresh product look-up and nothing sent without one.
TEST_F(RelatoriosServidorTest, RemittancesPerOriginWithTheirRemainderAndBatchesWithTheirStatus) {
  const std::string grupo = Grupo("GERAL", 1);
  const std::string arroz = Produto("ARROZ", 2, grupo), feijao = Produto("FEIJAO", 3, grupo);
  const std::string loja = Local("LOJA");
  const std::string fornecedor =
      Sql("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, pes_fl_fornecedor, pes_cd_rede) "
          "VALUES ('ATACADO SUL', " + std::to_string(empresa_) + ", " + CodigoEx(5) + ", 'S', " +
          std::to_string(sessao_->IDRede()) + ") RETURNING pes_cd_pessoa");
  auto nota = [&](int numero) {
    return Sql("INSERT INTO nota_entrada (nen_cd_empresa, nen_cd_numero, nen_cd_serie, nen_dt_entrada, nen_cd_modelo, "
               "nen_cd_subserie, nen_dt_emissao, nen_fl_alteraestoque, nen_cd_usuario, nen_cd_fornecedor) VALUES (" +
               std::to_string(empresa_) + ", " + std::to_string(numero) + ", 1, '2026-03-01', 55, 0, '2026-03-01', "
               "'S', 1, " + fornecedor + ") RETURNING nen_cd_nota_entrada");
  };
  const std::string n10 = nota(10), n12 = nota(12), n14 = nota(14);
  auto remessa = [&](const std::string& produto, const std::string& origem, int tipo, const std::string& documento,
                     const char* quantidade, const char* data) {
    Sql("INSERT INTO estoque_movimento_remessa (eme_cd_produto, eme_cd_local_estoque, eme_vl_quantidade_movimentada, "
        "eme_cd_documento_origem, eme_cd_tipo_doc_origem, eme_dt_documento_origem, eme_cd_doc_entrada_origem, "
        "eme_cd_usuario, eme_cd_maquina, eme_fl_propriedade) VALUES (" + produto + ", " + loja + ", " + quantidade +
        ", " + documento + ", " + std::to_string(tipo) + ", '" + data + "', " + origem + ", 1, 1, 'T')");
  };
  // Written out of origin order: the report still prints each origin once.
  remessa(arroz, n10, 0, n10, "10", "2026-03-01");
  remessa(arroz, n12, 0, n12, "5", "2026-03-02");
  remessa(arroz, n10, 1, "31", "-6", "2026-03-05");
  remessa(arroz, n10, 1, "32", "0", "2026-03-06");   // no quantity: never listed
  remessa(arroz, n12, 1, "33", "-5", "2026-03-07");  // all of it used up
  remessa(arroz, n14, 0, n14, "2.5", "2026-03-08");
  remessa(feijao, n10, 0, n10, "7", "2026-03-01");

  ASSERT_NE(AbrePelaEntrada("TForm_Relacao_Movimentacao_Remessa"), nullptr);
  ui_->clear();
  EXPECT_EQ(Confirma(), "");
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Selecione um produto para continuar!");
  EXPECT_EQ(ui_->lastBox()->kind, qv::ui::MessageKind::Warning);
  dialogo_->Pesquisa("gbProduto", CodigoEx(2), false);
  std::string t = Confirma();
  const std::string origem10 = "ppGroupHeaderBand1: Nota de Entrada Nº 10 - ATACADO SUL";
  for (const std::string& l :
       {std::string("Movimentação Remessa"), CodigoEx(2) + " - ARROZ",
        origem10 + "\nppDetailBand: Nota de Entrada Nº 10 - 01/03/2026 | 10,000\nppDetailBand: NF-e Nº 31 - "
                   "05/03/2026 | -6,000\nppGroupFooterBand1: Restante: | 4,000",
        std::string("Nota de Entrada Nº 14 - ATACADO SUL\nppDetailBand: Nota de Entrada Nº 14 - 08/03/2026 | 2,500"
                    "\nppGroupFooterBand1: Restante: | 2,500")})
    EXPECT_NE(t.find(l), std::string::npos) << l << "\n" << t;
  EXPECT_EQ(t.find("Nº 12"), std::string::npos) << "an origin used up waits for the box\n" << t;
  EXPECT_EQ(t.find("NF-e Nº 32"), std::string::npos) << t;
  EXPECT_EQ(t.find(origem10, t.find(origem10) + 1), std::string::npos) << "one block per origin\n" << t;
  EXPECT_EQ(t.find("7,000"), std::string::npos) << "another product's\n" << t;
  Marca("cbFiltraTotalZarado");
  t = Confirma();
  EXPECT_NE(t.find("NF-e Nº 33 - 07/03/2026 | -5,000\nppGroupFooterBand1: Restante: | 0,000"), std::string::npos)
      << t;

  // Batches: "c" reads cancelled, a document without a production's status waiting.
  const std::string producao = Sql("INSERT INTO producao (prd_cd_codigo_externo, prd_fl_status, prd_dt_producao, "
                                   "prd_cd_empresa) VALUES (5, 'c', '2026-03-02', " + std::to_string(empresa_) +
                                   ") RETURNING prd_cd_prd");
  const std::string produzida = Sql("INSERT INTO producao (prd_cd_codigo_externo, prd_fl_status, prd_dt_producao, "
                                    "prd_cd_empresa) VALUES (6, 'A', '2026-03-03', " + std::to_string(empresa_) +
                                    ") RETURNING prd_cd_prd");
  auto lote = [&](const char* numero, int tipo, const std::string& documento, const char* quantidade,
                  const char* data) {
    Sql("INSERT INTO estoque_movimento_lote (eml_cd_produto, eml_cd_local_estoque, eml_vl_quantidade_movimentada, "
        "eml_cd_documento_origem, eml_cd_tipo_doc_origem, eml_dt_documento_origem, eml_cd_usuario, eml_cd_maquina, "
        "eml_ds_lote, eml_dt_fabricacao, eml_dt_validade) VALUES (" + arroz + ", " + loja + ", " + quantidade + ", " +
        documento + ", " + std::to_string(tipo) + ", '" + data + "', 1, 1, '" + numero +
        "', '2026-01-01', '2027-01-01')");
  };
  lote("L12", 0, n10, "8", "2026-03-01");
  lote("L12", 2, producao, "-2", "2026-03-02");
  lote("X120", 2, produzida, "3", "2026-03-03");
  lote("L9", 0, n12, "1", "2026-03-10");
  lote("L12", 0, n14, "100", "2026-04-10");
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_Movimentacao_Lote"), nullptr);
  ui_->clear();
  EXPECT_EQ(Confirma(), t) << "the hub keeps the report it had";
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Favor selecionar o produto!");
  EXPECT_EQ(ui_->lastBox()->kind, qv::ui::MessageKind::Information);
  dialogo_->Pesquisa("gbProduto", CodigoEx(2), false);
  t = Confirma();
  for (const std::string& l :
       {std::string("Movimentação Lote"), std::string("Sem Período Definido"), "Produto: " + CodigoEx(2) + " - ARROZ",
        std::string("Lote: | L12\nppDetailBand: Nota de Entrada Nº 10 - ATACADO SUL | Aguardando | 8,000"),
        std::string("Produção Nº 5 | Cancelado | -2,000"), std::string("Total Registros: | 3 | Saldo: | 106,000"),
        std::string("Produção Nº 6 | Produzido | 3,000"), std::string("Total Registros: | 5 | Saldo Total: | 110,000")})
    EXPECT_NE(t.find(l), std::string::npos) << l << "\n" << t;
  // A period and a part of the batch number: "12" anywhere in it.
  Marca("cbFiltraPeriodo");
  Periodo("01/03/2026", "31/03/2026");
  Marca("cbFiltraLote");
  dialogo_->findChild<QLineEdit*>("edtNumeroLote")->setText("12");
  t = Confirma();
  EXPECT_NE(t.find("Período: 01/03/2026 até 31/03/2026"), std::string::npos) << t;
  EXPECT_NE(t.find("Total Registros: | 2 | Saldo: | 6,000"), std::string::npos) << t;
  EXPECT_NE(t.find("Total Registros: | 3 | Saldo Total: | 9,000"), std::string::npos) << t;
  EXPECT_EQ(t.find("L9"), std::string::npos) << t;
}

// The company's stock beside what its open purchase orders bring, and their sum, by product code.
TEST_F(RelatoriosServidorTest, StockPlusOpenPurchaseOrdersPerProduct) {
  EmpresaDaRede();
  const std::string grupo = Grupo("GERAL", 1);
  const std::string arroz = Produto("ARROZ", 2, grupo), feijao = Produto("FEIJAO", 3, grupo),
                    sal = Produto("SAL", 4, grupo);
  const std::string loja = Local("LOJA"), deposito = Local("DEPOSITO");
  Saldo("estoque", arroz, loja, 5);
  Saldo("estoque", arroz, deposito, 1.5);
  Saldo("estoque", sal, loja, -2);
  auto pedido = [&](const char* status, const std::string& produto, const char* quantidade) {
    const std::string pc =
        Sql("INSERT INTO pedido_compra (pdc_cd_empresa, pdc_cd_numero, pdc_dt_emissao, pdc_fl_status, pdc_vl_total, "
            "pdc_cd_empresa_pedido) VALUES (" + std::to_string(empresa_) + ", 1, '2026-03-01', '" + status + "', 0, " +
            std::to_string(empresa_) + ") RETURNING pdc_cd_pedido_compra");
    Sql("INSERT INTO pedido_compra_item (pci_cd_pedido_compra, pci_cd_ordem, pci_cd_produto, pci_vl_unitario, "
        "pci_qt_quantidade, pci_vl_total) VALUES (" + pc + ", 1, " + produto + ", 1, " + quantidade + ", 0)");
  };
  pedido("A", arroz, "10");
  pedido("A", feijao, "4");
  pedido("A", feijao, "1");
  pedido("F", sal, "50");  // received: no longer on order
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_SaldoProduto_PedidoCompra"), nullptr);
  std::string t = Confirma();
  for (const std::string& l :
       {std::string("Relação Saldo Produto Mais Pedido Compra"), CodigoEx(2) + " | ARROZ | 6,500 | 10,000 | 16,500",
        CodigoEx(3) + " | FEIJAO | 0,000 | 5,000 | 5,000", CodigoEx(4) + " | SAL | -2,000 | 0,000 | -2,000",
        std::string("Total de Registros: | 3")})
    EXPECT_NE(t.find(l), std::string::npos) << l << "\n" << t;
  EXPECT_LT(t.find("| ARROZ |"), t.find("| FEIJAO |")) << t;
  // A ticked product without a pick filters on key 0.
  Marca("cbFiltraProduto");
  ui_->clear();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Dados Insuficientes!");
  dialogo_->Pesquisa("cbFiltraProduto", CodigoEx(3), false);
  t = Confirma();
  EXPECT_NE(t.find("Total de Registros: | 1"), std::string::npos) << t;
  EXPECT_EQ(t.find("ARROZ"), std::string::npos) << t;
}

TEST_F(RelatoriosServidorTest, TwentyThousandReserveRowsAreEachCountedInTheTotals) {
  // Beside them, one fiscal and one reserved balance in each of a hundred other companies, as a
  // server of many companies holds: the session's row rules then leave the planner expecting a
  // hundredth of the rows for the company it reads, whatever the company holds.
  const std::string outras = std::to_string(900000 + qvtest::uniqueNumber(100));
  const std::string locais = "(SELECT loe_cd_local_estoque FROM local_estoque WHERE loe_cd_empresa BETWEEN " + outras +
                             " AND " + outras + " + 99)";
  const auto limpa = qScopeGuard([&] {
    Sql("DELETE FROM estoque_reserva WHERE esr_cd_local_estoque IN " + locais);
    Sql("DELETE FROM estoque WHERE est_cd_local_estoque IN " + locais);
    Sql("DELETE FROM local_estoque WHERE loe_cd_local_estoque IN " + locais);
  });
  Sql("INSERT INTO local_estoque (loe_ds_descricao, loe_cd_empresa, loe_fl_ativo, loe_fl_principal) SELECT 'OUTRA', " +
      outras + " + i, 'S', 'N' FROM generate_series(0, 99) i");
  const std::string outro = Produto("OUTRO", 9, Grupo("OUTROS", 8));
  Sql("INSERT INTO estoque (est_cd_produto, est_cd_local_estoque, est_vl_quantidade) SELECT " + outro +
      ", loe_cd_local_estoque, 1 FROM local_estoque WHERE loe_cd_local_estoque IN " + locais);
  Sql("INSERT INTO estoque_reserva (esr_cd_produto, esr_cd_local_estoque, esr_vl_quantidade) SELECT " + outro +
      ", loe_cd_local_estoque, 1 FROM local_estoque WHERE loe_cd_local_estoque IN " + locais);
  qvreltest::VinteMilReservas([this](const std::string& sql) { return Sql(sql); }, empresa_, Grupo("GERAL", 1),
                              sessao_->IDRede());
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_RelacaoEstoqueReserva"), nullptr);
  const std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  EXPECT_NE(t.find("Total Registros: | 20000 | 80.000,000 | 30.000,000 | 50.000,000"), std::string::npos)
      << t.substr(t.size() > 2000 ? t.size() - 2000 : 0);
}

}  // namespace

// The dialogs of the reports the web API renders read their lists from the server of a fresh
// company: cost centres and chart accounts of the company, the states, the CFOP list of exits and
// the CST list; each then sends its request and shows the PDF.
TEST_F(RelatoriosServidorTest, WebReportDialogsReadTheirListsFromTheServerAndShowThePdf) {
  qvfakes::FakeWebApi api({{"11.222.333/0001-81", "ADMIN", "s3nha"}});
  const auto rede = qv::core::ConfiguracaoRedeAtual();
  auto comApi = rede;
  comApi.webApiUrl = "http://127.0.0.1:" + std::to_string(api.start());
  qv::core::SetConfiguracaoRede(comApi);
  qv::core::GetAuthorization().CreateSession({"11.222.333/0001-81", "ADMIN", "s3nha"});
  struct Volta {
    qv::core::ConfiguracaoRede r;
    ~Volta() { qv::core::SetConfiguracaoRede(r); }
  } volta{rede};
  Centro("loja norte");
  const std::string e = std::to_string(empresa_);
  const std::string conta = Sql(
      "INSERT INTO plano_conta (plc_ds_codigo_plano, plc_ds_plano_conta, plc_fl_tipo, plc_cd_nivel, plc_cd_empresa) "
      "VALUES ('1.01.001', 'VENDAS EM DINHEIRO', 'E', 3, " + e + ") RETURNING plc_cd_plano_conta");
  Sql("INSERT INTO plano_conta (plc_ds_codigo_plano, plc_ds_plano_conta, plc_fl_tipo, plc_cd_nivel, plc_cd_empresa) "
      "VALUES ('2.01.001', 'ALUGUEL', 'S', 3, " + e + ")");
  qv::ui::ScopedFakeUi ui;
  auto abre = [&](const std::string& cls) {
    for (const auto& entrada : EntradasRelatorio())
      if (entrada.dialogo == cls) hub_->AbreRelatorio(entrada);
    return hub_->findChild<TForm_Rel_Declarativo*>(QString::fromStdString(cls.substr(1)));
  };
  auto confirma = [&](TForm_Rel_Declarativo* d) {
    const int antes = api.reportRequests();
    d->findChild<QPushButton*>("cxButton2")->click();
    EXPECT_EQ(api.reportRequests(), antes + 1) << (ui->lastBox() ? ui->lastBox()->text.toStdString() : "");
    EXPECT_NE(dynamic_cast<TVisualizadorPdf*>(hub_->Report()), nullptr);
    d->findChild<QPushButton*>("cxButton1")->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };

  TForm_Rel_Declarativo* d = abre("TForm_Rel_RelacaoCarteirasDigitais");
  ASSERT_NE(d, nullptr) << (ui->lastBox() ? ui->lastBox()->text.toStdString() : "");
  d->findChild<QCheckBox*>("cbFiltrarCentroCusto")->setChecked(true);
  EXPECT_EQ(d->findChild<QComboBox*>("cmbCentroCusto")->currentText(), "LOJA NORTE");
  d->findChild<QCheckBox*>("cbFiltrarPlanoConta")->setChecked(true);
  auto* grade = d->findChild<QListWidget*>("grdPlanoConta");
  ASSERT_EQ(grade->count(), 1) << "the company's income accounts of the third level only";
  grade->item(0)->setCheckState(Qt::Checked);
  const std::string pedido = RequisicaoWeb(*d->Variante()->web, *d);
  EXPECT_NE(pedido.find("&accountPlanId=in=" + conta), std::string::npos) << pedido;
  confirma(d);

  d = abre("TForm_Rel_RelacaoCliente");
  ASSERT_NE(d, nullptr);
  auto* estados = d->findChild<QComboBox*>("cmbEstado");
  EXPECT_EQ(estados->count(), 27);
  EXPECT_EQ(estados->itemText(0), "Acre");
  confirma(d);

  for (const char* cls : {"TForm_Rel_SatCfe", "TForm_Rel_CTeOS"}) {
    SCOPED_TRACE(cls);
    d = abre(cls);
    ASSERT_NE(d, nullptr);
    // The SAT CF-e kind that offers both fiscal filters.
    if (auto* tipo = d->findChild<QRadioButton*>("rgTipoRelatorio_3")) tipo->setChecked(true);
    auto* cfop = d->findChild<QComboBox*>("cmbCFOP");
    ASSERT_GT(cfop->count(), 10);
    for (int i = 0; i < cfop->count(); ++i) {
      const QChar c = cfop->itemText(i).at(0);
      EXPECT_TRUE(c == '5' || c == '6' || c == '7') << cfop->itemText(i).toStdString();
    }
    if (auto* cst = d->findChild<QComboBox*>("cmbCST")) {
      EXPECT_GT(cst->count(), 5);
      d->findChild<QCheckBox*>("cbFiltrarCST")->setChecked(true);
      EXPECT_EQ(cst->currentIndex(), 0);
    }
    d->findChild<QCheckBox*>("cbFiltrarCFOP")->setChecked(true);
    EXPECT_EQ(cfop->currentIndex(), 0);
    // The SAT CF-e report names the row's key, the CT-e OS report the code itself.
    const std::string pedido = RequisicaoWeb(*d->Variante()->web, *d);
    const std::string codigo = cfop->currentText().left(cfop->currentText().indexOf(' ')).toStdString();
    if (std::string(cls) == "TForm_Rel_CTeOS")
      EXPECT_NE(pedido.find("&cfopId=" + codigo), std::string::npos) << pedido;
    else
      EXPECT_NE(pedido.find("&cfopId=in="), std::string::npos) << pedido;
    confirma(d);
  }

  // A customer code nobody has, in the credit report: refused, nothing sent.
  d = abre("TForm_Rel_CreditoCliente");
  ASSERT_NE(d, nullptr);
  d->findChild<QCheckBox*>("cbFiltrarBeneficiario")->setChecked(true);
  auto* codigo = d->findChild<QLineEdit*>("edtCodCliente");
  codigo->setText("987654321");
  ui->clear();
  QTest::keyClick(codigo, Qt::Key_Return);
  ASSERT_NE(ui->lastBox(), nullptr);
  EXPECT_NE(ui->lastBox()->text.indexOf("Cliente não encontrado"), -1) << ui->lastBox()->text.toStdString();
}

// "Relação de Clientes" is drawn by the maker's service from the register of the company the
// session was opened for: the PDF lists this network's customers in the order asked and leaves out
// a supplier, an inactive customer and another network's customer; the kind, state and tags the
// dialog sends narrow the list, and a filter nobody meets answers "Dados Insuficientes!".
TEST_F(RelatoriosServidorTest, CustomerListIsDrawnFromTheCompanysCustomers) {
  const std::string e = std::to_string(empresa_);
  const std::string cnpj = CnpjDaEmpresa();
  Sql("INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, emp_cd_rede, emp_ds_cnpj) VALUES (" + e + ", 'E" + e +
      "', " + e + ", '" + cnpj + "')");
  // A network of this test's own: the next company's number is another test's network.
  const std::string outraRede = std::to_string(empresa_ * 1000 + 1);
  Sql("INSERT INTO public.rede (red_cd_rede, red_ds_descricao) VALUES (" + outraRede + ", 'R" + outraRede +
      "') ON CONFLICT DO NOTHING");
  const auto limpa = qScopeGuard([&] {
    try {
      for (const char* t : {"pessoa_endereco end_cd_pessoa", "pessoa_fisica pfi_cd_pessoa", "pessoa_juridica pju_cd_pessoa"}) {
        const std::string tc(t);
        Sql("DELETE FROM " + tc.substr(0, tc.find(' ')) + " WHERE " + tc.substr(tc.find(' ') + 1) +
            " IN (SELECT pes_cd_pessoa FROM pessoa WHERE pes_cd_empresa = " + e + ")");
      }
      Sql("DELETE FROM pessoa WHERE pes_cd_empresa = " + e);
      Sql("DELETE FROM public.empresa WHERE emp_cd_empresa = " + e);
      Sql("DELETE FROM public.rede WHERE red_cd_rede = " + outraRede);
    } catch (const std::exception& erro) {
      ADD_FAILURE() << erro.what();
    }
  });
  auto pessoa = [&](const std::string& nome, int n, const char* cliente, const char* ativo, const char* tipo,
                    const std::string& rede, const char* tags, const char* uf) {
    const std::string p = Sql(
        "INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, pes_fl_cliente, pes_fl_fornecedor, "
        "pes_fl_ativo, pes_fl_tipopessoa, pes_cd_rede, pes_tx_tag) VALUES ('" + nome + "', " + e + ", " + CodigoEx(n) +
        ", '" + cliente + "', '" + (std::string(cliente) == "S" ? "N" : "S") + "', '" + ativo + "', '" + tipo + "', " +
        rede + ", '" + tags + "') RETURNING pes_cd_pessoa");
    Sql("INSERT INTO pessoa_endereco (end_cd_pessoa, end_ds_logradouro, end_cd_numero, end_ds_bairro, end_ds_uf, "
        "end_fl_endereco_principal) VALUES (" + p + ", 'RUA " + std::to_string(n) + "', " + std::to_string(n) +
        ", 'CENTRO', '" + uf + "', true)");
    return p;
  };
  const std::string joao = pessoa("JOÃO BATISTA", 3, "S", "S", "F", e, "VIP", "PE");
  const std::string mercado = pessoa("MERCADO BOM", 1, "S", "S", "J", e, "VIP,ATACADO", "SP");
  pessoa("ANA SOUZA", 2, "S", "S", "F", e, "", "SP");
  pessoa("FORNECEDORA REAL", 4, "N", "S", "J", e, "VIP", "SP");
  pessoa("CLIENTE INATIVO", 5, "S", "N", "F", e, "VIP", "SP");
  pessoa("CLIENTE DE OUTRA REDE", 6, "S", "S", "F", outraRede, "VIP", "SP");
  Sql("INSERT INTO pessoa_fisica (pfi_cd_pessoa, pfi_ds_cpf) VALUES (" + joao + ", '111.444.777-35')");
  Sql("INSERT INTO pessoa_juridica (pju_cd_pessoa, pju_ds_cnpj, pju_ds_razaosocial) VALUES (" + mercado +
      ", '12.345.678/0001-95', 'MERCADO BOM LTDA')");

  // The service as scripts/run starts it: it reads the install's database.
  WebApiDoBanco api(*env_, cnpj);

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_RelacaoCliente"), nullptr);
  auto pdf = [&] {
    ui_->clear();
    dialogo_->findChild<QPushButton*>("cxButton2")->click();
    return dynamic_cast<TVisualizadorPdf*>(hub_->Report()) ? LePdf("TForm_Rel_RelacaoCliente_clientes") : std::string();
  };
  std::string t = pdf();
  ASSERT_NE(t.find("Relação de Clientes"), std::string::npos)
      << t << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  // "Código" order: the external codes 1, 2, 3.
  const auto m = t.find(CodigoEx(1) + " MERCADO BOM 12.345.678/0001-95"), a = t.find(CodigoEx(2) + " ANA SOUZA"),
             j = t.find(CodigoEx(3) + " JOÃO BATISTA 111.444.777-35");
  EXPECT_TRUE(m != std::string::npos && a != std::string::npos && j != std::string::npos && m < a && a < j) << t;
  for (const char* fora : {"FORNECEDORA REAL", "CLIENTE INATIVO", "CLIENTE DE OUTRA REDE"})
    EXPECT_EQ(t.find(fora), std::string::npos) << fora << "\n" << t;
  EXPECT_NE(t.find("Total de registros: 3"), std::string::npos) << t;

  dialogo_->findChild<QRadioButton*>("rgOrdenar_1")->setChecked(true);  // "Nome"
  dialogo_->findChild<QRadioButton*>("rgTipoPessoa_1")->setChecked(true);  // "Física"
  t = pdf();
  EXPECT_LT(t.find("ANA SOUZA"), t.find("JOÃO BATISTA")) << t;
  EXPECT_EQ(t.find("MERCADO BOM"), std::string::npos) << t;
  dialogo_->findChild<QRadioButton*>("rgTipoPessoa_0")->setChecked(true);

  Marca("cbFiltrarTags");
  dialogo_->findChild<QLineEdit*>("edtTags")->setText("VIP");
  t = pdf();
  EXPECT_NE(t.find("JOÃO BATISTA"), std::string::npos) << t;
  EXPECT_NE(t.find("MERCADO BOM"), std::string::npos) << t;
  EXPECT_EQ(t.find("ANA SOUZA"), std::string::npos) << t;
  Marca("cbFiltrarTags", false);

  Marca("cbFiltrarEstado");
  auto* estados = dialogo_->findChild<QComboBox*>("cmbEstado");
  estados->setCurrentIndex(estados->findText("Pernambuco"));
  ASSERT_GE(estados->currentIndex(), 0);
  t = pdf();
  EXPECT_NE(t.find("JOÃO BATISTA"), std::string::npos) << t;
  EXPECT_EQ(t.find("ANA SOUZA"), std::string::npos) << t;
  EXPECT_EQ(t.find("MERCADO BOM"), std::string::npos) << t;
  Marca("cbFiltrarEstado", false);

  // Nobody in the ticked roles: the service has no data.
  Marca("cbCliente", false);
  Marca("cbFabricante");
  QWidget* antes = hub_->Report();
  ui_->clear();
  dialogo_->findChild<QPushButton*>("cxButton2")->click();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "Dados Insuficientes!");
  EXPECT_EQ(hub_->Report(), antes);
}

// Every report of the hub, found in the hub's own list, run through its dialog as the hub opens it
// with the dialog's own defaults (the current month, today) on a company whose registers hold one
// row each, every name of which carries "SEMENTE" and every amount of which is R$ 1.234,56, what a
// dialog asks before it runs answered as a user would: the PDF of each, read back with pdftotext,
// shows a seeded row (by a name, by the amount where the report sums, or by the access key where a
// report lists its documents by their key alone). A report whose PDF lacks one is named with what
// it said instead.
TEST_F(RelatoriosServidorTest, EveryHubReportsPdfShowsASeededRow) {
  const std::string e = std::to_string(empresa_);
  const std::string hoje = Sql("SELECT to_char((now() AT TIME ZONE 'America/Sao_Paulo')::date, 'YYYY-MM-DD')");
  // The reports open on the current month.
  const std::string fimDoMes = Sql("SELECT to_char(date_trunc('month', '" + hoje +
                                   "'::date) + interval '1 month' - interval '1 day', 'YYYY-MM-DD')");
  const std::string cnpj = CnpjDaEmpresa();
  Sql("INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, emp_cd_rede, emp_ds_cnpj) VALUES (" + e +
      ", 'EMPRESA SEMENTE', " + e + ", '" + cnpj + "')");
  const auto limpa = qScopeGuard([&] {
    const std::string ordens = "(SELECT ors_cd_ordem_servico FROM ordem_servico WHERE ors_cd_empresa = " + e + ")";
    const std::string consignacoes = "(SELECT con_cd_consignacao FROM consignacao WHERE con_cd_empresa = " + e + ")";
    const std::string ctes = "(SELECT cte_cd_cte FROM cte WHERE cte_cd_empresa = " + e + ")";
    const std::string mdfes = "(SELECT mdf_cd_mdf FROM mdfe WHERE mdf_cd_empresa = " + e + ")";
    try {
      for (const std::string& sql :
           {"DELETE FROM pessoa_credito WHERE pcr_cd_empresa = " + e,
            "DELETE FROM carteira_digital WHERE cad_cd_empresa = " + e, "DELETE FROM sat WHERE sat_cd_empresa = " + e,
            "DELETE FROM cteos WHERE cto_cd_empresa = " + e, "DELETE FROM veiculo_despesa WHERE ved_cd_empresa = " + e,
            "DELETE FROM manutencao_pneu_veiculo_item WHERE mpi_cd_manutencao_pneu_veiculo IN (SELECT "
            "mpv_cd_manutencao_pneu_veiculo FROM manutencao_pneu_veiculo WHERE mpv_cd_empresa = " + e + ")",
            "DELETE FROM manutencao_pneu_veiculo WHERE mpv_cd_empresa = " + e, "DELETE FROM pneu WHERE pne_cd_empresa = " + e,
            "DELETE FROM controleviagens WHERE con_cd_empresa = " + e,
            "DELETE FROM mdfe_cte WHERE mde_cd_cte IN " + ctes, "DELETE FROM cte_nfe WHERE cfe_cd_cte IN " + ctes,
            "DELETE FROM cte_quantidade_carga WHERE qtc_cd_cte IN " + ctes, "DELETE FROM cte WHERE cte_cd_empresa = " + e,
            "DELETE FROM mdfe_motorista WHERE mdm_cd_mdfe IN " + mdfes,
            "DELETE FROM mdfe_veiculo WHERE mdv_cd_mdfe IN " + mdfes, "DELETE FROM mdfe WHERE mdf_cd_empresa = " + e,
            "DELETE FROM nfsentrada_item WHERE nsi_cd_nse IN (SELECT nse_cd_nes FROM nfsentrada WHERE nse_cd_empresa = " +
                e + ")",
            "DELETE FROM nfsentrada WHERE nse_cd_empresa = " + e, "DELETE FROM nfs WHERE nfs_cd_empresa = " + e,
            "DELETE FROM produto_transferencia_notaentrada WHERE pte_cd_empresa = " + e,
            "DELETE FROM notaentrada_forma_pagamento WHERE nep_cd_nota_entrada IN (SELECT nen_cd_nota_entrada FROM "
            "nota_entrada WHERE nen_cd_empresa = " + e + ")",
            "DELETE FROM ordem_servico_servico WHERE oss_cd_ordem_servico IN " + ordens,
            "DELETE FROM ordem_servico_pagamento WHERE orp_cd_ordem_servico IN " + ordens,
            "DELETE FROM ordem_servico_produtos WHERE osp_cd_ordem_servico IN " + ordens,
            "DELETE FROM ordem_servico WHERE ors_cd_empresa = " + e, "DELETE FROM bem WHERE bem_cd_empresa = " + e,
            "DELETE FROM consignacao_pagamento WHERE cop_cd_consignacao IN " + consignacoes,
            "DELETE FROM consignacao_item WHERE coi_cd_consignacao IN " + consignacoes,
            "DELETE FROM consignacao WHERE con_cd_empresa = " + e, "DELETE FROM public.usuario WHERE usu_cd_empresa = " + e,
            "DELETE FROM abastecimento WHERE aba_cd_empresa = " + e, "DELETE FROM veiculo WHERE vei_cd_empresa = " + e,
            "DELETE FROM servico WHERE tse_cd_empresa = " + e,
            "DELETE FROM auxiliares.servico_tipo WHERE sev_cd_servicotipo = " + CodigoEx(9)})
        Sql(sql);
      for (const char* t : {"pessoa_endereco end_cd_pessoa", "pessoa_fisica pfi_cd_pessoa", "pessoa_juridica pju_cd_pessoa"}) {
        const std::string tc(t);
        Sql("DELETE FROM " + tc.substr(0, tc.find(' ')) + " WHERE " + tc.substr(tc.find(' ') + 1) +
            " IN (SELECT pes_cd_pessoa FROM pessoa WHERE pes_cd_empresa = " + e + ")");
      }
    } catch (const std::exception& erro) {
      ADD_FAILURE() << erro.what();
    }
  });
  // The people: a customer born on this day, a seller, a supplier who also makes and carries.
  auto pessoa = [&](const char* nome, int n, const char* papeis) {
    const std::string p = Sql(
        "INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, pes_fl_tipopessoa, pes_fl_ativo, "
        "pes_cd_rede, pes_fl_cliente, pes_fl_funcionario, pes_fl_fornecedor, pes_fl_fabricante, pes_fl_transportador) "
        "VALUES ('" + std::string(nome) + "', " + e + ", " + CodigoEx(n) + ", 'F', 'S', " + e + ", '" + papeis[0] +
        "', '" + papeis[1] + "', '" + papeis[2] + "', '" + papeis[2] + "', '" + papeis[2] + "') RETURNING pes_cd_pessoa");
    Sql("INSERT INTO pessoa_fisica (pfi_cd_pessoa, pfi_ds_cpf, pfi_dt_nascimento) VALUES (" + p + ", '111.444.777-35', '" +
        hoje + "'::date - interval '30 years')");
    Sql("INSERT INTO pessoa_endereco (end_cd_pessoa, end_ds_logradouro, end_cd_numero, end_ds_bairro, end_ds_uf, "
        "end_fl_endereco_principal) VALUES (" + p + ", 'RUA SEMENTE', 1, 'CENTRO', 'SP', true)");
    return p;
  };
  const std::string cliente = pessoa("CLIENTE SEMENTE", 1, "SNN");
  const std::string vendedor = pessoa("VENDEDOR SEMENTE", 2, "NSN");
  const std::string fornecedor = pessoa("FORNECEDOR SEMENTE", 3, "NNS");
  Sql("INSERT INTO cliente (cli_cd_pessoa) VALUES (" + cliente + ")");
  // A product of a group with stock in a location, sold today to the customer by the seller.
  const std::string grupo = Grupo("GRUPO SEMENTE", 1);
  const std::string produto = Produto("PRODUTO SEMENTE", 1, grupo);
  Saldo("estoque", produto, Local("LOCAL SEMENTE"), 5);
  const std::string pedido = Pedido(1, hoje.c_str(), "10:00");
  Sql("UPDATE pedido SET ped_cd_destinatario = " + cliente + ", ped_cd_vendedor = " + vendedor +
      ", ped_fl_destinidentificado = 'S', ped_fl_statusfinanceiro = 'R', ped_vl_valorbruto = 1234.56, "
      "ped_vl_valorliquido = 1234.56 WHERE ped_cd_pedido = " + pedido);
  Item(pedido, produto, 2, 617.28);
  Sql("INSERT INTO pedido_pagamento (ppa_cd_pedido, ppa_cd_ordem, ppa_fl_tipo, ppa_fl_tipopagamento, ppa_vl_valor) "
      "VALUES (" + pedido + ", 1, 'W', '01', 1234.56)");
  // A second order of the day with an item given up, and a table's order served by the seller.
  Item(Pedido(2, hoje.c_str(), "11:00"), produto, 1, 617.28, "S");
  const std::string mesa = Pedido(3, hoje.c_str(), "20:00");
  Sql("UPDATE pedido SET ped_cd_mesa = 3, ped_cd_vendedor = " + vendedor + ", ped_vl_valorliquido = 1234.56 "
      "WHERE ped_cd_pedido = " + mesa);
  Item(mesa, produto, 1, 1234.56);
  Item(mesa, produto, 1, 617.28, "S");
  Sql("UPDATE pedido_item SET pei_ts_cancelamento = '" + hoje + " 20:15' WHERE pei_cd_pedido = " + mesa +
      " AND pei_fl_cancelado = 'S'");
  // What the other registers hold: a product left unsold, a composite of the product, a price table,
  // goods reserved, a count, a purchase order, an estimate, a pre-sale.
  // Its price changed today; an order that holds its goods reserved.
  Sql("UPDATE produto SET pro_vl_preco = 617.28 WHERE pro_cd_produto = " + produto);
  Item(Pedido(5, hoje.c_str(), "13:00", 0, "N", "S"), produto, 2, 617.28);
  const std::string parado = Produto("PRODUTO SEMENTE PARADO", 2, grupo);
  const std::string composto = Produto("COMPOSTO SEMENTE", 3, grupo);
  Sql("INSERT INTO produto_insumo (pin_cd_produto_composto, pin_cd_produto_insumo, pin_vl_quantidade, "
      "pin_fl_alteraquantidade) VALUES (" + composto + ", " + produto + ", 2, 'N')");
  const std::string tabela = Sql("INSERT INTO produto_preco (prp_cd_codigo_externo, prp_ds_descricao, prp_cd_empresa, "
                                 "prp_cd_rede) VALUES (" + CodigoEx(1) + ", 'TABELA SEMENTE', " + e + ", " + e +
                                 ") RETURNING prp_cd_produto_preco");
  Sql("INSERT INTO produto_preco_item (pri_cd_produto_preco, pri_cd_produto, pri_vl_valoravista, pri_vl_valoraprazo) "
      "VALUES (" + tabela + ", " + produto + ", 617.28, 617.28)");
  const std::string loja = Local("LOJA SEMENTE");
  Saldo("estoque", parado, loja, 1);
  Saldo("estoque_reserva", produto, loja, 1);
  const std::string contagem = Sql(
      "INSERT INTO contagem_estoque (con_ds_descricao, con_dt_datacontagem, con_dt_datainclusao, con_cd_empresa, "
      "con_fl_status, con_cd_local_estoque) VALUES ('CONTAGEM SEMENTE', '" + hoje + " 09:00', '" + hoje + " 09:00', " + e +
      ", 'A', " + loja + ") RETURNING con_cd_contagem_estoque");
  Sql("INSERT INTO contagem_estoque_item (coi_cd_contagem_estoque, coi_cd_produto, coi_vl_quantidade) VALUES (" +
      contagem + ", " + produto + ", 2)");
  const std::string compra = Sql(
      "INSERT INTO pedido_compra (pdc_cd_empresa, pdc_cd_numero, pdc_dt_emissao, pdc_dt_consumo_inicio, "
      "pdc_dt_consumo_fim, pdc_fl_status, pdc_vl_total, pdc_cd_empresa_pedido) VALUES (" + e + ", 1, '" + hoje + "', '" +
      hoje + "', '" + hoje + "', 'A', 1234.56, " + e + ") RETURNING pdc_cd_pedido_compra");
  Sql("INSERT INTO pedido_compra_item (pci_cd_pedido_compra, pci_cd_ordem, pci_cd_produto, pci_vl_unitario, "
      "pci_qt_quantidade, pci_vl_total) VALUES (" + compra + ", 1, " + produto + ", 617.28, 2, 1234.56)");
  const std::string orcamento = Sql(
      "INSERT INTO orcamento (orc_cd_empresa, orc_cd_numeroorcamento, orc_cd_destinatario, orc_dt_emissao, "
      "orc_cd_vendedor, orc_cd_operador, orc_fl_status, orc_vl_valorbruto, orc_vl_valorliquido) VALUES (" + e + ", 1, " +
      cliente + ", '" + hoje + "', " + vendedor + ", 1, 'A', 1234.56, 1234.56) RETURNING orc_cd_orcamento");
  Sql("INSERT INTO orcamento_item (ori_cd_orcamento, ori_cd_ordem, ori_cd_produto, ori_vl_quantidade, "
      "ori_vl_valorunitario, ori_vl_valorliquido, ori_vl_custounitario, ori_vl_custototal) VALUES (" + orcamento +
      ", 1, " + produto + ", 2, 617.28, 1234.56, 100, 200)");
  const std::string preVenda = Sql(
      "INSERT INTO pre_venda (prv_cd_empresa, prv_cd_numeroprevenda, prv_cd_destinatario, prv_cd_vendedor, "
      "prv_dt_lancamento) VALUES (" + e + ", 1, " + cliente + ", " + vendedor + ", '" + hoje +
      "') RETURNING prv_cd_prevenda");
  Sql("INSERT INTO pre_venda_item (pvi_cd_prevenda, pvi_cd_ordem, pvi_cd_produto, pvi_vl_quantidade, "
      "pvi_vl_valorunitario, pvi_vl_acrescimo, pvi_vl_desconto, pvi_vl_valorliquido) VALUES (" + preVenda + ", 1, " +
      produto + ", 2, 617.28, 0, 0, 1234.56)");
  // The fiscal documents: the sale's NF-e, authorised in homologation, and the supplier's invoice.
  TConsulta::SetFonteAmbiente([](TAmbienteDocumento) { return 2; });
  const auto semAmbiente = qScopeGuard([] { TConsulta::SetFonteAmbiente({}); });
  const std::string nfe = Sql(
      "INSERT INTO nfe (nfe_cd_empresa, nfe_cd_numeronfe, nfe_cd_serie, nfe_cd_modelo, nfe_cd_tipooperacaonf, "
      "nfe_cd_finalidadenf, nfe_cd_cfop, nfe_cd_inddest, nfe_dt_dhemi, nfe_dt_dhsaient, nfe_cd_indicadorpagamento, "
      "nfe_cd_tipoemissao, nfe_fl_ambiente, nfe_ds_chaveacesso, nfe_cd_destinatario, nfe_fl_status) VALUES (" + e +
      ", 1, 1, 55, 1, 1, 1, 1, '" + hoje + " 10:00', '" + hoje + " 10:00', 0, 1, 2, '" + std::string(44, '5') + "', " +
      cliente + ", 'N') RETURNING nfe_cd_nfe");
  Sql("INSERT INTO nfe_item (nit_cd_nfe, nit_cd_controleitem, nit_cd_produto, nit_cd_cfop, nit_cd_unidade, "
      "nit_cd_unidadetributada, nit_cd_cst, nit_cd_cstorigem, nit_cd_cstpis, nit_qt_quantidade, nit_vl_unitario, "
      "nit_vl_total, nit_qt_tributada, nit_pc_aliquotaicms, nit_vl_bcicms, nit_vl_icms, nit_pc_redbc, "
      "nit_pc_aliquotaiss, nit_vl_impostoitem, nit_vl_valordesconto) VALUES (" + nfe + ", 1, " + produto +
      ", 243, 1, 1, 1, 1, 1, 2, 617.28, 1234.56, 2, 0, 0, 0, 0, 0, 0, 0)");
  Sql("UPDATE nfe_item SET nit_ds_gradedescricao = 'GRADE SEMENTE' WHERE nit_cd_nfe = " + nfe);
  Sql("INSERT INTO nfe_forma_pagamento (nfp_cd_nfe, nfp_ds_tipopagamento, nfp_vl_valor) VALUES (" + nfe +
      ", '01', 1234.56)");
  Sql("UPDATE nfe SET nfe_fl_status = 'A' WHERE nfe_cd_nfe = " + nfe);
  // The composite sold on a note of its own: the input sales share it over the product.
  const std::string nfeComposto = Sql(
      "INSERT INTO nfe (nfe_cd_empresa, nfe_cd_numeronfe, nfe_cd_serie, nfe_cd_modelo, nfe_cd_tipooperacaonf, "
      "nfe_cd_finalidadenf, nfe_cd_cfop, nfe_cd_inddest, nfe_dt_dhemi, nfe_dt_dhsaient, nfe_cd_indicadorpagamento, "
      "nfe_cd_tipoemissao, nfe_fl_ambiente, nfe_ds_chaveacesso, nfe_cd_destinatario, nfe_fl_status) VALUES (" + e +
      ", 2, 1, 55, 1, 1, 1, 1, '" + hoje + " 10:30', '" + hoje + " 10:30', 0, 1, 2, '" + std::string(44, '4') + "', " +
      cliente + ", 'N') RETURNING nfe_cd_nfe");
  Sql("INSERT INTO nfe_item (nit_cd_nfe, nit_cd_controleitem, nit_cd_produto, nit_cd_cfop, nit_cd_unidade, "
      "nit_cd_unidadetributada, nit_cd_cst, nit_cd_cstorigem, nit_cd_cstpis, nit_qt_quantidade, nit_vl_unitario, "
      "nit_vl_total, nit_qt_tributada, nit_pc_aliquotaicms, nit_vl_bcicms, nit_vl_icms, nit_pc_redbc, "
      "nit_pc_aliquotaiss, nit_vl_impostoitem, nit_vl_valordesconto) VALUES (" + nfeComposto + ", 1, " + composto +
      ", 243, 1, 1, 1, 1, 1, 1, 1234.56, 1234.56, 1, 0, 0, 0, 0, 0, 0, 0)");
  // Under the monophasic PIS situation, so that each side of the monophasic pivot holds one note.
  Sql("UPDATE nfe_item SET nit_cd_cstpis = (SELECT cpi_cd_cstpis FROM auxiliares.cstpis WHERE cpi_ds_cstpis = '04') "
      "WHERE nit_cd_nfe = " + nfeComposto);
  Sql("UPDATE nfe SET nfe_fl_status = 'A' WHERE nfe_cd_nfe = " + nfeComposto);
  const std::string entrada = Sql(
      "INSERT INTO nota_entrada (nen_cd_empresa, nen_cd_numero, nen_cd_serie, nen_dt_entrada, nen_cd_modelo, "
      "nen_cd_subserie, nen_dt_emissao, nen_fl_alteraestoque, nen_cd_usuario, nen_cd_fornecedor) VALUES (" + e +
      ", 1, 1, '" + hoje + "', 55, 0, '" + hoje + "', 'N', 1, " + fornecedor + ") RETURNING nen_cd_nota_entrada");
  Sql("INSERT INTO notaentrada_item (nei_cd_nota_entrada, nei_cd_controleitem, nei_cd_produto, nei_qt_quantidade, "
      "nei_qt_entrada, nei_vl_unitario, nei_vl_totalliquido, nei_cd_cfop) VALUES (" + entrada + ", 1, " + produto +
      ", 2, 2, 617.28, 1234.56, 2)");
  // Its CBS, a credit of the month's apuração of the IBS and the CBS.
  Sql("UPDATE notaentrada_item SET nei_vl_bcibscbs = 1234.56, nei_vl_cbs = 1234.56 WHERE nei_cd_nota_entrada = " +
      entrada);
  // Money: a chart account, a bank account with a movement, a title to receive and one to pay.
  const std::string centro = Centro("CENTRO SEMENTE");
  const std::string plano = PlanoConta("9.01", "CONTA SEMENTE", "E");
  MovimentoConta(ContaBancaria("CAIXA SEMENTE"), hoje.c_str(), "C", "20", plano, "MOVIMENTO SEMENTE", 1, centro);
  Sql("INSERT INTO titulo_receber (tre_cd_empresa, tre_cd_cliente, tre_dt_titulo_receber, tre_dt_vencimento, "
      "tre_vl_titulo_receber, tre_vl_recebido, tre_ds_numero_titulo, tre_fl_status, tre_fl_tipodocumento, "
      "tre_cd_documentogerador, tre_cd_plano_conta, tre_cd_centro_custo) VALUES (" + e + ", " + cliente + ", '" + hoje +
      "', '" + hoje + "', 1234.56, 0, 'SEMENTE-1', 'A', '3', " + pedido + ", " + plano + ", " + centro + ")");
  // A consignment, a rental and a clothes hire for an event, each of the product; a service order
  // on the customer's car with the product, its next change in a month, paid in cash.
  const std::string operador = Sql("INSERT INTO public.usuario (usu_cd_usuario, usu_ds_nome, usu_ds_login, usu_cd_empresa) "
                                   "VALUES (nextval('public.usuario_usu_cd_usuario_seq'), 'OPERADOR SEMENTE', 'op" + e +
                                   "', " + e + ") RETURNING usu_cd_usuario");
  int consignacoes = 0;
  for (const char* tipo : {"C", "L", "A"}) {
    const std::string c = Sql(
        "INSERT INTO consignacao (con_cd_numeroconsignacao, con_cd_empresa, con_cd_destinatario, con_cd_vendedor, "
        "con_dt_emissao, con_dt_dataretirada, con_dt_retorno, con_cd_operador, con_fl_status, con_fl_statusfinanceiro, "
        "con_fl_tipoconsignacao, con_vl_valorbruto, con_vl_valorliquido, con_ds_descricaoevento, con_dt_dataprova) "
        "VALUES (" + std::to_string(++consignacoes) + ", " + e + ", " + cliente + ", " + vendedor + ", '" + hoje + "', '" +
        hoje + "', '" + hoje + "', " + operador + ", 'N', 'F', '" + tipo + "', 1234.56, 1234.56, 'EVENTO SEMENTE', '" +
        hoje + "') RETURNING con_cd_consignacao");
    Sql("INSERT INTO consignacao_item (coi_cd_consignacao, coi_cd_ordem, coi_cd_produto, coi_vl_quantidade, "
        "coi_vl_valorunitario, coi_vl_valorliquido, coi_vl_custounitario, coi_vl_peso) VALUES (" + c + ", 1, " + produto +
        ", 2, 617.28, 1234.56, 1, 0)");
    Sql("INSERT INTO consignacao_pagamento (cop_cd_consignacao, cop_vl_valor, cop_ds_tipopagamento) VALUES (" + c +
        ", 1234.56, '01')");
  }
  const std::string bem = Sql("INSERT INTO bem (bem_ds_descricao, bem_cd_empresa, bem_cd_cliente, bem_cd_tipobem) "
                              "VALUES ('BEM SEMENTE', " + e + ", " + cliente + ", 1) RETURNING bem_cd_bem");
  const std::string os = Sql(
      "INSERT INTO ordem_servico (ors_cd_numero_ordem_servico, ors_cd_empresa, ors_cd_destinatario, ors_dt_emissao, "
      "ors_dt_entrega, ors_cd_responsavel, ors_cd_operador, ors_cd_bem, ors_fl_status, ors_vl_valorbruto, "
      "ors_vl_desconto, ors_vl_valorliquido, ors_vl_produtos, ors_vl_servico, ors_fl_statusfinanceiro, "
      "ors_dt_recebimento) VALUES (1, " + e + ", " + cliente + ", '" + hoje + "', '" + hoje + "', " + vendedor + ", " +
      operador + ", " + bem + ", 'A', 1234.56, 0, 1234.56, 1234.56, 0, 'R', '" + hoje + "') RETURNING ors_cd_ordem_servico");
  Sql("INSERT INTO ordem_servico_produtos (osp_cd_ordem_servico, osp_cd_ordem, osp_cd_produto, osp_ds_nomeproduto, "
      "osp_vl_quantidade, osp_vl_valorunitario, osp_vl_valorliquido, osp_vl_custounitario, osp_vl_custototal, "
      "osp_cd_responsavel, osp_dt_dataproximatroca) VALUES (" + os + ", 1, " + produto + ", 'PRODUTO SEMENTE', 2, "
      "617.28, 1234.56, 100, 200, " + vendedor + ", '" + fimDoMes + "')");
  Sql("INSERT INTO ordem_servico_pagamento (orp_cd_ordem_servico, orp_cd_ordem, orp_vl_valor_pago, orp_ds_tipopagamento) "
      "VALUES (" + os + ", 1, 1234.56, '01')");
  // A vehicle of the company, fuelled today.
  const std::string veiculo = Sql(
      "INSERT INTO veiculo (vei_ds_placa, vei_ds_descricao, vei_cd_empresa, vei_cd_capkg, vei_fl_tpprop, vei_cd_tprod, "
      "vei_cd_tpcar, vei_cd_uf, vei_cd_tpveic, vei_cd_anofab, vei_cd_anomodelo) VALUES ('SEM1A23', 'VEICULO SEMENTE', " +
      e + ", 1000, 'P', 1, 1, (SELECT min(est_cd_est) FROM auxiliares.estado), 1, 2020, 2021) RETURNING vei_cd_veiculo");
  Sql("INSERT INTO abastecimento (aba_dt_abastecimento, aba_dt_lancamento, aba_vl_valortotal, aba_vl_kmveiculo, "
      "aba_vl_litragem, aba_cd_veiculo, aba_cd_empresa) VALUES ('" + hoje + "', '" + hoje + "', 1234.56, 1000, 200, " +
      veiculo + ", " + e + ")");
  // A consumer's NFC-e of the day at a terminal, with its order.
  const auto [pdv, codigoPdv] = Pdv(1);
  const std::string nfce = std::to_string(empresa_ * 10 + 9);
  Sql("INSERT INTO nfce (nfc_cd_nfce, nfc_cd_empresa, nfc_cd_ambiente, nfc_fl_status, nfc_cd_serie, nfc_cd_numero, "
      "nfc_dh_emissao, nfc_vl_totalnota, nfc_ds_chaveacesso, nfc_cd_pdv) VALUES (" + nfce + ", " + e + ", 2, 'A', 1, 1, '" +
      hoje + " 12:00', 1234.56, '" + std::string(44, '6') + "', " + pdv + ")");
  const std::string venda = Pedido(4, hoje.c_str(), "12:00", 2);
  Sql("UPDATE pedido SET ped_cd_coddocumento = " + nfce + ", ped_cd_destinatario = " + cliente + ", ped_cd_vendedor = " +
      vendedor + ", ped_vl_valorliquido = 1234.56 WHERE ped_cd_pedido = " + venda);
  Item(venda, produto, 2, 617.28);
  Sql("INSERT INTO titulo_pagar (tpg_cd_empresa, tpg_ds_numero_titulo, tpg_cd_fornecedor, tpg_cd_plano_conta, "
      "tpg_vl_titulo_pagar, tpg_fl_status, tpg_dt_titulo_pagar, tpg_dt_vencimento, tpg_vl_pago, tpg_cd_centro_custo, "
      "tpg_ds_titulo_pagar, tpg_cd_origemdocumento) VALUES (" + e + ", 'SEMENTE-2', " + fornecedor + ", " + plano +
      ", 30, 'A', '" + hoje + "', '" + hoje + "', 0, " + centro + ", 'TITULO SEMENTE', 0)");
  // Cheques received and given, a card sale, an employee's expense, a commission, a church offering.
  Sql("INSERT INTO cheque_receber (chr_cd_empresa, chr_ds_cnpj_cpf, chr_ds_agencia, chr_ds_conta, chr_ds_numero, "
      "chr_dt_bompara, chr_dt_movimento, chr_cd_banco, chr_ds_emissor, chr_fl_status, chr_fl_terceiros, "
      "chr_fl_tipopessoa, chr_vl_valor, chr_cd_pessoa, chr_cd_fornecedor) VALUES (" + e + ", '111.444.777-35', '0001', "
      "'999', '123', '" + hoje + "', '" + hoje + "', 1, 'EMISSOR SEMENTE', 'A', 'N', 'F', 1234.56, " + cliente + ", " +
      cliente + ")");
  Sql("INSERT INTO cheque_pagar (chp_cd_empresa, chp_ds_numero, chp_dt_bompara, chp_dt_movimento, chp_cd_banco, "
      "chp_vl_valor, chp_cd_pessoa, chp_fl_tipopessoa, chp_cd_usuario, chp_fl_status) VALUES (" + e + ", '777', '" + hoje +
      "', '" + hoje + "', 1, 1234.56, " + fornecedor + ", 'F', 1, 'A')");
  const std::string adm = Sql("INSERT INTO administradora (adm_ds_administradora, adm_cd_conta_credito, "
                              "adm_cd_fornecedor, adm_fl_tipo_cartao, adm_fl_ativo, adm_cd_empresa, adm_vl_comissao) "
                              "VALUES ('ADMINISTRADORA SEMENTE', 1, " + fornecedor + ", 'C', 'S', " + e +
                              ", 3) RETURNING adm_cd_administradora");
  Sql("INSERT INTO cartao (car_cd_empresa, car_cd_administradora, car_vl_valor, car_dt_movimento, car_dt_bompara, "
      "car_cd_parcela, car_cd_quantidadeparcela, car_fl_status, car_vl_recebido, car_vl_comissao, car_ds_numerodocumento, "
      "car_fl_tipodocumento, car_cd_documento) VALUES (" + e + ", " + adm + ", 1234.56, '" + hoje + "', '" + hoje +
      "', 1, 1, 'A', 0, 0, 'SEMENTE-3', '3', " + pedido + ")");
  // And its second instalment, received.
  Sql("INSERT INTO cartao (car_cd_empresa, car_cd_administradora, car_vl_valor, car_dt_movimento, car_dt_bompara, "
      "car_cd_parcela, car_cd_quantidadeparcela, car_fl_status, car_vl_recebido, car_vl_comissao, car_ds_numerodocumento, "
      "car_fl_tipodocumento, car_cd_documento) VALUES (" + e + ", " + adm + ", 1234.56, '" + hoje + "', '" + hoje +
      "', 2, 2, 'R', 1234.56, 0, 'SEMENTE-4', '3', " + pedido + ")");
  Sql("INSERT INTO funcionario_despesa (fud_cd_empresa, fud_cd_funcionario, fud_cd_tipo_despesa, fud_cd_credito_debito, "
      "fud_dt_lancamento, fud_dt_movimento, fud_vl_valor, fud_fl_estornado, fud_cd_caixa) VALUES (" + e + ", " + vendedor +
      ", 1, 1, '" + hoje + "', '" + hoje + "', 1234.56, 'N', 0)");
  Sql("INSERT INTO comissao_pagamento (cop_cd_empresa, cop_cd_codvendedor, cop_dt_data_inclusao, cop_cd_pedido, "
      "cop_dt_emissaopedido, cop_vl_valorliquido, cop_vl_percentcomissao, cop_vl_comissao, cop_fl_comissaopaga, "
      "cop_cd_tipocomissaogerada) VALUES (" + e + ", " + vendedor + ", '" + hoje + "', " + pedido + ", '" + hoje +
      "', 1234.56, 5, 61.73, 'N', 0)");
  const std::string oferta = Sql("INSERT INTO tipo_oferta (tip_ds_descricao, tip_cd_empresa, tip_cd_plano_conta, "
                                 "tip_cd_centro_custo, tip_cd_conta_recebimento) VALUES ('OFERTA SEMENTE', " + e + ", " +
                                 plano + ", " + centro + ", 1) RETURNING tip_cd_tipo_oferta");
  const std::string culto = Sql("INSERT INTO contribuicao (con_cd_empresa, con_cd_responsavel, con_dt_contribuicao, "
                                "con_ds_descricao, con_fl_situacao, con_vl_apresentado) VALUES (" + e + ", 1, '" + hoje +
                                "', 'CULTO SEMENTE', 'A', 0) RETURNING con_cd_contribuicao");
  Sql("INSERT INTO contribuicao_membro (com_cd_contribuicao, com_cd_tipo_oferta, com_vl_contribuicao, "
      "com_cd_formapagamento) VALUES (" + culto + ", " + oferta + ", 1234.56, 0)");

  // The fleet: the vehicle's upkeep, a tyre fitted on it, a trip of the seller driving it for the
  // customer with a dangerous load.
  Sql("INSERT INTO veiculo_despesa (ved_cd_codigo_externo, ved_dt_data, ved_ds_descricao, ved_vl_valor, ved_vl_km, "
      "ved_cd_autorizador, ved_cd_fornecedor, ved_cd_empresa, ved_cd_veiculo, ved_fl_proprio, ved_vl_maoobra, "
      "ved_vl_totalproduto) VALUES (1, '" + hoje + "', 'MANUTENCAO SEMENTE', 1234.56, 5000, " + vendedor + ", " +
      fornecedor + ", " + e + ", " + veiculo + ", 'N', 0, 0)");
  const std::string pneu = Sql(
      "INSERT INTO pneu (pne_cd_codigo_externo, pne_ds_referencia, pne_ds_modelo, pne_ds_marca, pne_cd_empresa, "
      "pne_dt_aquisicao, pne_vl_valor, pne_cd_fornecedor, pne_fl_status, pne_fl_ativo, pne_fl_tracao, pne_fl_tipo, "
      "pne_vl_km_pneu) VALUES (1, 'PNEU SEMENTE', 'FR85', 'MARCA SEMENTE', " + e + ", '" + hoje + "', 1234.56, " +
      fornecedor + ", 'N', 'S', 'N', 'O', 1500) RETURNING pne_cd_pneu");
  const std::string troca = Sql(
      "INSERT INTO manutencao_pneu_veiculo (mpv_cd_empresa, mpv_cd_codigo_externo, mpv_dt_lancamento, mpv_dt_movimento, "
      "mpv_cd_veiculo, mpv_vl_km_atual_veiculo, mpv_cd_motorista, mpv_vl_valor_total, mpv_cd_usuario, mpv_cd_maquina) "
      "VALUES (" + e + ", 1, '" + hoje + "', '" + hoje + "', " + veiculo + ", 15000, " + vendedor +
      ", 1234.56, 1, 1) RETURNING mpv_cd_manutencao_pneu_veiculo");
  Sql("INSERT INTO manutencao_pneu_veiculo_item (mpi_cd_manutencao_pneu_veiculo, mpi_cd_controle, mpi_fl_remocao, "
      "mpi_cd_pneu, mpi_vl_valor, mpi_vl_km_inicio_uso, mpi_vl_km_fim_uso, mpi_vl_km_rodado, mpi_fl_status_pneu, "
      "mpi_fl_tipo_pneu) VALUES (" + troca + ", 1, 'N', " + pneu + ", 1234.56, 15000, 0, 0, 'N', 'O')");
  const std::string viagem = Sql(
      "INSERT INTO controleviagens (con_dt_emissao, con_dt_prevista, con_vl_total, con_fl_faturado, con_cd_remetente, "
      "con_cd_destinatario, con_cd_empresa, con_vl_peso, con_cd_munini, con_cd_munfim, con_fl_mercadoriapropria, "
      "con_vl_frete, con_cd_numeropedido, con_vl_kminicio, con_vl_kmfim) VALUES ('" + hoje + "', '" + hoje +
      "', 1234.56, 'N', " + cliente + ", " + cliente + ", " + e + ", 100, 3509502, 3548500, 'N', 1234.56, 1, 1000, "
      "1300) RETURNING con_cd_controleviagens");
  Sql("INSERT INTO controleviagens_motorista (cvm_cd_controleviagens, cvm_cd_motorista) VALUES (" + viagem + ", " +
      vendedor + ")");
  Sql("INSERT INTO controleviagens_veiculo (cvv_cd_controleviagens, cvv_cd_veiculo, cvv_fl_principal) VALUES (" +
      viagem + ", " + veiculo + ", 'S')");
  Sql("INSERT INTO controleviagens_mercadoria (cme_cd_controleviagens, cme_ds_nomeproduto, cme_vl_quantidade, "
      "cme_cd_unidademedida, cme_ds_numeroonu, cme_ds_classerisco, cme_ds_grupoembalagem) VALUES (" + viagem +
      ", 'CARGA SEMENTE', 1234.56, 1, '1203', 3, 2)");
  // The carrier's documents: a CT-e of the customer's goods with its NF-e and its load, carried on an
  // MDF-e by the seller in the vehicle.
  const std::string cte = std::to_string(empresa_ * 100 + 1);
  Sql("INSERT INTO cte (cte_cd_cte, cte_cd_empresa, cte_fl_ambiente, cte_cd_serie, cte_cd_nct, cte_cd_tpcte, "
      "cte_fl_status, cte_ds_chave, cte_cd_rem, cte_cd_dest, cte_vl_vfrete, cte_vl_vcarga, cte_dt_dhemi) VALUES (" + cte +
      ", " + e + ", 2, 1, 1, 0, 'A', '" + std::string(44, '3') + "', " + cliente + ", " + cliente + ", 1234.56, 1234.56, '" +
      hoje + " 10:00')");
  // And one in production from Campinas to Santos: the list per state reads production alone.
  Sql("INSERT INTO cte (cte_cd_cte, cte_cd_empresa, cte_fl_ambiente, cte_cd_serie, cte_cd_nct, cte_cd_tpcte, "
      "cte_fl_status, cte_ds_chave, cte_cd_rem, cte_cd_dest, cte_vl_vfrete, cte_vl_vcarga, cte_dt_dhemi, cte_cd_cminini, "
      "cte_cd_cmunfim) VALUES (" + std::to_string(empresa_ * 100 + 2) + ", " + e + ", 1, 1, 2, 0, 'A', '" +
      std::string(44, '2') + "', " + cliente + ", " + cliente + ", 1234.56, 1234.56, '" + hoje +
      " 11:00', 3509502, 3548500)");
  Sql("INSERT INTO cte_nfe (cfe_cd_cte, cfe_ds_chave, cfe_vl_totalnf) VALUES (" + cte + ", '" + std::string(44, '5') +
      "', 1234.56)");
  Sql("INSERT INTO cte_quantidade_carga (qtc_cd_cte, qtc_vl_quant, qtc_cd_unid, qtc_ds_tipo) VALUES (" + cte +
      ", 1234.56, 1, 'PESO BRUTO')");
  const std::string chaveMdfe(44, '8');
  const std::string mdfe = Sql(
      "INSERT INTO mdfe (mdf_cd_empresa, mdf_fl_ambiente, mdf_fl_status, mdf_cd_serie, mdf_cd_nmdfe, mdf_cd_modelo, "
      "mdf_ds_chave, mdf_dt_dhemi, mdf_dt_dhsaida) VALUES (" + e + ", 2, 'A', 1, 1, 58, '" + chaveMdfe + "', '" + hoje + " 10:00', '" + hoje + " 10:00') RETURNING mdf_cd_mdf");
  Sql("INSERT INTO mdfe_motorista (mdm_cd_mdfe, mdm_cd_motorista) VALUES (" + mdfe + ", " + vendedor + ")");
  Sql("INSERT INTO mdfe_veiculo (mdv_cd_mdfe, mdv_cd_veiculo, mdv_fl_principal) VALUES (" + mdfe + ", " + veiculo +
      ", 'S')");
  Sql("INSERT INTO mdfe_cte (mde_cd_mdfe, mde_cd_cte) VALUES (" + mdfe + ", " + cte + ")");
  // Service invoices: one the supplier issued to the company, one the company issued to the customer.
  const std::string nfsEntrada = Sql(
      "INSERT INTO nfsentrada (nse_cd_empresa, nse_ds_numero, nse_cd_modelo, nse_ds_serie, nse_dt_entrada, "
      "nse_dt_emissao, nse_cd_codfornecedor, nse_vl_servico, nse_vl_desconto, nse_vl_servico_liquido) VALUES (" + e +
      ", '1', 0, '1', '" + hoje + "', '" + hoje + "', " + fornecedor + ", 1234.56, 0, 1234.56) RETURNING nse_cd_nes");
  Sql("INSERT INTO nfsentrada_item (nsi_cd_nse, nsi_cd_controle, nsi_ds_descricao, nsi_vl_valorbruto, nsi_vl_desconto, "
      "nsi_vl_valortotal) VALUES (" + nfsEntrada + ", 1, 'SERVICO SEMENTE', 1234.56, 0, 1234.56)");
  Sql("INSERT INTO nfs (nfs_cd_empresa, nfs_fl_ambiente, nfs_cd_serie, nfs_cd_numero, nfs_cd_situacao, nfs_dt_emissao, "
      "nfs_cd_tomador, nfs_vl_servico, nfs_vl_deducao, nfs_vl_servico_liquido) VALUES (" + e + ", 2, '1', 1, 1, '" + hoje +
      "', " + cliente + ", 1234.56, 0, 1234.56)");
  // A service of the service order.
  Sql("INSERT INTO auxiliares.servico_tipo (sev_cd_servicotipo, sev_ds_numero, sev_ds_descricao) VALUES (" + CodigoEx(9) +
      ", '14.01', 'MANUTENCAO SEMENTE')");
  const std::string servico = Sql("INSERT INTO servico (tse_ds_descricao, tse_cd_codigo_externo, tse_cd_empresa, "
                                  "tse_fl_issretido, tse_cd_servicotipo) VALUES ('SERVICO SEMENTE', " + CodigoEx(6) +
                                  ", " + e + ", 'N', " + CodigoEx(9) + ") RETURNING tse_cd_servico");
  Sql("INSERT INTO ordem_servico_servico (oss_cd_ordem_servico, oss_cd_ordem, oss_cd_servico, oss_ds_nomeservico, "
      "oss_vl_quantidade, oss_vl_valorunitario, oss_vl_valorliquido, oss_vl_desconto, oss_cd_responsavel, "
      "oss_dt_dataproximatroca) VALUES (" + os + ", 2, " + servico + ", 'SERVICO SEMENTE', 1, 1234.56, 1234.56, 0, " +
      vendedor + ", '" + fimDoMes + "')");
  // A closed and consolidated shift of the terminal, with a withdrawal the seller authorised.
  Turno(pdv, 1, hoje.c_str(), (hoje + " 18:00").c_str(), "S", "1234.56, 0, 0, 0, 0, 0, 0, 1234.56, 0, 0", centro);
  Sql("UPDATE public.usuario SET usu_cd_pessoa = " + vendedor + " WHERE usu_cd_usuario = " + operador);
  Sql("INSERT INTO caixa.sangria (san_cd_caixa, san_cd_autorizador, san_ts_ocorrencia, san_vl_valor, san_tx_obs, "
      "san_fl_status) VALUES ((SELECT max(cai_cd_caixa) FROM caixa.caixa WHERE cai_cd_empresa = " + e + "), " + operador +
      ", '" + hoje + " 12:00', 1234.56, 'SANGRIA SEMENTE', 'W')");
  // The seller's commission, paid today.
  Sql("INSERT INTO comissao_pagamento (cop_cd_empresa, cop_cd_codvendedor, cop_dt_data_inclusao, cop_cd_pedido, "
      "cop_dt_emissaopedido, cop_vl_valorliquido, cop_vl_percentcomissao, cop_vl_comissao, cop_fl_comissaopaga, "
      "cop_cd_tipocomissaogerada, cop_cd_conta_movimento, cop_dt_datacomissaopaga) VALUES (" + e + ", " + vendedor +
      ", '" + hoje + "', " + mesa + ", '" + hoje + "', 1234.56, 100, 1234.56, 'S', 0, 1, '" + hoje + "')");
  // The results: a revenue account of the income statement's sales and of the economic result's
  // first line, moved today.
  PlanoConta("8.01", "RESULTADO SEMENTE", "E", 2, 1);
  const std::string receita = PlanoConta("8.01.001", "RECEITA SEMENTE", "E", 3);
  Sql("UPDATE plano_conta SET plc_cd_grupo_dre = 1 WHERE plc_cd_plano_conta = " + receita);
  MovimentoConta(ContaBancaria("BANCO SEMENTE"), hoje.c_str(), "C", "1234.56", receita, "RECEITA SEMENTE", 2, "NULL");
  // The customer's monthly fee and annuity, both charged this month.
  Sql("UPDATE cliente SET cli_fl_geramensalidade = 'S', cli_vl_valormensalidade = 1234.56, cli_fl_geraanuidade = 'S', "
      "cli_cd_mes_vencimento_anuidade = extract(month FROM '" + hoje + "'::date), cli_vl_valor_anuidade = 1234.56 "
      "WHERE cli_cd_pessoa = " + cliente);
  for (const char* tipo : {"5", "U"})
    Sql("INSERT INTO titulo_receber (tre_cd_empresa, tre_cd_cliente, tre_dt_titulo_receber, tre_dt_vencimento, "
        "tre_vl_titulo_receber, tre_ds_numero_titulo, tre_fl_status, tre_fl_tipodocumento) VALUES (" + e + ", " + cliente +
        ", '" + hoje + "', '" + hoje + "', 1234.56, 'SEMENTE-" + tipo + "', 'A', '" + tipo + "')");
  // Goods: the product returned from the NFC-e's sale, on promotion, in a size of its grid, sold in
  // that size, moved in and out of stock, by remittance and by batch, set aside for transfer on the
  // NF-e, and sharing its barcode with the product left unsold.
  Sql("INSERT INTO produto_devolucao (prd_cd_empresa, prd_cd_produto, prd_vl_quantidade, prd_dt_datadevolucao, "
      "prd_cd_usuario, prd_cd_codigodocumento, prd_cd_tipodocumento, prd_cd_controledocumento, prd_vl_valor_unitario) "
      "VALUES (" + e + ", " + produto + ", 1, '" + hoje + "', 1, " + nfce + ", 3, 1, 1234.56)");
  Sql("INSERT INTO produto_precopromocional (prp_cd_produto, prp_dt_iniciopromocao, prp_dt_finalpromocao, prp_vl_valor, "
      "prp_fl_descpercentpromocional, prp_tm_horainiciopromocao, prp_tm_horafinalpromocao, prp_cd_empresa, ppr_cd_rede) "
      "VALUES (" + produto + ", '" + hoje + "', '" + hoje + "', 10, 'S', '00:00', '23:59:59', " + e + ", " + e + ")");
  const std::string tamanho = Sql("INSERT INTO produto_grade (pgr_cd_produto, pgr_vl_custo, pgr_vl_preco, "
                                  "pgr_ds_descricao, pgr_fl_ativo, pgr_fl_excluido) VALUES (" + produto +
                                  ", 1, 617.28, 'GRADE SEMENTE', 'S', 'N') RETURNING pgr_cd_grd");
  Sql("INSERT INTO pedido_item (pei_cd_pedido, pei_cd_ordem, pei_cd_produto, pei_cd_produto_grade, pei_vl_quantidade, "
      "pei_vl_valorunitario, pei_vl_desconto, pei_vl_valorliquido, pei_fl_cancelado, pei_fl_alteraestoque) VALUES (" +
      Pedido(6, hoje.c_str(), "14:00") + ", 1, " + produto + ", " + tamanho + ", 2, 617.28, 0, 1234.56, 'N', 'N')");
  Sql("INSERT INTO estoque_movimento (esm_cd_produto, esm_cd_local_estoque, esm_vl_quantidade_movimentada, "
      "esm_cd_tipo_doc_origem, esm_cd_documento_origem, esm_dt_documento_origem, esm_cd_usuario, esm_cd_maquina, "
      "esm_cd_tipoentrada, esm_cd_empresa, esm_cd_rede) VALUES (" + produto + ", " + loja + ", 2, 1, " + entrada + ", '" +
      hoje + "', 1, 1, 0, " + e + ", " + e + ")");
  Sql("INSERT INTO estoque_movimento_remessa (eme_cd_produto, eme_cd_local_estoque, eme_vl_quantidade_movimentada, "
      "eme_cd_documento_origem, eme_cd_tipo_doc_origem, eme_dt_documento_origem, eme_cd_doc_entrada_origem, "
      "eme_cd_usuario, eme_cd_maquina, eme_fl_propriedade) VALUES (" + produto + ", " + loja + ", 2, " + entrada +
      ", 0, '" + hoje + "', " + entrada + ", 1, 1, 'T')");
  Sql("INSERT INTO estoque_movimento_lote (eml_cd_produto, eml_cd_local_estoque, eml_vl_quantidade_movimentada, "
      "eml_cd_documento_origem, eml_cd_tipo_doc_origem, eml_dt_documento_origem, eml_cd_usuario, eml_cd_maquina, "
      "eml_ds_lote, eml_dt_fabricacao, eml_dt_validade) VALUES (" + produto + ", " + loja + ", 2, " + entrada + ", 0, '" +
      hoje + "', 1, 1, 'LOTE SEMENTE', '" + hoje + "', '" + hoje + "'::date + 365)");
  Sql("INSERT INTO produto_transferencia_notaentrada (pte_cd_nota_entrada, pte_cd_controle_item, pte_cd_empresa, "
      "pte_dt_emissao, pte_cd_produto, pte_qt_quantidade, pte_cd_nfe) VALUES (" + entrada + ", 1, " + e + ", '" + hoje +
      "', " + produto + ", 1, " + nfe + ")");
  Sql("UPDATE produto SET pro_ds_codigobarras = '" + CodigoEx(7) + "' WHERE pro_cd_produto IN (" + produto + ", " +
      parado + ")");
  Sql("INSERT INTO notaentrada_forma_pagamento (nep_cd_nota_entrada, nep_ds_tipopagamento, nep_vl_valor) VALUES (" +
      entrada + ", '01', 1234.56)");

  // What the maker's service draws besides: the customer's store credit, a digital-wallet payment,
  // a SAT receipt, a CT-e OS, and a customer whose last order was a month ago.
  Sql("INSERT INTO pessoa_credito (pcr_ds_descricao, pcr_cd_pessoa, pcr_vl_valor, pcr_ts_data_hora_movimento, "
      "pcr_cd_tipo_doc_origem, pcr_cd_documento_origem, pcr_dt_documento_origem, pcr_cd_maquina, pcr_cd_usuario, "
      "pcr_cd_tipo, pcr_cd_empresa) VALUES ('CREDITO SEMENTE', " + cliente + ", 1234.56, '" + hoje + " 10:00', 7, 0, '" +
      hoje + "', 1, 1, 1, " + e + ")");
  Sql("INSERT INTO carteira_digital (cad_cd_tipo_carteira, cad_fl_tipo_documento, cad_cd_documento_gerador, "
      "cad_cd_empresa, cad_ds_transacao, cad_ds_autorizacao, cad_dt_transacao, cad_vl_valor, cad_fl_status, "
      "cad_vl_recebido, cad_cd_plano_conta, cad_cd_centro_custo) VALUES (1, '3', " + pedido + ", " + e +
      ", 'TRANSACAO SEMENTE', '1', '" + hoje + "', 1234.56, 'A', 0, " + plano + ", " + centro + ")");
  Sql("INSERT INTO sat (sat_cd_sat, sat_cd_empresa, sat_cd_numero, sat_cd_serie, sat_cd_destinatario, sat_dh_emissao, "
      "sat_vl_totalnota, sat_fl_status, sat_ds_chaveacesso, sat_cd_pdv) VALUES ('" + CodigoEx(8) + "', " + e + ", 1, 1, " +
      cliente + ", '" + hoje + " 12:30', 1234.56, 'A', '" + std::string(44, '1') + "', " + pdv + ")");
  Sql("INSERT INTO cteos (cto_cd_numero, cto_ds_chave, cto_dt_dhemi, cto_cd_modelo, cto_ds_serie, cto_cd_tomador, "
      "cto_vl_valorfrete, cto_vl_total, cto_cd_empresa, cto_fl_status, cto_fl_ambiente) VALUES (1, '" +
      std::string(44, '7') + "', '" + hoje + " 13:00', 67, '1', " + cliente + ", 1234.56, 1234.56, " + e + ", 'A', 2)");
  const std::string antigo = pessoa("CLIENTE SEMENTE SEM RECOMPRA", 4, "SNN");
  const std::string ultimo = Pedido(7, Sql("SELECT to_char('" + hoje + "'::date - 30, 'YYYY-MM-DD')").c_str(), "09:00");
  Sql("UPDATE pedido SET ped_cd_destinatario = " + antigo + ", ped_vl_valorliquido = 1234.56 WHERE ped_cd_pedido = " +
      ultimo);
  Item(ultimo, produto, 1, 1234.56);
  // The service draws from the same register, for the session of this company.
  WebApiDoBanco api(*env_, cnpj);

  // The reports whose seed is still missing: each is still run and named, and one that shows a
  // seeded row must leave this list.
  static const std::set<std::string> kAindaSemSemente{};
  // What a report asks before it runs (the product whose movements it lists, a group to narrow the
  // turnover to), answered as a user would.
  const auto produtoSemente = [&](TForm_Rel_Declarativo& d) { d.Pesquisa("gbProduto", CodigoEx(1), false); };
  const std::map<std::string, std::function<void(TForm_Rel_Declarativo&)>> kPergunta{
      {"TForm_Rel_PosicaoEstoque", produtoSemente},
      {"TForm_Relacao_Movimentacao_Remessa", produtoSemente},
      {"TForm_Rel_Movimentacao_Lote", produtoSemente},
      // The seeded notes are homologation's; the list opens on production.
      {"TForm_Rel_Saida_Nota_Informacao_Cfop",
       [](TForm_Rel_Declarativo& d) { d.findChild<QRadioButton*>("rgTipoAmbienteFiscal_1")->setChecked(true); }},
      // A day's total of the NFC-e's orders, the one order of the day linked to one.
      {"TForm_Rel_PedidoPorDia",
       [](TForm_Rel_Declarativo& d) { d.findChild<QRadioButton*>("rgDocumentoVinculado_3")->setChecked(true); }},
      {"TForm_Rel_Giro_de_Venda", [&](TForm_Rel_Declarativo& d) {
         d.findChild<QCheckBox*>("chkFiltrarGrupo")->setChecked(true);
         d.findChild<qv::core::gui::TButtonEdit*>("btnPesquisaGrupo")->Tag = std::stoll(grupo);
         d.findChild<QLineEdit*>("edtDescricaoGrupo")->setText("GRUPO SEMENTE");
       }}};
  CancelaPesquisa pesquisas;
  std::size_t achados = 0, comLinha = 0;
  std::vector<std::string> faltam, aindaSem;
  for (const auto& entrada : EntradasRelatorio()) {
    ++achados;
    const std::string nome = entrada.dialogo + 1;
    ui_->clear();
    hub_->AbreRelatorio(entrada);
    QApplication::processEvents();
    auto* d = hub_->findChild<QWidget*>(QString::fromStdString(nome));
    if (!d) {
      faltam.push_back(std::string(entrada.legenda) + " (" + entrada.dialogo + "): não abriu");
      continue;
    }
    if (const auto pergunta = kPergunta.find(entrada.dialogo); pergunta != kPergunta.end())
      if (auto* declarativo = dynamic_cast<TForm_Rel_Declarativo*>(d)) pergunta->second(*declarativo);
    if (auto* confirma = d->findChild<QPushButton*>("cxButton2")) confirma->click();
    QApplication::processEvents();
    const std::string texto = LePdf("hub_" + nome);
    // A list of manifests shows each by its key alone.
    const bool mostra = texto.find("SEMENTE") != std::string::npos || texto.find("1.234,56") != std::string::npos ||
                        texto.find(chaveMdfe) != std::string::npos;
    comLinha += mostra;
    std::string disse;
    for (const auto& b : ui_->boxes()) disse += " «" + b.text.simplified().toStdString() + "»";
    const std::string quem = std::string(entrada.legenda) + " (" + entrada.dialogo + ")";
    if (kAindaSemSemente.count(entrada.dialogo)) {
      if (mostra) faltam.push_back(quem + ": shows a seeded row, so it leaves the list of the reports not yet seeded");
      else aindaSem.push_back(quem + ":" + (texto.empty() ? " sem PDF" : " PDF sem linha semeada") + disse);
    } else if (!mostra) {
      faltam.push_back(quem + ":" + (texto.empty() ? " sem PDF" : " PDF sem linha semeada") + disse);
    }
    if (auto* voltar = d->findChild<QPushButton*>("cxButton1")) voltar->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    hub_->LimpaReport();
  }
  std::string lista, ainda;
  for (const auto& f : faltam) lista += "\n  " + f;
  for (const auto& f : aindaSem) ainda += "\n  " + f;
  std::cout << achados << " reports in the hub, " << comLinha << " show a seeded row"
            << (ainda.empty() ? std::string() : "; not yet seeded:" + ainda) << "\n";
  EXPECT_GT(achados, 100u) << "the hub's list";
  EXPECT_TRUE(faltam.empty()) << comLinha << " of " << achados << " reports show a seeded row; missing:" << lista;
}

// The payables report over this company's titles and cheques of May 2024: each status, the
// movement buttons and their coupling, the supplier look-up, the marked accounts, the cost
// centre, the cheques with their grand total in fixed point, the analytic groups, and the PDF.
TEST_F(RelatoriosServidorTest, PayableTitlesByStatusSupplierAccountsAndCheques) {
  const std::string e = std::to_string(empresa_);
  auto fornecedor = [&](const std::string& nome, int n) {
    return Sql("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, pes_fl_fornecedor, pes_cd_rede) "
               "VALUES ('" + nome + "', " + e + ", " + CodigoEx(n) + ", 'S', " + std::to_string(sessao_->IDRede()) +
               ") RETURNING pes_cd_pessoa");
  };
  const std::string atacado = "ATACADO SUL " + e;
  const std::string longo = "DISTRIBUIDORA DE ALIMENTOS E BEBIDAS DO VALE " + e;  // longer than any column cut
  const std::string a = fornecedor(atacado, 1), b = fornecedor(longo, 2);
  auto plano = [&](const char* codigo, const char* nome) {
    return Sql("INSERT INTO plano_conta (plc_ds_codigo_plano, plc_ds_plano_conta, plc_cd_empresa, plc_cd_plano_conta_pai, "
               "plc_fl_tipo, plc_cd_nivel) VALUES ('" + std::string(codigo) + "', '" + nome + "', " + e +
               ", 2, 'S', 3) RETURNING plc_cd_plano_conta");
  };
  const std::string mercadorias = plano("2.01.001", "MERCADORIAS"), fretes = plano("2.01.002", "FRETES");
  const std::string centro = Centro("ADMINISTRATIVO");
  auto titulo = [&](const char* numero, const std::string& pessoa, const std::string& conta, const char* valor,
                    const char* status, const char* emissao, const char* vencimento, const char* pagamento,
                    const char* pago, const std::string& centroCusto) {
    Sql("INSERT INTO titulo_pagar (tpg_cd_empresa, tpg_ds_numero_titulo, tpg_cd_fornecedor, tpg_cd_plano_conta, "
        "tpg_vl_titulo_pagar, tpg_fl_status, tpg_dt_titulo_pagar, tpg_dt_vencimento, tpg_dt_pagamento, tpg_vl_pago, "
        "tpg_cd_centro_custo, tpg_ds_titulo_pagar, tpg_ds_motivobaixa, tpg_cd_origemdocumento) VALUES (" + e + ", '" +
        numero + "', " + pessoa + ", " + conta + ", " + valor + ", '" + status + "', '" + emissao + "', '" + vencimento +
        "', " + (pagamento ? "'" + std::string(pagamento) + "'" : "NULL") + ", " + pago + ", " + centroCusto +
        ", 'TITULO " + numero + "', " + (std::string(status) == "B" ? "'ACORDO'" : "NULL") + ", 0)");
  };
  titulo("NF-1", a, mercadorias, "0.10", "A", "2024-05-10", "2024-05-20", nullptr, "0", "NULL");
  titulo("NF-2", b, fretes, "100", "P", "2024-05-11", "2024-05-21", "2024-05-15", "90", centro);
  titulo("NF-3", a, mercadorias, "50", "B", "2024-05-12", "2024-05-22", "2024-05-18", "0", "NULL");
  titulo("NF-4", a, mercadorias, "7", "A", "2024-06-02", "2024-06-10", nullptr, "0", "NULL");  // out of the period
  Sql("INSERT INTO cheque_pagar (chp_cd_empresa, chp_ds_numero, chp_dt_bompara, chp_dt_movimento, chp_cd_banco, "
      "chp_vl_valor, chp_cd_pessoa, chp_fl_tipopessoa, chp_cd_usuario, chp_fl_status) VALUES (" + e +
      ", '777', '2024-05-25', '2024-05-10', 1, 0.20, " + a + ", 'J', 1, 'A')");

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_TitulosPagar"), nullptr);
  auto* d = dialogo_;
  auto escolhe = [d](const char* radio, int i) {
    d->findChild<QRadioButton*>(QString("%1_%2").arg(radio).arg(i))->click();
  };
  Periodo("01/05/2024", "31/05/2024", "dtpDataInicial", "dtpDataFinal");

  // Every title of the period, by issue date; the long name whole.
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  EXPECT_NE(t.find("Período Movimento: 01/05/2024 até 31/05/2024"), std::string::npos) << t;
  EXPECT_NE(t.find("10/05/2024 | 20/05/2024 | NF-1 | " + atacado + " | R$ 0,10"), std::string::npos) << t;
  EXPECT_NE(t.find(longo), std::string::npos) << t;
  EXPECT_EQ(t.find("NF-4"), std::string::npos) << t;
  EXPECT_NE(t.find("Total Registros: | 3 | Total: | R$ 150,10"), std::string::npos) << t;

  // Open ones with the period's cheques: 0,10 + 0,20 is exactly 0,30.
  escolhe("rgconta", 1);
  Marca("cbFiltrarChequesPagar");
  t = Confirma();
  EXPECT_NE(t.find("Cheques a Pagar - Sintético"), std::string::npos) << t;
  EXPECT_NE(t.find("10/05/2024 | 25/05/2024 | 777 | " + atacado + " | R$ 0,20"), std::string::npos) << t;
  EXPECT_NE(t.find("Total Títulos e Cheques: | R$ 0,30"), std::string::npos) << t;

  // "Baixadas", then the third movement button: the write-off list by write-off date.
  escolhe("rgconta", 3);
  escolhe("rgmovimento", 2);
  EXPECT_EQ(d->findChild<QRadioButton*>("rgmovimento_2")->text(), "Baixa");
  EXPECT_EQ(d->Indice("rgconta"), 3);
  t = Confirma();
  EXPECT_NE(t.find("Baixa - Baixadas - Data"), std::string::npos) << t;
  EXPECT_NE(t.find("Período Baixa: 01/05/2024 até 31/05/2024"), std::string::npos) << t;
  EXPECT_NE(t.find("18/05/2024 | NF-3 | " + atacado), std::string::npos) << t;
  EXPECT_EQ(Vezes(t, "NF-"), 1u) << t;
  // No cheque was cashed in the period: no cheque list, no grand total.
  EXPECT_EQ(t.find("Cheques a Pagar"), std::string::npos) << t;
  EXPECT_EQ(t.find("Total Títulos e Cheques:"), std::string::npos) << t;

  // The supplier by its code, every status again.
  escolhe("rgmovimento", 0);
  Marca("ckFornecedor");
  auto* codigo = d->findChild<QLineEdit*>("edtCodFornecedor");
  codigo->setText(QString::fromStdString(CodigoEx(1)));
  QTest::keyClick(codigo, Qt::Key_Return);
  EXPECT_EQ(d->findChild<QLineEdit*>("edtNomeFornecedor")->text().toStdString(), atacado);
  t = Confirma();
  EXPECT_NE(t.find("NF-1"), std::string::npos) << t;
  EXPECT_NE(t.find("NF-3"), std::string::npos) << t;
  EXPECT_EQ(t.find("NF-2"), std::string::npos) << t;
  Marca("ckFornecedor", false);

  // Accounts marked in the grid with Space: only their titles; unticking clears the marks.
  Marca("ckPlanocontas");
  auto* grade = d->findChild<QListWidget*>("grPlanoContas");
  ASSERT_EQ(grade->count(), 2);
  EXPECT_TRUE(grade->isVisible());
  grade->setFocus();
  grade->setCurrentRow(1);
  QTest::keyClick(grade, Qt::Key_Space);
  EXPECT_EQ(grade->item(1)->checkState(), Qt::Checked);
  EXPECT_NE(grade->item(1)->text().toStdString().find("2.01.002"), std::string::npos);
  t = Confirma();
  EXPECT_NE(t.find("NF-2"), std::string::npos) << t;
  EXPECT_EQ(Vezes(t, "NF-"), 1u) << t;
  Marca("ckPlanocontas", false);
  EXPECT_EQ(grade->item(1)->checkState(), Qt::Unchecked);
  EXPECT_FALSE(grade->isVisible());

  // The cost centre: its first entry when ticked, named on the report.
  Marca("ckcentrocusto");
  t = Confirma();
  EXPECT_NE(t.find("Centro de Custo: ADMINISTRATIVO"), std::string::npos) << t;
  EXPECT_EQ(Vezes(t, "NF-"), 1u) << t;
  Marca("ckcentrocusto", false);

  // Analytic by supplier: one group each, with its totals.
  escolhe("rgtipo", 1);
  escolhe("rgOrderData", 1);
  t = Confirma();
  EXPECT_EQ(Vezes(t, "GroupHeaderBand1: " + atacado + "\n"), 1u) << t;
  EXPECT_NE(t.find("Total do Fornecedor: | R$ 50,10"), std::string::npos) << t;
  EXPECT_NE(t.find("Total Geral: | R$ 150,10"), std::string::npos) << t;
  EXPECT_NE(t.find("Total Geral Pago: | R$ 90,00"), std::string::npos) << t;

  // The same through PDF, read back.
  const QString pasta = QStringLiteral(QV_REPORT_ARTEFACTS "/reports");
  QDir().mkpath(pasta);
  const std::string pdf = (pasta + "/TForm_Rel_TitulosPagar_servidor.pdf").toStdString();
  auto* v = dynamic_cast<TVisualizadorRelatorio*>(hub_->Report());
  ASSERT_NE(v, nullptr);
  const report::Report montado = v->Relatorio().Montado();
  report::RenderPdf({&montado}, pdf);
  QProcess pt;
  pt.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
  ASSERT_TRUE(pt.waitForFinished(10000));
  const std::string texto = QString::fromUtf8(pt.readAllStandardOutput()).toStdString();
  for (const std::string& palavra : {std::string("Contas a Pagar - Analítico"), std::string("Movimento - Todas - Fornecedor"),
                                     longo, std::string("Total do Fornecedor:"), std::string("R$ 150,10")})
    EXPECT_NE(texto.find(palavra), std::string::npos) << palavra << "\n" << texto;

  // With the radios and the accounts grid open, docked in the hub.
  escolhe("rgtipo", 0);
  escolhe("rgconta", 2);
  Marca("ckPlanocontas");
  Marca("cbFiltrarChequesPagar");
  hub_->resize(1024, 640);
  QApplication::processEvents();
  EXPECT_TRUE(hub_->grab().save(pasta + "/TForm_Rel_TitulosPagar_1024.png"));
}

// The payables of a network's companies: under the trade name with its own total, the companies
// picked by CNPJ (none picked is refused before asking), the cheques under company headings; a
// network of one company has no CNPJ filter and lists the logged company.
TEST_F(RelatoriosServidorTest, PayableTitlesPerCompanyOfTheNetwork) {
  const std::string e = std::to_string(empresa_), e2 = std::to_string(qvnettest::NovaEmpresa(900000));
  // Two networks of the test's own: its companies are all each one holds.
  Sql("INSERT INTO public.rede (red_cd_rede, red_ds_descricao) VALUES (" + e2 + ", 'R" + e2 + "')");
  const auto limpa = qScopeGuard([&] {
    Sql("DELETE FROM titulo_pagar WHERE tpg_cd_empresa = " + e2);
    Sql("DELETE FROM cheque_pagar WHERE chp_cd_empresa = " + e2);
    Sql("DELETE FROM public.empresa WHERE emp_cd_empresa IN (" + e + ", " + e2 + ")");
    Sql("DELETE FROM pessoa WHERE pes_cd_empresa = " + e);
    Sql("DELETE FROM public.rede WHERE red_cd_rede = " + e2);
  });
  auto empresa = [&](const std::string& codigo, const char* cnpj, const std::string& fantasia) {
    Sql("INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, emp_ds_fantasia, emp_ds_cnpj, emp_cd_rede) VALUES (" +
        codigo + ", 'E" + codigo + "', '" + fantasia + "', '" + cnpj + "', " + e + ")");
  };
  const std::string lojaA = "LOJA A " + e, lojaB = "LOJA B " + e;
  empresa(e, "11.111.111/0001-11", lojaA);
  empresa(e2, "22.222.222/0001-22", lojaB);
  const std::string pessoa =
      Sql("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, pes_fl_fornecedor, pes_cd_rede) "
          "VALUES ('ATACADO SUL', " + e + ", " + CodigoEx(1) + ", 'S', " + e + ") RETURNING pes_cd_pessoa");
  auto titulo = [&](const std::string& codigo, const char* numero, const char* valor) {
    Sql("INSERT INTO titulo_pagar (tpg_cd_empresa, tpg_ds_numero_titulo, tpg_cd_fornecedor, tpg_vl_titulo_pagar, "
        "tpg_fl_status, tpg_dt_titulo_pagar, tpg_dt_vencimento, tpg_vl_pago, tpg_cd_origemdocumento) VALUES (" + codigo +
        ", '" + numero + "', " + pessoa + ", " + valor + ", 'A', '2024-05-10', '2024-05-20', 0, 0)");
    Sql("INSERT INTO cheque_pagar (chp_cd_empresa, chp_ds_numero, chp_dt_bompara, chp_dt_movimento, chp_cd_banco, "
        "chp_vl_valor, chp_cd_pessoa, chp_fl_tipopessoa, chp_cd_usuario, chp_fl_status) VALUES (" + codigo + ", 'CH-" +
        numero + "', '2024-05-25', '2024-05-10', 1, 1, " + pessoa + ", 'J', 1, 'A')");
  };
  titulo(e, "NF-A1", "10");
  titulo(e2, "NF-B1", "5.25");

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_TitulosPagarEmpresas"), nullptr);
  Periodo("01/05/2024", "31/05/2024", "dtpDataInicial", "dtpDataFinal");
  auto* caixa = dialogo_->findChild<QCheckBox*>("chkFiltraCnpj");
  EXPECT_TRUE(caixa->isVisibleTo(dialogo_));
  auto* grade = dialogo_->findChild<QListWidget*>("grCnpj");
  ASSERT_EQ(grade->count(), 2);
  // Ticked, the logged company (the first by CNPJ) is marked.
  Marca("chkFiltraCnpj");
  EXPECT_EQ(grade->item(0)->checkState(), Qt::Checked);
  EXPECT_NE(grade->item(0)->text().toStdString().find("11.111.111/0001-11"), std::string::npos);
  std::string t = Confirma();
  EXPECT_NE(t.find("NF-A1"), std::string::npos) << t;
  EXPECT_EQ(t.find("NF-B1"), std::string::npos) << t;

  // Both marked: the statement asks for both, but the server walls a session off from another
  // company's rows, so the logged company's list is what comes (two companies' lists laid out
  // under their headings are in the definitions' walk).
  grade->item(1)->setCheckState(Qt::Checked);
  Marca("chkFiltrarChequesPagar");
  t = Confirma();
  EXPECT_NE(t.find("GroupHeaderBand1: " + lojaA + "\nppDetailBand: 10/05/2024 | 20/05/2024 | NF-A1 | ATACADO SUL | "
                   "R$ 10,00\nppGroupFooterBand1: Total Empresa: | R$ 10,00"),
            std::string::npos)
      << t;
  EXPECT_EQ(t.find("NF-B1"), std::string::npos) << t;
  // The cheques under their company's heading, and the grand total of both lists.
  EXPECT_NE(t.find(lojaA + "\nppDetailBandSub: 10/05/2024 | 25/05/2024 | CH-NF-A1"), std::string::npos) << t;
  EXPECT_NE(t.find("Total Títulos e Cheques: | R$ 11,00"), std::string::npos) << t;

  // Nothing marked: refused, nothing asked, the report shown stays.
  grade->item(0)->setCheckState(Qt::Unchecked);
  grade->item(1)->setCheckState(Qt::Unchecked);
  QWidget* antes = hub_->Report();
  ui_->clear();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "Selecione algum CNPJ para continuar!");
  EXPECT_EQ(ui_->waitLog().size(), 0);
  EXPECT_EQ(hub_->Report(), antes);

  // One company left in the network: no CNPJ filter, the logged company's titles.
  dialogo_->findChild<QPushButton*>("cxButton1")->click();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Sql("UPDATE public.empresa SET emp_cd_rede = " + e2 + " WHERE emp_cd_empresa = " + e2);
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_TitulosPagarEmpresas"), nullptr);
  EXPECT_FALSE(dialogo_->findChild<QCheckBox*>("chkFiltraCnpj")->isVisibleTo(dialogo_));
  Periodo("01/05/2024", "31/05/2024", "dtpDataInicial", "dtpDataFinal");
  t = Confirma();
  EXPECT_NE(t.find("NF-A1"), std::string::npos) << t;
  EXPECT_EQ(t.find("NF-B1"), std::string::npos) << t;
}

// The network's employees, with their documents when they have them and their main address, by
// each order and activity; the people's data fiscal documents need, by kind and route; the person
// box refuses a ticked blank code before asking.
TEST_F(RelatoriosServidorTest, EmployeesAndPersonalDataOfThePeopleRegister) {
  const std::string e = std::to_string(empresa_);
  Sql("INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, emp_cd_rede) VALUES (" + e + ", 'E" + e + "', " + e +
      ")");
  const auto limpa = qScopeGuard([&] {
    Sql("DELETE FROM pessoa_endereco WHERE end_cd_pessoa IN (SELECT pes_cd_pessoa FROM pessoa WHERE pes_cd_empresa = " +
        e + ")");
    Sql("DELETE FROM pessoa_fisica WHERE pfi_cd_pessoa IN (SELECT pes_cd_pessoa FROM pessoa WHERE pes_cd_empresa = " +
        e + ")");
    Sql("DELETE FROM pessoa_juridica WHERE pju_cd_pessoa IN (SELECT pes_cd_pessoa FROM pessoa WHERE pes_cd_empresa = " +
        e + ")");
    Sql("DELETE FROM pessoa WHERE pes_cd_empresa = " + e);
    Sql("DELETE FROM public.empresa WHERE emp_cd_empresa = " + e);
  });
  auto pessoa = [&](const std::string& nome, int n, const char* funcionario, const char* ativo, const char* tipo) {
    return Sql("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, pes_fl_funcionario, pes_fl_ativo, "
               "pes_fl_cliente, pes_fl_tipopessoa, pes_cd_rede) VALUES ('" + nome + "', " + e + ", " + CodigoEx(n) +
               ", '" + funcionario + "', '" + ativo + "', 'S', '" + tipo + "', " + e + ") RETURNING pes_cd_pessoa");
  };
  const std::string ana = pessoa("ANA SOUZA", 1, "S", "S", "F");
  const std::string bruno = pessoa("BRUNO LIMA", 2, "S", "N", "F");  // no documents, no address
  pessoa("CARLOS REIS", 3, "N", "S", "F");                           // not an employee
  const std::string mercado = pessoa("MERCADO BOM", 4, "N", "S", "J");
  Sql("INSERT INTO pessoa_fisica (pfi_cd_pessoa, pfi_ds_cpf, pfi_ds_rg, pfi_ds_cnh, pfi_ds_categoriacnh, "
      "pfi_dt_validadecnh, pfi_dt_nascimento) VALUES (" + ana + ", '111.444.777-35', '1234567', '99887766', 'AB', "
      "'2027-01-10', '1990-03-04')");
  Sql("INSERT INTO pessoa_endereco (end_cd_pessoa, end_ds_logradouro, end_cd_numero, end_ds_bairro, end_ds_uf, "
      "end_fl_endereco_principal) VALUES (" + ana + ", 'RUA DAS FLORES', 12, 'CENTRO', 'SP', true)");
  Sql("INSERT INTO pessoa_juridica (pju_cd_pessoa, pju_ds_cnpj, pju_ds_razaosocial, pju_ds_inscricaoestadual) VALUES (" +
      mercado + ", '12.345.678/0001-95', 'MERCADO BOM COMERCIO DE ALIMENTOS E BEBIDAS LTDA', '123456')");

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_RelacaoFuncionario"), nullptr);
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  EXPECT_NE(t.find(CodigoEx(1) + " | ANA SOUZA | 1234567 | 111.444.777-35 | 99887766 | AB | 10/01/2027"),
            std::string::npos)
      << t;
  EXPECT_NE(t.find(CodigoEx(2) + " | BRUNO LIMA"), std::string::npos) << t;
  EXPECT_EQ(t.find("CARLOS"), std::string::npos) << t;
  EXPECT_NE(t.find("Total Registros: | 2"), std::string::npos) << t;
  // Active ones, then all again: the filter line goes blank.
  dialogo_->findChild<QRadioButton*>("rdgFiltraClienteAtivo_1")->click();
  t = Confirma();
  EXPECT_NE(t.find("Funcionários Ativos"), std::string::npos) << t;
  EXPECT_EQ(t.find("BRUNO"), std::string::npos) << t;
  dialogo_->findChild<QRadioButton*>("rdgFiltraClienteAtivo_0")->click();
  // One group per employee by name, the one without address or documents with empty fields.
  dialogo_->findChild<QRadioButton*>("rdgOrdem_3")->click();
  t = Confirma();
  EXPECT_EQ(t.find("Funcionários Ativos"), std::string::npos) << t;
  EXPECT_NE(t.find("GroupHeaderBand1: " + CodigoEx(1) + " |  -  | ANA SOUZA"), std::string::npos) << t;
  EXPECT_NE(t.find("Logradouro: | RUA DAS FLORES | Número: | 12"), std::string::npos) << t;
  EXPECT_NE(t.find("Data Nascimento: | 04/03/1990"), std::string::npos) << t;
  EXPECT_LT(t.find("ANA SOUZA"), t.find("BRUNO LIMA")) << t;
  EXPECT_NE(t.find("GroupHeaderBand1: " + CodigoEx(2) + " |  -  | BRUNO LIMA\nppDetailBand: Rg: | Cpf: | Cnh:"),
            std::string::npos)
      << t;

  dialogo_->findChild<QPushButton*>("cxButton1")->click();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_DadosPessoa_DocumentoFiscal"), nullptr);
  dialogo_->findChild<QRadioButton*>("rgTipoPessoa_2")->click();
  t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  // The legal name whole, however long.
  EXPECT_NE(t.find("Código: | " + CodigoEx(4) + " | Fantasia: | MERCADO BOM | Razão Social: | MERCADO BOM COMERCIO DE "
                   "ALIMENTOS E BEBIDAS LTDA"),
            std::string::npos)
      << t;
  EXPECT_NE(t.find("Tipo Pessoa: | Jurídica | Cnpj: | 12.345.678/0001-95 | Insc. Estadual: | 123456"), std::string::npos)
      << t;
  EXPECT_EQ(t.find("ANA SOUZA"), std::string::npos) << t;
  dialogo_->findChild<QRadioButton*>("rgTipoPessoa_1")->click();
  t = Confirma();
  EXPECT_NE(t.find("Tipo Pessoa: | Física | Cnpj: | 111.444.777-35"), std::string::npos) << t;
  EXPECT_EQ(t.find("MERCADO"), std::string::npos) << t;

  // A ticked person box without a code: refused, nothing asked.
  Marca("cbFiltraPessoa");
  QWidget* antes = hub_->Report();
  ui_->clear();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "Código do cliente inválido!");
  EXPECT_EQ(ui_->waitLog().size(), 0);
  EXPECT_EQ(hub_->Report(), antes);
  Marca("cbFiltraPessoa", false);
  // A ticked route with none chosen finds nobody.
  Marca("cbFiltraRota");
  ui_->clear();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "Dados Insuficientes!");
}

// Cards of May 2024 by administrator and status: an open card's fee is the administrator's, a
// written-off one has none; the written-off list alone; the cheques payable per bank, and a
// ticked payee with nobody chosen finds nothing.
TEST_F(RelatoriosServidorTest, CardsReceivableWithTheirFeesAndChequesPayablePerBank) {
  const std::string e = std::to_string(empresa_);
  const std::string fornecedor =
      Sql("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, pes_fl_fornecedor, pes_cd_rede) "
          "VALUES ('REDE CARTOES " + e + "', " + e + ", " + CodigoEx(1) + ", 'S', " +
          std::to_string(sessao_->IDRede()) + ") RETURNING pes_cd_pessoa");
  const std::string adm = Sql("INSERT INTO administradora (adm_ds_administradora, adm_cd_conta_credito, "
                              "adm_cd_fornecedor, adm_fl_tipo_cartao, adm_fl_ativo, adm_cd_empresa, adm_vl_comissao) "
                              "VALUES ('VISA " + e + "', 1, " + fornecedor + ", 'C', 'S', " + e +
                              ", 3) RETURNING adm_cd_administradora");
  auto cartao = [&](const char* documento, const char* status, const char* recebido, const char* comissao,
                    const char* motivo) {
    Sql("INSERT INTO cartao (car_cd_empresa, car_cd_administradora, car_vl_valor, car_dt_movimento, car_dt_bompara, "
        "car_cd_parcela, car_cd_quantidadeparcela, car_fl_status, car_vl_recebido, car_vl_comissao, "
        "car_ds_numerodocumento, car_ds_motivobaixa) VALUES (" + e + ", " + adm + ", 100, '2024-05-10', '2024-06-10', 1, "
        "2, '" + status + "', " + recebido + ", " + comissao + ", '" + documento + "', '" + motivo + "')");
  };
  cartao("DOC-A", "A", "0", "5", "");           // open: the administrator's 3 %, not its own 5 %
  cartao("DOC-B", "B", "0", "5", "CANCELADA");  // written off: no fee
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_CartoesReceber"), nullptr);
  Periodo("01/05/2024", "31/05/2024", "dtpDataInicial", "dtpDataFinal");
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  EXPECT_NE(t.find("10/06/2024 | DOC-A | 1/2 | 10/05/2024 | R$ 100,00 | 3,00 | R$ 97,00"), std::string::npos) << t;
  EXPECT_NE(t.find("10/06/2024 | DOC-B | 1/2 | 10/05/2024 | R$ 100,00 | 0,00 | R$ 0,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Total Em Taxas: | R$ 3,00"), std::string::npos) << t;
  dialogo_->findChild<QRadioButton*>("rdgStatus_3")->click();
  t = Confirma();
  EXPECT_NE(t.find("Cartões Baixados"), std::string::npos) << t;
  EXPECT_NE(t.find("DOC-B | 10/06/2024 | CANCELADA"), std::string::npos) << t;
  EXPECT_EQ(t.find("DOC-A"), std::string::npos) << t;
  // An inverted period is refused before asking.
  Periodo("31/05/2024", "01/05/2024", "dtpDataInicial", "dtpDataFinal");
  ui_->clear();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "A data inicial é maior que a data final!");
  EXPECT_EQ(ui_->waitLog().size(), 0);

  dialogo_->findChild<QPushButton*>("cxButton1")->click();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Sql("INSERT INTO cheque_pagar (chp_cd_empresa, chp_ds_numero, chp_dt_bompara, chp_dt_movimento, chp_cd_banco, "
      "chp_vl_valor, chp_cd_pessoa, chp_fl_tipopessoa, chp_cd_usuario, chp_fl_status) VALUES (" + e +
      ", '901', '2024-05-25', '2024-05-10', 1, 12.34, " + fornecedor + ", 'J', 1, 'A')");
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_ChequesPagar"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  t = Confirma();
  EXPECT_NE(t.find("ppDetailBand: 901 | REDE CARTOES " + e + " | 10/05/2024 | 25/05/2024 | R$ 12,34"), std::string::npos) << t;
  EXPECT_NE(t.find("Movimento - Todos"), std::string::npos) << t;
  EXPECT_NE(t.find("Total Registros: | 1 | Total Geral: | R$ 12,34"), std::string::npos) << t;
  Marca("cbFiltraFavorecido");
  ui_->clear();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "Dados Insuficientes!");
}

// The open titles sales orders generated, per seller: a title of no order stays out, a paid one
// too, an order without a recipient lists its title with no client; a ticked seller without a
// pick is refused before asking.
TEST_F(RelatoriosServidorTest, OpenTitlesOfSalesOrdersPerSeller) {
  const std::string e = std::to_string(empresa_);
  auto pessoa = [&](const std::string& nome, int n) {
    return Sql("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, pes_fl_funcionario, "
               "pes_fl_cliente, pes_cd_rede) VALUES ('" + nome + "', " + e + ", " + CodigoEx(n) + ", 'S', 'S', " +
               std::to_string(sessao_->IDRede()) + ") RETURNING pes_cd_pessoa");
  };
  const std::string vendedora = "MARIA APARECIDA DOS SANTOS OLIVEIRA " + e;
  const std::string maria = pessoa(vendedora, 1), cliente = pessoa("COMERCIAL DE ALIMENTOS BOA VISTA LTDA", 2);
  const std::string comCliente = Pedido(1, "2024-05-02"), semCliente = Pedido(2, "2024-05-03");
  Sql("UPDATE pedido SET ped_cd_vendedor = " + maria + " WHERE ped_cd_pedido IN (" + comCliente + ", " + semCliente + ")");
  Sql("UPDATE pedido SET ped_cd_destinatario = " + cliente + " WHERE ped_cd_pedido = " + comCliente);
  auto titulo = [&](const char* numero, const std::string& pedido, const char* status, const char* valor) {
    Sql("INSERT INTO titulo_receber (tre_cd_empresa, tre_cd_cliente, tre_dt_vencimento, tre_vl_titulo_receber, "
        "tre_ds_numero_titulo, tre_fl_status, tre_fl_tipodocumento, tre_cd_documentogerador) VALUES (" + e + ", " +
        cliente + ", '2024-05-20', " + valor + ", '" + numero + "', '" + status + "', " +
        (pedido.empty() ? "'1', NULL" : "'3', " + pedido) + ")");
  };
  titulo("PED-1/1", comCliente, "A", "125.50");
  titulo("PED-2/1", semCliente, "A", "74.50");
  titulo("PED-1/2", comCliente, "R", "10");  // received
  titulo("AVULSO", "", "A", "99");          // of no order
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_Relacao_ContasReceberPorVendedor"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  EXPECT_NE(t.find("GroupHeaderBand1: Vendedor: | " + vendedora), std::string::npos) << t;
  EXPECT_NE(t.find(CodigoEx(2) + " | COMERCIAL DE ALIMENTOS BOA VISTA LTDA | PED-1/1 | 20/05/2024 | R$ 125,50"),
            std::string::npos)
      << t;
  EXPECT_NE(t.find("ppDetailBand: PED-2/1 | 20/05/2024 | R$ 74,50"), std::string::npos) << t;
  EXPECT_EQ(t.find("AVULSO"), std::string::npos) << t;
  EXPECT_EQ(t.find("PED-1/2"), std::string::npos) << t;
  EXPECT_NE(t.find("Total Geral de Títulos: | R$ 200,00"), std::string::npos) << t;
  Marca("cbFiltraVendedor");
  QWidget* antes = hub_->Report();
  ui_->clear();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "Dados do Vendedor não preenchidos!");
  EXPECT_EQ(ui_->waitLog().size(), 0);
  EXPECT_EQ(hub_->Report(), antes);
  auto* codigo = dialogo_->findChild<QLineEdit*>("edtbtnCodExVendedor");
  codigo->setText(QString::fromStdString(CodigoEx(1)));
  QTest::keyClick(codigo, Qt::Key_Return);
  t = Confirma();
  EXPECT_NE(t.find("PED-1/1"), std::string::npos) << t;
}

// The receivable titles through the server: the synthetic list by status and date, "A Receber"
// moving the date to the due date, the slip link ("Não" keeps the titles without a standing slip),
// one client by its code, the totals per client and the received list split by payment; then the
// same titles per client charged, a status without a name left blank, read back from its PDF and
// pictured docked in the hub.
TEST_F(RelatoriosServidorTest, ReceivableTitlesByStatusSlipAndClientAndTheirCollection) {
  const std::string e = std::to_string(empresa_);
  auto pessoa = [&](const std::string& nome, int n, const char* funcionario) {
    return Sql("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, pes_fl_funcionario, "
               "pes_fl_cliente, pes_cd_rede) VALUES ('" + nome + "', " + e + ", " + CodigoEx(n) + ", '" + funcionario +
               "', 'S', " + std::to_string(sessao_->IDRede()) + ") RETURNING pes_cd_pessoa");
  };
  const std::string longo = "COMERCIAL DE ALIMENTOS BOA VISTA LTDA " + e;
  const std::string ana = pessoa("ANA " + e, 1, "S"), boaVista = pessoa(longo, 2, "N");
  auto titulo = [&](const std::string& cliente, const char* numero, const char* status, const char* movimento,
                    const char* vencimento, const char* recebimento, const char* valor, const char* recebido) {
    return Sql("INSERT INTO titulo_receber (tre_cd_empresa, tre_cd_cliente, tre_dt_titulo_receber, tre_dt_vencimento, "
               "tre_dt_recebimento, tre_vl_titulo_receber, tre_vl_recebido, tre_ds_numero_titulo, tre_fl_status, "
               "tre_fl_tipodocumento) VALUES (" + e + ", " + cliente + ", '" + movimento + "', '" + vencimento + "', " +
               recebimento + ", " + valor + ", " + recebido + ", '" + numero + "', '" + status + "', '1') "
               "RETURNING tre_cd_titulo_receber");
  };
  const std::string t1 = titulo(ana, "T-1", "A", "2024-05-02", "2024-06-10", "NULL", "0.10", "0");
  const std::string t2 = titulo(boaVista, "T-2", "R", "2024-05-03", "2024-05-20", "'2024-05-21'", "0.20", "0.20");
  titulo(boaVista, "T-3", "B", "2024-05-04", "2024-05-25", "NULL", "5", "0");
  auto boleto = [&](const std::string& t, const char* situacao) {
    Sql("INSERT INTO financeiro.boleto (bol_cd_empresa, bol_cd_seu_numero, bol_ds_nosso_numero, bol_fl_situacao) "
        "VALUES (" + e + ", " + t + ", '0000" + t + "', '" + situacao + "')");
  };
  boleto(t1, "A");
  boleto(t2, "X");  // refused by the bank: no longer ties its title

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_TitulosReceber"), nullptr);
  Periodo("01/05/2024", "31/05/2024", "dtpDataInicial", "dtpDataFinal");
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  EXPECT_NE(t.find("ppGroupHeaderBand1: FUNCIONÁRIOS\nppDetailBand: " + CodigoEx(1) + " | ANA " + e +
                   " | 02/05/2024 | 10/06/2024 | R$ 0,10 | R$ 0,00"),
            std::string::npos)
      << t;
  EXPECT_NE(t.find(CodigoEx(2) + " | " + longo + " | 03/05/2024 | 20/05/2024 | R$ 0,20 | 21/05/2024 | R$ 0,20"),
            std::string::npos)
      << t;
  EXPECT_NE(t.find("ppSummaryBand: Total Registros: | 3 | Total dos Títulos | R$ 5,30 | Total recebido | R$ 0,20"),
            std::string::npos)
      << t;
  EXPECT_EQ(qvtest::DestinosForaDaMaquina(), std::vector<std::string>{}) << "only the local services are asked";
  auto escolhe = [&](const char* radio, int i) {
    dialogo_->findChild<QRadioButton*>(QString("%1_%2").arg(radio).arg(i))->click();
  };
  // "A Receber": by due date, only the open title, due in June.
  escolhe("rgstatus", 1);
  EXPECT_EQ(dialogo_->Indice("rgfiltro"), 1);
  EXPECT_FALSE(dialogo_->findChild<QRadioButton*>("rgfiltro_2")->isEnabled());
  ui_->clear();
  Confirma();
  EXPECT_EQ(ui_->lastBox()->text, "Dados Insuficientes!");
  Periodo("01/05/2024", "30/06/2024", "dtpDataInicial", "dtpDataFinal");
  t = Confirma();
  EXPECT_NE(t.find("Com vencimento entre 01/05/2024 e 30/06/2024"), std::string::npos) << t;
  EXPECT_NE(t.find("Total Registros: | 1 | Total a Receber | R$ 0,10"), std::string::npos) << t;
  // "Recebidos": by receipt date.
  escolhe("rgstatus", 2);
  EXPECT_EQ(dialogo_->Indice("rgfiltro"), 2);
  t = Confirma();
  EXPECT_NE(t.find("Recebidos entre 01/05/2024 e 30/06/2024"), std::string::npos) << t;
  EXPECT_NE(t.find("Total Registros: | 1 | Total Recebido | R$ 0,20"), std::string::npos) << t;
  escolhe("rgstatus", 0);
  // The slip link: one title with a standing slip, the other two without.
  escolhe("rgboletogerado", 1);
  t = Confirma();
  EXPECT_NE(t.find("ppSummaryBand: Total Registros: | 1 | Total dos Títulos | R$ 0,10"), std::string::npos) << t;
  escolhe("rgboletogerado", 2);
  t = Confirma();
  EXPECT_NE(t.find("ppSummaryBand: Total Registros: | 2 | Total dos Títulos | R$ 5,20"), std::string::npos) << t;
  escolhe("rgboletogerado", 0);
  // One client by its external code.
  Marca("cbcliente");
  auto* codigo = dialogo_->findChild<QLineEdit*>("edtbtnCodexClientePesquisa");
  codigo->setText(QString::fromStdString(CodigoEx(1)));
  QTest::keyClick(codigo, Qt::Key_Return);
  EXPECT_EQ(dialogo_->findChild<QLineEdit*>("edtNomeClientePesquisa")->text().toStdString(), "ANA " + e);
  t = Confirma();
  EXPECT_NE(t.find("ppSummaryBand: Total Registros: | 1 | Total dos Títulos | R$ 0,10"), std::string::npos) << t;
  Marca("cbcliente", false);
  // Totals per client, and the received titles split by form of payment.
  escolhe("rgTipoRelatorio", 2);
  t = Confirma();
  EXPECT_NE(t.find(CodigoEx(2) + " | " + longo + " | R$ 5,20"), std::string::npos) << t;
  EXPECT_NE(t.find("Valor Total: | R$ 5,30"), std::string::npos) << t;
  EXPECT_EQ(hub_->ReportName(), "Relação de Títulos a Receber - A Receber - Total Por Cliente");
  escolhe("rgTipoRelatorio", 1);
  t = Confirma();
  EXPECT_NE(t.find("T-2 | 03/05/2024 | 20/05/2024 | R$ 0,20 | 21/05/2024"), std::string::npos) << t;
  EXPECT_EQ(t.find("T-1"), std::string::npos) << t;
  const std::string pdf = LePdf("TForm_Rel_TitulosReceber_Detalhado_servidor");
  for (const std::string& palavra : {std::string("Títulos a Receber"), longo, std::string("Dinheiro"),
                                     std::string("Cartões"), std::string("Total dos Títulos Recebidos")})
    EXPECT_NE(pdf.find(palavra), std::string::npos) << palavra << "\n" << pdf;
  escolhe("rgTipoRelatorio", 0);

  // With the filters open, docked in the hub.
  Marca("cbcliente");
  codigo->setText(QString::fromStdString(CodigoEx(1)));
  QTest::keyClick(codigo, Qt::Key_Return);
  Confirma();
  const QString pasta = QStringLiteral(QV_REPORT_ARTEFACTS "/reports");
  QDir().mkpath(pasta);
  hub_->resize(1024, 640);
  QApplication::processEvents();
  EXPECT_TRUE(hub_->grab().save(pasta + "/TForm_Rel_TitulosReceber_1024.png"));
  dialogo_->findChild<QPushButton*>("cxButton1")->click();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // Per client charged: the written-off title's status is blank; the name prints whole.
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_Cliente_Cobranca"), nullptr);
  Periodo("01/05/2024", "31/05/2024", "dtpDataInicial", "dtpDataFinal");
  t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  EXPECT_NE(t.find("Nome Cliente Cobrança: | " + longo), std::string::npos) << t;
  EXPECT_NE(t.find("ppDetailBand: T-2 | 1/1 | 03/05/2024 | 20/05/2024 | Recebido | R$ 0,20 | R$ 0,20"), std::string::npos)
      << t;
  EXPECT_NE(t.find("ppDetailBand: T-3 | 1/1 | 04/05/2024 | 25/05/2024 | R$ 5,00 | R$ 0,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Quantidade total de títulos: | 3 | Total Geral: | R$ 5,30 | R$ 0,20"), std::string::npos) << t;
  Marca("cbFiltraClienteCobranca");
  auto* cobranca = dialogo_->findChild<QLineEdit*>("btnCodClienteCobranca");
  cobranca->setText(QString::fromStdString(CodigoEx(1)));
  QTest::keyClick(cobranca, Qt::Key_Return);
  t = Confirma();
  EXPECT_NE(t.find("Quantidade total de títulos: | 1 | Total Geral: | R$ 0,10 | R$ 0,00"), std::string::npos) << t;
  Marca("cbFiltraClienteCobranca", false);
  t = Confirma();

  const std::string texto = LePdf("TForm_Rel_Cliente_Cobranca_servidor");
  for (const std::string& palavra : {std::string("Relação Cliente Cobrança"), longo, std::string("Recebido"),
                                     std::string("Quantidade total de títulos:"), std::string("R$ 5,30")})
    EXPECT_NE(texto.find(palavra), std::string::npos) << palavra << "\n" << texto;
}

// The cheques received through the server: "Recebidos" lists every status but "A", whatever the
// letter; written-off cheques show their reason whether passed on or not; the custody list names
// the supplier; one issuer by its code.
TEST_F(RelatoriosServidorTest, ChequesReceivableBySituationThirdPartiesAndIssuer) {
  const std::string e = std::to_string(empresa_);
  const std::string cliente =
      Sql("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, pes_fl_cliente, pes_fl_fornecedor, "
          "pes_fl_ativo, pes_cd_rede) VALUES ('MERCADO BOM " + e + "', " + e + ", " + CodigoEx(1) + ", 'S', 'S', 'S', " +
          std::to_string(sessao_->IDRede()) + ") RETURNING pes_cd_pessoa");
  auto cheque = [&](const char* numero, const char* status, const char* terceiros, const char* motivo) {
    Sql("INSERT INTO cheque_receber (chr_cd_empresa, chr_ds_cnpj_cpf, chr_ds_agencia, chr_ds_conta, chr_ds_numero, "
        "chr_dt_bompara, chr_dt_movimento, chr_cd_banco, chr_ds_emissor, chr_fl_status, chr_fl_terceiros, "
        "chr_fl_tipopessoa, chr_vl_valor, chr_cd_pessoa, chr_cd_fornecedor, chr_ds_motivobaixa) VALUES (" + e +
        ", '123', '0001', '999', '" + numero + "', '2024-05-20', '2024-05-10', 1, 'EMISSOR " + numero + "', '" + status +
        "', '" + terceiros + "', 'F', 10, " + cliente + ", " + cliente + ", '" + motivo + "')");
  };
  for (const char* s : {"A", "R", "T", "V", "C", "F", "X"}) cheque((std::string("N") + s).c_str(), s, "N", "");
  cheque("NB", "B", "S", "SUSTADO");
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_ChequesReceber"), nullptr);
  Periodo("01/05/2024", "31/05/2024", "dtpDataInicial", "dtpDataFinal");
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  EXPECT_NE(t.find("0001 | 999 | NA | EMISSOR NA | 10/05/2024 | 20/05/2024 | R$ 10,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Total Registros: | 1 |"), std::string::npos) << t;
  auto escolhe = [&](const char* radio, int i) {
    dialogo_->findChild<QRadioButton*>(QString("%1_%2").arg(radio).arg(i))->click();
  };
  escolhe("RadioGroup2", 4);
  t = Confirma();
  for (const char* n : {"NR", "NT", "NV", "NC", "NF", "NX"}) EXPECT_NE(t.find(std::string("| ") + n + " |"), std::string::npos) << n;
  EXPECT_EQ(t.find("| NA |"), std::string::npos) << t;
  EXPECT_NE(t.find("Total Registros: | 6 | Total: | R$ 60,00"), std::string::npos) << t;
  escolhe("RadioGroup2", 6);
  t = Confirma();
  EXPECT_NE(t.find("Cheques Baixados"), std::string::npos) << t;
  EXPECT_NE(t.find("| NB | EMISSOR NB |"), std::string::npos) << t;
  EXPECT_NE(t.find("Cliente: | MERCADO BOM " + e + " | Observação: | SUSTADO"), std::string::npos) << t;
  escolhe("RadioGroup2", 5);
  t = Confirma();
  EXPECT_NE(t.find("Fornecedor: | MERCADO BOM " + e), std::string::npos) << t;
  const std::string pdf = LePdf("TForm_Rel_ChequesReceber_servidor");
  for (const std::string& palavra : {std::string("Cheques a Receber"), std::string("Data Pag For"),
                                     std::string("Fornecedor: MERCADO BOM " + e), std::string("Mervo Veverudoz")})
    EXPECT_NE(pdf.find(palavra), std::string::npos) << palavra << "\n" << pdf;
  // One issuer by its code: a code of nobody finds nothing.
  escolhe("RadioGroup2", 4);
  Marca("cbPessoa");
  auto* codigo = dialogo_->findChild<QLineEdit*>("btnEditPessoa");
  codigo->setText(QString::fromStdString(CodigoEx(1)));
  QTest::keyClick(codigo, Qt::Key_Return);
  t = Confirma();
  EXPECT_NE(t.find("Total Registros: | 6 |"), std::string::npos) << t;
}

// The fees of a period and the network's clients flagged for fees whose fee is missing (one with a
// fee of another company only is missing too; one not flagged is not); the annuities generated in
// a month, and the clients due in it that have none; a ticked client box left blank is refused.
TEST_F(RelatoriosServidorTest, MonthlyFeesAnnuitiesAndTheClientsWhoseChargeIsMissing) {
  // The test's own network: the lists take the whole network.
  const std::string e = std::to_string(empresa_), rede = std::to_string(sessao_->IDRede());
  const std::string outra = std::to_string(qvnettest::NovaEmpresa(900000));
  const auto limpa = qScopeGuard([&] {
    Sql("DELETE FROM titulo_receber WHERE tre_cd_empresa IN (" + e + ", " + outra + ")");
    Sql("DELETE FROM cliente WHERE cli_cd_pessoa IN (SELECT pes_cd_pessoa FROM pessoa WHERE pes_cd_empresa = " + e + ")");
    Sql("DELETE FROM pessoa WHERE pes_cd_empresa = " + e);
  });
  auto cliente = [&](const std::string& nome, int n, const char* mensalidade, const char* anuidade, int mes) {
    const std::string p =
        Sql("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, pes_fl_cliente, pes_cd_rede) "
            "VALUES ('" + nome + "', " + e + ", " + CodigoEx(n) + ", 'S', " + rede + ") RETURNING pes_cd_pessoa");
    Sql("INSERT INTO cliente (cli_cd_pessoa, cli_fl_geramensalidade, cli_vl_valormensalidade, cli_fl_geraanuidade, "
        "cli_cd_mes_vencimento_anuidade, cli_vl_valor_anuidade) VALUES (" + p + ", '" + mensalidade + "', 50, '" +
        anuidade + "', " + std::to_string(mes) + ", 120)");
    return p;
  };
  const std::string ana = cliente("ANA " + e, 1, "S", "S", 5), bia = cliente("BIA " + e, 2, "S", "S", 5);
  const std::string caio = cliente("CAIO " + e, 3, "S", "N", 5);
  cliente("DORA " + e, 4, "N", "S", 6);  // no fees; her annuity falls in June
  auto titulo = [&](const std::string& empresa, const std::string& pessoa, const char* tipo, const char* valor) {
    Sql("INSERT INTO titulo_receber (tre_cd_empresa, tre_cd_cliente, tre_dt_titulo_receber, tre_dt_vencimento, "
        "tre_vl_titulo_receber, tre_ds_numero_titulo, tre_fl_status, tre_fl_tipodocumento) VALUES (" + empresa + ", " +
        pessoa + ", '2024-05-01', '2024-05-10', " + valor + ", 'M', 'A', '" + tipo + "')");
  };
  titulo(e, ana, "5", "50");
  titulo(outra, bia, "5", "50");  // another company's fee: Bia's is missing here
  titulo(e, ana, "U", "120");     // Ana's annuity
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_Mensalidades"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  EXPECT_NE(t.find("10/05/2024 | ANA " + e + " | R$ 50,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Clientes Sem Mensalidade Gerada no Período"), std::string::npos) << t;
  EXPECT_NE(t.find("ppDetailBandSub: " + CodigoEx(2) + " | BIA " + e), std::string::npos) << t;
  EXPECT_NE(t.find("ppDetailBandSub: " + CodigoEx(3) + " | CAIO " + e), std::string::npos) << t;
  EXPECT_EQ(t.find("ppDetailBandSub: " + CodigoEx(1) + " |"), std::string::npos) << t;
  EXPECT_EQ(t.find("DORA"), std::string::npos) << "not flagged for fees\n" << t;
  const std::string pdf = LePdf("TForm_Rel_Mensalidades_servidor");
  for (const std::string& palavra : {std::string("Mensalidade Gerada"), std::string("Clientes Sem Mensalidade Gerada"),
                                     std::string("CAIO " + e), std::string("R$ 50,00")})
    EXPECT_NE(pdf.find(palavra), std::string::npos) << palavra << "\n" << pdf;
  Marca("cbFiltroClientesPeriodo", false);
  t = Confirma();
  EXPECT_EQ(t.find("Clientes Sem Mensalidade"), std::string::npos) << t;
  Periodo("01/06/2024", "30/06/2024");
  ui_->clear();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "Dados Insuficientes!");
  EXPECT_EQ(ui_->lastBox()->caption, "Relatório");
  dialogo_->findChild<QPushButton*>("cxButton1")->click();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_Anuidade"), nullptr);
  auto* mes = dialogo_->findChild<QComboBox*>("cmbFiltroMesVencimentoAnuidade");
  mes->setCurrentIndex(4);
  t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  EXPECT_NE(t.find("Mês de Referência: Maio"), std::string::npos) << t;
  EXPECT_NE(t.find(CodigoEx(1) + " | ANA " + e + " | R$ 120,00 | R$ 120,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Total de clientes: | 1"), std::string::npos) << t;
  // A ticked client without a code: refused before asking.
  Marca("cbFiltraCliente");
  ui_->clear();
  const QWidget* antes = hub_->Report();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "Digite o código do cliente!");
  EXPECT_EQ(hub_->Report(), antes);
  // The clients due in May without theirs: Bia (Caio generates none, Dora is due in June).
  dialogo_->findChild<QRadioButton*>("rgTipoRelatorio_1")->click();
  EXPECT_FALSE(dialogo_->findChild<QCheckBox*>("cbFiltraCliente")->isChecked());
  EXPECT_FALSE(dialogo_->findChild<QRadioButton*>("rgOrdenacao_0")->isEnabled());
  t = Confirma();
  EXPECT_NE(t.find("Relação de clientes que não geraram anuidade"), std::string::npos) << t;
  EXPECT_NE(t.find(CodigoEx(2) + " | BIA " + e + " | R$ 120,00"), std::string::npos) << t;
  EXPECT_EQ(t.find("ANA"), std::string::npos) << t;
  EXPECT_EQ(t.find("CAIO"), std::string::npos) << t;
  EXPECT_NE(t.find("Total de clientes: | 1"), std::string::npos) << t;
  // June: Dora's only, and with hers generated nobody is left.
  mes->setCurrentIndex(5);
  t = Confirma();
  EXPECT_NE(t.find("DORA " + e), std::string::npos) << t;
  titulo(e, Sql("SELECT pes_cd_pessoa FROM pessoa WHERE pes_cd_codigo_externo = " + CodigoEx(4)), "U", "120");
  ui_->clear();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "Dados Insuficientes!");
}

// Payment lines of the company's orders per form: a cancelled order and one of the next month stay
// out, a sale at 23:30 of the last day counts; "Abertura Caixa" takes the cash desk's opening day,
// the recipient filter its external code, the terminal its own cash desk's orders.
TEST_F(RelatoriosServidorTest, PaymentFormsPerOrderByIssueOrCashOpeningRecipientAndTerminal) {
  const std::string e = std::to_string(empresa_);
  auto pessoa = [&](const char* nome, int n) {
    return Sql("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, pes_fl_funcionario, "
               "pes_fl_cliente, pes_cd_rede) VALUES ('" + std::string(nome) + "', " + e + ", " + CodigoEx(n) +
               ", 'S', 'S', " + std::to_string(sessao_->IDRede()) + ") RETURNING pes_cd_pessoa");
  };
  const std::string ana = pessoa("ANA", 1), beto = pessoa("BETO", 2);
  const auto [pdv, codigoPdv] = Pdv(1);
  const std::string caixa =
      Sql("INSERT INTO caixa.caixa (cai_cd_pdv, cai_dt_abertura, cai_cd_turno, cai_cd_operador, cai_fl_status, "
          "cai_fl_conferido, cai_cd_empresa) VALUES (" + pdv + ", '2024-04-30', 2, 1, 'A', 'N', " + e +
          ") RETURNING cai_cd_caixa");
  auto pedido = [&](int numero, const char* data, const char* hora, const std::string& cliente, const char* status,
                    std::int64_t caixaPedido, std::vector<std::pair<const char*, const char*>> pagamentos) {
    const std::string p = Pedido(numero, data, hora, 0, status, "N", caixaPedido);
    Sql("UPDATE pedido SET ped_cd_destinatario = " + cliente + ", ped_cd_vendedor = " + ana +
        " WHERE ped_cd_pedido = " + p);
    int ordem = 0;
    for (const auto& [forma, valor] : pagamentos)
      Sql("INSERT INTO pedido_pagamento (ppa_cd_pedido, ppa_cd_ordem, ppa_fl_tipo, ppa_fl_tipopagamento, ppa_vl_valor) "
          "VALUES (" + p + ", " + std::to_string(++ordem) + ", 'W', '" + forma + "', " + valor + ")");
  };
  pedido(1, "2024-05-10", "10:00", ana, "N", 0, {{"01", "100.00"}, {"17", "20.50"}});
  pedido(2, "2024-05-31", "23:30", beto, "N", std::stoll(caixa), {{"01", "50.00"}});
  pedido(3, "2024-05-12", "10:00", ana, "C", 0, {{"01", "999"}});
  pedido(4, "2024-06-01", "00:10", ana, "N", 0, {{"01", "1000"}});

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_FormaPagamentoPorPedido"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  for (const char* linha : {"Forma Pagamento por Pedido Sintético", "Período: 01/05/2024 até 31/05/2024",
                            "DINHEIRO | R$ 150,00", "PAG. INST. (PIX) | R$ 20,50",
                            "Total Registros: | 2 | Valor Total Pago | R$ 170,50"})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;

  dialogo_->findChild<QRadioButton*>("rgTipoRelatorio_1")->setChecked(true);
  t = Confirma();
  for (const char* linha : {"Forma Pagamento por Pedido Analítico", "ppGroupHeaderBand1: DINHEIRO",
                            "10/05/2024 | ANA | 1 | R$ 100,00", "31/05/2024 | BETO | 2 | R$ 50,00",
                            "Total Registros: | 2 | Valor Total Pago | R$ 150,00",
                            "Total Registros: | 3 | Valor Total Pago | R$ 170,50"})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  const std::string pdf = LePdf("FormaPagamentoPorPedidoAnalitico");
  EXPECT_NE(pdf.find("Forma Pagamento por Pedido Analítico"), std::string::npos) << pdf;
  EXPECT_NE(pdf.find("R$ 170,50"), std::string::npos) << pdf;

  // The cash desk opened on the last day of April took order 2.
  dialogo_->findChild<QRadioButton*>("rgTipoData_1")->setChecked(true);
  Periodo("01/04/2024", "30/04/2024");
  t = Confirma();
  EXPECT_NE(t.find("31/05/2024 | BETO | 2 | R$ 50,00"), std::string::npos) << t;
  EXPECT_EQ(t.find("ANA"), std::string::npos) << t;
  dialogo_->findChild<QRadioButton*>("rgTipoData_0")->setChecked(true);
  Periodo("01/05/2024", "31/05/2024");

  // The recipient by its external code, then one payment form: ticking selects "DINHEIRO".
  Marca("cbFiltraDestinatario");
  dialogo_->Pesquisa("cbFiltraDestinatario", CodigoEx(1), false);
  EXPECT_EQ(dialogo_->findChild<QLineEdit*>("edtNomeDestinatario")->text().toStdString(), "ANA");
  Marca("cbFiltraFormaPagamento");
  EXPECT_EQ(dialogo_->findChild<QComboBox*>("lcbFormaPagamento")->currentText().toStdString(), "DINHEIRO");
  t = Confirma();
  EXPECT_NE(t.find("10/05/2024 | ANA | 1 | R$ 100,00"), std::string::npos) << t;
  EXPECT_EQ(t.find("PIX"), std::string::npos) << t;
  EXPECT_EQ(t.find("BETO"), std::string::npos) << t;
  Marca("cbFiltraDestinatario", false);
  Marca("cbFiltraFormaPagamento", false);

  // A ticked terminal with none picked is refused before asking; its own cash desk's shift lists order 2.
  Marca("chkFiltrarPDV");
  QWidget* antes = hub_->Report();
  ui_->clear();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "Selecione um PDV válido!");
  EXPECT_EQ(hub_->Report(), antes);
  dialogo_->Pesquisa("chkFiltrarPDV", codigoPdv, false);
  Marca("chkFiltrarTurno");
  dialogo_->findChild<QSpinBox*>("edtTurno")->setValue(2);
  t = Confirma();
  EXPECT_NE(t.find("31/05/2024 | BETO | 2 | R$ 50,00"), std::string::npos) << t;
  EXPECT_EQ(t.find("ANA"), std::string::npos) << t;
  dialogo_->findChild<QSpinBox*>("edtTurno")->setValue(1);
  ui_->clear();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "Dados Insuficientes!");
}

// Each seller's payments per form with the customer's credit apart; one form by its list entry;
// nothing found is said in a box titled "Relatório".
TEST_F(RelatoriosServidorTest, PaymentFormsPerSellerSplitTheCustomersCreditUsed) {
  const std::string e = std::to_string(empresa_);
  const std::string maria =
      Sql("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, pes_fl_funcionario, pes_cd_rede) "
          "VALUES ('MARIA', " + e + ", " + CodigoEx(1) + ", 'S', " + std::to_string(sessao_->IDRede()) +
          ") RETURNING pes_cd_pessoa");
  const std::string p = Pedido(1, "2024-05-31", "23:30");
  Sql("UPDATE pedido SET ped_cd_vendedor = " + maria + " WHERE ped_cd_pedido = " + p);
  int ordem = 0;
  for (const auto& [forma, valor] : {std::pair{"01", "100.00"}, std::pair{"99", "10.00"}, std::pair{"01", "5.25"}})
    Sql("INSERT INTO pedido_pagamento (ppa_cd_pedido, ppa_cd_ordem, ppa_fl_tipo, ppa_fl_tipopagamento, ppa_vl_valor) "
        "VALUES (" + p + ", " + std::to_string(++ordem) + ", 'W', '" + forma + "', " + valor + ")");

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_FormaPagamentoPorFuncionario"), nullptr);
  Periodo("01/05/2024", "31/05/2024", "dedtDataInicio", "dedtDataFim");
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  for (const char* linha :
       {"Forma Pagamento por Funcionário", "ppGroupHeaderBand1: MARIA", "DINHEIRO | R$ 105,25",
        "CRÉDITO USADO PELO CLIENTE | R$ 10,00",
        "Total Forma de Pagamento: | R$ 115,25 | Total Crédito Usado: | R$ 10,00 | Total Sem Crédito Usado: | R$ 105,25"})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;

  Marca("cbFiltraFormaPagamento");
  dialogo_->findChild<QComboBox*>("lcbFormaPagamento")->setCurrentIndex(9);
  t = Confirma();
  EXPECT_NE(t.find("Total Geral Forma de Pagamento: | R$ 10,00 | Total Geral Crédito Usado: | R$ 10,00"),
            std::string::npos)
      << t;
  EXPECT_EQ(t.find("DINHEIRO"), std::string::npos) << t;

  Periodo("01/06/2024", "30/06/2024", "dedtDataInicio", "dedtDataFim");
  ui_->clear();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "Dados Insuficientes!");
  EXPECT_EQ(ui_->lastBox()->caption, "Relatório");
}

// Three clients' orders of one product, one at 23:30 of the last day: 10 units for 100.01 give
// tickets of 3.33 and 33.33 (truncated); a cancelled order, a cancelled line and the next day's
// order stay out. The seller filter names the seller; a ticked group or an inverted period is
// refused before asking.
TEST_F(RelatoriosServidorTest, AverageTicketPerProductTruncatesToCentsAndTakesTheWholeLastDay) {
  const std::string e = std::to_string(empresa_);
  const std::string grupo = Grupo("GERAL", 1);
  const std::string arroz = Produto("ARROZ", 2, grupo), feijao = Produto("FEIJAO", 3, grupo);
  const std::string maria =
      Sql("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, pes_fl_funcionario, pes_cd_rede) "
          "VALUES ('MARIA', " + e + ", " + CodigoEx(4) + ", 'S', " + std::to_string(sessao_->IDRede()) +
          ") RETURNING pes_cd_pessoa");
  auto venda = [&](int numero, const char* data, const char* hora, const char* status,
                   std::vector<std::tuple<std::string, double, double, const char*>> itens, bool daMaria = false) {
    const std::string p = Pedido(numero, data, hora, 0, status);
    if (daMaria) Sql("UPDATE pedido SET ped_cd_vendedor = " + maria + " WHERE ped_cd_pedido = " + p);
    for (const auto& [produto, quantidade, valor, cancelado] : itens) Item(p, produto, quantidade, valor, cancelado);
  };
  venda(1, "2024-05-02", "10:00", "N", {{arroz, 3, 33.34, "N"}, {feijao, 1, 8, "N"}}, true);
  venda(2, "2024-05-15", "10:00", "N", {{arroz, 3, 33.33, "N"}, {feijao, 5, 40, "S"}});
  venda(3, "2024-05-31", "23:30", "N", {{arroz, 4, 33.34, "N"}});
  venda(4, "2024-05-20", "10:00", "C", {{arroz, 50, 500, "N"}});
  venda(5, "2024-06-01", "00:10", "N", {{arroz, 60, 600, "N"}});

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_VendasTicketMedio"), nullptr);
  EXPECT_FALSE(dialogo_->findChild<QGroupBox*>("rgTipo")->isEnabled());
  Periodo("01/05/2024", "31/05/2024", "dtpDataInicial", "dtpDataFinal");
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  for (const std::string& linha :
       {std::string("Movimento 01/05/2024 a 31/05/2024"), std::string("ppGroupHeaderBand1: GERAL"),
        CodigoEx(2) + " | ARROZ | 3 | 10,00 | R$ 100,01 | 3,33 | R$ 33,33",
        CodigoEx(3) + " | FEIJAO | 1 | 1,00 | R$ 8,00 | 1,00 | R$ 8,00"})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  const std::string pdf = LePdf("VendasTicketMedio");
  EXPECT_NE(pdf.find("R$ 33,33"), std::string::npos) << pdf;

  Marca("cbFiltraVendedor");
  dialogo_->Pesquisa("cbFiltraVendedor", CodigoEx(4), false);
  t = Confirma();
  EXPECT_NE(t.find("Vendedor: MARIA"), std::string::npos) << t;
  EXPECT_NE(t.find(CodigoEx(2) + " | ARROZ | 1 | 3,00 | R$ 33,34 | 3,00 | R$ 33,34"), std::string::npos) << t;
  Marca("cbFiltraVendedor", false);

  QWidget* antes = hub_->Report();
  Marca("chkFiltrarGrupo");
  ui_->clear();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "Código do Grupo inválido!");
  Marca("chkFiltrarGrupo", false);
  Periodo("01/06/2024", "31/05/2024", "dtpDataInicial", "dtpDataFinal");
  ui_->clear();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "A data inicial é maior que a data final!");
  EXPECT_EQ(hub_->Report(), antes);
}

// Grid products' lines of May's orders: a size and colour of a product prints as its own product,
// a line of one order at two unit values as two rows; a product sold without a grid entry, the
// next month's order and a cancelled line (until asked for) stay out; a sale at 23:30 of the last
// day is in. By day, each day's lines with the quantity in three places; the NF-e orders alone.
TEST_F(RelatoriosServidorTest, GridProductsPerOrderByGroupAndDayEachEntryItsOwnProduct) {
  const std::string grupo = Grupo("ROUPAS", 1);
  const std::string camisa = Produto("CAMISA", 2, grupo), meia = Produto("MEIA", 3, grupo);
  auto grade = [&](const std::string& produto, const char* descricao) {
    return Sql("INSERT INTO produto_grade (pgr_cd_produto, pgr_vl_custo, pgr_vl_preco, pgr_ds_descricao, pgr_fl_ativo, "
               "pgr_fl_excluido) VALUES (" + produto + ", 1, 10, '" + descricao + "', 'S', 'N') RETURNING pgr_cd_grd");
  };
  const std::string p = grade(camisa, "P AZUL"), g = grade(camisa, "G AZUL");
  auto item = [&](const std::string& pedido, const std::string& produto, const std::string& entrada, double quantidade,
                  double unitario, double desconto, const char* cancelado = "N") {
    Sql("INSERT INTO pedido_item (pei_cd_pedido, pei_cd_ordem, pei_cd_produto, pei_cd_produto_grade, "
        "pei_vl_quantidade, pei_vl_valorunitario, pei_vl_desconto, pei_vl_valorliquido, pei_fl_cancelado, "
        "pei_fl_alteraestoque) VALUES (" + pedido + ", 1, " + produto + ", " + (entrada.empty() ? "NULL" : entrada) +
        ", " + qv::text::NumeroGeral(quantidade) + ", " + qv::text::NumeroGeral(unitario) + ", " +
        qv::text::NumeroGeral(desconto) + ", " + qv::text::NumeroGeral(quantidade * unitario - desconto) + ", '" +
        cancelado + "', 'N')");
  };
  const std::string a = Pedido(1, "2024-05-02", "10:00", 1);
  item(a, camisa, p, 2, 10, 0);
  item(a, camisa, p, 1, 12.5, 0.5);
  item(a, camisa, g, 1, 15, 0, "S");
  item(a, meia, "", 5, 3, 0);
  const std::string b = Pedido(2, "2024-05-31", "23:30");
  item(b, camisa, g, 3, 15, 0);
  item(Pedido(3, "2024-06-01", "00:10"), camisa, p, 9, 10, 0);

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_ProdutoGradePorPedido"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  const std::string c = CodigoEx(2);
  for (const std::string& linha :
       {std::string("Relação Produtos Por Pedido"), std::string("Período: 01/05/2024 até 31/05/2024"),
        std::string("ppGroupHeaderBand1: ROUPAS"),
        "1 | " + c + " | CAMISA P AZUL | Normal | 2,000 | R$ 10,00 | R$ 20,00 | R$ 0,00 | R$ 20,00",
        "1 | " + c + " | CAMISA P AZUL | Normal | 1,000 | R$ 12,50 | R$ 12,50 | R$ 0,50 | R$ 12,00",
        "2 | " + c + " | CAMISA G AZUL | Normal | 3,000 | R$ 15,00 | R$ 45,00 | R$ 0,00 | R$ 45,00",
        std::string("Total Registros: | 3 | Total Geral Líquido | R$ 77,00")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_EQ(t.find("MEIA"), std::string::npos) << t;
  EXPECT_EQ(t.find("Cancelado"), std::string::npos) << t;
  EXPECT_NE(LePdf("ProdutoGradePorPedido").find("CAMISA G AZUL"), std::string::npos);

  dialogo_->findChild<QCheckBox*>("chkIncluirProdutoCancelados")->setChecked(true);
  dialogo_->findChild<QRadioButton*>("rgDocumentoVinculado_2")->setChecked(true);
  t = Confirma();
  EXPECT_NE(t.find("1 | " + c + " | CAMISA G AZUL | Cancelado | 1,000 | R$ 15,00"), std::string::npos) << t;
  EXPECT_EQ(t.find("2 | " + c), std::string::npos) << t;

  dialogo_->findChild<QRadioButton*>("rgDocumentoVinculado_0")->setChecked(true);
  dialogo_->findChild<QCheckBox*>("chkIncluirProdutoCancelados")->setChecked(false);
  dialogo_->findChild<QRadioButton*>("rgAgrupar_1")->setChecked(true);
  t = Confirma();
  for (const std::string& linha :
       {std::string("ppGroupHeaderBand1: 02/05/2024"), std::string("ppGroupHeaderBand1: 31/05/2024"),
        c + " | CAMISA G AZUL | Normal | 3,000 | R$ 15,00 | R$ 45,00 | R$ 0,00 | R$ 45,00",
        std::string("Total Registros: | 3 | Quant. Total | 6,000 | Total Geral Líquido | R$ 77,00")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;

  Periodo("01/07/2024", "31/07/2024");
  ui_->clear();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "Dados Insuficientes!");
  EXPECT_EQ(ui_->lastBox()->caption, "Relatório");
}

// The product curve over May's normal orders: 500.00 of the period's 2,000.00 is 25.00 %, also when
// the product filter leaves the product alone; one product at two unit costs is one row adding both;
// "Não Vinculado" keeps the orders of kind 0; the NFC-e order's item counts net of its share of the
// order discount; the margin curve and the recipient grouping; a cancelled item, a cancelled order
// and June stay out.
TEST_F(RelatoriosServidorTest, ProductCurveSharesOfThePeriodsNetSalesAndProfit) {
  const std::string grupo = Grupo("GERAL", 1);
  const std::string arroz = Produto("ARROZ", 2, grupo), feijao = Produto("FEIJAO", 3, grupo);
  Sql("UPDATE produto SET pro_ds_tag = 'PROMO,NOVO' WHERE pro_cd_produto = " + arroz);
  auto item = [&](const std::string& pedido, const std::string& produto, double quantidade, double valor,
                  double custo, double descontoPedido = 0, const char* cancelado = "N") {
    Sql("INSERT INTO pedido_item (pei_cd_pedido, pei_cd_ordem, pei_cd_produto, pei_vl_quantidade, "
        "pei_vl_valorunitario, pei_vl_valorliquido, pei_vl_custounitario, pei_vl_custototal, pei_vl_desconto_pedido, "
        "pei_fl_cancelado, pei_fl_alteraestoque) VALUES (" + pedido + ", 1, " + produto + ", " +
        qv::text::NumeroGeral(quantidade) + ", " + qv::text::NumeroGeral(valor / quantidade) + ", " +
        qv::text::NumeroGeral(valor) + ", " + qv::text::NumeroGeral(custo) + ", " +
        qv::text::NumeroGeral(custo * quantidade) + ", " + qv::text::NumeroGeral(descontoPedido) + ", '" + cancelado +
        "', 'N')");
  };
  const std::string a = Pedido(1, "2024-05-02");
  item(a, arroz, 100, 300, 2);
  item(a, arroz, 50, 200, 3);
  item(a, feijao, 9, 90, 1, 0, "S");
  item(Pedido(2, "2024-05-31", "23:30", 1), feijao, 100, 1400, 10);
  // 110.00 on the item, 10.00 of it the order's discount: 100.00 counts.
  item(Pedido(3, "2024-05-10", "10:00", 2), feijao, 10, 110, 10, 10);
  item(Pedido(4, "2024-05-20", "10:00", 0, "C"), arroz, 50, 500, 1);
  item(Pedido(5, "2024-06-01"), arroz, 50, 500, 1);

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_CurvaAcbProdutoPedido"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  const std::string linhaArroz = CodigoEx(2) + " | ARROZ | 150,000 | R$ 3,33 | R$ 500,00 | R$ 150,00 | 25,00 %";
  for (const std::string& linha :
       {std::string("Período: 01/05/2024 até 31/05/2024"), linhaArroz,
        CodigoEx(3) + " | FEIJAO | 110,000 | R$ 13,64 | R$ 1.500,00 | R$ 400,00 | 75,00 %",
        std::string("Total Registros: | 2 | Total Líquido: | Lucro Total: | R$ 2.000,00 | R$ 550,00")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_LT(t.find("FEIJAO"), t.find("ARROZ")) << t;
  const std::string pdf = LePdf("CurvaAbcProduto");
  EXPECT_NE(pdf.find("25,00 %"), std::string::npos) << pdf;
  EXPECT_NE(pdf.find("R$ 2.000,00"), std::string::npos) << pdf;

  // Alone in the list by the product or the tag filter, its share stays of the whole period.
  Marca("ckFiltraProtuto");
  dialogo_->Pesquisa("ckFiltraProtuto", CodigoEx(2), false);
  t = Confirma();
  EXPECT_NE(t.find(linhaArroz), std::string::npos) << t;
  EXPECT_EQ(t.find("FEIJAO"), std::string::npos) << t;
  Marca("ckFiltraProtuto", false);
  Marca("cbFiltroTags");
  dialogo_->findChild<QLineEdit*>("tedtPesquisaTags")->setText("promo");
  t = Confirma();
  EXPECT_NE(t.find(linhaArroz), std::string::npos) << t;
  EXPECT_EQ(t.find("FEIJAO"), std::string::npos) << t;
  Marca("cbFiltroTags", false);

  // Orders of kind 0 only.
  dialogo_->findChild<QRadioButton*>("rgDocumentoVinculado_1")->setChecked(true);
  t = Confirma();
  EXPECT_NE(t.find(CodigoEx(2) + " | ARROZ | 150,000 | R$ 3,33 | R$ 500,00 | R$ 150,00 | 100,00 %"), std::string::npos)
      << t;
  EXPECT_EQ(t.find("FEIJAO"), std::string::npos) << t;
  dialogo_->findChild<QRadioButton*>("rgDocumentoVinculado_0")->setChecked(true);

  // The margin: 150.00 and 400.00 of the period's 550.00.
  dialogo_->findChild<QRadioButton*>("rgTipoCurva_1")->setChecked(true);
  t = Confirma();
  EXPECT_NE(t.find(CodigoEx(2) + " | ARROZ | 150,000 | R$ 3,33 | R$ 500,00 | R$ 150,00 | 27,27 %"), std::string::npos)
      << t;
  EXPECT_NE(t.find(CodigoEx(3) + " | FEIJAO | 110,000 | R$ 13,64 | R$ 1.500,00 | R$ 400,00 | 72,73 %"), std::string::npos)
      << t;
  dialogo_->findChild<QRadioButton*>("rgTipoCurva_0")->setChecked(true);

  // Orders without a recipient under the name the report has always printed.
  dialogo_->findChild<QRadioButton*>("rgAgrupar_3")->setChecked(true);
  t = Confirma();
  EXPECT_NE(t.find("ppGroupHeaderBand1: CONSUMIDOR FINAL"), std::string::npos) << t;
  EXPECT_NE(t.find("Total Registros: | 2 | R$ 2.000,00 | R$ 550,00 | 100,00 %"), std::string::npos) << t;

  // Docked with its report.
  const QString pasta = QStringLiteral(QV_REPORT_ARTEFACTS "/reports");
  QDir().mkpath(pasta);
  hub_->resize(1024, 640);
  QApplication::processEvents();
  EXPECT_TRUE(hub_->grab().save(pasta + "/TForm_Rel_CurvaAcbProdutoPedido_1024.png"));

  Periodo("01/06/2024", "31/05/2024");
  ui_->clear();
  QWidget* antes = hub_->Report();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "Dados Insuficientes!");
  EXPECT_EQ(ui_->lastBox()->caption, "Relatório");
  EXPECT_EQ(hub_->Report(), antes);
}

// The clients' curve over May's normal orders: 600.00, 300.00 and 100.00 give 60, 30 and 10 %,
// accumulated 60, 90 and 100 %; a tie ranks by external code; orders without a recipient add up
// to one "CONSUMIDOR FINAL" row of code 00000; a chosen client is 100 % of itself; a period of
// zero-value orders still prints, every share 0; the bad filters are refused before any query.
TEST_F(RelatoriosServidorTest, ClientCurveSharesAndRunningSharesDownTheRanking) {
  const std::string e = std::to_string(empresa_);
  auto cliente = [&](const char* nome, int n) {
    return Sql("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, pes_fl_cliente, pes_cd_rede) "
               "VALUES ('" + std::string(nome) + "', " + e + ", " + CodigoEx(n) + ", 'S', " +
               std::to_string(sessao_->IDRede()) + ") RETURNING pes_cd_pessoa");
  };
  auto venda = [&](int numero, const char* data, const std::string& destinatario, double valor,
                   const char* status = "N") {
    const std::string p = Pedido(numero, data, "10:00", 0, status);
    Sql("UPDATE pedido SET ped_vl_valorliquido = " + qv::text::NumeroGeral(valor) +
        (destinatario.empty() ? std::string() : ", ped_cd_destinatario = " + destinatario) +
        " WHERE ped_cd_pedido = " + p);
  };
  const std::string ana = cliente("ANA", 3), bia = cliente("BIA", 2), caio = cliente("CAIO", 1);
  venda(1, "2024-05-02", ana, 400);
  venda(2, "2024-05-31", ana, 200);
  venda(3, "2024-05-10", bia, 300);
  venda(4, "2024-05-11", "", 60);
  venda(5, "2024-05-12", "", 40);
  venda(6, "2024-05-13", caio, 500, "C");
  venda(7, "2024-06-01", caio, 500);
  venda(8, "2024-04-10", caio, 0);

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_CurvaAbcClientes"), nullptr);
  Periodo("01/05/2024", "31/05/2024", "dtpDataInicial", "dtpDataFinal");
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  const std::string linhaAna = CodigoEx(3) + " | ANA | 2 | R$ 600,00 | 60,00 % | 60,00 %";
  for (const std::string& linha :
       {std::string("COM MOVIMENTO ENTRE 01/05/2024 E 31/05/2024"), linhaAna,
        CodigoEx(2) + " | BIA | 1 | R$ 300,00 | 30,00 % | 90,00 %",
        std::string("00000 | CONSUMIDOR FINAL | 2 | R$ 100,00 | 10,00 % | 100,00 %"),
        std::string("Total de Registros: | 3 | Total: | 5 | R$ 1.000,00")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_LT(t.find("ANA"), t.find("BIA")) << t;
  EXPECT_LT(t.find("BIA"), t.find("CONSUMIDOR FINAL")) << t;
  const std::string pdf = LePdf("CurvaAbcClientes");
  EXPECT_NE(pdf.find("90,00 %"), std::string::npos) << pdf;

  // Equal values: the lower external code first.
  Sql("UPDATE pedido SET ped_vl_valorliquido = 100 WHERE ped_cd_destinatario = " + ana + " AND ped_cd_numeropedido = 1");
  Sql("UPDATE pedido SET ped_vl_valorliquido = 50 WHERE ped_cd_destinatario IS NULL AND ped_cd_empresa = " + e);
  t = Confirma();
  EXPECT_LT(t.find("BIA"), t.find("ANA")) << t;
  EXPECT_LT(t.find("ANA"), t.find("CONSUMIDOR FINAL")) << t;

  Marca("chkFiltrarCliente");
  dialogo_->Pesquisa("chkFiltrarCliente", CodigoEx(3), false);
  t = Confirma();
  EXPECT_NE(t.find(CodigoEx(3) + " | ANA | 2 | R$ 300,00 | 100,00 % | 100,00 %"), std::string::npos) << t;
  EXPECT_EQ(t.find("BIA"), std::string::npos) << t;
  Marca("chkFiltrarCliente", false);

  // Only orders of value 0: the report prints, its shares 0.
  Periodo("01/04/2024", "30/04/2024", "dtpDataInicial", "dtpDataFinal");
  t = Confirma();
  EXPECT_NE(t.find(CodigoEx(1) + " | CAIO | 1 | R$ 0,00 | 0,00 % | 0,00 %"), std::string::npos) << t;

  QWidget* antes = hub_->Report();
  Marca("chkFiltrarCliente");
  ui_->clear();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "Código do Cliente inválido!");
  Marca("chkFiltrarCliente", false);
  Periodo("01/06/2024", "31/05/2024", "dtpDataInicial", "dtpDataFinal");
  ui_->clear();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "A data inicial é maior que a data final!");
  EXPECT_EQ(hub_->Report(), antes);
}

// A seller's 10 orders of May with 25 items and 1,000.00, 2 items of 50.00 returned: 10 sales, 23
// items, a ticket of 90.00, 2.30 items a sale and 2 returned; 2.999 items in one sale print 2.99;
// per day, three lines whose sales add up to the 10; the shift's caption right after the period.
TEST_F(RelatoriosServidorTest, AverageSalesPerSellerAfterReturnsTruncatedAndPerDay) {
  const std::string e = std::to_string(empresa_);
  const std::string grupo = Grupo("GERAL", 1);
  const std::string arroz = Produto("ARROZ", 2, grupo);
  auto vendedor = [&](const char* nome, int n) {
    return Sql("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, pes_fl_funcionario, "
               "pes_cd_rede) VALUES ('" + std::string(nome) + "', " + e + ", " + CodigoEx(n) + ", 'S', " +
               std::to_string(sessao_->IDRede()) + ") RETURNING pes_cd_pessoa");
  };
  const std::string maria = vendedor("MARIA", 4), joao = vendedor("JOAO", 5);
  auto venda = [&](int numero, const char* data, const std::string& quem, double quantidade, double valor,
                   const char* status = "N") {
    const std::string p = Pedido(numero, data, "10:00", 0, status);
    Sql("UPDATE pedido SET ped_cd_vendedor = " + quem + " WHERE ped_cd_pedido = " + p);
    Item(p, arroz, quantidade, valor);
    return p;
  };
  std::string primeiro;
  for (int i = 1; i <= 10; ++i) {
    const char* dia = i <= 4 ? "2024-05-02" : i <= 7 ? "2024-05-03" : "2024-05-31";
    const std::string p = venda(i, dia, maria, i <= 5 ? 3 : 2, 100);
    if (i == 1) primeiro = p;
  }
  venda(11, "2024-05-20", maria, 50, 5000, "C");
  venda(12, "2024-06-01", maria, 50, 5000);
  venda(13, "2024-05-10", joao, 2.999, 10);
  Sql("INSERT INTO produto_devolucao (prd_cd_empresa, prd_cd_produto, prd_vl_quantidade, prd_dt_datadevolucao, "
      "prd_cd_usuario, prd_cd_codigodocumento, prd_cd_tipodocumento, prd_cd_controledocumento, prd_vl_valor_unitario) "
      "VALUES (" + e + ", " + arroz + ", 2, '2024-05-05', 1, " + primeiro + ", 4, 1, 50)");

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_QuantidadeMediaVendas"), nullptr);
  Periodo("01/05/2024", "31/05/2024", "dtpDataInicial", "dtpDataFinal");
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  for (const std::string& linha :
       {std::string("Sintético por Vendedor"), std::string("Movimento 01/05/2024 a 31/05/2024"),
        CodigoEx(4) + " | MARIA | R$ 900,00 | 10,00 | R$ 90,00 | 23,00 | 2,00 | 2,30",
        CodigoEx(5) + " | JOAO | R$ 10,00 | 1,00 | R$ 10,00 | 3,00 | 0,00 | 2,99"})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  const std::string pdf = LePdf("QuantidadeMediaVendas");
  EXPECT_NE(pdf.find("2,30"), std::string::npos) << pdf;

  // Maria's orders went through a cash desk of shift 2; Joao's through none.
  const std::string caixa =
      Sql("INSERT INTO caixa.caixa (cai_cd_pdv, cai_dt_abertura, cai_cd_turno, cai_cd_operador, cai_fl_status, "
          "cai_cd_empresa) VALUES (" + Pdv(1).first + ", '2024-05-02', 2, 1, 'F', " + e + ") RETURNING cai_cd_caixa");
  Sql("UPDATE pedido SET ped_cd_caixa = " + caixa + " WHERE ped_cd_vendedor = " + maria);
  dialogo_->findChild<QRadioButton*>("rgTipoRelatorio_1")->setChecked(true);
  Marca("chkFiltrarTurno");
  dialogo_->findChild<QSpinBox*>("edtTurno")->setValue(2);
  t = Confirma();
  EXPECT_EQ(t.find("JOAO"), std::string::npos) << t;
  Marca("chkFiltrarTurno", false);
  for (const std::string& linha :
       {std::string("Analítico por Vendedor"), CodigoEx(4) + " | MARIA | 02/05/2024 | 300,00 | 4,00 | 75 | 10,00 | 2,50",
        CodigoEx(4) + " | MARIA | 03/05/2024 | 300,00 | 3,00 | 100 | 7,00 | 2,33",
        CodigoEx(4) + " | MARIA | 31/05/2024 | 300,00 | 3,00 | 100 | 6,00 | 2,00",
        std::string("Movimento 01/05/2024 a 31/05/2024- Turno: 2 ")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;

  QWidget* antes = hub_->Report();
  for (const auto& [caixa, mensagem] : {std::pair{"chkFiltrarGrupo", "Código do Grupo inválido!"},
                                        std::pair{"chkFiltrarProduto", "Código do Produto inválido!"},
                                        std::pair{"chkFiltraPdv", "Código do PDV inválido!"},
                                        std::pair{"cbFiltraVendedor", "Código do Vendedor inválido!"}}) {
    Marca(caixa);
    ui_->clear();
    Confirma();
    ASSERT_NE(ui_->lastBox(), nullptr) << caixa;
    EXPECT_EQ(ui_->lastBox()->text.toStdString(), mensagem);
    Marca(caixa, false);
  }
  Periodo("01/06/2024", "31/05/2024", "dtpDataInicial", "dtpDataFinal");
  ui_->clear();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "A data inicial é maior que a data final!");
  EXPECT_EQ(hub_->Report(), antes);
}

// Order lines of May with their cost and profit, one group per order: a cancelled line and June
// out; "Normal" and "Recebidos" keep their orders; the detailed form writes net less cost equals
// profit; a ticked number box left empty is order 0 and finds nothing.
TEST_F(RelatoriosServidorTest, OrderCostAndProfitPerLineSimplifiedAndDetailed) {
  const std::string grupo = Grupo("GERAL", 1);
  const std::string arroz = Produto("ARROZ", 2, grupo), feijao = Produto("FEIJAO", 3, grupo);
  auto item = [&](const std::string& pedido, const std::string& produto, double quantidade, double unitario,
                  double desconto, double custo, const char* cancelado = "N") {
    Sql("INSERT INTO pedido_item (pei_cd_pedido, pei_cd_ordem, pei_cd_produto, pei_vl_quantidade, "
        "pei_vl_valorunitario, pei_vl_desconto, pei_vl_valorliquido, pei_vl_custounitario, pei_vl_custototal, "
        "pei_fl_cancelado, pei_fl_alteraestoque) VALUES (" + pedido + ", 1, " + produto + ", " +
        qv::text::NumeroGeral(quantidade) + ", " + qv::text::NumeroGeral(unitario) + ", " +
        qv::text::NumeroGeral(desconto) + ", " + qv::text::NumeroGeral(quantidade * unitario - desconto) + ", " +
        qv::text::NumeroGeral(custo) + ", " + qv::text::NumeroGeral(custo * quantidade) + ", '" + cancelado + "', 'N')");
  };
  const std::string a = Pedido(7, "2024-05-02");
  Sql("UPDATE pedido SET ped_fl_statusfinanceiro = 'R' WHERE ped_cd_pedido = " + a);
  item(a, arroz, 2, 10, 1, 4);
  item(a, feijao, 1, 8, 0, 9);
  item(a, feijao, 5, 8, 0, 1, "S");
  const std::string b = Pedido(8, "2024-05-31", "23:30", 0, "C");
  Sql("UPDATE pedido SET ped_fl_statusfinanceiro = 'N' WHERE ped_cd_pedido = " + b);
  item(b, arroz, 1, 10, 0, 4);
  item(Pedido(9, "2024-06-01"), arroz, 1, 10, 0, 4);

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_RelacaoPedidoCustoLucro"), nullptr);
  Periodo("01/05/2024", "31/05/2024", "dtpDataInicial", "dtpDataFinal");
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  for (const std::string& linha :
       {std::string("Período Emissão: 01/05/2024 até 31/05/2024"),
        std::string("Nº Pedido: | 7 | Data Emissão: | 02/05/2024 | Status: | Normal | Sts Financeiro: | Recebido"),
        CodigoEx(2) + " | ARROZ | 2,000 | R$ 8,00 | R$ 19,00 | R$ 11,00",
        CodigoEx(3) + " | FEIJAO | 1,000 | R$ 9,00 | R$ 8,00 | -R$ 1,00",
        std::string("Total Registros: | 2 | Totais: | R$ 17,00 | R$ 27,00 | R$ 10,00"),
        std::string("Nº Pedido: | 8 | Data Emissão: | 31/05/2024 | Status: | Cancelado | Sts Financeiro: | Não recebido"),
        std::string("Total Registros: | 3 | Total Gerais: | R$ 21,00 | R$ 37,00 | R$ 16,00")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_EQ(t.find("R$ 40,00"), std::string::npos) << t;
  const std::string pdf = LePdf("RelacaoPedidoCustoLucro");
  EXPECT_NE(pdf.find("R$ 16,00"), std::string::npos) << pdf;

  dialogo_->findChild<QRadioButton*>("rgStatus_1")->setChecked(true);
  dialogo_->findChild<QRadioButton*>("rgStatusFinanceiro_1")->setChecked(true);
  dialogo_->findChild<QRadioButton*>("rgTipoRelatorio_1")->setChecked(true);
  t = Confirma();
  for (const std::string& linha :
       {CodigoEx(2) + " | ARROZ | 2,00 | R$ 4,00 | R$ 8,00 | R$ 10,00 | R$ 20,00 | R$ 0,00 | R$ 1,00 | R$ 19,00 | R$ 11,00",
        std::string("Valor Líquido: | R$ 27,00 | - | Valor Custo: | R$ 17,00 | = | Valor Lucro: | R$ 10,00")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_EQ(t.find("Cancelado"), std::string::npos) << t;

  Marca("chkFiltrarNumeroPedido");
  ui_->clear();
  QWidget* antes = hub_->Report();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "Dados Insuficientes!");
  EXPECT_EQ(hub_->Report(), antes);
  // Letters never reach the box.
  auto* numero = dialogo_->findChild<QLineEdit*>("edtNumeroPedido");
  QTest::keyClicks(numero, "7a");
  EXPECT_EQ(numero->text(), "7");
  t = Confirma();
  EXPECT_NE(t.find("Nº Pedido: | 7"), std::string::npos) << t;
}

// Quotation lines of May: the simplified form sums the lines of one quotation, product and status;
// "Capturado" keeps the captured quotation; the detailed form names its totals per quotation.
TEST_F(RelatoriosServidorTest, QuotationCostAndProfitSumsAQuotationsLinesOfOneProduct) {
  const std::string e = std::to_string(empresa_);
  const std::string grupo = Grupo("GERAL", 1);
  const std::string arroz = Produto("ARROZ", 2, grupo);
  auto orcamento = [&](int numero, const char* data, const char* status) {
    return Sql("INSERT INTO orcamento (orc_cd_empresa, orc_cd_numeroorcamento, orc_cd_destinatario, orc_dt_emissao, "
               "orc_cd_vendedor, orc_cd_operador, orc_fl_status, orc_vl_valorbruto, orc_vl_valorliquido) VALUES (" +
               e + ", " + std::to_string(numero) + ", 0, '" + data + "', 0, 1, '" + status +
               "', 0, 0) RETURNING orc_cd_orcamento");
  };
  auto item = [&](const std::string& o, int ordem, double quantidade, double unitario, double custo) {
    Sql("INSERT INTO orcamento_item (ori_cd_orcamento, ori_cd_ordem, ori_cd_produto, ori_vl_quantidade, "
        "ori_vl_valorunitario, ori_vl_valorliquido, ori_vl_custounitario, ori_vl_custototal) VALUES (" + o + ", " +
        std::to_string(ordem) + ", " + arroz + ", " + qv::text::NumeroGeral(quantidade) + ", " +
        qv::text::NumeroGeral(unitario) + ", " + qv::text::NumeroGeral(quantidade * unitario) + ", " +
        qv::text::NumeroGeral(custo) + ", " + qv::text::NumeroGeral(custo * quantidade) + ")");
  };
  const std::string a = orcamento(5, "2024-05-02", "A");
  item(a, 1, 2, 10, 4);
  item(a, 2, 1, 10, 4);
  item(orcamento(6, "2024-05-31", "C"), 1, 1, 30, 5);
  item(orcamento(7, "2024-06-01", "A"), 1, 1, 99, 5);

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_RelacaoOrcamentoCustoLucro"), nullptr);
  EXPECT_EQ(dialogo_->findChild<QWidget*>("rgStatusFinanceiro"), nullptr);
  Periodo("01/05/2024", "31/05/2024", "dtpDataInicial", "dtpDataFinal");
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  for (const std::string& linha :
       {std::string("Nº Orçamento: | 5 | Data Emissão: | 02/05/2024 | Status: | Aberto"),
        CodigoEx(2) + " | ARROZ | 3,000 | R$ 12,00 | R$ 30,00 | R$ 18,00",
        std::string("Registros Orçamento: | 1 | Totais Orçamento: | R$ 12,00 | R$ 30,00 | R$ 18,00"),
        std::string("Nº Orçamento: | 6 | Data Emissão: | 31/05/2024 | Status: | Capturado"),
        std::string("Total Registros: | 2 | Total Gerais: | R$ 17,00 | R$ 60,00 | R$ 43,00")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_EQ(t.find("R$ 99"), std::string::npos) << t;

  dialogo_->findChild<QRadioButton*>("rgStatus_2")->setChecked(true);
  dialogo_->findChild<QRadioButton*>("rgTipoRelatorio_1")->setChecked(true);
  t = Confirma();
  for (const std::string& linha :
       {CodigoEx(2) + " | ARROZ | 1,00 | R$ 5,00 | R$ 5,00 | R$ 30,00 | R$ 30,00 | R$ 0,00 | R$ 30,00 | R$ 25,00",
        std::string("Registros Orçamento: | 1 | Valor Líquido: | R$ 30,00 | - | Valor Custo: | R$ 5,00 | = | "
                    "Valor Lucro: | R$ 25,00")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_EQ(t.find("Aberto"), std::string::npos) << t;
}

// Cost and profitability of May per product: at gross values; with returns, discounts and
// surcharges, the order line's net value less its returned units; the group filter by the code
// users see; a cancelled line and June out.
TEST_F(RelatoriosServidorTest, CostAndProfitabilityPerProductGrossOrNetOfReturns) {
  const std::string e = std::to_string(empresa_);
  const std::string geral = Grupo("GERAL", 1), outro = Grupo("OUTRO", 5);
  const std::string arroz = Produto("ARROZ", 2, geral), sal = Produto("SAL", 3, outro);
  auto item = [&](const std::string& pedido, const std::string& produto, double quantidade, double unitario,
                  double desconto, double custo, const char* cancelado = "N") {
    Sql("INSERT INTO pedido_item (pei_cd_pedido, pei_cd_ordem, pei_cd_produto, pei_vl_quantidade, "
        "pei_vl_valorunitario, pei_vl_desconto, pei_vl_valorliquido, pei_vl_custounitario, pei_vl_custototal, "
        "pei_fl_cancelado, pei_fl_alteraestoque) VALUES (" + pedido + ", 1, " + produto + ", " +
        qv::text::NumeroGeral(quantidade) + ", " + qv::text::NumeroGeral(unitario) + ", " +
        qv::text::NumeroGeral(desconto) + ", " + qv::text::NumeroGeral(quantidade * unitario - desconto) + ", " +
        qv::text::NumeroGeral(custo) + ", " + qv::text::NumeroGeral(custo * quantidade) + ", '" + cancelado + "', 'N')");
  };
  const std::string a = Pedido(1, "2024-05-02");
  item(a, arroz, 10, 5, 10, 2);
  item(Pedido(2, "2024-05-31", "23:30"), sal, 4, 2.5, 0, 1);
  item(Pedido(3, "2024-05-10"), arroz, 9, 5, 0, 2, "S");
  item(Pedido(4, "2024-06-01"), arroz, 9, 5, 0, 2);
  Sql("INSERT INTO produto_devolucao (prd_cd_empresa, prd_cd_produto, prd_vl_quantidade, prd_dt_datadevolucao, "
      "prd_cd_usuario, prd_cd_codigodocumento, prd_cd_tipodocumento, prd_cd_controledocumento, prd_vl_valor_unitario) "
      "VALUES (" + e + ", " + arroz + ", 2, '2024-05-05', 1, " + a + ", 4, 1, 4)");

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_CustoLucratividade"), nullptr);
  Periodo("01/05/2024", "31/05/2024", "dtpDataInicial", "dtpDataFinal");
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  for (const std::string& linha :
       {std::string("ppGroupHeaderBand1: GERAL"),
        CodigoEx(2) + " | ARROZ | R$ 2,00 | R$ 5,00 | 10,000 | R$ 20,00 | R$ 50,00 | R$ 30,00 | 60,00 %",
        std::string("ppGroupHeaderBand1: OUTRO"),
        CodigoEx(3) + " | SAL | R$ 1,00 | R$ 2,50 | 4,000 | R$ 4,00 | R$ 10,00 | R$ 6,00 | 60,00 %",
        std::string("Total Registros: | 2 | Total Geral: | R$ 24,00 | R$ 60,00 | R$ 36,00")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  const std::string pdf = LePdf("CustoLucratividade");
  EXPECT_NE(pdf.find("R$ 36,00"), std::string::npos) << pdf;

  // 40.00 net less 8.00 returned over 8 units, costing 16.00.
  Marca("chkConsiderarDevolucoes");
  t = Confirma();
  EXPECT_NE(t.find(CodigoEx(2) + " | ARROZ | R$ 2,00 | R$ 4,00 | 8,000 | R$ 16,00 | R$ 32,00 | R$ 16,00 | 50,00 %"),
            std::string::npos)
      << t;

  Marca("cbFiltraGrupo");
  dialogo_->Pesquisa("cbFiltraGrupo", CodigoEx(5), false);
  t = Confirma();
  EXPECT_EQ(t.find("ARROZ"), std::string::npos) << t;
  EXPECT_NE(t.find("SAL"), std::string::npos) << t;
}

// What authorised outbound NF-e of May sold per PIS/COFINS situation: a product under two CSTs on
// two lines, each situation with its subtotal; a note not authorised, an inbound one and June out;
// the situation box keeps one CST.
TEST_F(RelatoriosServidorTest, PisCofinsSalesPerSituationAProductUnderTwoCstsOnTwoLines) {
  const std::string e = std::to_string(empresa_);
  const std::string grupo = Grupo("GERAL", 1);
  const std::string arroz = Produto("ARROZ", 2, grupo), sal = Produto("SAL", 3, grupo);
  // Notes are typed first ("N") and given their status once their items are in.
  std::vector<std::pair<std::string, std::string>> situacoes;
  auto nota = [&](const char* emissao, const char* status, int operacao) {
    situacoes.emplace_back(status, "");
    return situacoes.back().second = Sql("INSERT INTO nfe (nfe_cd_empresa, nfe_cd_serie, nfe_cd_modelo, nfe_cd_tipooperacaonf, "
               "nfe_cd_finalidadenf, nfe_cd_cfop, nfe_cd_inddest, nfe_dt_dhemi, nfe_dt_dhsaient, "
               "nfe_cd_indicadorpagamento, nfe_cd_tipoemissao, nfe_cd_destinatario, nfe_fl_status) VALUES (" + e +
               ", 1, 55, " + std::to_string(operacao) + ", 1, 1, 1, '" + emissao + "', '" + emissao + "', 0, 1, 0, '" +
               "N') RETURNING nfe_cd_nfe");
  };
  int controle = 0;
  auto item = [&](const std::string& n, const std::string& produto, int cst, double quantidade, double unitario,
                  double desconto) {
    Sql("INSERT INTO nfe_item (nit_cd_nfe, nit_cd_controleitem, nit_cd_produto, nit_cd_cfop, nit_cd_unidade, "
        "nit_cd_unidadetributada, nit_cd_cst, nit_cd_cstorigem, nit_cd_cstpis, nit_qt_quantidade, nit_vl_unitario, "
        "nit_vl_total, nit_qt_tributada, nit_pc_aliquotaicms, nit_vl_bcicms, nit_vl_icms, nit_pc_redbc, "
        "nit_pc_aliquotaiss, nit_vl_impostoitem, nit_vl_valordesconto) VALUES (" + n + ", " +
        std::to_string(++controle) + ", " + produto + ", 1, 1, 1, 1, 1, " + std::to_string(cst) + ", " +
        qv::text::NumeroGeral(quantidade) + ", " + qv::text::NumeroGeral(unitario) + ", " +
        qv::text::NumeroGeral(quantidade * unitario) + ", " + qv::text::NumeroGeral(quantidade) +
        ", 0, 0, 0, 0, 0, 0, " + qv::text::NumeroGeral(desconto) + ")");
  };
  const std::string a = nota("2024-05-02 10:00", "A", 1);
  item(a, arroz, 1, 2, 10, 1);
  item(a, sal, 1, 1, 3, 0);
  item(nota("2024-05-31 23:30", "A", 1), arroz, 6, 1, 10, 0);
  item(nota("2024-05-10 10:00", "C", 1), arroz, 1, 5, 10, 0);
  item(nota("2024-05-11 10:00", "A", 0), arroz, 1, 7, 10, 0);
  item(nota("2024-06-01 00:10", "A", 1), arroz, 1, 9, 10, 0);
  for (const auto& [status, chave] : situacoes)
    Sql("UPDATE nfe SET nfe_fl_status = '" + status + "' WHERE nfe_cd_nfe = " + chave);

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_RelacaoVendasPisCofins"), nullptr);
  auto* inicio = dialogo_->findChild<QDateTimeEdit*>("dtpDataInicial");
  auto* fim = dialogo_->findChild<QDateTimeEdit*>("dtpDataFinal");
  inicio->setDateTime(QDateTime(QDate(2024, 5, 1), QTime(0, 0)));
  fim->setDateTime(QDateTime(QDate(2024, 5, 31), QTime(23, 59, 59)));
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  for (const std::string& linha :
       {std::string("Período: 01/05/2024 até 31/05/2024"),
        std::string("ppGroupHeaderBand1: 01 | OPERAÇÃO TRIBUTÁVEL COM ALÍQUOTA BÁSICA"),
        CodigoEx(2) + " | ARROZ | UN | 2,000 | R$ 10,00 | R$ 1,00 | R$ 19,00",
        CodigoEx(3) + " | SAL | UN | 1,000 | R$ 3,00 | R$ 0,00 | R$ 3,00", std::string("Subtotal | R$ 22,00"),
        std::string("ppGroupHeaderBand1: 06 | OPERAÇÃO TRIBUTÁVEL A ALÍQUOTA ZERO"),
        CodigoEx(2) + " | ARROZ | UN | 1,000 | R$ 10,00 | R$ 0,00 | R$ 10,00",
        std::string("Subtotal | R$ 10,00"), std::string("Total Registros: | 3 | Total Geral | R$ 32,00")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  const std::string pdf = LePdf("RelacaoVendasPisCofins");
  EXPECT_NE(pdf.find("R$ 32,00"), std::string::npos) << pdf;

  // A start moved to the day of the last note keeps its time of day: 23:30 is still in.
  inicio->setDateTime(QDateTime(QDate(2024, 5, 31), QTime(23, 0)));
  t = Confirma();
  EXPECT_NE(t.find("Total Registros: | 1 | Total Geral | R$ 10,00"), std::string::npos) << t;
  inicio->setDateTime(QDateTime(QDate(2024, 5, 1), QTime(0, 0)));

  Marca("cbFiltraCstPisCofins");
  auto* combo = dialogo_->findChild<QComboBox*>("cmbCstPisCofins");
  ASSERT_GT(combo->count(), 0);
  EXPECT_EQ(combo->currentIndex(), 0);
  EXPECT_EQ(combo->currentText().left(2), "01");
  t = Confirma();
  EXPECT_NE(t.find("Total Registros: | 2 | Total Geral | R$ 22,00"), std::string::npos) << t;
}

// The restaurant curves over May's table orders. Tables: an NFC-e order's item counts net of its
// share of the order discount in the share and in the base, so the shares add up to 100; orders
// without a table stay out. Waiters: 600, 300 and 100 give 60, 30 and 10 %, the last running share
// 100; a ticked waiter box with no pick lists all; a waiter picked is 100 % of itself.
TEST_F(RelatoriosServidorTest, TableAndWaiterCurvesShareTheTableOrdersNetValue) {
  const std::string e = std::to_string(empresa_);
  const std::string grupo = Grupo("GERAL", 1);
  const std::string arroz = Produto("ARROZ", 2, grupo);
  auto garcom = [&](const char* nome, int n) {
    return Sql("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, pes_fl_funcionario, "
               "pes_cd_rede) VALUES ('" + std::string(nome) + "', " + e + ", " + CodigoEx(n) + ", 'S', " +
               std::to_string(sessao_->IDRede()) + ") RETURNING pes_cd_pessoa");
  };
  const std::string jose = garcom("JOSE", 4), ana = garcom("ANA", 5), rui = garcom("RUI", 6);
  auto venda = [&](int numero, const char* data, int mesa, const std::string& quem, double valor, int documento = 0,
                   double descontoPedido = 0, const char* status = "N") {
    const std::string p = Pedido(numero, data, "20:00", documento, status);
    Sql("UPDATE pedido SET ped_cd_mesa = " + std::to_string(mesa) + ", ped_cd_vendedor = " + quem +
        ", ped_vl_valorliquido = " + qv::text::NumeroGeral(valor - descontoPedido) + " WHERE ped_cd_pedido = " + p);
    Sql("INSERT INTO pedido_item (pei_cd_pedido, pei_cd_ordem, pei_cd_produto, pei_vl_quantidade, "
        "pei_vl_valorunitario, pei_vl_valorliquido, pei_vl_desconto_pedido, pei_fl_cancelado, pei_fl_alteraestoque) "
        "VALUES (" + p + ", 1, " + arroz + ", 1, " + qv::text::NumeroGeral(valor) + ", " + qv::text::NumeroGeral(valor) +
        ", " + qv::text::NumeroGeral(descontoPedido) + ", 'N', 'N')");
  };
  venda(1, "2024-05-02", 3, jose, 400);
  venda(2, "2024-05-03", 3, jose, 200);
  venda(3, "2024-05-04", 1, ana, 310, 2, 10);
  venda(4, "2024-05-31", 2, rui, 100);
  venda(5, "2024-05-05", 0, rui, 999);
  venda(6, "2024-05-06", 2, rui, 999, 0, 0, "C");
  venda(7, "2024-06-01", 2, rui, 999);

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_CurvaAbcGarcom"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  Marca("chkFiltrarGarcom");
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  for (const std::string& linha :
       {CodigoEx(4) + " | JOSE | 2 | R$ 600,00 | 60,00 % | 60,00 %", CodigoEx(5) + " | ANA | 1 | R$ 300,00 | 30,00 % | 90,00 %",
        CodigoEx(6) + " | RUI | 1 | R$ 100,00 | 10,00 % | 100,00 %",
        std::string("Total de Registros: | 3 | Total: | 4 | R$ 1.000,00")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  const std::string pdf = LePdf("CurvaAbcGarcom");
  EXPECT_NE(pdf.find("100,00 %"), std::string::npos) << pdf;
  const QString pasta = QStringLiteral(QV_REPORT_ARTEFACTS "/reports");
  QDir().mkpath(pasta);
  hub_->resize(1024, 640);
  QApplication::processEvents();
  EXPECT_TRUE(hub_->grab().save(pasta + "/TForm_Rel_CurvaAbcGarcom_1024.png"));

  dialogo_->Pesquisa("chkFiltrarGarcom", CodigoEx(5), false);
  t = Confirma();
  EXPECT_NE(t.find(CodigoEx(5) + " | ANA | 1 | R$ 300,00 | 100,00 % | 100,00 %"), std::string::npos) << t;
  EXPECT_EQ(t.find("JOSE"), std::string::npos) << t;

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_CurvaAcbPedidoPorMesa"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  for (const std::string& linha :
       {std::string("3 | R$ 600,00 | 60,00 %"), std::string("1 | R$ 300,00 | 30,00 %"), std::string("2 | R$ 100,00 | 10,00 %"),
        std::string("Total Registros: | 3 | Total de Líquido: | R$ 1.000,00")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_LT(t.find("R$ 600,00"), t.find("R$ 300,00")) << t;

}

// Sales, items and returns per seller in May: 2 orders of 3 and 4 items with 2 returned against
// the first give 2 sales, 7 items, 2 returned, 5 net and 2.50 a sale; a return no normal order
// matches is a line of its own without a seller; a cancelled item, a cancelled order and June stay
// out; a seller box ticked without a seller is refused before asking.
TEST_F(RelatoriosServidorTest, ItemsPerAttendanceSalesItemsAndReturnsOfThePeriod) {
  const std::string e = std::to_string(empresa_);
  const std::string grupo = Grupo("GERAL", 1);
  const std::string arroz = Produto("ARROZ", 2, grupo);
  const std::string ana =
      Sql("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, pes_fl_funcionario, pes_cd_rede) "
          "VALUES ('ANA', " + e + ", " + CodigoEx(4) + ", 'S', " + std::to_string(sessao_->IDRede()) +
          ") RETURNING pes_cd_pessoa");
  auto venda = [&](int numero, const char* data, double quantidade, const char* status = "N") {
    const std::string p = Pedido(numero, data, "10:00", 0, status);
    Sql("UPDATE pedido SET ped_cd_vendedor = " + ana + " WHERE ped_cd_pedido = " + p);
    Item(p, arroz, quantidade, 10);
    return p;
  };
  const std::string a = venda(1, "2024-05-02", 3);
  const std::string b = venda(2, "2024-05-31", 4);
  Item(b, arroz, 9, 10, "S");
  venda(3, "2024-05-10", 50, "C");
  venda(4, "2024-06-01", 50);
  auto devolucao = [&](const std::string& documento, double quantidade, const char* dia) {
    Sql("INSERT INTO produto_devolucao (prd_cd_empresa, prd_cd_produto, prd_vl_quantidade, prd_dt_datadevolucao, "
        "prd_cd_usuario, prd_cd_codigodocumento, prd_cd_tipodocumento, prd_cd_controledocumento) VALUES (" + e + ", " +
        arroz + ", " + qv::text::NumeroGeral(quantidade) + ", '" + dia + "', 1, " + documento + ", 4, 1)");
  };
  devolucao(a, 2, "2024-05-20 15:00");
  devolucao("0", 1, "2024-05-31 18:00");
  devolucao(a, 7, "2024-06-02 10:00");

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_ItensPorAtendimento"), nullptr);
  EXPECT_NE(dialogo_->findChild<QLabel*>("lblObsDevolucoes"), nullptr);
  Periodo("01/05/2024", "31/05/2024", "dtpDataInicial", "dtpDataFinal");
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  for (const std::string& linha :
       {CodigoEx(4) + " | ANA | 2,00 | 7,00 | 2,00 | 5,00 | 2,50", std::string("0,00 | 0,00 | 1,00 | -1,00 | -1,00"),
        std::string("Quantidade Total Vendas: | 2,00"), std::string("Quantidade Total Itens S/ Dev: | 4,00"),
        std::string("Total Média Itens Por Venda: | 2,00")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  const std::string pdf = LePdf("ItensPorAtendimento");
  EXPECT_NE(pdf.find("2,50"), std::string::npos) << pdf;

  Marca("cbFiltraVendedor");
  ui_->clear();
  QWidget* antes = hub_->Report();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "Dados do Vendedor não preenchidos!");
  EXPECT_EQ(hub_->Report(), antes);
  dialogo_->Pesquisa("cbFiltraVendedor", CodigoEx(4), false);
  t = Confirma();
  EXPECT_NE(t.find("Vendedor:ANA"), std::string::npos) << t;
  EXPECT_EQ(t.find("-1,00"), std::string::npos) << t;
}

// Received orders of May with their lines and payments: an order without payment lines still
// prints, with no payment under it; the totals add the forms of all orders; an order not received,
// a cancelled line and June stay out; the discount share over the gross value.
TEST_F(RelatoriosServidorTest, ReceivedOrdersWithTheirPaymentsAndTheTotalsPerForm) {
  const std::string grupo = Grupo("GERAL", 1);
  const std::string arroz = Produto("ARROZ", 2, grupo), feijao = Produto("FEIJAO", 3, grupo);
  auto pedido = [&](int numero, const char* data, const char* financeiro, double bruto, double desconto) {
    const std::string p = Pedido(numero, data);
    Sql("UPDATE pedido SET ped_fl_statusfinanceiro = '" + std::string(financeiro) + "', ped_vl_valorbruto = " +
        qv::text::NumeroGeral(bruto) + ", ped_vl_desconto = " + qv::text::NumeroGeral(desconto) +
        ", ped_vl_valorliquido = " + qv::text::NumeroGeral(bruto - desconto) + " WHERE ped_cd_pedido = " + p);
    return p;
  };
  int ordem = 0;
  auto paga = [&](const std::string& p, const char* forma, double valor) {
    Sql("INSERT INTO pedido_pagamento (ppa_cd_pedido, ppa_cd_ordem, ppa_fl_tipo, ppa_fl_tipopagamento, ppa_vl_valor) "
        "VALUES (" + p + ", " + std::to_string(++ordem) + ", 'W', '" + forma + "', " + qv::text::NumeroGeral(valor) + ")");
  };
  const std::string a = pedido(11, "2024-05-02", "R", 100, 10);
  Item(a, arroz, 2, 90);
  Item(a, feijao, 1, 5, "S");
  paga(a, "01", 50);
  paga(a, "17", 40);
  const std::string b = pedido(12, "2024-05-31", "R", 30, 0);
  Item(b, feijao, 3, 30);
  const std::string c = pedido(13, "2024-05-10", "N", 70, 0);
  Item(c, arroz, 1, 70);
  paga(c, "01", 70);
  const std::string j = pedido(14, "2024-06-01", "R", 80, 0);
  Item(j, arroz, 1, 80);
  paga(j, "01", 80);

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_Pedido_Recebido_Completo"), nullptr);
  Periodo("01/05/2024", "31/05/2024", "dtpDataInicial", "dtpDataFinal");
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  for (const std::string& linha :
       {std::string("Número | 11 | Data Emissão | 02/05/2024 | Cliente: | CONSUMIDOR FINAL"),
        std::string("Valor Bruto Pedido | R$ 100,00 | Percent Desc. | 10,00% | Valor Líquido | R$ 90,00"),
        CodigoEx(2) + " | ARROZ | 2 | R$ 90,00", std::string("DINHEIRO | R$ 50,00"), std::string("PAG. INST. (PIX) | R$ 40,00"),
        std::string("Número | 12 | Data Emissão | 31/05/2024"), CodigoEx(3) + " | FEIJAO | 3 | R$ 30,00",
        std::string("Totais Forma Pagamento")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  // Order 12 has no payment under it: nothing between its line and the totals.
  const auto doze = t.find(CodigoEx(3) + " | FEIJAO | 3 | R$ 30,00");
  const auto totais = t.find("Totais Forma Pagamento");
  ASSERT_NE(doze, std::string::npos);
  EXPECT_EQ(t.substr(doze, totais - doze).find("R$"), t.substr(doze, totais - doze).rfind("R$")) << t;
  EXPECT_EQ(t.find("Número | 13"), std::string::npos) << t;
  EXPECT_EQ(t.find("R$ 80,00"), std::string::npos) << t;
  EXPECT_EQ(t.find("R$ 5,00"), std::string::npos) << t;
  const std::string pdf = LePdf("PedidoRecebidoCompleto");
  EXPECT_NE(pdf.find("Totais Forma Pagamento"), std::string::npos) << pdf;
}

// The account movements of a period: per account, chart accounts in chart order whatever the
// server's, credit before debit on a day, a debit negative and every total what came in less what
// went out; per day with its total; the summary per account from the server, read with the
// movements in one request; one account limits both.
TEST_F(RelatoriosServidorTest, AccountMovementsPerChartAccountOrDayWithTheSummaryInOneRequest) {
  const std::string receitas = PlanoConta("1.01", "RECEITAS", "E"), despesas = PlanoConta("2.01", "DESPESAS", "S");
  const std::string caixa = ContaBancaria("CAIXA"), banco = ContaBancaria("BANCO");
  auto movimento = [&](const std::string& c, const char* dia, const char* tipo, const char* valor, const std::string& p,
                       const char* historico, int documento) {
    MovimentoConta(c, dia, tipo, valor, p, historico, documento, "NULL");
  };
  movimento(caixa, "2024-04-20", "C", "5", receitas, "SALDO ABRIL", 9);
  movimento(caixa, "2024-05-20", "C", "100", despesas, "VENDA", 10);
  movimento(caixa, "2024-05-10", "D", "10", receitas, "TARIFA", 13);
  movimento(caixa, "2024-05-10", "C", "30.5", receitas, "RECEBIMENTO", 11);
  movimento(banco, "2024-05-15", "D", "40", despesas, "FRETE", 12);
  movimento(caixa, "2024-06-01", "C", "999", receitas, "JUNHO", 14);

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_MovimentoCaixa"), nullptr);
  Periodo("01/05/2024", "31/05/2024", "dtpDataInicial", "dtpDataFinal");
  const auto antes = qv::platform::httpTrafego();
  std::string t = Confirma();
  EXPECT_EQ((qv::platform::httpTrafego() - antes).requisicoes, 1u) << "the movements and the summary in one request";
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  for (const char* linha :
       {"Período: 01/05/2024 até 31/05/2024",
        "ppGroupHeaderBand1: CAIXA\nppGroupHeaderBand2: 1.01 | RECEITAS\n"
        "ppDetailBand: 10/05/2024 | 11 | RECEBIMENTO | R$ 30,50\nppDetailBand: 10/05/2024 | 13 | TARIFA | -R$ 10,00\n"
        "ppGroupFooterBand2: Total do Plano: | R$ 20,50 | Total Registros: | 2\nppGroupHeaderBand2: 2.01 | DESPESAS\n"
        "ppDetailBand: 20/05/2024 | 10 | VENDA | R$ 100,00",
        "ppGroupFooterBand1: Total Conta: | R$ 120,50 | Total Registros: | 3",
        "ppGroupHeaderBand1: BANCO", "ppDetailBand: 15/05/2024 | 12 | FRETE | -R$ 40,00",
        "ppGroupFooterBand1: Total Conta: | -R$ 40,00 | Total Registros: | 1", "CAIXA | R$ 5,00 | R$ 130,50 | R$ 10,00 | R$ 120,50 | R$ 1.124,50",
        "BANCO | R$ 0,00 | R$ 0,00 | R$ 40,00 | -R$ 40,00 | -R$ 40,00"})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_EQ(t.find("JUNHO"), std::string::npos) << t;
  const std::string pdf = LePdf("TForm_Rel_MovimentoCaixa");
  for (const char* palavra : {"Movimento de Conta", "Resumo dos Totais", "Totalizador Geral Movimento de Conta:", "RECEBIMENTO"})
    EXPECT_NE(pdf.find(palavra), std::string::npos) << palavra << "\n" << pdf;
  const QString pasta = QStringLiteral(QV_REPORT_ARTEFACTS "/reports");
  hub_->resize(1024, 640);
  QApplication::processEvents();
  EXPECT_TRUE(hub_->grab().save(pasta + "/TForm_Rel_MovimentoCaixa_1024.png"));

  // Per day, one account: the list and the summary both hold that account alone.
  dialogo_->findChild<QRadioButton*>("rgAgrupar_1")->click();
  Marca("chkFiltraConta");
  auto* combo = dialogo_->findChild<QComboBox*>("cmbComboConta");
  combo->setCurrentIndex(combo->findText("CAIXA"));
  t = Confirma();
  for (const char* linha :
       {"ppGroupHeaderBand2: 10/05/2024\nppDetailBand: 11 | RECEBIMENTO | 1.01 | RECEITAS | R$ 30,50\n"
        "ppDetailBand: 13 | TARIFA | 1.01 | RECEITAS | -R$ 10,00\nppGroupFooterBand2: Total do Dia: | R$ 20,50",
        "ppGroupHeaderBand2: 20/05/2024", "CAIXA | R$ 5,00 | R$ 130,50"})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_EQ(t.find("BANCO"), std::string::npos) << t;
  EXPECT_EQ(t.find("FRETE"), std::string::npos) << t;

  // Nothing in the period: the plain box, the report shown stays.
  Periodo("01/01/2023", "31/01/2023", "dtpDataInicial", "dtpDataFinal");
  ui_->clear();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "Dados insuficientes!");
  EXPECT_EQ(ui_->lastBox()->caption, "Quorvane");
}

// Chart-account movements signed by their type: "Saida" lists debits alone, each and the grand total
// negative; chart codes beginning with "3", movements without a cost centre and, when asked,
// reversed ones are never listed.
TEST_F(RelatoriosServidorTest, ChartAccountMovementsSignedByTypeWithoutResultAccountsOrMissingCostCentres) {
  const std::string receitas = PlanoConta("1.01", "RECEITAS", "E"), despesas = PlanoConta("2.01", "DESPESAS", "S");
  const std::string resultado = PlanoConta("3.01", "APURACAO", "S");
  const std::string caixa = ContaBancaria("CAIXA");
  const std::string loja = Centro("LOJA");
  MovimentoConta(caixa, "2024-05-10", "C", "100", receitas, "VENDA", 10, loja);
  MovimentoConta(caixa, "2024-05-11", "D", "40", despesas, "FRETE", 11, loja);
  MovimentoConta(caixa, "2024-05-12", "D", "2.5", despesas, "TARIFA", 12, loja, "S");
  MovimentoConta(caixa, "2024-05-13", "D", "7", resultado, "APURADO", 13, loja);
  MovimentoConta(caixa, "2024-05-14", "D", "9", despesas, "SEM CENTRO", 14, "NULL");
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_MovimentoPlanoConta"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  for (const char* linha : {"ppGroupHeaderBand1: 1.01 | RECEITAS\nppDetailBand: CAIXA | 10/05/2024 | VENDA | R$ 100,00",
                            "ppDetailBand: CAIXA | 11/05/2024 | FRETE | -R$ 40,00",
                            "ppGroupFooterBand1: Subtotal | -R$ 42,50", "Total Registros: | 3 | Total Geral | R$ 57,50"})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  for (const char* fora : {"APURADO", "3.01", "SEM CENTRO"}) EXPECT_EQ(t.find(fora), std::string::npos) << fora << "\n" << t;

  dialogo_->findChild<QRadioButton*>("rgTipo_2")->click();
  Marca("cbRemoveEstornado");
  t = Confirma();
  EXPECT_EQ(t.find("VENDA"), std::string::npos) << t;
  EXPECT_EQ(t.find("TARIFA"), std::string::npos) << t;
  EXPECT_NE(t.find("Total Registros: | 1 | Total Geral | -R$ 40,00"), std::string::npos) << t;
  const std::string pdf = LePdf("TForm_Rel_MovimentoPlanoConta");
  for (const char* palavra : {"Movimento Plano de Contas", "-R$ 40,00", "Total Geral"})
    EXPECT_NE(pdf.find(palavra), std::string::npos) << palavra << "\n" << pdf;
}

// The half-year result from the server's monthly amounts: only the chosen semester's months asked,
// each month in its column, the computed lines as one header line each with their totals.
TEST_F(RelatoriosServidorTest, EconomicResultPerSemesterMonthWithComputedLinesOnOneHeaderLine) {
  PlanoConta("1.01", "RECEITAS", "E", 2, 1);
  const std::string vendas = PlanoConta("1.01.001", "VENDAS", "E", 3);
  PlanoConta("2.01", "CUSTOS", "S", 2, 4);
  const std::string mercadorias = PlanoConta("2.01.001", "MERCADORIAS", "S", 3);
  const std::string caixa = ContaBancaria("CAIXA");
  MovimentoConta(caixa, "2024-03-10", "C", "1000", vendas, "VENDA MARCO", 1, "NULL");
  MovimentoConta(caixa, "2024-09-10", "C", "700", vendas, "VENDA SETEMBRO", 2, "NULL");
  MovimentoConta(caixa, "2024-03-15", "D", "400", mercadorias, "COMPRA", 3, "NULL");
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_Resultado_Economico"), nullptr);
  dialogo_->findChild<QComboBox*>("cbSemestre")->setCurrentIndex(0);
  dialogo_->findChild<QSpinBox*>("sedtAno")->setValue(2024);
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  for (const char* linha :
       {"1º Semestre do Ano de: 2024", "ppHeaderBand: Janeiro | Fevereiro | Março | Abril | Maio | Junho",
        "ppGroupHeaderBand1: RECEITA BRUTA | R$ 0,00 | R$ 0,00 | R$ 1.000,00 | R$ 0,00 | R$ 0,00 | R$ 0,00\n"
        "ppGroupHeaderBand2: RECEITAS\nppDetailBand: VENDAS | R$ 0,00 | R$ 0,00 | R$ 1.000,00 | R$ 0,00 | R$ 0,00 | R$ 0,00\n"
        "ppGroupHeaderBand1: RECEITA LIQUIDA | R$ 0,00 | R$ 0,00 | R$ 1.000,00 | R$ 0,00 | R$ 0,00 | R$ 0,00\n"
        "ppGroupHeaderBand1: C.P.V | R$ 0,00 | R$ 0,00 | R$ 400,00",
        "ppGroupHeaderBand1: LUCRO OPERACIONAL | R$ 0,00 | R$ 0,00 | R$ 600,00 | R$ 0,00 | R$ 0,00 | R$ 0,00\n"
        "ppGroupHeaderBand1: LUCRO LÍQUIDO | R$ 0,00 | R$ 0,00 | R$ 600,00"})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_EQ(t.find("700"), std::string::npos) << t;
  const QString pasta = QStringLiteral(QV_REPORT_ARTEFACTS "/reports");
  QDir().mkpath(pasta);
  hub_->resize(1024, 640);
  QApplication::processEvents();
  EXPECT_TRUE(hub_->grab().save(pasta + "/TForm_Rel_Resultado_Economico_1024.png"));

  dialogo_->findChild<QComboBox*>("cbSemestre")->setCurrentIndex(1);
  t = Confirma();
  EXPECT_NE(t.find("ppHeaderBand: Julho | Agosto | Setembro | Outubro | Novembro | Dezembro"), std::string::npos) << t;
  EXPECT_NE(t.find("ppGroupHeaderBand1: LUCRO LÍQUIDO | R$ 0,00 | R$ 0,00 | R$ 700,00"), std::string::npos) << t;
  EXPECT_EQ(t.find("C.P.V"), std::string::npos) << t;

  dialogo_->findChild<QSpinBox*>("sedtAno")->setValue(2023);
  ui_->clear();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "Dados Insuficientes!");
}

// The income statement from the server's lines: the margin of revenues less costs printed between
// the costs and the expenses, and the result under "Totalizador:".
TEST_F(RelatoriosServidorTest, IncomeStatementWithItsMarginBetweenCostsAndExpensesAndItsResult) {
  const std::string vendas = PlanoConta("1.01.001", "VENDAS", "E", 3);
  const std::string compras = PlanoConta("2.01.001", "COMPRAS", "S", 3);
  const std::string aluguel = PlanoConta("2.02.001", "ALUGUEL", "S", 3);
  for (const auto& [plano, grupo] : {std::pair{vendas, 1}, std::pair{compras, 3}, std::pair{aluguel, 4}})
    Sql("UPDATE plano_conta SET plc_cd_grupo_dre = " + std::to_string(grupo) + " WHERE plc_cd_plano_conta = " + plano);
  const std::string caixa = ContaBancaria("CAIXA");
  MovimentoConta(caixa, "2024-05-10", "C", "1000", vendas, "VENDA", 1, "NULL");
  MovimentoConta(caixa, "2024-05-11", "D", "400", compras, "COMPRA", 2, "NULL");
  MovimentoConta(caixa, "2024-05-31", "D", "250", aluguel, "ALUGUEL MAIO", 3, "NULL");
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_DRE"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  const std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  for (const char* linha : {"ppGroupHeaderBand1: CUSTOS\nppDetailBand: COMPRAS | R$ 400,00\nppGroupFooterBand1: Total: | "
                            "R$ 400,00\nppGroupHeaderBand1: MARGEM\nppDetailBand: MARGEM DE CONTRIBUIÇÃO | R$ 600,00\n"
                            "ppGroupFooterBand1: Total: | R$ 600,00\nppGroupHeaderBand1: DESPESAS",
                            "ppSummaryBand: Totalizador: R$ 350,00"})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  const std::string pdf = LePdf("TForm_Rel_DRE");
  for (const char* palavra : {"MARGEM DE CONTRIBUIÇÃO", "Totalizador: R$ 350,00"})
    EXPECT_NE(pdf.find(palavra), std::string::npos) << palavra << "\n" << pdf;
  hub_->resize(1024, 640);
  QApplication::processEvents();
  EXPECT_TRUE(hub_->grab().save(QStringLiteral(QV_REPORT_ARTEFACTS "/reports/TForm_Rel_DRE_1024.png")));
}

// The cash projection: the active accounts' balance, then per listed day the open payables and the
// cards net of the administrator's fee when asked, the balance running from day to day.
TEST_F(RelatoriosServidorTest, FutureIncomeRunsTheBalanceFromTheAccountsOverTheNextDays) {
  const std::string e = std::to_string(empresa_);
  const std::string caixa = ContaBancaria("CAIXA");
  Sql("UPDATE conta SET con_vl_saldo_atual = 1000 WHERE con_cd_conta = " + caixa);
  const std::string banco = ContaBancaria("BANCO");
  Sql("UPDATE conta SET con_vl_saldo_atual = 500, con_fl_ativo = 'N' WHERE con_cd_conta = " + banco);
  const auto dia = [](int n) { return QDate::currentDate().addDays(n).toString("yyyy-MM-dd").toStdString(); };
  Sql("INSERT INTO titulo_pagar (tpg_cd_empresa, tpg_ds_numero_titulo, tpg_vl_titulo_pagar, tpg_fl_status, "
      "tpg_dt_titulo_pagar, tpg_dt_vencimento, tpg_vl_pago) VALUES (" + e + ", 'P-1', 300, 'A', '" + dia(0) + "', '" +
      dia(1) + "', 0)");
  const std::string adm = Sql("INSERT INTO administradora (adm_ds_administradora, adm_fl_tipo_cartao, adm_fl_ativo, "
                              "adm_cd_empresa, adm_vl_comissao) VALUES ('VISA " + e + "', 'C', 'S', " + e +
                              ", 3) RETURNING adm_cd_administradora");
  Sql("INSERT INTO cartao (car_cd_empresa, car_cd_administradora, car_vl_valor, car_dt_movimento, car_dt_bompara, "
      "car_cd_parcela, car_cd_quantidadeparcela, car_fl_status) VALUES (" + e + ", " + adm + ", 100, '" + dia(0) +
      "', '" + dia(5) + "', 1, 1, 'A')");
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_RendimentosFuturos"), nullptr);
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  const auto data = [](int n) { return QDate::currentDate().addDays(n).toString("dd/MM/yyyy").toStdString(); };
  for (const std::string& linha : {std::string("Saldo Inicial: | R$ 1000"),
                                   data(1) + " | R$ 0,00 | R$ 300,00 | R$ 0,00 | R$ 0,00 | R$ 700,00",
                                   data(5) + " | R$ 0,00 | R$ 0,00 | R$ 100,00 | R$ 0,00 | R$ 800,00"})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  Marca("chkCartaoDesconsideraTaxa");
  t = Confirma();
  EXPECT_NE(t.find(data(5) + " | R$ 0,00 | R$ 0,00 | R$ 97,00 | R$ 0,00 | R$ 797,00"), std::string::npos) << t;
  // One account, here the inactive one: its balance does not count; no account chosen gives 0.
  Marca("chkFiltraConta");
  t = Confirma();
  EXPECT_NE(t.find("Saldo Inicial: | R$ 0"), std::string::npos) << t;
  EXPECT_NE(t.find(" - Conta:  "), std::string::npos) << t;
}

// Withdrawals and expenses of the shifts: per procedure this system's before the point-of-sale
// program's before the written-off, a booking at 23:50 of the last day counted, "Baixados" with its
// own total alone; an unknown employee code refused with the boxes left empty.
TEST_F(RelatoriosServidorTest, CashWithdrawalsPerProcedureAndOriginWithTheirOpenAndWrittenOffTotals) {
  const std::string e = std::to_string(empresa_);
  EmpresaDaRede();
  const std::string pessoa =
      Sql("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, pes_fl_funcionario, pes_cd_rede) "
          "VALUES ('ANA " + e + "', " + e + ", " + CodigoEx(1) + ", 'S', " + std::to_string(sessao_->IDRede()) +
          ") RETURNING pes_cd_pessoa");
  const std::string usuario = Sql("INSERT INTO public.usuario (usu_ds_nome, usu_ds_login, usu_cd_empresa, usu_cd_pessoa) "
                                  "VALUES ('ANA', 'ana" + e + "', " + e + ", " + pessoa + ") RETURNING usu_cd_usuario");
  const auto [pdv, codigoPdv] = Pdv(1);
  const std::string caixa = Sql("INSERT INTO caixa.caixa (cai_cd_pdv, cai_dt_abertura, cai_cd_turno, cai_cd_operador, "
                                "cai_fl_status, cai_fl_conferido, cai_cd_empresa) VALUES (" + pdv + ", '2024-04-30', 2, 1, "
                                "'F', 'N', " + e + ") RETURNING cai_cd_caixa");
  auto lanca = [&](const char* tabela, const char* p, const char* quando, const char* valor, const char* obs,
                   const char* status) {
    Sql("INSERT INTO caixa." + std::string(tabela) + " (" + p + "_cd_caixa, " + p + "_cd_autorizador, " + p +
        "_ts_ocorrencia, " + p + "_vl_valor, " + p + "_tx_obs, " + p + "_fl_status) VALUES (" + caixa + ", " + usuario +
        ", '" + quando + "', " + valor + ", '" + obs + "', '" + status + "')");
  };
  lanca("sangria", "san", "2024-05-10 10:00", "20", "pdv", "C");
  lanca("sangria", "san", "2024-05-31 23:50", "30", "troco", "W");
  lanca("sangria", "san", "2024-05-12 09:00", "12.5", "baixa", "B");
  lanca("despesa", "des", "2024-06-01 00:10", "5", "junho", "W");
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_SangriaSuprimentoDespesa"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  const std::string bloco = "ppGroupHeaderBand1: SANGRIA\nppGroupHeaderBand2: Quorvane\nppDetailBand: 31/05/2024 23:50:00 | "
                            "ANA | TROCO | 2 | " + codigoPdv + " | NÃO | R$ 30,00\nppGroupHeaderBand2: Caixa (Mervo PDV)\n"
                            "ppDetailBand: 10/05/2024 10:00:00 | ANA | PDV | 2 | " + codigoPdv + " | NÃO | R$ 20,00\n"
                            "ppGroupHeaderBand2: Baixados\nppDetailBand: 12/05/2024 09:00:00 | ANA | BAIXA";
  for (const std::string& linha : {bloco, std::string("Valor Total NÃO Baixados: | R$ 50,00 | Valor Total Baixados: | R$ 12,50")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_EQ(t.find("JUNHO"), std::string::npos) << t;

  dialogo_->findChild<QRadioButton*>("rgStatus_3")->click();
  t = Confirma();
  EXPECT_EQ(t.find("TROCO"), std::string::npos) << t;
  EXPECT_NE(t.find("ppGroupFooterBand1: Valor Total Baixados: | R$ 12,50"), std::string::npos) << t;
  EXPECT_EQ(t.find("NÃO Baixados"), std::string::npos) << t;
  const std::string pdf = LePdf("TForm_Rel_SangriaSuprimentoDespesa");
  EXPECT_NE(pdf.find("Valor Total Baixados:"), std::string::npos) << pdf;

  Marca("cbFiltraFuncionario");
  EXPECT_THROW(dialogo_->Pesquisa("cbFiltraFuncionario", "987654321", false), qv::core::AppError);
  EXPECT_TRUE(dialogo_->findChild<QLineEdit*>("edtbtnCodExFuncionario")->text().isEmpty());
  EXPECT_TRUE(dialogo_->findChild<QLineEdit*>("edtNomeFuncionario")->text().isEmpty());
  dialogo_->Pesquisa("cbFiltraFuncionario", CodigoEx(1), false);
  EXPECT_EQ(dialogo_->findChild<QLineEdit*>("edtNomeFuncionario")->text().toStdString(), "ANA " + e);
  dialogo_->findChild<QRadioButton*>("rgStatus_0")->click();
  t = Confirma();
  EXPECT_NE(t.find("TROCO"), std::string::npos) << t;
}

// Employee expenses: a debit against the employee's balance and a credit for it, reversed ones
// never listed, the cash shift's only when asked.
TEST_F(RelatoriosServidorTest, EmployeeExpensesAccumulateDebitsAgainstAndCreditsForWithoutReversals) {
  const std::string e = std::to_string(empresa_);
  const std::string pessoa =
      Sql("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, pes_fl_funcionario, pes_cd_rede) "
          "VALUES ('BETO " + e + "', " + e + ", " + CodigoEx(2) + ", 'S', " + std::to_string(sessao_->IDRede()) +
          ") RETURNING pes_cd_pessoa");
  const auto [pdv, codigoPdv] = Pdv(1);
  const std::string caixa = Sql("INSERT INTO caixa.caixa (cai_cd_pdv, cai_dt_abertura, cai_cd_turno, cai_cd_operador, "
                                "cai_fl_status, cai_fl_conferido, cai_cd_empresa) VALUES (" + pdv + ", '2024-05-10', 3, 1, "
                                "'F', 'N', " + e + ") RETURNING cai_cd_caixa");
  auto despesa = [&](int tipo, int creditoDebito, const char* valor, const char* estornado, const std::string& c) {
    Sql("INSERT INTO funcionario_despesa (fud_cd_empresa, fud_cd_funcionario, fud_cd_tipo_despesa, fud_cd_credito_debito, "
        "fud_dt_lancamento, fud_dt_movimento, fud_vl_valor, fud_fl_estornado, fud_cd_caixa) VALUES (" + e + ", " + pessoa +
        ", " + std::to_string(tipo) + ", " + std::to_string(creditoDebito) + ", '2024-05-10', '2024-05-10', " + valor +
        ", '" + estornado + "', " + c + ")");
  };
  despesa(2, 1, "50", "N", caixa);
  despesa(2, 0, "20", "N", caixa);
  despesa(1, 1, "7", "N", "NULL");
  despesa(1, 1, "999", "S", "NULL");
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_Funcionario_Despesa"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  for (const std::string& linha : {"ppGroupHeaderBand1: BETO " + e, std::string("Quebra/Crédito Caixa | Débito | R$ 50,00"),
                                   std::string("Quebra/Crédito Caixa | Crédito | R$ 20,00"),
                                   std::string("Vale Funcionário | Débito | R$ 7,00"),
                                   std::string("ppSummaryBand: Acumulado: | -R$ 37,00")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_EQ(t.find("999"), std::string::npos) << t;
  Marca("fbFiltrarSomenteDespesaCaixa");
  t = Confirma();
  EXPECT_EQ(t.find("Vale Funcionário"), std::string::npos) << t;
  EXPECT_NE(t.find("ppSummaryBand: Acumulado: | -R$ 30,00"), std::string::npos) << t;
  Marca("cbFiltraVendedor");
  EXPECT_THROW(dialogo_->Pesquisa("cbFiltraVendedor", "987654321", false), qv::core::AppError);
  EXPECT_TRUE(dialogo_->findChild<QLineEdit*>("edtNomeFuncionario")->text().isEmpty());
}

// Commissions: the summarised form never lists a commission of zero, the analytic does; one
// receipt's commissions alone.
TEST_F(RelatoriosServidorTest, CommissionsSummarisedWithoutZeroesAndAnalyticPerReceipt) {
  const std::string e = std::to_string(empresa_);
  const std::string vendedor =
      Sql("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, pes_fl_funcionario, pes_cd_rede) "
          "VALUES ('CARLA " + e + "', " + e + ", " + CodigoEx(3) + ", 'S', " + std::to_string(sessao_->IDRede()) +
          ") RETURNING pes_cd_pessoa");
  auto comissao = [&](int pedido, const char* liquido, const char* valor, const char* recibo) {
    Sql("INSERT INTO comissao_pagamento (cop_cd_empresa, cop_cd_codvendedor, cop_dt_data_inclusao, cop_cd_pedido, "
        "cop_dt_emissaopedido, cop_vl_valorliquido, cop_vl_percentcomissao, cop_vl_comissao, cop_fl_comissaopaga, "
        "cop_cd_tipocomissaogerada, cop_cd_conta_movimento, cop_dt_datacomissaopaga) VALUES (" + e + ", " + vendedor +
        ", '2024-05-10', " + std::to_string(pedido) + ", '2024-05-09', " + liquido + ", 5, " + valor + ", 'S', 0, " +
        recibo + ", '2024-05-20')");
  };
  comissao(9001, "100", "5", "501");
  comissao(9002, "40", "0", "501");
  comissao(9003, "60", "3", "502");
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_Comissao"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  EXPECT_NE(t.find("CARLA " + e + " | 10/05/2024 | 20/05/2024 | R$ 8,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Total Registros: | 1 | Total Geral Líquido: | R$ 8,00"), std::string::npos) << t;

  dialogo_->findChild<QRadioButton*>("rgTipoRelatorio_1")->click();
  Marca("cbFiltraNumeroRecibo");
  dialogo_->findChild<QLineEdit*>("edtNumeroRecibo")->setText("501");
  t = Confirma();
  EXPECT_NE(t.find("Total Registros: | 2 | Total Líquido: | R$ 140,00 | Total Comissão: | R$ 5,00"), std::string::npos) << t;
  EXPECT_EQ(t.find("| 9003 |"), std::string::npos) << t;
}

// May's sales under their manufacturers: one product at two unit values is two lines, a cancelled
// order and line and the next month stay out, a sale at 23:30 of the last day is in; by order, one
// order alone; an order box with no number finds nothing.
TEST_F(RelatoriosServidorTest, SalesPerManufacturerOneLinePerProductAndUnitValue) {
  const std::string e = std::to_string(empresa_);
  const std::string fab = Sql("INSERT INTO fabricante (fab_ds_fabricante, fab_cd_codigo_externo, fab_cd_rede) VALUES ('F" +
                              e + " MALHAS', " + CodigoEx(9) + ", " + std::to_string(sessao_->IDRede()) +
                              ") RETURNING fab_cd_fabricante");
  const std::string grupo = Grupo("ROUPAS", 1);
  const std::string camisa = Produto("CAMISA", 2, grupo);
  Sql("UPDATE produto SET pro_cd_fabricante = " + fab + " WHERE pro_cd_produto = " + camisa);
  const std::string a = Pedido(1, "2024-05-02"), b = Pedido(2, "2024-05-31", "23:30");
  Item(a, camisa, 2, 10);
  Item(a, camisa, 1, 12.5);
  Item(a, camisa, 4, 10, "S");
  Item(b, camisa, 3, 10);
  Item(Pedido(3, "2024-05-20", "10:00", 0, "C"), camisa, 7, 10);
  Item(Pedido(4, "2024-06-01", "00:10"), camisa, 8, 10);

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_RelacaoVendasPorFabricante"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  const std::string c = CodigoEx(2);
  // Item() books the unit value as the line's net value.
  for (const std::string& linha : {"ppGroupHeaderBand1: F" + e + " MALHAS", c + " | CAMISA | 5,000 | R$ 10,00",
                                   c + " | CAMISA | 1,000 | R$ 12,50", std::string("Total Registros: | 2")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_NE(LePdf("VendasPorFabricante").find("CAMISA"), std::string::npos);

  dialogo_->findChild<QRadioButton*>("rgTipoRelatorio_1")->setChecked(true);
  Marca("cbFiltraPedido");
  dialogo_->findChild<QLineEdit*>("edtNumeroPedido")->setText("2");
  t = Confirma();
  EXPECT_NE(t.find("Relação Vendas Por Fabricante Analítico"), std::string::npos) << t;
  EXPECT_NE(t.find("2 | " + c + " | CAMISA | ROUPAS | 3,000 | R$ 10,00"), std::string::npos) << t;
  EXPECT_EQ(t.find("1 | " + c), std::string::npos) << t;

  dialogo_->findChild<QLineEdit*>("edtNumeroPedido")->setText("");
  ui_->clear();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "Dados Insuficientes!");
}

// The orders' card instalments of May by status, per administrator: received ones with what came
// in, open ones and written-off ones with their value; June's order out, the last day's in; one
// administrator by its code; a ticked box with no pick refused before asking.
TEST_F(RelatoriosServidorTest, OrderCardsPerAdministratorByStatus) {
  const std::string e = std::to_string(empresa_);
  const std::string fornecedor =
      Sql("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, pes_fl_fornecedor, pes_cd_rede) "
          "VALUES ('REDE " + e + "', " + e + ", " + CodigoEx(1) + ", 'S', " + std::to_string(sessao_->IDRede()) +
          ") RETURNING pes_cd_pessoa");
  const auto administradora = [&](const char* nome, int n) {
    return Sql("INSERT INTO administradora (adm_ds_administradora, adm_cd_codigo_externo, adm_cd_conta_credito, "
               "adm_cd_fornecedor, adm_fl_tipo_cartao, adm_fl_ativo, adm_cd_empresa) VALUES ('" + std::string(nome) +
               " " + e + "', " + CodigoEx(n) + ", 1, " + fornecedor + ", 'C', 'S', " + e +
               ") RETURNING adm_cd_administradora");
  };
  const std::string visa = administradora("VISA", 2), master = administradora("MASTER", 3);
  const auto cartao = [&](const std::string& pedido, const std::string& adm, const char* documento, int parcela,
                          const char* status, const char* valor, const char* recebido) {
    Sql("INSERT INTO cartao (car_cd_empresa, car_cd_administradora, car_vl_valor, car_dt_movimento, car_dt_bompara, "
        "car_cd_parcela, car_cd_quantidadeparcela, car_fl_status, car_vl_recebido, car_ds_numerodocumento, "
        "car_fl_tipodocumento, car_cd_documento) VALUES (" + e + ", " + adm + ", " + valor + ", '2024-05-10', "
        "'2024-06-10', " + std::to_string(parcela) + ", 2, '" + status + "', " + recebido + ", '" + documento +
        "', '3', " + pedido + ")");
  };
  const std::string a = Pedido(1, "2024-05-02"), b = Pedido(2, "2024-05-31", "23:30");
  cartao(a, visa, "DOC-A1", 1, "R", "100", "97");
  cartao(a, visa, "DOC-A2", 2, "A", "100", "0");
  cartao(b, master, "DOC-B", 1, "B", "50", "0");
  cartao(Pedido(3, "2024-06-01", "00:10"), visa, "DOC-C", 1, "R", "80", "78");

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_PedidoCartao"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  for (const std::string& linha : {std::string("Parcela | Valor Recebido"), "ppGroupHeaderBand1: VISA " + e,
                                   std::string("1 | 02/05/2024 | DOC-A1 | 10/06/2024 | 1/2 | R$ 97,00"),
                                   std::string("Total Registros: | 1 | Total Geral: | R$ 97,00")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_EQ(t.find("DOC-C"), std::string::npos) << t;

  dialogo_->findChild<QRadioButton*>("rgStatus_2")->setChecked(true);
  t = Confirma();
  for (const std::string& linha : {std::string("Parcela | Valor\n"), "ppGroupHeaderBand1: MASTER " + e,
                                   std::string("2 | 31/05/2024 | DOC-B | 10/06/2024 | 1/2 | R$ 50,00")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_EQ(t.find("DOC-A"), std::string::npos) << t;
  EXPECT_NE(LePdf("PedidoCartao").find("DOC-B"), std::string::npos);
  // Docked in the hub with its report, for a person to look at.
  hub_->resize(1024, 640);
  QApplication::processEvents();
  EXPECT_TRUE(hub_->grab().save(QStringLiteral(QV_REPORT_ARTEFACTS "/reports/TForm_Rel_PedidoCartao_1024.png")));

  dialogo_->findChild<QRadioButton*>("rgStatus_1")->setChecked(true);
  Marca("cbFiltroAdministradora");
  ui_->clear();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "Selecione uma Administradora valida!");
  dialogo_->Pesquisa("cbFiltroAdministradora", CodigoEx(2), false);
  t = Confirma();
  EXPECT_NE(t.find("1 | 02/05/2024 | DOC-A2 | 10/06/2024 | 2/2 | R$ 100,00"), std::string::npos) << t;
  dialogo_->Pesquisa("cbFiltroAdministradora", CodigoEx(3), false);
  ui_->clear();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "Dados Insuficientes!");

  Marca("chkFiltrarPDV");
  ui_->clear();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "Selecione um PDV válido!");
}

// May's normal orders per issue day: days without orders absent and not counted, a cancelled order
// and June out, 23:30 of the last day in; one seller (named under the caption), one linked
// document kind; a ticked seller box with nobody chosen finds nothing.
TEST_F(RelatoriosServidorTest, OrdersPerDayOnlyDaysWithNormalOrders) {
  const std::string e = std::to_string(empresa_);
  const std::string maria =
      Sql("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, pes_fl_funcionario, pes_cd_rede) "
          "VALUES ('MARIA', " + e + ", " + CodigoEx(4) + ", 'S', " + std::to_string(sessao_->IDRede()) +
          ") RETURNING pes_cd_pessoa");
  const auto venda = [&](int numero, const char* data, const char* hora, const char* valor, int documento = 0,
                         const char* status = "N", bool daMaria = false) {
    const std::string p = Pedido(numero, data, hora, documento, status);
    Sql("UPDATE pedido SET ped_vl_valorliquido = " + std::string(valor) +
        (daMaria ? ", ped_cd_vendedor = " + maria : std::string()) + " WHERE ped_cd_pedido = " + p);
  };
  venda(1, "2024-05-02", "10:00", "10.10", 0, "N", true);
  venda(2, "2024-05-02", "15:00", "5.05", 1);
  venda(3, "2024-05-31", "23:30", "20");
  // Saved without a seller as key 0, not null: still nobody's order.
  Sql("UPDATE pedido SET ped_cd_vendedor = 0 WHERE ped_cd_numeropedido = 3 AND ped_cd_empresa = " + e);
  venda(4, "2024-05-20", "10:00", "500", 0, "C");
  venda(5, "2024-06-01", "00:10", "600");

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_PedidoPorDia"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  for (const char* linha : {"Período: 01/05/2024 até 31/05/2024", "02/05/2024 | R$ 15,15", "31/05/2024 | R$ 20,00",
                            "Total de dias com vendas: | 2 | Total Geral Vendas: | R$ 35,15"})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  for (const char* fora : {"20/05/2024", "01/06/2024", "Vendedor:"}) EXPECT_EQ(t.find(fora), std::string::npos) << t;
  EXPECT_NE(LePdf("PedidoPorDia").find("R$ 35,15"), std::string::npos);

  dialogo_->findChild<QRadioButton*>("rgDocumentoVinculado_2")->setChecked(true);
  t = Confirma();
  EXPECT_NE(t.find("Total de dias com vendas: | 1 | Total Geral Vendas: | R$ 5,05"), std::string::npos) << t;
  dialogo_->findChild<QRadioButton*>("rgDocumentoVinculado_0")->setChecked(true);

  Marca("cbFiltraVendedor");
  dialogo_->Pesquisa("cbFiltraVendedor", CodigoEx(4), false);
  t = Confirma();
  EXPECT_NE(t.find("Vendedor: MARIA"), std::string::npos) << t;
  EXPECT_NE(t.find("Total de dias com vendas: | 1 | Total Geral Vendas: | R$ 10,10"), std::string::npos) << t;

  Marca("cbFiltraVendedor", false);
  Marca("cbFiltraVendedor");
  ui_->clear();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "Dados Insuficientes!");
}

// May's orders, one line each or with their items: 23:30 of the last day in and June out; the
// discount typed 10,5 compared " Maior que "; "NF-e" lists only orders with an NF-e issued; a
// recipient picked by its code; the complements sold with the orders summed per complement.
TEST_F(RelatoriosServidorTest, OrdersPerPeriodByDocumentDiscountAndComplements) {
  const std::string e = std::to_string(empresa_);
  const std::string ana =
      Sql("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, pes_fl_cliente, pes_cd_rede) "
          "VALUES ('ANA " + e + "', " + e + ", " + CodigoEx(5) + ", 'S', " + std::to_string(sessao_->IDRede()) +
          ") RETURNING pes_cd_pessoa");
  const std::string arroz = Produto("ARROZ", 2, Grupo("ALIMENTOS", 1));
  const auto venda = [&](int numero, const char* data, const char* hora, const char* desconto, int documento,
                         int codDocumento) {
    const std::string p = Pedido(numero, data, hora, documento);
    Sql("UPDATE pedido SET ped_vl_valorbruto = 100, ped_vl_desconto = " + std::string(desconto) +
        ", ped_vl_valorliquido = 100 - " + desconto + ", ped_cd_coddocumento = " + std::to_string(codDocumento) +
        " WHERE ped_cd_pedido = " + p);
    Item(p, arroz, 2, 50);
    return p;
  };
  const std::string a = venda(1, "2024-05-02", "10:00", "10.5", 0, 0);
  const std::string b = venda(2, "2024-05-31", "23:30", "10.51", 1, 77);
  venda(3, "2024-05-10", "10:00", "20", 1, 0);  // NF-e kind but none issued
  venda(4, "2024-06-01", "00:10", "50", 0, 0);
  Sql("UPDATE pedido SET ped_cd_destinatario = " + ana + ", ped_tx_observacao = 'ENTREGAR CEDO' WHERE ped_cd_pedido = " + b);
  const std::string bacon =
      Sql("INSERT INTO complementos (com_cd_produto, com_ds_descricao, com_fl_estoque, com_fl_tipo, com_vl_preco, "
          "com_cd_empresa) VALUES (" + arroz + ", 'BACON " + e + "', 'N', 'A', 2, " + e +
          ") RETURNING com_cd_complemento");
  for (const std::string& pedido : {a, b})
    Sql("INSERT INTO pedido_item_complemento (pic_cd_pedidoitem, pic_cd_complemento, pic_vl_quantidade) "
        "SELECT pei_cd_pedidoitem, " + bacon + ", 1.5 FROM pedido_item WHERE pei_cd_pedido = " + pedido);

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_PedidoPorPeriodo"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  for (const char* linha : {"ppGroupHeaderBand1: Não Vinculado", "ppGroupHeaderBand1: Vinculado NF-e",
                            "02/05/2024 | R$ 100,00 | R$ 0,00 | R$ 10,50 | R$ 89,50",
                            "31/05/2024 | R$ 100,00 | R$ 0,00 | R$ 10,51 | R$ 89,49", "R$ 300,00"})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_EQ(t.find("01/06/2024"), std::string::npos) << t;

  Marca("chkFiltrarDesconto");
  dialogo_->findChild<QComboBox*>("cxCBoxDesconto")->setCurrentIndex(0);
  auto* valor = dialogo_->findChild<QDoubleSpinBox*>("cxSEditDesconto");
  valor->clear();
  QTest::keyClicks(valor, "10,5");
  EXPECT_DOUBLE_EQ(valor->value(), 10.5);
  t = Confirma();
  EXPECT_NE(t.find("R$ 10,51"), std::string::npos) << t;
  EXPECT_NE(t.find("R$ 20,00"), std::string::npos) << t;
  EXPECT_EQ(t.find("R$ 10,50 |"), std::string::npos) << t;
  Marca("chkFiltrarDesconto", false);

  dialogo_->findChild<QRadioButton*>("rgDocumentoVinculado_2")->setChecked(true);
  t = Confirma();
  EXPECT_NE(t.find("R$ 10,51"), std::string::npos) << t;
  for (const char* fora : {"R$ 10,50", "R$ 20,00"}) EXPECT_EQ(t.find(fora), std::string::npos) << fora << "\n" << t;
  dialogo_->findChild<QRadioButton*>("rgDocumentoVinculado_0")->setChecked(true);

  Marca("cbFiltraDestinatario");
  dialogo_->Pesquisa("cbFiltraDestinatario", CodigoEx(5), false);
  dialogo_->findChild<QRadioButton*>("rgTipoRelatorio_1")->setChecked(true);
  Marca("cbFiltraComplementos");
  t = Confirma();
  for (const std::string linha : {"Número Pedido: | 2 | Destinatário: | ANA " + e,
                                  std::string("Vínculo Pedido: | Vinculado NF-e"),
                                  std::string("  Observação:  ENTREGAR CEDO"), std::string("Complementos"),
                                  "BACON " + e + " | 1,500"})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_EQ(t.find("02/05/2024"), std::string::npos) << t;
  EXPECT_NE(LePdf("PedidoPorPeriodo").find("ENTREGAR CEDO"), std::string::npos);
  hub_->resize(1024, 640);
  QApplication::processEvents();
  EXPECT_TRUE(hub_->grab().save(QStringLiteral(QV_REPORT_ARTEFACTS "/reports/TForm_Rel_PedidoPorPeriodo_1024.png")));

  Marca("chkFiltrarPDV");
  ui_->clear();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "Selecione um PDV válido!");
}

// May's quotations per payment term: the last day in, June out; a term that is not standard is
// not offered but its quotations count when no term is chosen; a ticked box with no term refused.
TEST_F(RelatoriosServidorTest, QuotationsPerTermOfferOnlyStandardTerms) {
  const std::string e = std::to_string(empresa_);
  const auto prazo = [&](const std::string& nome, const char* padrao) {
    return Sql("INSERT INTO prazo (pra_ds_descricao, pra_cd_formapagamento, pra_fl_padrao, pra_cd_diasprazo, "
               "pra_cd_tipo_data, pra_cd_diasprimeira, pra_cd_parcelaspermitidas, pra_cd_empresa) VALUES ('" + nome +
               "', 4, '" + padrao + "', 30, 0, 30, 3, " + e + ") RETURNING pra_cd_prazo");
  };
  const std::string trinta = prazo("30 DIAS " + e, "S"), especial = prazo("ESPECIAL " + e, "N");
  const auto orcamento = [&](int numero, const char* data, const std::string& p, const char* valor) {
    Sql("INSERT INTO orcamento (orc_cd_empresa, orc_cd_numeroorcamento, orc_cd_destinatario, orc_dt_emissao, "
        "orc_cd_vendedor, orc_cd_operador, orc_fl_status, orc_vl_valorbruto, orc_vl_valorliquido, orc_cd_prazo) "
        "VALUES (" + e + ", " + std::to_string(numero) + ", 0, '" + data + "', 0, 1, 'A', 0, " + valor + ", " + p + ")");
  };
  orcamento(1, "2024-05-02", trinta, "10.10");
  orcamento(2, "2024-05-31", trinta, "0.20");
  orcamento(3, "2024-05-15", especial, "7");
  orcamento(4, "2024-06-01", trinta, "500");

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_Orcamento_Prazo"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  std::string t = Confirma();
  for (const std::string linha : {"30 DIAS " + e + " | R$ 10,30", "ESPECIAL " + e + " | R$ 7,00",
                                  std::string("Total Registros: | 2 | Total Geral Líquido: | R$ 17,30")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;

  Marca("cbFiltraPrazo");
  auto* lista = dialogo_->findChild<QComboBox*>("cbxPrazo");
  EXPECT_EQ(lista->findText(QString::fromStdString("ESPECIAL " + e)), -1);
  lista->setCurrentIndex(-1);
  ui_->clear();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "Código do Prazo inválido!");
  lista->setCurrentIndex(lista->findText(QString::fromStdString("30 DIAS " + e)));
  t = Confirma();
  EXPECT_NE(t.find("Total Registros: | 1 | Total Geral Líquido: | R$ 10,30"), std::string::npos) << t;
  EXPECT_NE(LePdf("OrcamentoPrazo").find("R$ 10,30"), std::string::npos);
}

// A quotation's items: the gross per item is quantity times unit value whatever the quotation
// stored; captured ones apart; a ticked client box with nobody chosen finds nothing.
TEST_F(RelatoriosServidorTest, QuotationItemsGrossIsQuantityTimesUnitValue) {
  const std::string e = std::to_string(empresa_);
  const std::string arroz = Produto("ARROZ", 2, Grupo("GERAL", 1));
  const auto orcamento = [&](int numero, const char* data, const char* status) {
    const std::string o =
        Sql("INSERT INTO orcamento (orc_cd_empresa, orc_cd_numeroorcamento, orc_cd_destinatario, orc_dt_emissao, "
            "orc_cd_vendedor, orc_cd_operador, orc_fl_status, orc_vl_valorbruto, orc_vl_valorliquido) VALUES (" + e +
            ", " + std::to_string(numero) + ", 0, '" + data + "', 0, 1, '" + status +
            "', 999, 999) RETURNING orc_cd_orcamento");
    Sql("INSERT INTO orcamento_item (ori_cd_orcamento, ori_cd_ordem, ori_cd_produto, ori_vl_quantidade, "
        "ori_vl_valorunitario, ori_vl_valorliquido, ori_vl_custounitario, ori_vl_custototal) VALUES (" + o + ", 1, " +
        arroz + ", 3, 0.1, 0.3, 0, 0)");
  };
  orcamento(1, "2024-05-31", "A");
  orcamento(2, "2024-05-02", "C");
  const std::string ana =
      Sql("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, pes_fl_cliente, pes_cd_rede) "
          "VALUES ('ANA " + e + "', " + e + ", " + CodigoEx(5) + ", 'S', " + std::to_string(sessao_->IDRede()) +
          ") RETURNING pes_cd_pessoa");
  // Quotation 2 stays saved with customer key 0: nobody's, not the ticked box's with nobody picked.
  Sql("UPDATE orcamento SET orc_cd_destinatario = " + ana + " WHERE orc_cd_numeroorcamento = 1 AND orc_cd_empresa = " +
      e);

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_Orcamento"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  std::string t = Confirma();
  for (const std::string linha : {std::string("Número Orçamento: | 1"), std::string("Número Orçamento: | 2"),
                                  "Cliente: | ANA " + e, std::string("3,000 | R$ 0,10 | R$ 0,00 | R$ 0,30"),
                                  std::string("Total Bruto: | R$ 0,60")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  dialogo_->findChild<QRadioButton*>("rgStatus_1")->setChecked(true);
  t = Confirma();
  EXPECT_EQ(t.find("Número Orçamento: | 2"), std::string::npos) << t;
  EXPECT_NE(LePdf("Orcamento").find("R$ 0,30"), std::string::npos);

  Marca("cbFiltraCliente");
  ui_->clear();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "Dados Insuficientes!");
}

// May's order lines by group, the cancelled line out until asked for; tags A and B keep the item
// tagged B and C and drop the one tagged C alone; by tag, an item under each of its tags and one
// without tags under "SEM TAG", no grand total; by brand; the tag and group boxes refused empty.
TEST_F(RelatoriosServidorTest, ProductsPerOrderByGroupTagAndBrand) {
  const std::string e = std::to_string(empresa_);
  const std::string rede = std::to_string(sessao_->IDRede());
  const auto tag = [&](const char* letra) {
    const std::string nome = std::string("T") + letra + e;
    Sql("INSERT INTO tags (tag_ds_nome, tag_cd_rede, tag_cd_empresa) VALUES ('" + nome + "', " + rede + ", " + e +
        ")");
    return nome;
  };
  const std::string ta = tag("A"), tb = tag("B"), tc = tag("C");
  const std::string marca = Sql("INSERT INTO marca (mar_ds_marca, mar_cd_rede) VALUES ('M" + e + " TIO', " + rede +
                                ") RETURNING mar_cd_marca");
  const std::string grupo = Grupo("ALIMENTOS", 1);
  const std::string arroz = Produto("ARROZ", 2, grupo), feijao = Produto("FEIJAO", 3, grupo),
                    milho = Produto("MILHO", 4, grupo);
  Sql("UPDATE produto SET pro_ds_tag = '" + tb + "," + tc + "', pro_ds_referencia = 'R1', pro_cd_marca = " + marca +
      " WHERE pro_cd_produto = " + arroz);
  Sql("UPDATE produto SET pro_ds_tag = '" + tc + "', pro_ds_referencia = 'R2' WHERE pro_cd_produto = " + feijao);
  Sql("UPDATE produto SET pro_ds_referencia = 'R3' WHERE pro_cd_produto = " + milho);
  const std::string a = Pedido(1, "2024-05-02"), b = Pedido(2, "2024-05-31", "23:30");
  // Item() books the unit value as the line's net value.
  Item(a, arroz, 2, 10);
  Item(a, arroz, 3, 10, "S");
  Item(a, feijao, 1, 8);
  Item(a, milho, 1, 5);
  Item(b, arroz, 1, 12);
  Item(Pedido(3, "2024-06-01", "00:10"), arroz, 5, 10);

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_ProdutoPorPedido"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  const std::string ca = CodigoEx(2), cf = CodigoEx(3), cm = CodigoEx(4);
  for (const std::string& linha :
       {std::string("ppGroupHeaderBand1: ALIMENTOS"), "1 | " + ca + " | ARROZ | R1 | 2,000 | R$ 10,00 | R$ 20,00",
        "2 | " + ca + " | ARROZ | R1 | 1,000 | R$ 12,00", "1 | " + cf + " | FEIJAO | R2 | 1,000",
        std::string("Total Registros: | 4 | Quant. Total | 5 | Total Líquido | R$ 35,00")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_EQ(t.find("3,000"), std::string::npos) << t;
  EXPECT_NE(LePdf("ProdutoPorPedido").find("ARROZ"), std::string::npos);
  // Docked in the hub with its report, for a person to look at.
  hub_->resize(1024, 640);
  QApplication::processEvents();
  EXPECT_TRUE(hub_->grab().save(QStringLiteral(QV_REPORT_ARTEFACTS "/reports/TForm_Rel_ProdutoPorPedido_1024.png")));

  Marca("chkIncluirProdutoCancelados");
  t = Confirma();
  EXPECT_NE(t.find("1 | " + ca + " | ARROZ | R1 | 3,000"), std::string::npos) << t;
  Marca("chkIncluirProdutoCancelados", false);

  Marca("cbFiltroTags");
  ui_->clear();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "Digite o nome das tags!");
  dialogo_->findChild<QLineEdit*>("tedtPesquisaTags")->setText(QString::fromStdString(ta + "; " + tb));
  t = Confirma();
  EXPECT_NE(t.find("Total Registros: | 2 | Total Geral Líquido | R$ 22,00"), std::string::npos) << t;
  for (const char* fora : {"FEIJAO", "MILHO"}) EXPECT_EQ(t.find(fora), std::string::npos) << fora << "\n" << t;
  Marca("cbFiltroTags", false);

  dialogo_->findChild<QRadioButton*>("rgAgrupar_5")->setChecked(true);
  t = Confirma();
  for (const std::string& linha :
       {"ppGroupHeaderBand1: " + tb, "ppGroupHeaderBand1: " + tc, std::string("ppGroupHeaderBand1: SEM TAG"),
        "1 | " + cf + " | FEIJAO | 1,000", std::string("Ao utilizar o agrupamento por TAG")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  // The rice of order 1 under B and under C.
  const std::string arroz1 = "1 | " + ca + " | ARROZ | 2,000";
  EXPECT_NE(t.find(arroz1), t.rfind(arroz1)) << t;
  EXPECT_EQ(t.find("Total Geral"), std::string::npos) << t;

  dialogo_->findChild<QRadioButton*>("rgAgrupar_4")->setChecked(true);
  t = Confirma();
  EXPECT_NE(t.find("ppGroupHeaderBand1: M" + e + " TIO"), std::string::npos) << t;
  EXPECT_NE(t.find("Total Registros: | 2 | Quant. Total | 3,000 | Total Líquido | R$ 22,00"), std::string::npos) << t;

  Marca("cbFiltraGrupo");
  ui_->clear();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "Digite o código do grupo!");
}

// The chart-of-accounts balance from the server's chart and movements, read in one request: each
// posting account's movements rolled up into its subtotal and title, reversed movements and those
// outside the period left out, a movement on a subtotal listed as wrongly classified, "SALDO" of
// revenues less expenses; the analytic form lists each movement under its account, newest first.
TEST_F(RelatoriosServidorTest, ChartBalanceRollsMovementsUpByLevelInOneRequest) {
  const std::string receitas = PlanoConta("1", "RECEITAS", "E", 1), vendas = PlanoConta("1.01", "VENDAS", "E");
  const std::string balcao = PlanoConta("1.01.001", "BALCAO", "E", 3);
  PlanoConta("2", "DESPESAS", "S", 1);
  PlanoConta("2.01", "FIXAS", "S");
  const std::string aluguel = PlanoConta("2.01.001", "ALUGUEL", "S", 3);
  const std::string caixa = ContaBancaria("CAIXA");
  MovimentoConta(caixa, "2024-05-02", "C", "100", balcao, "VENDA DIA 2", 1, "NULL");
  MovimentoConta(caixa, "2024-05-05", "C", "20", balcao, "VENDA DIA 5", 2, "NULL");
  MovimentoConta(caixa, "2024-05-10", "D", "30", aluguel, "ALUGUEL MAIO", 3, "NULL");
  MovimentoConta(caixa, "2024-05-11", "C", "12.5", vendas, "TARIFA", 4, "NULL");
  MovimentoConta(caixa, "2024-05-12", "C", "500", balcao, "ESTORNADA", 5, "NULL", "S");
  MovimentoConta(caixa, "2024-06-01", "C", "999", balcao, "JUNHO", 6, "NULL");
  (void)receitas;

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_FluxoDeCaixa"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  ui_->clear();
  const auto antes = qv::platform::httpTrafego();
  std::string t = Confirma();
  EXPECT_EQ((qv::platform::httpTrafego() - antes).requisicoes, 1u) << "the chart and the movements in one request";
  ASSERT_FALSE(t.empty());
  for (const char* linha : {"Período: 01/05/2024 até 31/05/2024",
                            "ppDetailBand: 1 | RECEITAS | R$ 120,00\nppDetailBand: 1.01 | VENDAS | R$ 120,00\n"
                            "ppDetailBand: 1.01.001 | BALCAO | R$ 120,00\nppDetailBand: 2 | DESPESAS | R$ 30,00\n"
                            "ppDetailBand: 2.01 | FIXAS | R$ 30,00\nppDetailBand: 2.01.001 | ALUGUEL | R$ 30,00",
                            "ppDetailBand: SALDO | R$ 90,00"})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  for (const char* fora : {"ESTORNADA", "JUNHO", "R$ 632"}) EXPECT_EQ(t.find(fora), std::string::npos) << fora << "\n" << t;
  ASSERT_NE(ui_->lastBox(), nullptr);
  const std::string aviso = ui_->lastBox()->text.toStdString();
  EXPECT_EQ(aviso.rfind("Contas Classificadas erradas: \n", 0), 0u) << aviso;
  EXPECT_NE(aviso.find("TARIFA"), std::string::npos) << aviso;
  EXPECT_NE(aviso.find(" R$ 12,50"), std::string::npos) << aviso;

  Marca("cbFiltraRelatorioAnalitico");
  t = Confirma();
  EXPECT_NE(t.find("1.01.001 | BALCAO | R$ 120,00\nppDetailBand:   05/05/24 | VENDA DIA 5"), std::string::npos) << t;
  EXPECT_LT(t.find("VENDA DIA 5"), t.find("VENDA DIA 2")) << t;
  EXPECT_LT(t.find("VENDA DIA 2"), t.find("2 | DESPESAS")) << t;
  const std::string pdf = LePdf("TForm_Rel_FluxoDeCaixa");
  for (const char* palavra : {"Balancete Analítico/Sintético", "SALDO", "VENDA DIA 5"})
    EXPECT_NE(pdf.find(palavra), std::string::npos) << palavra << "\n" << pdf;
  hub_->resize(1024, 640);
  QApplication::processEvents();
  EXPECT_TRUE(hub_->grab().save(QStringLiteral(QV_REPORT_ARTEFACTS "/reports/TForm_Rel_FluxoDeCaixa_1024.png")));
}

// May's pre-sales from the hub's hidden action: per launch day with the day's sums, June out;
// item by item with each pre-sale's sums; a client picked by code and unticked again leaves the
// chosen seller's filter on; a ticked seller box with nobody chosen finds nothing.
TEST_F(RelatoriosServidorTest, PreSalesFromTheHiddenActionPerDayOrItemByItem) {
  const std::string e = std::to_string(empresa_);
  const auto pessoa = [&](const std::string& nome, int n, const char* papel) {
    return Sql("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, " + std::string(papel) +
               ", pes_cd_rede) VALUES ('" + nome + "', " + e + ", " + CodigoEx(n) + ", 'S', " +
               std::to_string(sessao_->IDRede()) + ") RETURNING pes_cd_pessoa");
  };
  const std::string ana = pessoa("ANA " + e, 5, "pes_fl_cliente"), bia = pessoa("BIA " + e, 6, "pes_fl_cliente");
  const std::string joao = pessoa("JOAO " + e, 7, "pes_fl_funcionario");
  const std::string arroz = Produto("ARROZ", 2, Grupo("GERAL", 1)), feijao = Produto("FEIJAO", 3, Grupo("GRAOS", 4));
  const auto preVenda = [&](int numero, const char* dia, const std::string& cliente, const std::string& vendedor) {
    return Sql("INSERT INTO pre_venda (prv_cd_empresa, prv_cd_numeroprevenda, prv_cd_destinatario, prv_cd_vendedor, "
               "prv_dt_lancamento) VALUES (" + e + ", " + std::to_string(numero) + ", " + cliente + ", " + vendedor +
               ", '" + dia + "') RETURNING prv_cd_prevenda");
  };
  const auto item = [&](const std::string& p, int ordem, const std::string& produto, const char* valores) {
    Sql("INSERT INTO pre_venda_item (pvi_cd_prevenda, pvi_cd_ordem, pvi_cd_produto, pvi_vl_quantidade, "
        "pvi_vl_valorunitario, pvi_vl_acrescimo, pvi_vl_desconto, pvi_vl_valorliquido) VALUES (" + p + ", " +
        std::to_string(ordem) + ", " + produto + ", " + valores + ")");
  };
  const std::string a = preVenda(1, "2024-05-02", ana, joao);
  item(a, 1, arroz, "2, 10, 0.5, 1, 19.5");
  item(a, 2, feijao, "1, 0.1, 0, 0, 0.1");
  item(preVenda(2, "2024-05-31", bia, "0"), 1, arroz, "3, 1, 0, 0, 3");
  item(preVenda(3, "2024-06-01", ana, joao), 1, arroz, "1, 500, 0, 0, 500");

  // The group stays hidden; its action opens the dialog.
  EXPECT_FALSE(hub_->findChild<QWidget*>("grpPreVenda")->isVisibleTo(hub_.get()));
  auto* acao = hub_->findChild<QAction*>("ActionRelacaoPreVenda");
  ASSERT_NE(acao, nullptr);
  EXPECT_TRUE(acao->isEnabled());
  EXPECT_EQ(acao->text(), "Relação Pré Venda");
  acao->trigger();
  dialogo_ = hub_->findChild<TForm_Rel_Declarativo*>("Form_Rel_PreVenda");
  ASSERT_NE(dialogo_, nullptr);
  EXPECT_TRUE(dialogo_->isVisibleTo(hub_.get()));
  Periodo("01/05/2024", "31/05/2024");
  std::string t = Confirma();
  for (const std::string linha :
       {std::string("Período: 01/05/2024 até 31/05/2024"), std::string("02/05/2024"),
        "1 | ANA " + e + " | R$ 20,10 | R$ 1,00 | R$ 0,50 | R$ 19,60", "2 | BIA " + e + " | R$ 3,00 | R$ 0,00 | R$ 0,00 | R$ 3,00",
        std::string("Totais Gerais: | R$ 23,10 | R$ 1,00 | R$ 0,50 | R$ 22,60")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_EQ(t.find("R$ 500,00"), std::string::npos) << t;

  dialogo_->findChild<QRadioButton*>("rgTipoRelatorio_1")->setChecked(true);
  Marca("cbFiltraVendedor");
  dialogo_->Pesquisa("cbFiltraVendedor", CodigoEx(7), false);
  Marca("cbFiltraDestinatario");
  dialogo_->Pesquisa("cbFiltraDestinatario", CodigoEx(6), false);
  EXPECT_EQ(dialogo_->findChild<QLineEdit*>("edtNomeDestinatario")->text().toStdString(), "BIA " + e);
  Marca("cbFiltraDestinatario", false);
  EXPECT_EQ(dialogo_->findChild<QLineEdit*>("edtNomeVendedor")->text().toStdString(), "JOAO " + e);
  t = Confirma();
  for (const std::string linha :
       {"Nº Pré Venda: | 1 | Destinatário: | ANA " + e, "Data Lançamento: | 02/05/2024 | Nome Vendedor: | JOAO " + e,
        CodigoEx(3) + " | FEIJAO | 1,00 | R$ 0,10 | R$ 0,10 | R$ 0,00 | R$ 0,10",
        std::string("Totais: | 3,00 | R$ 10,10 | R$ 20,10 | R$ 1,00 | R$ 19,60"),
        std::string("Total Acréscimo: | R$ 0,50 | Total Líquido: | R$ 19,60")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_EQ(t.find("BIA"), std::string::npos) << t;
  EXPECT_NE(LePdf("PreVenda").find("R$ 19,60"), std::string::npos);
  hub_->resize(1024, 640);
  QApplication::processEvents();
  EXPECT_TRUE(hub_->grab().save(QStringLiteral(QV_REPORT_ARTEFACTS "/reports/TForm_Rel_PreVenda_1024.png")));

  // A code that is no client's clears the boxes and says so.
  Marca("cbFiltraDestinatario");
  dialogo_->Pesquisa("cbFiltraDestinatario", CodigoEx(6), false);
  auto* codigo = dialogo_->findChild<QLineEdit*>("edtbtnCodExDestinatario");
  codigo->setText(QString::fromStdString(CodigoEx(7)));
  ui_->clear();
  QTest::keyClick(codigo, Qt::Key_Return);
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_NE(ui_->lastBox()->text.indexOf("Cliente não encontrado"), -1) << ui_->lastBox()->text.toStdString();
  EXPECT_TRUE(dialogo_->findChild<QLineEdit*>("edtNomeDestinatario")->text().isEmpty());
  Marca("cbFiltraDestinatario", false);

  Marca("cbFiltraVendedor", false);
  Marca("cbFiltraVendedor");
  ui_->clear();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "Dados Insuficientes!");
}

// May's contributions per day and offering type: several lines of one type on a day in one row,
// each day's cash, card and total, June out; by status; the offering types marked filter on those
// alone and unticking the box unmarks them; one cost centre.
TEST_F(RelatoriosServidorTest, ContributionsPerDayAndOfferingTypeWithCashAndCardParts) {
  const std::string e = std::to_string(empresa_);
  const std::string geral = Centro("GERAL"), missoes = Centro("MISSOES");
  const auto tipo = [&](const char* nome, const std::string& centro) {
    return Sql("INSERT INTO tipo_oferta (tip_ds_descricao, tip_cd_empresa, tip_cd_plano_conta, tip_cd_centro_custo, "
               "tip_cd_conta_recebimento) VALUES ('" + std::string(nome) + " " + e + "', " + e + ", 1, " + centro +
               ", 1) RETURNING tip_cd_tipo_oferta");
  };
  const std::string dizimo = tipo("DIZIMO", geral), oferta = tipo("OFERTA", missoes), obra = tipo("OBRA", geral);
  const auto contribuicao = [&](const char* dia, const char* situacao,
                                const std::vector<std::tuple<std::string, const char*, int>>& linhas) {
    const std::string c =
        Sql("INSERT INTO contribuicao (con_cd_empresa, con_cd_responsavel, con_dt_contribuicao, con_ds_descricao, "
            "con_fl_situacao, con_vl_apresentado) VALUES (" + e + ", 1, '" + dia + "', 'CULTO', '" + situacao +
            "', 0) RETURNING con_cd_contribuicao");
    for (const auto& [t, valor, forma] : linhas)
      Sql("INSERT INTO contribuicao_membro (com_cd_contribuicao, com_cd_tipo_oferta, com_vl_contribuicao, "
          "com_cd_formapagamento) VALUES (" + c + ", " + t + ", " + valor + ", " + std::to_string(forma) + ")");
  };
  contribuicao("2024-05-02", "A", {{dizimo, "100", 0}, {dizimo, "50", 1}, {oferta, "20", 0}});
  contribuicao("2024-05-02", "F", {{dizimo, "5.5", 0}});
  contribuicao("2024-05-31", "F", {{obra, "30", 1}, {dizimo, "10", 0}});
  contribuicao("2024-06-01", "A", {{dizimo, "999", 0}});

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_Relacao_Contribuicao_Igreja"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  std::string t = Confirma();
  for (const std::string linha :
       {std::string("Relação de Contribuições"), std::string("Período: 01/05/2024 até 31/05/2024"),
        std::string("02/05/2024"), "DIZIMO " + e + " | R$ 155,50", "OFERTA " + e + " | R$ 20,00",
        std::string("Dinheiro: | R$ 125,50"), std::string("Cartão: | R$ 50,00"), std::string("Total: | R$ 175,50"),
        "OBRA " + e + " | R$ 30,00", std::string("Dinheiro: | R$ 10,00"),
        std::string("Total Registros: | 4 | Total Dinheiro: | R$ 135,50 | Total Cartão: | R$ 80,00 | Total Geral: | "
                    "R$ 215,50")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_EQ(t.find("999"), std::string::npos) << t;

  dialogo_->findChild<QRadioButton*>("rgStatus_2")->setChecked(true);
  t = Confirma();
  EXPECT_NE(t.find("DIZIMO " + e + " | R$ 5,50"), std::string::npos) << t;
  EXPECT_EQ(t.find("OFERTA"), std::string::npos) << t;
  dialogo_->findChild<QRadioButton*>("rgStatus_0")->setChecked(true);

  auto* grade = dialogo_->findChild<QListWidget*>("grTipoOferta");
  EXPECT_FALSE(grade->isVisibleTo(dialogo_));
  Marca("cbFiltraTipoOferta");
  EXPECT_TRUE(grade->isVisibleTo(dialogo_));
  ASSERT_EQ(grade->count(), 3);
  const auto item = [&](const std::string& chave) {
    for (int i = 0; i < grade->count(); ++i)
      if (grade->item(i)->data(Qt::UserRole).toString().toStdString() == chave) return grade->item(i);
    return static_cast<QListWidgetItem*>(nullptr);
  };
  ASSERT_NE(item(dizimo), nullptr);
  EXPECT_EQ(item(dizimo)->text().toStdString(), dizimo + "  DIZIMO " + e);
  item(dizimo)->setCheckState(Qt::Checked);
  item(obra)->setCheckState(Qt::Checked);
  t = Confirma();
  EXPECT_NE(t.find("DIZIMO " + e + " | R$ 155,50"), std::string::npos) << t;
  EXPECT_NE(t.find("OBRA " + e), std::string::npos) << t;
  EXPECT_EQ(t.find("OFERTA"), std::string::npos) << t;
  EXPECT_NE(LePdf("RelacaoContribuicao").find("R$ 155,50"), std::string::npos);
  hub_->resize(1024, 640);
  QApplication::processEvents();
  EXPECT_TRUE(hub_->grab().save(
      QStringLiteral(QV_REPORT_ARTEFACTS "/reports/TForm_Rel_Relacao_Contribuicao_Igreja_1024.png")));
  Marca("cbFiltraTipoOferta", false);
  Marca("cbFiltraTipoOferta");
  for (int i = 0; i < grade->count(); ++i) EXPECT_EQ(grade->item(i)->checkState(), Qt::Unchecked);
  Marca("cbFiltraTipoOferta", false);

  Marca("cbFiltroCentroCusto");
  auto* centro = dialogo_->findChild<QComboBox*>("lcbCentroCusto");
  EXPECT_GE(centro->currentIndex(), 0);
  centro->setCurrentIndex(centro->findText("MISSOES"));
  t = Confirma();
  EXPECT_NE(t.find("OFERTA " + e + " | R$ 20,00"), std::string::npos) << t;
  EXPECT_EQ(t.find("DIZIMO"), std::string::npos) << t;
}


// Cancelled order lines of one user, JOAO: on table 7 on 31 May two of ARROZ within one second at
// the cash desk of shift 2 and one the next second elsewhere, beside a line sold; FEIJAO on
// 2 May without a table and on 1 June.
class ItensCanceladosTest : public RelatoriosServidorTest {
 protected:
  void Cancelamentos() {
    const std::string e = std::to_string(empresa_);
    EmpresaDaRede();
    const std::string joao =
        Sql("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, pes_fl_funcionario, pes_cd_rede) "
            "VALUES ('JOAO " + e + "', " + e + ", " + CodigoEx(1) + ", 'S', " + std::to_string(sessao_->IDRede()) +
            ") RETURNING pes_cd_pessoa");
    const std::string usuario =
        Sql("INSERT INTO public.usuario (usu_ds_nome, usu_ds_login, usu_cd_empresa, usu_cd_pessoa) VALUES ('JOAO " + e +
            "', 'joao" + e + "', " + e + ", " + joao + ") RETURNING usu_cd_usuario");
    const std::string pdv = Pdv(1).first;
    const std::string turno2 =
        Sql("INSERT INTO caixa.caixa (cai_cd_pdv, cai_dt_abertura, cai_cd_turno, cai_cd_operador, cai_fl_status, "
            "cai_fl_conferido, cai_cd_empresa) VALUES (" + pdv + ", '2024-05-31', 2, 1, 'F', 'N', " + e +
            ") RETURNING cai_cd_caixa");
    const std::string grupo = Grupo("GERAL", 1);
    const std::string arroz = Produto("ARROZ", 2, grupo), feijao = Produto("FEIJAO", 3, grupo);
    const auto cancela = [&](const std::string& pedido, const std::string& produto, const char* quantidade,
                             const char* momento, const std::string& caixa) {
      Item(pedido, produto, std::stod(quantidade), 1, "S");
      Sql("UPDATE pedido_item SET pei_cd_usuario_cancelamento = " + usuario + ", pei_ts_cancelamento = '" + momento +
          "', pei_cd_caixa_cancelamento = " + caixa + " WHERE pei_cd_pedido = " + pedido +
          " AND pei_ts_cancelamento IS NULL");
    };
    const std::string a = Pedido(1, "2024-05-31");
    Sql("UPDATE pedido SET ped_cd_mesa = 7 WHERE ped_cd_pedido = " + a);
    cancela(a, arroz, "2", "2024-05-31 20:15:03.100", turno2);
    cancela(a, arroz, "1", "2024-05-31 20:15:03.900", turno2);
    cancela(a, arroz, "4", "2024-05-31 20:15:04", "0");
    Item(a, feijao, 9, 1);  // sold, not cancelled
    const std::string b = Pedido(2, "2024-05-02");
    cancela(b, feijao, "0.5", "2024-05-02 09:00", "0");
    cancela(Pedido(3, "2024-06-01"), feijao, "8", "2024-06-01 09:00", "0");
  }
};

// Per issue day, product and cancelling user, June out; the shift of the cash desk where a line was
// cancelled; a ticked product box with none chosen finds nothing.
TEST_F(ItensCanceladosTest, OrderLinesPerDayProductAndUserAndTheirShift) {
  const std::string e = std::to_string(empresa_);
  Cancelamentos();
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_ItensCanceladoPedido"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  std::string t = Confirma();
  for (const std::string linha : {std::string("02/05/2024"), CodigoEx(3) + " | FEIJAO | JOAO " + e + " | 0,500",
                                  std::string("31/05/2024"), CodigoEx(2) + " | ARROZ | JOAO " + e + " | 7,000",
                                  std::string("Total Registros: | 2")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_EQ(t.find("9,000"), std::string::npos) << t;
  EXPECT_EQ(t.find("8,000"), std::string::npos) << t;
  Marca("chkFiltrarTurno");
  dialogo_->findChild<QSpinBox*>("edtTurno")->setValue(2);
  t = Confirma();
  EXPECT_NE(t.find(CodigoEx(2) + " | ARROZ | JOAO " + e + " | 3,000"), std::string::npos) << t;
  EXPECT_EQ(t.find("FEIJAO"), std::string::npos) << t;
  EXPECT_NE(LePdf("ItensCanceladoPedido").find("3,000"), std::string::npos);
  Marca("chkFiltrarTurno", false);
  EXPECT_EQ(dialogo_->findChild<QSpinBox*>("edtTurno")->value(), 1);
  Marca("chkFiltrarProduto");
  ui_->clear();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "Dados Insuficientes!");

  hub_->resize(1024, 640);
  QApplication::processEvents();
  EXPECT_TRUE(
      hub_->grab().save(QStringLiteral(QV_REPORT_ARTEFACTS "/reports/TForm_Rel_ItensCanceladoPedido_1024.png")));
}

// On tables: two cancellations of one product by one employee within the same second make one
// line, another second its own; the table and the product by its typed code; an empty code refused.
TEST_F(ItensCanceladosTest, TableLinesPerTableProductEmployeeAndSecond) {
  const std::string e = std::to_string(empresa_);
  Cancelamentos();
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_ItemCanceladoMesa"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  ui_->clear();
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string("no box"));
  for (const std::string linha :
       {std::string("Número da Mesa: | 7"), CodigoEx(2) + " | ARROZ | JOAO " + e + " | 20:15:03 | 3,000",
        CodigoEx(2) + " | ARROZ | JOAO " + e + " | 20:15:04 | 4,000",
        std::string("Total Registros: | 2 | Quantidade Total: | 7,000")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_EQ(t.find("FEIJAO"), std::string::npos) << t;
  EXPECT_NE(LePdf("ItemCanceladoMesa").find("20:15:03"), std::string::npos);
  hub_->resize(1024, 640);
  QApplication::processEvents();
  EXPECT_TRUE(hub_->grab().save(QStringLiteral(QV_REPORT_ARTEFACTS "/reports/TForm_Rel_ItemCanceladoMesa_1024.png")));

  Marca("chkFiltrarMesa");
  auto* mesa = dialogo_->findChild<QSpinBox*>("edtMesa");
  EXPECT_EQ(mesa->value(), 1);
  ui_->clear();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "Dados Insuficientes!");
  EXPECT_EQ(ui_->lastBox()->caption, "Relatório");
  mesa->setValue(7);
  Marca("chkFiltrarProduto");
  ui_->clear();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "Código do Produto inválido!");
  dialogo_->Pesquisa("chkFiltrarProduto", CodigoEx(2), false);
  t = Confirma();
  EXPECT_NE(t.find("Quantidade Total: | 7,000"), std::string::npos) << t;
  Marca("chkFiltrarMesa", false);
  EXPECT_EQ(mesa->value(), 0);
}

// May's tables: two orders of three lines each on table 7 count six clients; a cancelled line, a
// cancelled order, an order without a table and one of June left out.
TEST_F(RelatoriosServidorTest, AverageTicketPerTableCountsTheLinesOfItsOrders) {
  EmpresaDaRede();
  const std::string arroz = Produto("ARROZ", 2, Grupo("GERAL", 1));
  const auto mesa = [&](int numero, const char* dia, int m, const char* status = "N") {
    const std::string p = Pedido(numero, dia, "10:00", 0, status);
    Sql("UPDATE pedido SET ped_cd_mesa = " + std::to_string(m) + " WHERE ped_cd_pedido = " + p);
    return p;
  };
  for (int n : {1, 2}) {
    const std::string p = mesa(n, n == 1 ? "2024-05-02" : "2024-05-31", 7);
    for (double valor : {10.0, 20.0, 30.0}) Item(p, arroz, 1, valor / 2);
  }
  Item(mesa(3, "2024-05-10", 7), arroz, 1, 500, "S");
  Item(mesa(4, "2024-05-10", 7, "C"), arroz, 1, 500);
  Item(mesa(5, "2024-05-10", 0), arroz, 1, 500);
  Item(mesa(6, "2024-06-01", 7), arroz, 1, 500);
  const std::string p = mesa(7, "2024-05-20", 9);
  for (int i = 0; i < 3; ++i) Item(p, arroz, 1, i == 0 ? 33.35 : 33.33);

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_Pedido_Mesa_Ticket_Medio"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  ui_->clear();
  const std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string("no box"));
  for (const char* linha : {"7 | 6 | R$ 60,00 | R$ 10,00", "9 | 3 | R$ 100,01 | R$ 33,34", "Total de Mesas | 2"})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_NE(LePdf("PedidoMesaTicketMedio").find("R$ 33,34"), std::string::npos);
  hub_->resize(1024, 640);
  QApplication::processEvents();
  EXPECT_TRUE(
      hub_->grab().save(QStringLiteral(QV_REPORT_ARTEFACTS "/reports/TForm_Rel_Pedido_Mesa_Ticket_Medio_1024.png")));
  Periodo("01/07/2024", "31/07/2024");
  ui_->clear();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->caption, "Relatório");
}

// The tax books' fixtures: recipients living in a municipality, and NF-e of this company (typed
// first, given their status once their items are in).
class LivrosFiscaisServidorTest : public RelatoriosServidorTest {
 protected:
  std::string Destinatario(const char* nome, int n, int municipio) {
    const std::string p =
        Sql("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, pes_fl_cliente, pes_cd_rede) "
            "VALUES ('" + std::string(nome) + "', " + std::to_string(empresa_) + ", " + CodigoEx(n) + ", 'S', " +
            std::to_string(sessao_->IDRede()) + ") RETURNING pes_cd_pessoa");
    Sql("INSERT INTO pessoa_endereco (end_cd_pessoa, end_ds_logradouro, end_cd_numero, end_ds_bairro, end_cd_municipio, "
        "end_fl_endereco_principal) VALUES (" + p + ", 'RUA A', 1, 'CENTRO', " + std::to_string(municipio) + ", true)");
    return p;
  }
  std::string Nota(int numero, const char* emissao, int operacao, const std::string& destinatario, double total,
                   int modelo = 55) {
    const std::string n = Sql(
        "INSERT INTO nfe (nfe_cd_empresa, nfe_cd_serie, nfe_cd_numeronfe, nfe_cd_modelo, nfe_cd_tipooperacaonf, "
        "nfe_cd_finalidadenf, nfe_cd_cfop, nfe_cd_inddest, nfe_dt_dhemi, nfe_dt_dhsaient, nfe_cd_indicadorpagamento, "
        "nfe_cd_tipoemissao, nfe_cd_destinatario, nfe_fl_status, nfe_vl_totalnota) VALUES (" +
        std::to_string(empresa_) + ", 1, " + std::to_string(numero) + ", " + std::to_string(modelo) + ", " +
        std::to_string(operacao) + ", 1, 1, 1, '" + emissao + "', '" + emissao + "', 0, 1, " + destinatario + ", 'N', " +
        qv::text::NumeroGeral(total) + ") RETURNING nfe_cd_nfe");
    notas_.push_back(n);
    return n;
  }
  void ItemNota(const std::string& nota, const std::string& produto, double quantidade, double unitario,
                int cstpis = 1, int cst = 1) {
    Sql("INSERT INTO nfe_item (nit_cd_nfe, nit_cd_controleitem, nit_cd_produto, nit_cd_cfop, nit_cd_unidade, "
        "nit_cd_unidadetributada, nit_cd_cst, nit_cd_cstorigem, nit_cd_cstpis, nit_qt_quantidade, nit_vl_unitario, "
        "nit_vl_total, nit_qt_tributada, nit_pc_aliquotaicms, nit_vl_bcicms, nit_vl_icms, nit_pc_redbc, "
        "nit_pc_aliquotaiss, nit_vl_impostoitem, nit_vl_valordesconto) VALUES (" + nota + ", " +
        std::to_string(++controle_) + ", " + produto + ", 1, 1, 1, " + std::to_string(cst) + ", 1, " +
        std::to_string(cstpis) + ", " + qv::text::NumeroGeral(quantidade) + ", " + qv::text::NumeroGeral(unitario) +
        ", " + qv::text::NumeroGeral(quantidade * unitario) + ", " + qv::text::NumeroGeral(quantidade) +
        ", 0, 0, 0, 0, 0, 0, 0)");
  }
  // A purchase note of a supplier of this company, entered on `entrada`, and its item of CFOP key 2.
  std::string NotaEntrada(int numero, const char* entrada) {
    if (fornecedor_.empty())
      fornecedor_ = Sql("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, pes_fl_fornecedor, "
                        "pes_cd_rede) VALUES ('FORNECEDOR', " + std::to_string(empresa_) + ", " + CodigoEx(9) + ", 'S', " +
                        std::to_string(sessao_->IDRede()) + ") RETURNING pes_cd_pessoa");
    return Sql("INSERT INTO nota_entrada (nen_cd_empresa, nen_cd_numero, nen_cd_serie, nen_cd_fornecedor, nen_dt_entrada, "
               "nen_dt_emissao) VALUES (" + std::to_string(empresa_) + ", " + std::to_string(numero) + ", 1, " +
               fornecedor_ + ", '" + entrada + "', '" + entrada + "') RETURNING nen_cd_nota_entrada");
  }
  void ItemEntrada(const std::string& nota, const std::string& produto, double quantidade, double total,
                   int cstpis = 1, int cst = 1) {
    Sql("INSERT INTO notaentrada_item (nei_cd_nota_entrada, nei_cd_controleitem, nei_cd_produto, nei_cd_unidade, "
        "nei_qt_quantidade, nei_qt_entrada, nei_vl_unitario, nei_vl_totalliquido, nei_cd_cfop, nei_cd_cstorigem, "
        "nei_pc_icms, nei_cd_cstpis, nei_cd_cst) VALUES (" + nota + ", " + std::to_string(++controle_) + ", " + produto +
        ", 1, " + qv::text::NumeroGeral(quantidade) + ", " + qv::text::NumeroGeral(quantidade) + ", " +
        qv::text::NumeroGeral(total / quantidade) + ", " + qv::text::NumeroGeral(total) + ", 2, 1, 0, " +
        std::to_string(cstpis) + ", " + std::to_string(cst) + ")");
  }
  std::string fornecedor_;
  // Every note authorised but those given another status.
  void Situacoes(const std::map<std::string, std::string>& outras = {}) {
    for (const std::string& n : notas_) {
      const auto it = outras.find(n);
      Sql("UPDATE nfe SET nfe_fl_status = '" + (it == outras.end() ? std::string("A") : it->second) +
          "' WHERE nfe_cd_nfe = " + n);
    }
  }
  std::vector<std::string> notas_;
  int controle_ = 0;
};

// May's authorised outbound notes per municipality of their recipient, each municipality with its
// count and value, then the totals; a cancelled note, an inbound one and June's out.
TEST_F(LivrosFiscaisServidorTest, Registro1400GroupsTheNotesPerMunicipality) {
  const std::string sp = Destinatario("ANA", 1, 3550308), rj = Destinatario("BIA", 2, 3304557);
  Nota(11, "2024-05-02 10:00", 1, sp, 100);
  Nota(12, "2024-05-31 23:30", 1, sp, 0.5);
  Nota(13, "2024-05-10 10:00", 1, rj, 10);
  const std::string cancelada = Nota(14, "2024-05-11 10:00", 1, rj, 1000);
  Nota(15, "2024-05-12 10:00", 0, rj, 2000);
  Nota(16, "2024-06-01 00:10", 1, rj, 3000);
  Situacoes({{cancelada, "C"}});

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_Registro_1400"), nullptr);
  Periodo("01/05/2024", "31/05/2024", "dtpInicial", "dtpFinal");
  const std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  for (const std::string& linha :
       {std::string("COM MOVIMENTO ENTRE 01/05/2024 E 31/05/2024"),
        std::string("ppGroupHeaderBand1: Rio de Janeiro\nppDetailBand: 13 | 10/05/2024 | BIA | R$ 10,00\n"
                    "ppGroupFooterBand1: Quantidade: | 1 | Valor: | R$ 10,00"),
        std::string("ppGroupHeaderBand1: São Paulo\nppDetailBand: 11 | 02/05/2024 | ANA | R$ 100,00\n"
                    "ppDetailBand: 12 | 31/05/2024 | ANA | R$ 0,50\nppGroupFooterBand1: Quantidade: | 2 | Valor: | R$ 100,50"),
        std::string("Quant Total: | 3 | Valor Total: | R$ 110,50")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  for (const char* fora : {"1.000,00", "2.000,00", "3.000,00"}) EXPECT_EQ(t.find(fora), std::string::npos) << fora;
  const std::string pdf = LePdf("Registro1400");
  for (const char* palavra : {"Relação Registro 1400", "São Paulo", "Rio de Janeiro", "R$ 110,50"})
    EXPECT_NE(pdf.find(palavra), std::string::npos) << palavra << "\n" << pdf;

  Periodo("01/04/2024", "30/04/2024", "dtpInicial", "dtpFinal");
  ui_->clear();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "Dados Insuficientes!");
}

// Two products, each from a new page with its unit and NCM: purchase and inbound notes' entries and an exit,
// each line with the stock after it counted from the earlier lines, April's entry included; the
// product box keeps one product by the code typed.
TEST_F(LivrosFiscaisServidorTest, ModelP3ListsEachProductsEntriesAndExitsWithItsStock) {
  const std::string grupo = Grupo("GERAL", 1);
  const std::string arroz = Produto("ARROZ", 2, grupo), feijao = Produto("FEIJAO", 3, grupo);
  const auto ncm = qvtest::ownerSql(*env_, "SELECT ncm_cd_ncm, ncm_ds_ncm FROM auxiliares.ncm ORDER BY 1 LIMIT 1");
  const auto un = qvtest::ownerSql(*env_, "SELECT uni_cd_unidade, uni_ds_unidade FROM auxiliares.unidade_medida "
                                          "ORDER BY 1 LIMIT 1");
  ASSERT_FALSE(un.empty());
  Sql("UPDATE produto SET pro_cd_unidademedidasaida = " + un[0][0] +
      (ncm.empty() ? std::string() : ", pro_cd_ncm = " + ncm[0][0]) + " WHERE pro_cd_produto IN (" + arroz + ", " +
      feijao + ")");
  const std::string ninguem = Destinatario("ANA", 4, 3550308);
  ItemNota(Nota(1, "2024-04-30 10:00", 0, ninguem, 0), arroz, 10, 5);
  ItemEntrada(NotaEntrada(900, "2024-05-02"), arroz, 2, 8);
  ItemNota(Nota(2, "2024-05-03 10:00", 0, ninguem, 0), arroz, 5, 5);
  ItemNota(Nota(3, "2024-05-04 10:00", 1, ninguem, 0), arroz, 4, 7.5);
  ItemNota(Nota(4, "2024-05-05 10:00", 1, ninguem, 0, 65), feijao, 3, 2);
  const std::string cancelada = Nota(5, "2024-05-06 10:00", 1, ninguem, 0);
  ItemNota(cancelada, arroz, 100, 1);
  Situacoes({{cancelada, "C"}});

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_RegistroModeloP3"), nullptr);
  Periodo("01/05/2024", "31/05/2024", "dtpInicial", "dtpFinal");
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  const std::string unidade = un[0][1], classificacao = ncm.empty() ? std::string() : " | " + ncm[0][1];
  const std::string c = Sql("SELECT cfo_ds_cfop FROM auxiliares.cfop WHERE cfo_cd_cfop = 1");
  const std::string cfop = c.empty() ? std::string() : c + " | ";
  const std::string c2 = Sql("SELECT cfo_ds_cfop FROM auxiliares.cfop WHERE cfo_cd_cfop = 2");
  const std::string cfopEntrada = c2.empty() ? std::string() : c2 + " | ";
  for (const std::string& linha :
       {std::string("=== página 1/2\nppHeaderBandLivro: REGISTRO DE CONTROLE DE PRODUÇÃO E DO ESTOQUE\n"),
        std::string("FOLHA: | 2\nppHeaderBandPeriodo: MÊS OU PERÍODO/ANO: | 01/05/2024 A 31/05/2024 | (a)"),
        "ppGroupHeaderBandProduto: PRODUTO: | ARROZ | UNIDADE: | " + unidade + " | CLASSIFICAÇÃO FISCAL:" + classificacao,
        "ppDetailBand: NF | 1 | 900 | 02/05/2024 | 2 | " + cfopEntrada + "E | 3 | 2,000 | R$ 8,00 | R$ 0,00 | 12,000\n"
        "ppDetailBand: NF-e | 1 | 2 | 03/05/2024 | 3 | " + cfop + "E | 3 | 5,000 | R$ 25,00 | R$ 0,00 | 17,000\n"
        "ppDetailBand: NF-e | 1 | 3 | 04/05/2024 | 4 | " + cfop + "S | 3 | 4,000 | R$ 30,00 | R$ 0,00 | 13,000",
        std::string("=== página 2/2\n"), std::string("FOLHA: | 3\n"),
        "ppGroupHeaderBandProduto: PRODUTO: | FEIJAO | UNIDADE: | " + unidade,
        "ppDetailBand: NFC-e | 1 | 4 | 05/05/2024 | 5 | " + cfop + "S | 3 | 3,000 | R$ 6,00 | R$ 0,00 | -3,000"})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_EQ(t.find("100,000"), std::string::npos) << "the cancelled note is out";
  EXPECT_EQ(t.find("30/04/2024"), std::string::npos) << "April counts only in the stock";
  const std::string pdf = LePdf("RegistroModeloP3");
  for (const char* palavra : {"LIVRO DE REGISTRO DE CONTROLE DE PRODUÇÃO E DO ESTOQUE - RCPE - MODELO P3", "FOLHA:",
                              "FEIJAO", "17,000", "-3,000"})
    EXPECT_NE(pdf.find(palavra), std::string::npos) << palavra << "\n" << pdf;
  hub_->resize(1024, 640);
  QApplication::processEvents();
  EXPECT_TRUE(hub_->grab().save(QStringLiteral(QV_REPORT_ARTEFACTS "/reports/TForm_Rel_RegistroModeloP3_1024.png")));

  Marca("chkFiltrarProdutos");
  dialogo_->findChild<QLineEdit*>("edtbtnCodexProduto")->setText(QString::fromStdString(CodigoEx(3)));
  t = Confirma();
  EXPECT_EQ(t.find("ARROZ"), std::string::npos) << t;
  EXPECT_NE(t.find("PRODUTO: | FEIJAO"), std::string::npos) << t;
}

// May's output and input per PIS/COFINS situation and ICMS classification: an outbound note's item,
// a purchase note's, an inbound NF-e and a cancelled note out.
TEST_F(LivrosFiscaisServidorTest, PisCofinsPurchasesAndSalesPerSituationAndClassification) {
  const std::string arroz = Produto("ARROZ", 2, Grupo("GERAL", 1));
  const std::string ana = Destinatario("ANA", 4, 3550308);
  ItemNota(Nota(1, "2024-05-02 10:00", 1, ana, 0), arroz, 2, 10, 1, 1);
  ItemNota(Nota(2, "2024-05-03 10:00", 0, ana, 0), arroz, 7, 10, 1, 1);
  const std::string cancelada = Nota(3, "2024-05-04 10:00", 1, ana, 0);
  ItemNota(cancelada, arroz, 9, 10, 1, 1);
  ItemEntrada(NotaEntrada(900, "2024-05-05"), arroz, 3, 4.5, 1, 1);
  ItemEntrada(NotaEntrada(901, "2024-06-01"), arroz, 3, 999, 1, 1);
  Situacoes({{cancelada, "C"}});
  const std::string cst = Sql("SELECT cpi_ds_cstpis || ' - ' || cpi_ds_descricao FROM auxiliares.cstpis WHERE cpi_cd_cstpis = 1");
  const std::string icms = Sql("SELECT cst_ds_cst || ' - ' || cst_ds_descricao FROM auxiliares.cst WHERE cst_cd_cst = 1");

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_Relacao_Compra_Venda_Piscofins_Icms"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  const std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  for (const std::string& linha :
       {std::string("Período: 01/05/2024 até 31/05/2024"),
        "ppGroupHeaderBand1: " + (cst.empty() ? std::string("SEM CST PIS/COFINS") : cst),
        "ppDetailBand: " + (icms.empty() ? std::string("SEM CLASSIFICAÇÃO") : icms) + " | R$ 20,00 | R$ 4,50",
        std::string("Total Registros: | 1 | Total Geral: | R$ 20,00 | R$ 4,50")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_NE(LePdf("RelacaoCompraVendaPisCofinsIcms").find("R$ 4,50"), std::string::npos);
}

// A month without documents: the stock on hand alone prints, at cost and at sale price per
// PIS/COFINS and ICMS situation, every other section left out.
TEST_F(LivrosFiscaisServidorTest, ResumoSintegraWithOnlyTheStockPrintsTheInventoryAlone) {
  TConsulta::SetFonteAmbiente([](TAmbienteDocumento) { return 2; });
  const auto semAmbiente = qScopeGuard([] { TConsulta::SetFonteAmbiente({}); });
  const std::string arroz = Produto("ARROZ", 2, Grupo("GERAL", 1));
  Sql("UPDATE produto SET pro_vl_custo = 2.5, pro_vl_preco = 4 WHERE pro_cd_produto = " + arroz);
  Saldo("estoque", arroz, Local("LOJA"), 10);

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_ResumoSintegra"), nullptr);
  Periodo("01/01/2020", "31/01/2020", "dtpInicial", "dtpFinal");
  const std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  for (const char* linha : {"Relatório Resumo do Sintegra", "Período: 01/01/2020 até 31/01/2020", "Inventário do estoque",
                            "Total Geral: | 10,00 | R$ 25,00 | R$ 40,00"})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  for (const char* fora : {"Notas Fiscais Emitidas (Modelo 55)", "Notas Fiscais Recebidas", "Totais por Alíquota",
                           "Totais de IPI", "Relação de Pis e Cofins"})
    EXPECT_EQ(t.find(fora), std::string::npos) << fora << "\n" << t;
}

// May's three outbound notes of equal value under three ICMS situations and a purchase note: the
// shares are corrected to 100 on the first; "Saída" after "Todas" leaves the received invoices out;
// "Entrada" keeps the inbound row, of no output, so the closing share is 0.
TEST_F(LivrosFiscaisServidorTest, ResumoSintegraSharesClosingLinesAndDirections) {
  TConsulta::SetFonteAmbiente([](TAmbienteDocumento) { return 2; });
  const auto semAmbiente = qScopeGuard([] { TConsulta::SetFonteAmbiente({}); });
  const std::string arroz = Produto("ARROZ", 2, Grupo("GERAL", 1));
  const std::string ana = Destinatario("ANA", 4, 3550308);
  for (int cst = 1; cst <= 3; ++cst) ItemNota(Nota(cst, "2024-05-31 23:30", 1, ana, 10), arroz, 1, 10, 1, cst);
  ItemEntrada(NotaEntrada(900, "2024-05-05"), arroz, 3, 4.5, 1, 1);
  Sql("UPDATE nfe SET nfe_fl_ambiente = 2 WHERE nfe_cd_empresa = " + std::to_string(empresa_));
  Situacoes();

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_ResumoSintegra"), nullptr);
  auto* d = dynamic_cast<TForm_Rel_ResumoSintegra*>(dialogo_);
  ASSERT_NE(d, nullptr);
  Periodo("01/05/2024", "31/05/2024", "dtpInicial", "dtpFinal");
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  std::vector<std::string> partes;
  for (d->cdsTotalPorClassificacao.First(); !d->cdsTotalPorClassificacao.Eof(); d->cdsTotalPorClassificacao.Next())
    if (!d->cdsTotalPorClassificacao.FieldByName("PERCENTUAL").IsNull())
      partes.push_back(QString::number(d->cdsTotalPorClassificacao.FieldByName("PERCENTUAL").AsFloat()).toStdString());
  EXPECT_EQ(partes, (std::vector<std::string>{"33.34", "33.33", "33.33"}));
  std::string pdf = LePdf("ResumoSintegra");
  for (const char* linha : {"Relatório Resumo do Sintegra", "Notas Fiscais Emitidas (Modelo 55)", "Autorizado",
                            "Notas Fiscais Recebidas", "FORNECEDOR", "SAÍDAS", "ENTRADAS", "100%",
                            "Saldo Final S-E: R$:30,00 - R$:4,50 = R$:25,50 (S)= 666,67 % de (E)",
                            "ICMS Saída - ICMS Entrada: R$:0,00 - R$:0,00 = R$:0,00"})
    EXPECT_NE(pdf.find(linha), std::string::npos) << linha << "\n" << pdf;
  hub_->resize(1024, 640);
  QApplication::processEvents();
  EXPECT_TRUE(hub_->grab().save(QStringLiteral(QV_REPORT_ARTEFACTS "/reports/TForm_Rel_ResumoSintegra_1024.png")));

  dialogo_->findChild<QRadioButton*>("grpTipo_2")->click();
  t = Confirma();
  EXPECT_NE(t.find("Notas Fiscais Emitidas (Modelo 55)"), std::string::npos) << t;
  EXPECT_EQ(t.find("Notas Fiscais Recebidas"), std::string::npos) << t;
  EXPECT_EQ(t.find("FORNECEDOR"), std::string::npos) << t;

  dialogo_->findChild<QRadioButton*>("grpTipo_1")->click();
  t = Confirma();
  EXPECT_NE(t.find("Notas Fiscais Recebidas"), std::string::npos) << t;
  EXPECT_EQ(t.find("Notas Fiscais Emitidas (Modelo 55)"), std::string::npos) << t;
  pdf = LePdf("ResumoSintegraEntrada");
  EXPECT_NE(pdf.find("Saldo Final S-E: R$:0,00 - R$:4,50 = R$:-4,50 (S)= 0,00 % de (E)"), std::string::npos) << pdf;
}

// May's sales per operation and PIS classification: an NF-e and an NFC-e item of one classification
// add up on one row; "NFC-e" keeps the NFC-e alone under its own line.
TEST_F(LivrosFiscaisServidorTest, MonophasicSalesPivotPerOperationAndClassification) {
  const std::string arroz = Produto("ARROZ", 2, Grupo("GERAL", 1));
  const std::string ana = Destinatario("ANA", 4, 3550308);
  const auto chave = [&](const char* codigo) {
    return std::stoi(Sql(std::string("SELECT cpi_cd_cstpis FROM auxiliares.cstpis WHERE cpi_ds_cstpis = '") + codigo + "'"));
  };
  const int monofasico = chave("04"), tributado = chave("01");
  const std::string nfe = Nota(1, "2024-05-02 10:00", 1, ana, 0), nfce = Nota(2, "2024-05-03 10:00", 1, ana, 0, 65);
  ItemNota(nfe, arroz, 1, 10, monofasico);
  ItemNota(nfce, arroz, 1, 5, monofasico);
  ItemNota(nfce, arroz, 1, 3, tributado);
  Sql("UPDATE nfe SET nfe_ds_naturezaoperacao = 'VENDA " + std::to_string(empresa_) + "' WHERE nfe_cd_empresa = " +
      std::to_string(empresa_));
  Situacoes();

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_Relacao_Venda_MonofasicoNaoMonofasico"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  const std::string m = Sql("SELECT left(cpi_ds_cstpis || ' - ' || cpi_ds_descricao, 60) FROM auxiliares.cstpis "
                            "WHERE cpi_cd_cstpis = " + std::to_string(monofasico));
  for (const std::string& linha :
       {"ppGroupHeaderBand1: VENDA " + std::to_string(empresa_), "ppDetailBand: " + m + " | R$ 15,00 | R$ 0,00 | R$ 15,00",
        std::string("Total Geral | R$ 15,00 | R$ 3,00 | R$ 18,00"), std::string("Documentos Fiscais: NFC-e e NF-e ")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  dialogo_->findChild<QRadioButton*>("rgDocumentoVinculado_2")->setChecked(true);
  t = Confirma();
  for (const std::string& linha : {"ppDetailBand: " + m + " | R$ 5,00 | R$ 0,00 | R$ 5,00",
                                   std::string("Documentos Fiscais: NFC-e \n"), std::string("Total Geral | R$ 5,00 | R$ 3,00 | R$ 8,00")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_NE(LePdf("RelacaoVendaMonofasico").find("R$ 8,00"), std::string::npos);
}

// One product bought twice, 10 for 100 and 10 for 300: one synthetic row of 20 for 400 at 20 by
// average, two rows at 10 and 30 by unit cost; tags A and B keep the product tagged "B,C" and drop
// the untagged one.
TEST_F(LivrosFiscaisServidorTest, PurchasesPerSupplierAverageAndUnitCostAndTags) {
  const std::string grupo = Grupo("GERAL", 1);
  const std::string arroz = Produto("ARROZ", 2, grupo), sal = Produto("SAL", 3, grupo);
  Sql("UPDATE produto SET pro_ds_tag = 'B,C' WHERE pro_cd_produto = " + arroz);
  ItemEntrada(NotaEntrada(900, "2024-05-02"), arroz, 10, 100);
  ItemEntrada(NotaEntrada(901, "2024-05-03"), arroz, 10, 300);
  ItemEntrada(NotaEntrada(902, "2024-05-04"), sal, 1, 2);

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_Compra_Produto_Fornecedor"), nullptr);
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  for (const std::string& linha :
       {std::string("ppGroupHeaderBand1: FORNECEDOR\n"), CodigoEx(2) + " | ARROZ | R$ 1,00 | R$ 20,00 | 20,000 | 0,000 | R$ 400,00",
        CodigoEx(3) + " | SAL | R$ 1,00 | R$ 2,00 | 1,000 | 0,000 | R$ 2,00",
        std::string("Total Registros: | 2 | Quantidade Total: | 21,000 | Valor Total: | R$ 402,00")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;

  dialogo_->findChild<QRadioButton*>("rgTipoCusto_1")->setChecked(true);
  t = Confirma();
  for (const std::string& linha : {CodigoEx(2) + " | ARROZ | R$ 1,00 | R$ 10,00 | 10,000 | 0,000 | R$ 100,00",
                                   CodigoEx(2) + " | ARROZ | R$ 1,00 | R$ 30,00 | 10,000 | 0,000 | R$ 300,00"})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;

  Marca("cbFiltroTags");
  dialogo_->findChild<QLineEdit*>("tedtPesquisaTags")->setText("A; B");
  t = Confirma();
  EXPECT_NE(t.find("ARROZ"), std::string::npos) << t;
  EXPECT_EQ(t.find("SAL"), std::string::npos) << t;

  dialogo_->findChild<QRadioButton*>("rgTipoRelatorio_1")->setChecked(true);
  t = Confirma();
  EXPECT_NE(t.find("ppGroupHeaderBand2: Data Emissão: | 02/05/2024\nppDetailBand: 02/05/2024 | 900 | " + CodigoEx(2)),
            std::string::npos) << t;
  EXPECT_NE(LePdf("CompraProdutoFornecedor").find("R$ 300,00"), std::string::npos);
}

// 10 bought for 100 and 5 for 80: one row of 15 at 12; June's purchase and another supplier's out.
TEST_F(LivrosFiscaisServidorTest, PurchasesPerPeriodAverageCostPerProduct) {
  const std::string arroz = Produto("ARROZ", 2, Grupo("GERAL", 1));
  ItemEntrada(NotaEntrada(900, "2024-05-02"), arroz, 10, 100);
  ItemEntrada(NotaEntrada(901, "2024-05-31"), arroz, 5, 80);
  ItemEntrada(NotaEntrada(902, "2024-06-01"), arroz, 1, 1000);

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_Compra_Produto_Periodo"), nullptr);
  Periodo("01/05/2024", "31/05/2024", "dedtPeriodoInicial", "dedtPeriodoFinal");
  const std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  for (const std::string& linha : {std::string("Período: 01/05/2024 até 31/05/2024"),
                                   CodigoEx(2) + " | ARROZ | R$ 1,00 | R$ 12,00 | 0,000 | 15,000",
                                   std::string("Total Registros: | 1 | Quantidade Geral Entrada: | 15,000")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_NE(LePdf("CompraProdutoPeriodo").find("R$ 12,00"), std::string::npos);
}

// May's authorised outbound NF-e per recipient's state: a cancelled and an inbound note of the
// period out, the last day's evening in; the count with three decimals.
TEST_F(LivrosFiscaisServidorTest, NFePerStateCountsAuthorisedOutboundNotesOnly) {
  const std::string sp = Destinatario("ANA", 1, 3550308), rj = Destinatario("BIA", 2, 3304557);
  Nota(11, "2024-05-02 10:00", 1, sp, 100);
  Nota(12, "2024-05-31 23:30", 1, sp, 0.5);
  Nota(13, "2024-05-10 10:00", 1, rj, 10);
  const std::string cancelada = Nota(14, "2024-05-11 10:00", 1, rj, 1000);
  Nota(15, "2024-05-12 10:00", 0, rj, 2000);
  Situacoes({{cancelada, "C"}});

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_NFe_Por_Estado"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  const std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  for (const std::string& linha :
       {std::string("ppGroupHeaderBand1: Rio de Janeiro\nppDetailBand: ") + CodigoEx(2) + " | BIA | 1,000 | R$ 10,00 | 10/05/2024",
        std::string("ppGroupHeaderBand1: São Paulo\nppDetailBand: ") + CodigoEx(1) + " | ANA | 2,000 | R$ 100,50 | 31/05/2024",
        std::string("Total de Registros: | 2 | Total de Compras: | R$ 110,50")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_NE(LePdf("NFePorEstado").find("R$ 110,50"), std::string::npos);
}

// "Relação NF-e" over May's notes of the NF-e environment: every status by default, the note never
// sent under "NÃO PROCESSADO", the one at 23:30 of the last day in; another environment, June and
// the inbound note under "Entrada" apart; items listed with a 60-character product whole.
TEST_F(RelatoriosServidorTest, NfeRelationByStatusDirectionAndItemsOfTheEnvironment) {
  TConsulta::SetFonteAmbiente([](TAmbienteDocumento) { return 2; });
  const auto semAmbiente = qScopeGuard([] { TConsulta::SetFonteAmbiente({}); });
  const std::string e = std::to_string(empresa_);
  const std::string grupo = Grupo("GERAL", 1);
  const std::string longo = "ARROZ TIPO 1 AGULHINHA LONGO FINO POLIDO PACOTE DE 5 KG SELEC";
  const std::string arroz = Produto(longo.c_str(), 2, grupo), sal = Produto("SAL", 3, grupo);
  auto cliente = [&](const char* nome, int n) {
    return Sql("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, pes_fl_cliente, pes_cd_rede) "
               "VALUES ('" + std::string(nome) + "', " + e + ", " + CodigoEx(n) + ", 'S', " +
               std::to_string(sessao_->IDRede()) + ") RETURNING pes_cd_pessoa");
  };
  const std::string mercado = cliente("MERCADO BOM", 4), atacado = cliente("ATACADO SUL", 5);
  // Notes are typed first ("N") and given their status and total once their items are in.
  std::vector<std::tuple<std::string, std::string, double>> finais;
  int controle = 0;
  auto nota = [&](int numero, const char* emissao, const char* status, int operacao, int cfop,
                  const std::string& destino, int ambiente = 2) {
    const std::string n = Sql(
        "INSERT INTO nfe (nfe_cd_empresa, nfe_cd_numeronfe, nfe_cd_serie, nfe_cd_modelo, nfe_cd_tipooperacaonf, "
        "nfe_cd_finalidadenf, nfe_cd_cfop, nfe_cd_inddest, nfe_dt_dhemi, nfe_dt_dhsaient, nfe_cd_indicadorpagamento, "
        "nfe_cd_tipoemissao, nfe_cd_destinatario, nfe_fl_ambiente, nfe_ds_chaveacesso, nfe_fl_status) VALUES (" + e +
        ", " + std::to_string(numero) + ", 1, 55, " + std::to_string(operacao) + ", 1, " + std::to_string(cfop) +
        ", 1, '" + emissao + "', '" + emissao + "', 0, 1, " + destino + ", " + std::to_string(ambiente) + ", '" +
        std::string(44, static_cast<char>('0' + numero % 10)) + "', 'N') RETURNING nfe_cd_nfe");
    finais.emplace_back(n, status, 0.0);
    controle = 0;
    return n;
  };
  auto item = [&](const std::string& n, const std::string& produto, int cfop, double quantidade, double unitario) {
    Sql("INSERT INTO nfe_item (nit_cd_nfe, nit_cd_controleitem, nit_cd_produto, nit_cd_cfop, nit_cd_unidade, "
        "nit_cd_unidadetributada, nit_cd_cst, nit_cd_cstorigem, nit_qt_quantidade, nit_vl_unitario, nit_vl_total, "
        "nit_qt_tributada, nit_pc_aliquotaicms, nit_vl_bcicms, nit_vl_icms, nit_pc_redbc) VALUES (" + n + ", " +
        std::to_string(++controle) + ", " + produto + ", " + std::to_string(cfop) + ", 1, 1, 1, 1, " +
        qv::text::NumeroGeral(quantidade) + ", " + qv::text::NumeroGeral(unitario) + ", " +
        qv::text::NumeroGeral(quantidade * unitario) + ", " + qv::text::NumeroGeral(quantidade) + ", 18, 0, 0, 0)");
    std::get<2>(finais.back()) += quantidade * unitario;
  };
  // CFOP keys of the shared table: 243 is 5.102, 303 is 5.405, 2 is 1.102.
  const std::string a = nota(101, "2024-05-02 10:00", "A", 1, 243, mercado);
  item(a, arroz, 243, 2, 5);
  item(a, sal, 303, 1, 2.5);
  item(nota(102, "2024-05-31 23:30", "", 1, 243, atacado), sal, 243, 4, 2.5);
  item(nota(103, "2024-05-10 09:00", "C", 0, 2, mercado), arroz, 2, 1, 7);
  item(nota(104, "2024-05-11 09:00", "A", 1, 243, mercado, 1), arroz, 243, 9, 1);
  item(nota(105, "2024-06-01 00:10", "A", 1, 243, mercado), arroz, 243, 9, 1);
  for (const auto& [chave, status, total] : finais)
    Sql("UPDATE nfe SET nfe_fl_status = '" + status + "', nfe_vl_totalnota = " + qv::text::NumeroGeral(total) +
        " WHERE nfe_cd_nfe = " + chave);

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_RelacaoNfe"), nullptr);
  Periodo("01/05/2024", "31/05/2024", "dtpInicial", "dtpFinal");
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  for (const std::string& linha :
       {std::string("COM MOVIMENTO ENTRE 01/05/2024 E 31/05/2024"),
        std::string("ppGroupHeaderBand1: NF-e Situação: | NÃO PROCESSADO"),
        "55 | 1 | 102 | 31/05/2024 | 31/05/2024 | " + std::string(44, '2') + " | ATACADO SUL | 5.102 | R$ 10,00",
        std::string("ppGroupHeaderBand1: NF-e Situação: | AUTORIZADO"),
        std::string("Quantidade de NF-e: | 1 | Total Parcial: | R$ 12,50"),
        std::string("ppGroupHeaderBand1: NF-e Situação: | CANCELADO"),
        std::string("Quantidade de NF-e Total: | 3 | Total Geral: | R$ 29,50")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  for (const char* fora : {" 104 ", " 105 "}) EXPECT_EQ(t.find(fora), std::string::npos) << fora << "\n" << t;
  const std::string pdf = LePdf("RelacaoNfe");
  for (const char* palavra : {"Relação de NF-e", "NÃO PROCESSADO", "R$ 29,50"})
    EXPECT_NE(pdf.find(palavra), std::string::npos) << palavra << "\n" << pdf;
  EXPECT_EQ(qvtest::DestinosForaDaMaquina(), std::vector<std::string>{}) << "only the local services are asked";

  dialogo_->findChild<QRadioButton*>("rdgStatus_3")->setChecked(true);
  t = Confirma();
  EXPECT_NE(t.find("Quantidade de NF-e Total: | 1 | Total Geral: | R$ 10,00"), std::string::npos) << t;
  EXPECT_NE(t.find("- STATUS: NÃO PROCESSADO "), std::string::npos) << t;
  dialogo_->findChild<QRadioButton*>("rdgStatus_7")->setChecked(true);

  // "Entrada": inbound CFOPs in the list, inbound notes in the report.
  dialogo_->findChild<QRadioButton*>("grpTipo_1")->setChecked(true);
  Marca("chkCFOP");
  auto* cfops = dialogo_->findChild<QComboBox*>("cmbCfop");
  EXPECT_TRUE(cfops->currentText().startsWith("1.")) << cfops->currentText().toStdString();
  cfops->setCurrentIndex(cfops->findText("1.102", Qt::MatchStartsWith));
  t = Confirma();
  EXPECT_NE(t.find("Quantidade de NF-e Total: | 1 | Total Geral: | R$ 7,00"), std::string::npos) << t;
  EXPECT_NE(t.find("- CFOP: 1.102 - NF-e DE ENTRADA "), std::string::npos) << t;
  Marca("chkCFOP", false);
  dialogo_->findChild<QRadioButton*>("grpTipo_0")->setChecked(true);

  // The recipient typed and found by its code.
  Marca("chkFiltrarRemetente");
  dialogo_->Pesquisa("chkFiltrarRemetente", CodigoEx(4), false);
  dialogo_->findChild<QRadioButton*>("rdgTipoImpressao_1")->setChecked(true);
  t = Confirma();
  for (const char* linha : {"NF-e por CFOP e CST", "MERCADO BOM - COM MOVIMENTO", "5.102 | 00 |  18,00 | R$ 10,00",
                            "5.405 | 00 |  18,00 | R$ 2,50", "1.102 | 00 |  18,00 | R$ 7,00"})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_EQ(t.find("R$ 10,00\nppDetailBand: 5.102"), std::string::npos) << "the other recipient's note\n" << t;
  Marca("chkFiltrarRemetente", false);

  dialogo_->findChild<QRadioButton*>("rdgTipoImpressao_2")->setChecked(true);
  t = Confirma();
  for (const std::string& linha :
       {std::string("Relação de NF-e Detalhada"), std::string("ppGroupHeaderBand1: 02/05/2024"),
        "1 | " + CodigoEx(2) + " | " + longo + " | 5.102 | 00 |  18,00 | 2,000 | R$ 5,00 | R$ 10,00",
        std::string("Valor da nota: | R$ 12,50 | 3,000 | R$ 12,50"), std::string("ppGroupHeaderBand1: 31/05/2024"),
        std::string("Cli.: | ") + CodigoEx(5) + " | ATACADO SUL"})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  const std::string detalhada = LePdf("RelacaoNfeDetalhada");
  EXPECT_NE(detalhada.find("AGULHINHA"), std::string::npos) << detalhada;
  EXPECT_NE(detalhada.find("SELEC"), std::string::npos) << "the whole description, wrapped\n" << detalhada;

  hub_->resize(1024, 640);
  QApplication::processEvents();
  EXPECT_TRUE(hub_->grab().save(QStringLiteral(QV_REPORT_ARTEFACTS "/reports/TForm_Rel_RelacaoNfe_1024.png")));
}

namespace {

// Stands between the program and the local server, passing every request on; armed, it sends a
// read's answer in two parts, its first half at once and the rest only once `portao` opens: the
// program meanwhile holds the first rows alone, as over a slow network or a long answer.
class RetemResposta {
 public:
  explicit RetemResposta(const qvtest::ServerEnv& env) : env_(env) {
    http_.Post(".*", [this](const httplib::Request& req, httplib::Response& res) { Passa(req, res); });
    porta = http_.bind_to_any_port("127.0.0.1");
    fio_ = qvtest::serveInBackground(http_);
  }
  ~RetemResposta() {
    portao.open();
    http_.stop();
    fio_.join();
  }
  RetemResposta(const RetemResposta&) = delete;
  RetemResposta& operator=(const RetemResposta&) = delete;

  qvtest::Gate portao;
  std::atomic<bool> armado{false};
  int porta = 0;

 private:
  void Passa(const httplib::Request& req, httplib::Response& res) {
    httplib::Client servidor(env_.host, env_.port);
    servidor.set_read_timeout(std::chrono::seconds(120));
    httplib::Headers cabecalhos;
    for (const auto& [nome, valor] : req.headers)
      if (nome != "Host" && nome != "Content-Length" && nome != "Accept-Encoding" && nome.rfind("REMOTE_", 0) != 0 &&
          nome.rfind("LOCAL_", 0) != 0)
        cabecalhos.emplace(nome, valor);
    auto r = servidor.Post(req.path, cabecalhos, req.body, req.get_header_value("Content-Type"));
    if (!r) {
      res.status = 502;
      return;
    }
    res.status = r->status;
    for (const auto& [nome, valor] : r->headers)
      if (nome != "Content-Length" && nome != "Transfer-Encoding" && nome != "Content-Encoding" &&
          nome != "Connection" && nome != "Keep-Alive" && nome != "Content-Type")
        res.set_header(nome, valor);
    const std::string tipo = r->get_header_value("Content-Type");
    const bool leitura = req.path.size() >= 23 && req.path.ends_with("antigoservidor/consulta");
    if (!armado || !leitura || r->status != 200) {
      res.set_content(r->body, tipo);
      return;
    }
    armado = false;
    auto corpo = std::make_shared<std::string>(std::move(r->body));
    res.set_chunked_content_provider(tipo, [this, corpo](std::size_t feitos, httplib::DataSink& sink) {
      if (feitos >= corpo->size()) {
        sink.done();
        return true;
      }
      if (feitos == 0) return sink.write(corpo->data(), corpo->size() / 2);
      portao.wait(std::chrono::seconds(30));
      return sink.write(corpo->data() + feitos, corpo->size() - feitos);
    });
  }

  const qvtest::ServerEnv& env_;
  httplib::Server http_;
  std::thread fio_;
};

// Page 1 of a report's text (LaidOutText), the moment it was made and the page count left out.
std::string PaginaUm(const std::string& texto) {
  const std::size_t inicio = texto.find('\n') + 1, fim = texto.find("=== página 2/");
  std::string p = texto.substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio);
  p = std::regex_replace(p, std::regex(R"(\d\d:\d\d:\d\d)"), "hh:mm:ss");
  return std::regex_replace(p, std::regex(R"(Página 1 de \d+)"), "Página 1 de N");
}

}  // namespace

// "Relação NF-e" detailed by date over a month whose answer stops halfway until the preview has
// page 1: page 1 shows from the rows read so far, and it is page 1 of the whole report, which then
// takes its place page for page as the report read whole gives it.
TEST_F(RelatoriosServidorTest, PageOneShowsWhileTheAnswersRestIsHeldBackAndTheWholeReportFollows) {
  TConsulta::SetFonteAmbiente([](TAmbienteDocumento) { return 2; });
  const auto semAmbiente = qScopeGuard([] { TConsulta::SetFonteAmbiente({}); });
  const std::string e = std::to_string(empresa_);
  const std::string produto = Produto("PRODUTO DA NOTA", 2, Grupo("GERAL", 1));
  const std::string cliente =
      Sql("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, pes_fl_cliente, pes_cd_rede) "
          "VALUES ('CLIENTE DAS NOTAS', " + e + ", " + CodigoEx(4) + ", 'S', " + std::to_string(sessao_->IDRede()) +
          ") RETURNING pes_cd_pessoa");
  // 120 notes of ten items over May's days: 1,200 rows, tens of pages.
  Sql("INSERT INTO nfe (nfe_cd_empresa, nfe_cd_numeronfe, nfe_cd_serie, nfe_cd_modelo, nfe_cd_tipooperacaonf, "
      "nfe_cd_finalidadenf, nfe_cd_cfop, nfe_cd_inddest, nfe_dt_dhemi, nfe_dt_dhsaient, nfe_cd_indicadorpagamento, "
      "nfe_cd_tipoemissao, nfe_cd_destinatario, nfe_fl_ambiente, nfe_ds_chaveacesso, nfe_fl_status) SELECT " + e +
      ", i, 1, 55, 1, 1, 243, 1, TIMESTAMP '2024-05-01 08:00' + (i % 31) * INTERVAL '1 day', TIMESTAMP "
      "'2024-05-01 08:00' + (i % 31) * INTERVAL '1 day', 0, 1, " + cliente + ", 2, lpad(i::text, 44, '0'), 'N' "
      "FROM generate_series(1, 120) i");
  Sql("INSERT INTO nfe_item (nit_cd_nfe, nit_cd_controleitem, nit_cd_produto, nit_cd_cfop, nit_cd_unidade, "
      "nit_cd_unidadetributada, nit_cd_cst, nit_cd_cstorigem, nit_qt_quantidade, nit_vl_unitario, nit_vl_total, "
      "nit_qt_tributada, nit_pc_aliquotaicms, nit_vl_bcicms, nit_vl_icms, nit_pc_redbc) SELECT n.nfe_cd_nfe, k, " +
      produto + ", 243, 1, 1, 1, 1, k, 2, 2 * k, k, 18, 0, 0, 0 FROM nfe n CROSS JOIN generate_series(1, 10) k "
      "WHERE n.nfe_cd_empresa = " + e);
  Sql("UPDATE nfe SET nfe_fl_status = 'A', nfe_vl_totalnota = 110 WHERE nfe_cd_empresa = " + e);

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_RelacaoNfe"), nullptr);
  Periodo("01/05/2024", "31/05/2024", "dtpInicial", "dtpFinal");
  dialogo_->findChild<QRadioButton*>("rdgTipoImpressao_2")->setChecked(true);
  const std::string inteiro = Confirma();
  ASSERT_NE(inteiro.find("=== página 3/"), std::string::npos) << inteiro;

  RetemResposta retem(*env_);
  // Whatever happens, the fixture's gateway, session and hub come back.
  const auto volta = qScopeGuard([this] {
    qv::core::TDAOConexao::SetInstancia(con_->dao.get());
    qv::core::SetSessao(sessao_.get());
    SetHubRelatorio(hub_.get());
  });
  Sessao pelaRetencao(con_->sessao->servidor_);
  pelaRetencao.empresa = sessao_->empresa;
  pelaRetencao.rede = sessao_->rede;
  pelaRetencao.servidor_.porta_url = pelaRetencao.servidor_.porta_ip = retem.porta;
  qv::core::TDAOConexao dao;
  qv::core::TDAOConexao::SetInstancia(&dao);
  struct Vista {
    int linhas = 0;
    bool completas = true;
    std::string texto;
  };
  std::vector<Vista> vistas;
  qvreltest::HubQueVe hub(*hub_, [&](TRelatorio& r) {
    const auto fluxo = r.Fluxo();
    vistas.push_back({r.linhas->Count(), r.linhas->Complete(), report::LaidOutText(*fluxo)});
    retem.portao.open();
  });
  retem.armado = true;
  const std::string retido = Confirma();

  ASSERT_EQ(vistas.size(), 2u) << "page 1 first, then the whole report";
  EXPECT_FALSE(vistas[0].completas);
  EXPECT_GT(vistas[0].linhas, 0);
  EXPECT_LT(vistas[0].linhas, 600) << "page 1 came with the first half of the rows";
  EXPECT_EQ(PaginaUm(vistas[0].texto), PaginaUm(inteiro));
  EXPECT_TRUE(vistas[1].completas);
  EXPECT_EQ(vistas[1].linhas, 1200);
  EXPECT_EQ(std::regex_replace(retido, std::regex(R"(\d\d:\d\d:\d\d)"), "hh:mm:ss"),
            std::regex_replace(inteiro, std::regex(R"(\d\d:\d\d:\d\d)"), "hh:mm:ss"));
}

// "Relação NF-e" detailed by date lists its items by the day of issue (not the moment), then the
// status letter (a note never sent, '', before "A" and "C"), then the note's number, then the item's
// number, as its order states. The fixture holds the ties that order settles: three notes of one day
// in three statuses, two of one status issued out of their numbers' order, items typed out of their
// own order, a cancelled note of the day before at 23:59, and two notes of one number in two series
// (the item number alone orders their items, so they interleave: a note's items are not kept
// together there).
TEST_F(RelatoriosServidorTest, NfeRelationDetailedByDateListsItemsByDayStatusNumberAndItem) {
  TConsulta::SetFonteAmbiente([](TAmbienteDocumento) { return 2; });
  const auto semAmbiente = qScopeGuard([] { TConsulta::SetFonteAmbiente({}); });
  const std::string e = std::to_string(empresa_);
  const std::string produto = Produto("ARROZ", 2, Grupo("GERAL", 1));
  const std::string cliente =
      Sql("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, pes_fl_cliente, pes_cd_rede) "
          "VALUES ('MERCADO BOM', " + e + ", " + CodigoEx(4) + ", 'S', " + std::to_string(sessao_->IDRede()) +
          ") RETURNING pes_cd_pessoa");
  // Typed first ("N"): a processed note takes no new items; each is given its status once they are in.
  std::vector<std::pair<std::string, std::string>> finais;
  auto nota = [&](int numero, int serie, const char* emissao, const char* status, std::initializer_list<int> itens) {
    const std::string n = Sql(
        "INSERT INTO nfe (nfe_cd_empresa, nfe_cd_numeronfe, nfe_cd_serie, nfe_cd_modelo, nfe_cd_tipooperacaonf, "
        "nfe_cd_finalidadenf, nfe_cd_cfop, nfe_cd_inddest, nfe_dt_dhemi, nfe_dt_dhsaient, nfe_cd_indicadorpagamento, "
        "nfe_cd_tipoemissao, nfe_cd_destinatario, nfe_fl_ambiente, nfe_ds_chaveacesso, nfe_fl_status) VALUES (" + e +
        ", " + std::to_string(numero) + ", " + std::to_string(serie) + ", 55, 1, 1, 243, 1, '" + emissao + "', '" +
        emissao + "', 0, 1, " + cliente + ", 2, '" + std::string(44, static_cast<char>('0' + numero % 10)) +
        "', 'N') RETURNING nfe_cd_nfe");
    for (int controle : itens)
      Sql("INSERT INTO nfe_item (nit_cd_nfe, nit_cd_controleitem, nit_cd_produto, nit_cd_cfop, nit_cd_unidade, "
          "nit_cd_unidadetributada, nit_cd_cst, nit_cd_cstorigem, nit_qt_quantidade, nit_vl_unitario, nit_vl_total, "
          "nit_qt_tributada, nit_pc_aliquotaicms, nit_vl_bcicms, nit_vl_icms, nit_pc_redbc) VALUES (" + n + ", " +
          std::to_string(controle) + ", " + produto + ", 243, 1, 1, 1, 1, 1, 2, 2, 1, 18, 0, 0, 0)");
    finais.emplace_back(n, status);
  };
  nota(302, 1, "2024-05-03 08:00", "A", {1});
  nota(300, 1, "2024-05-03 16:00", "C", {1});
  nota(301, 1, "2024-05-03 10:00", "A", {3, 1, 2});
  nota(310, 1, "2024-05-03 12:00", "", {1});
  nota(299, 1, "2024-05-02 23:59", "C", {2, 1});
  nota(305, 2, "2024-05-04 09:00", "A", {2, 1});
  nota(305, 1, "2024-05-04 10:00", "A", {1, 2});
  nota(320, 1, "2024-06-01 00:00", "A", {1});
  for (const auto& [chave, status] : finais)
    Sql("UPDATE nfe SET nfe_fl_status = '" + status + "', nfe_vl_totalnota = 2 WHERE nfe_cd_nfe = " + chave);

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_RelacaoNfe"), nullptr);
  Periodo("01/05/2024", "31/05/2024", "dtpInicial", "dtpFinal");
  dialogo_->findChild<QRadioButton*>("rdgTipoImpressao_2")->setChecked(true);
  ASSERT_FALSE(Confirma().empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  // Day, status, number, item: the series is no key of the order.
  using Linha = std::tuple<std::string, std::string, std::int64_t, std::int64_t>;
  const std::vector<Linha> esperadas = {
      {"02/05/2024", "C", 299, 1}, {"02/05/2024", "C", 299, 2},
      {"03/05/2024", "", 310, 1},
      {"03/05/2024", "A", 301, 1}, {"03/05/2024", "A", 301, 2}, {"03/05/2024", "A", 301, 3},
      {"03/05/2024", "A", 302, 1},
      {"03/05/2024", "C", 300, 1},
      {"04/05/2024", "A", 305, 1}, {"04/05/2024", "A", 305, 1}, {"04/05/2024", "A", 305, 2}, {"04/05/2024", "A", 305, 2},
  };
  auto lidas = [this] {
    std::vector<Linha> l;
    qv::data::DataSet& itens = dialogo_->cdsRelatorio;
    for (itens.First(); !itens.Eof(); itens.Next())
      l.emplace_back(itens.FieldByName("DATAHORAEMISSAO").AsDate().ToString(), itens.FieldByName("STATUS").AsString(),
                     itens.FieldByName("NUMERONFE").AsInteger(), itens.FieldByName("CONTROLE").AsInteger());
    return l;
  };
  EXPECT_EQ(lidas(), esperadas);
  // A status chosen keeps the order among the notes it leaves.
  dialogo_->findChild<QRadioButton*>("rdgStatus_1")->setChecked(true);
  ASSERT_FALSE(Confirma().empty());
  EXPECT_EQ(lidas(), (std::vector<Linha>{{"02/05/2024", "C", 299, 1}, {"02/05/2024", "C", 299, 2},
                                         {"03/05/2024", "C", 300, 1}}));
}

// The IBS, the CBS and the IS of the reform beside the ICMS in the NF-e relation (its three prints), the
// products of the fiscal documents and the outbound values per CFOP, as the notes carry them. The lines'
// figures are worked by hand from Lei Complementar 214/2025, the base being the value less its ICMS: in
// 2026 (test rates IBS UF 0.10 %, IBS Mun 0, CBS 0.90 %) 100.00 with ICMS 18.00 gives the base 82.00, IBS
// 0.08 and CBS 0.74, and 50.00 with ICMS 9.00 the base 41.00, IBS 0.04 and CBS 0.37; in 2027 (IBS UF and
// Mun 0.05 % each, art. 344; CBS 8.80 %, the test installation's) 200.00 with ICMS 36.00 gives the base
// 164.00, IBS 0.08 + 0.08 and CBS 14.43, and a food of 60 % reduction (Annex I) of 100.00 with ICMS 7.00 the
// base 93.00 at 0.02 % + 0.02 % and 3.52 %: IBS 0.02 + 0.02 and CBS 3.27. The four lines sum IBS 0.32 and
// CBS 18.81.
TEST_F(RelatoriosServidorTest, TheReformsTaxesStandBesideTheIcmsInTheNoteItemAndCfopReports) {
  TConsulta::SetFonteAmbiente([](TAmbienteDocumento) { return 2; });
  const auto semAmbiente = qScopeGuard([] { TConsulta::SetFonteAmbiente({}); });
  const std::string e = std::to_string(empresa_);
  const std::string grupo = Grupo("GERAL", 1);
  const std::string arroz = Produto("ARROZ", 2, grupo), feijao = Produto("FEIJAO", 3, grupo);
  const std::string cliente =
      Sql("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, pes_fl_cliente, pes_cd_rede) "
          "VALUES ('MERCADO BOM', " + e + ", " + CodigoEx(4) + ", 'S', " + std::to_string(sessao_->IDRede()) +
          ") RETURNING pes_cd_pessoa");
  struct Linha {
    const std::string* produto;
    double valor, aliquota, icms, ibsuf, ibsmun, cbs;
  };
  auto nota = [&](int numero, const char* emissao, std::initializer_list<Linha> linhas) {
    const std::string n = Sql(
        "INSERT INTO nfe (nfe_cd_empresa, nfe_cd_numeronfe, nfe_cd_serie, nfe_cd_modelo, nfe_cd_tipooperacaonf, "
        "nfe_cd_finalidadenf, nfe_cd_cfop, nfe_cd_inddest, nfe_dt_dhemi, nfe_dt_dhsaient, nfe_cd_indicadorpagamento, "
        "nfe_cd_tipoemissao, nfe_cd_destinatario, nfe_fl_ambiente, nfe_ds_chaveacesso, nfe_fl_status) VALUES (" + e +
        ", " + std::to_string(numero) + ", 1, 55, 1, 1, 243, 1, '" + emissao + "', '" + emissao + "', 0, 1, " +
        cliente + ", 2, '" + std::string(44, static_cast<char>('0' + numero % 10)) + "', 'N') RETURNING nfe_cd_nfe");
    double total = 0, ibs = 0, cbs = 0;
    int controle = 0;
    for (const Linha& l : linhas) {
      Sql("INSERT INTO nfe_item (nit_cd_nfe, nit_cd_controleitem, nit_cd_produto, nit_cd_cfop, nit_cd_unidade, "
          "nit_cd_unidadetributada, nit_cd_cst, nit_cd_cstorigem, nit_qt_quantidade, nit_vl_unitario, nit_vl_total, "
          "nit_qt_tributada, nit_pc_aliquotaicms, nit_vl_bcicms, nit_vl_icms, nit_pc_redbc, nit_vl_ibsuf, nit_vl_ibsmun, "
          "nit_vl_ibs, nit_vl_cbs, nit_vl_is) VALUES (" + n + ", " + std::to_string(++controle) + ", " + *l.produto +
          ", 243, 1, 1, 1, 1, 1, " + qv::text::NumeroGeral(l.valor) + ", " + qv::text::NumeroGeral(l.valor) + ", 1, " +
          qv::text::NumeroGeral(l.aliquota) + ", " + qv::text::NumeroGeral(l.valor) + ", " +
          qv::text::NumeroGeral(l.icms) + ", 0, " + qv::text::NumeroGeral(l.ibsuf) + ", " +
          qv::text::NumeroGeral(l.ibsmun) + ", " + qv::text::NumeroGeral(l.ibsuf + l.ibsmun) + ", " +
          qv::text::NumeroGeral(l.cbs) + ", 0)");
      total += l.valor;
      ibs += l.ibsuf + l.ibsmun;
      cbs += l.cbs;
    }
    Sql("UPDATE nfe SET nfe_fl_status = 'A', nfe_vl_totalnota = " + qv::text::NumeroGeral(total) +
        ", nfe_vl_totalibs = " + qv::text::NumeroGeral(ibs) + ", nfe_vl_totalcbs = " + qv::text::NumeroGeral(cbs) +
        ", nfe_vl_totalis = 0 WHERE nfe_cd_nfe = " + n);
  };
  nota(201, "2026-03-10 10:00", {{&arroz, 100, 18, 18, 0.08, 0, 0.74}, {&feijao, 50, 18, 9, 0.04, 0, 0.37}});
  nota(202, "2027-01-10 10:00", {{&arroz, 200, 18, 36, 0.08, 0.08, 14.43}, {&feijao, 100, 7, 7, 0.02, 0.02, 3.27}});

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_RelacaoNfe"), nullptr);
  Periodo("01/03/2026", "31/01/2027", "dtpInicial", "dtpFinal");
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  for (const std::string& linha :
       {"201 | 10/03/2026 | 10/03/2026 | " + std::string(44, '1') + " | MERCADO BOM | 5.102 | R$ 150,00 | R$ 0,12 | "
        "R$ 1,11 | R$ 0,00",
        "202 | 10/01/2027 | 10/01/2027 | " + std::string(44, '2') + " | MERCADO BOM | 5.102 | R$ 300,00 | R$ 0,20 | "
        "R$ 17,70 | R$ 0,00",
        std::string("Quantidade de NF-e Total: | 2 | Total Geral: | R$ 450,00 | R$ 0,32 | R$ 18,81 | R$ 0,00")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  dialogo_->findChild<QRadioButton*>("rdgTipoImpressao_1")->setChecked(true);
  t = Confirma();
  for (const char* linha : {"5.102 | 00 |  18,00 | R$ 350,00 | R$ 0,28 | R$ 15,54 | R$ 0,00",
                            "5.102 | 00 |  7,00 | R$ 100,00 | R$ 0,04 | R$ 3,27 | R$ 0,00"})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  dialogo_->findChild<QRadioButton*>("rdgTipoImpressao_2")->setChecked(true);
  t = Confirma();
  for (const char* linha : {"ARROZ | 5.102 | 00 |  18,00 | 1,000 | R$ 200,00 | R$ 200,00 | R$ 0,16 | R$ 14,43 | R$ 0,00",
                            "FEIJAO | 5.102 | 00 |  7,00 | 1,000 | R$ 100,00 | R$ 100,00 | R$ 0,04 | R$ 3,27 | R$ 0,00",
                            "Valor da nota: | R$ 300,00 | 2,000 | R$ 300,00 | R$ 0,20 | R$ 17,70 | R$ 0,00"})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  for (const char* palavra : {"IBS", "CBS", "R$ 17,70"})
    EXPECT_NE(LePdf("RelacaoNfeReforma").find(palavra), std::string::npos) << palavra;

  // The products of the fiscal documents, by day.
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_ProdutoPorDocumentoFiscal"), nullptr);
  Periodo("01/03/2026", "31/01/2027", "dedtDataInicial", "dedtDataFinal");
  dialogo_->findChild<QRadioButton*>("rgAgrupar_1")->setChecked(true);
  t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  for (const std::string& linha :
       {CodigoEx(2) + " | ARROZ | 1,000 | R$ 100,00 | R$ 0,00 | R$ 100,00 | R$ 0,08 | R$ 0,74 | R$ 0,00",
        CodigoEx(3) + " | FEIJAO | 1,000 | R$ 100,00 | R$ 0,00 | R$ 100,00 | R$ 0,04 | R$ 3,27 | R$ 0,00",
        std::string("Total Geral | R$ 450,00 | R$ 0,32 | R$ 18,81 | R$ 0,00")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;

  // The outbound values per CFOP: the ledger's columns and the reform's.
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_Saida_Nota_Informacao_Cfop"), nullptr);
  Periodo("01/03/2026", "31/01/2027");
  dialogo_->findChild<QRadioButton*>("rgTipoAmbienteFiscal_1")->setChecked(true);
  dialogo_->findChild<QRadioButton*>("rgTipoImpressao_2")->setChecked(true);
  t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  EXPECT_NE(t.find("| R$ 450,00 | R$ 450,00 | R$ 70,00 | R$ 0,00 | R$ 0,00 | R$ 0,00 | R$ 0,32 | R$ 18,81 | R$ 0,00"),
            std::string::npos)
      << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string()) << "\n" << t;
  dialogo_->findChild<QRadioButton*>("rgTipoImpressao_0")->setChecked(true);
  t = Confirma();
  for (const char* linha : {"Valor Total IBS: | R$ 0,32", "Valor Total CBS: | R$ 18,81", "Valor Total IS: | R$ 0,00"})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
}

// "Relação de NFC-e" over the receipts of the NFC-e environment: a receipt without a client as
// "CONSUMIDOR FINAL", the one at 23:30 of the last day in, the seller and shift of the receipt's
// order, the shift compared as a number; another environment and the day after apart.
TEST_F(RelatoriosServidorTest, NfceRelationByStatusSellerShiftAndItemsOfTheEnvironment) {
  TConsulta::SetFonteAmbiente([](TAmbienteDocumento) { return 2; });
  const std::string e = std::to_string(empresa_);
  const auto limpa = qScopeGuard([this, e] {
    TConsulta::SetFonteAmbiente({});
    Sql("DELETE FROM nfce_item WHERE nci_cd_nfce IN (SELECT nfc_cd_nfce FROM nfce WHERE nfc_cd_empresa = " + e + ")");
    Sql("DELETE FROM nfce WHERE nfc_cd_empresa = " + e);
  });
  const std::string grupo = Grupo("GERAL", 1);
  const std::string arroz = Produto("ARROZ", 2, grupo);
  const std::string ana = Sql("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, "
                              "pes_fl_funcionario, pes_cd_rede) VALUES ('ANA', " + e + ", " + CodigoEx(3) + ", 'S', " +
                              std::to_string(sessao_->IDRede()) + ") RETURNING pes_cd_pessoa");
  const std::string mercado = Sql("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, "
                                  "pes_fl_cliente, pes_cd_rede) VALUES ('MERCADO BOM', " + e + ", " + CodigoEx(4) +
                                  ", 'S', " + std::to_string(sessao_->IDRede()) + ") RETURNING pes_cd_pessoa");
  const auto [pdv, codigoPdv] = Pdv(1);
  const std::string caixa = Sql("INSERT INTO caixa.caixa (cai_cd_pdv, cai_dt_abertura, cai_cd_turno, cai_cd_operador, "
                                "cai_fl_status, cai_cd_empresa) VALUES (" + pdv + ", '2024-05-31', 2, 1, 'A', " + e +
                                ") RETURNING cai_cd_caixa");
  int n = 0;
  auto recibo = [&](const char* emissao, const char* status, const std::string& cliente, double valor,
                    int ambiente = 2) {
    const std::string k = std::to_string(empresa_ * 10 + ++n);
    Sql("INSERT INTO nfce (nfc_cd_nfce, nfc_cd_empresa, nfc_cd_ambiente, nfc_fl_status, nfc_cd_serie, nfc_cd_numero, "
        "nfc_dh_emissao, nfc_cd_destinatario, nfc_vl_totalnota, nfc_ds_chaveacesso, nfc_cd_pdv) VALUES (" + k + ", " +
        e + ", " + std::to_string(ambiente) + ", '" + status + "', 1, " + std::to_string(500 + n) + ", '" + emissao +
        "', " + cliente + ", " + qv::text::NumeroGeral(valor) + ", '" + std::string(44, static_cast<char>('0' + n)) +
        "', " + pdv + ")");
    Sql("INSERT INTO nfce_item (nci_cd_nfce_item, nci_cd_nfce, nci_cd_produto, nci_cd_cfop, nci_cd_unidade, "
        "nci_cd_cst, nci_cd_cstorigem, nci_cd_cstpis, nci_cd_cstcofins, nci_qt_quantidade, nci_vl_unitario, "
        "nci_vl_total, nci_cd_indicadortotal, nci_pc_icms) VALUES (" + k + ", " + k + ", " + arroz + ", 243, 1, 1, 1, 1, "
        "1, 1, " + qv::text::NumeroGeral(valor) + ", " + qv::text::NumeroGeral(valor) + ", 1, 18)");
    return k;
  };
  const std::string primeiro = recibo("2024-05-02 10:00", "A", "0", 30);
  recibo("2024-05-31 23:30", "A", mercado, 12.5);
  recibo("2024-05-10 09:00", "C", mercado, 7);
  recibo("2024-05-11 09:00", "A", mercado, 99, 1);
  recibo("2024-06-01 00:10", "A", mercado, 99);
  // The first receipt came from an order of ANA's, at the shift 2 of the terminal.
  const std::string pedido = Pedido(900, "2024-05-02", "10:00", 2, "F", "N", std::stoll(caixa));
  Sql("UPDATE pedido SET ped_cd_coddocumento = " + primeiro + ", ped_cd_vendedor = " + ana +
      " WHERE ped_cd_pedido = " + pedido);

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_RelacaoNfce"), nullptr);
  Periodo("01/05/2024", "31/05/2024", "dtpDataInicial", "dtpDataFinal");
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  for (const std::string& linha :
       {std::string("Movimento 01/05/2024 a 31/05/2024"), std::string("ppGroupHeaderBand1: NFC-e Situação: | Autorizado"),
        "65 | 1 | 501 | 02/05/2024 | 02/05/2024 | " + std::string(44, '1') + " | ANA | CONSUMIDOR FINAL | 900 | R$ 30,00",
        std::string("| MERCADO BOM | R$ 12,50"), std::string("Quantidade de NFC-e: | 2 | Total Parcial: | R$ 42,50"),
        std::string("ppGroupHeaderBand1: NFC-e Situação: | Cancelado"),
        std::string("Quantidade de NFC-e Total: | 3 | Total Geral: | R$ 49,50")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  const std::string pdf = LePdf("RelacaoNfce");
  for (const char* palavra : {"Relação de NFC-e", "CONSUMIDOR FINAL", "R$ 49,50"})
    EXPECT_NE(pdf.find(palavra), std::string::npos) << palavra << "\n" << pdf;

  // The shift of the receipt's cash desk, compared as the number it is.
  Marca("chkFiltraTurno");
  dialogo_->findChild<QSpinBox*>("edtFiltraTurno")->setValue(2);
  dialogo_->findChild<QRadioButton*>("grpRelacao_1")->setChecked(true);
  t = Confirma();
  EXPECT_NE(t.find("ppGroupHeaderBand1: Vendedor | ANA"), std::string::npos) << t;
  EXPECT_NE(t.find("Quantidade de NFC-e Total: | 1 | Total Geral: | R$ 30,00"), std::string::npos) << t;
  EXPECT_NE(t.find("- Turno: 2 "), std::string::npos) << t;
  Marca("chkFiltraTurno", false);

  dialogo_->findChild<QRadioButton*>("grpRelacao_2")->setChecked(true);
  t = Confirma();
  for (const char* linha : {"NFC-e por CFOP e CST", "5.102 | 00 |  18,00 | R$ 42,50", "5.102 | 00 |  18,00 | R$ 7,00"})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;

  dialogo_->findChild<QRadioButton*>("grpRelacao_3")->setChecked(true);
  t = Confirma();
  for (const std::string& linha :
       {std::string("Relação de NFC-e Detalhada"), std::string("ppGroupHeaderBand1: 31/05/2024"),
        "Cli.: | " + CodigoEx(4) + " | MERCADO BOM", std::string("CONSUMIDOR FINAL"),
        "1 | " + CodigoEx(2) + " | ARROZ | 5.102 | 00 |  18,00 | 1,000 | R$ 12,50 | R$ 0,00 | R$ 0,00 | R$ 12,50",
        std::string("Obs: Campo Valor Outras Desp.")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_EQ(t.find("R$ 99,00"), std::string::npos) << t;
}

// "Detalhada Por Data" lists the items by the day of issue, the status's text (not its letter: a
// receipt cancelled by substitution, "S", comes before one in contingency, "O", and one never generated
// comes last), the number and the item's place in its receipt, which follows the items' keys and not
// the order they were typed in; the series is no key of the order.
TEST_F(RelatoriosServidorTest, NfceRelationDetailedByDateListsItemsByDayStatusTextNumberAndItem) {
  TConsulta::SetFonteAmbiente([](TAmbienteDocumento) { return 2; });
  const std::string e = std::to_string(empresa_);
  const auto limpa = qScopeGuard([this, e] {
    TConsulta::SetFonteAmbiente({});
    Sql("DELETE FROM nfce_item WHERE nci_cd_nfce IN (SELECT nfc_cd_nfce FROM nfce WHERE nfc_cd_empresa = " + e + ")");
    Sql("DELETE FROM nfce WHERE nfc_cd_empresa = " + e);
  });
  const std::string arroz = Produto("ARROZ", 2, Grupo("GERAL", 1));
  const auto [pdv, codigoPdv] = Pdv(1);
  // Typed editable (no status): the items go in and the receipt then takes its status. Each item's
  // quantity is the place its key gives it in the receipt, so a row shows whether its number is right.
  std::vector<std::pair<std::string, std::string>> finais;
  int chaves = 0;
  auto recibo = [&](int numero, int serie, const char* emissao, const char* status, std::initializer_list<int> lugares,
                    int ambiente = 2) {
    const std::string k = std::to_string(empresa_ * 1000 + (chaves += 10));
    Sql("INSERT INTO nfce (nfc_cd_nfce, nfc_cd_empresa, nfc_cd_ambiente, nfc_fl_status, nfc_cd_serie, nfc_cd_numero, "
        "nfc_dh_emissao, nfc_cd_destinatario, nfc_vl_totalnota, nfc_ds_chaveacesso, nfc_cd_pdv) VALUES (" + k + ", " +
        e + ", " + std::to_string(ambiente) + ", '', " + std::to_string(serie) + ", " + std::to_string(numero) +
        ", '" + emissao + "', 0, 2, '" + std::string(44, static_cast<char>('0' + numero % 10)) + "', " + pdv + ")");
    for (int lugar : lugares)
      Sql("INSERT INTO nfce_item (nci_cd_nfce_item, nci_cd_nfce, nci_cd_produto, nci_cd_cfop, nci_cd_unidade, "
          "nci_cd_cst, nci_cd_cstorigem, nci_cd_cstpis, nci_cd_cstcofins, nci_qt_quantidade, nci_vl_unitario, "
          "nci_vl_total, nci_cd_indicadortotal, nci_pc_icms) VALUES (" + std::to_string(std::stoll(k) + lugar) + ", " +
          k + ", " + arroz + ", 243, 1, 1, 1, 1, 1, " + std::to_string(lugar) + ", 1, 1, 1, 18)");
    finais.emplace_back(k, status);
  };
  recibo(702, 1, "2024-05-03 08:00", "A", {1});
  recibo(700, 1, "2024-05-03 16:00", "C", {1});
  recibo(701, 1, "2024-05-03 10:00", "A", {3, 1, 2});
  recibo(690, 1, "2024-05-03 12:00", "", {1});
  recibo(696, 1, "2024-05-03 13:00", "O", {1});
  recibo(697, 1, "2024-05-03 14:00", "S", {2, 1});
  recibo(699, 1, "2024-05-02 23:59", "C", {2, 1});
  recibo(705, 2, "2024-05-04 09:00", "A", {2, 1});
  recibo(705, 1, "2024-05-04 10:00", "A", {1, 2});
  recibo(720, 1, "2024-06-01 00:00", "A", {1});
  recibo(698, 1, "2024-05-03 11:00", "A", {1}, 1);
  for (const auto& [chave, status] : finais)
    Sql("UPDATE nfce SET nfc_fl_status = '" + status + "' WHERE nfc_cd_nfce = " + chave);

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_RelacaoNfce"), nullptr);
  Periodo("01/05/2024", "31/05/2024", "dtpDataInicial", "dtpDataFinal");
  dialogo_->findChild<QRadioButton*>("grpRelacao_3")->setChecked(true);
  ASSERT_FALSE(Confirma().empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  using Linha = std::tuple<std::string, std::string, std::int64_t, std::int64_t, std::int64_t>;
  const std::vector<Linha> esperadas = {
      {"02/05/2024", "Cancelado", 699, 1, 1}, {"02/05/2024", "Cancelado", 699, 2, 2},
      {"03/05/2024", "Autorizado", 701, 1, 1}, {"03/05/2024", "Autorizado", 701, 2, 2},
      {"03/05/2024", "Autorizado", 701, 3, 3}, {"03/05/2024", "Autorizado", 702, 1, 1},
      {"03/05/2024", "Cancelado", 700, 1, 1},
      {"03/05/2024", "Cancelado por Substituição", 697, 1, 1}, {"03/05/2024", "Cancelado por Substituição", 697, 2, 2},
      {"03/05/2024", "Contingência", 696, 1, 1},
      {"03/05/2024", "Não Gerado", 690, 1, 1},
      {"04/05/2024", "Autorizado", 705, 1, 1}, {"04/05/2024", "Autorizado", 705, 1, 1},
      {"04/05/2024", "Autorizado", 705, 2, 2}, {"04/05/2024", "Autorizado", 705, 2, 2},
  };
  auto lidas = [this] {
    std::vector<Linha> l;
    qv::data::DataSet& itens = dialogo_->cdsRelatorio;
    for (itens.First(); !itens.Eof(); itens.Next())
      l.emplace_back(itens.FieldByName("DATAHORAEMISSAO").AsDate().ToString(), itens.FieldByName("STATUS_STR").AsString(),
                     itens.FieldByName("NUMERONFCE").AsInteger(), itens.FieldByName("CONTROLE").AsInteger(),
                     static_cast<std::int64_t>(itens.FieldByName("QUANTIDADE").AsFloat()));
    return l;
  };
  EXPECT_EQ(lidas(), esperadas);
  // A status chosen keeps the order among the receipts it leaves.
  Marca("chkFiltraStatus");
  dialogo_->findChild<QComboBox*>("cmbStatus")->setCurrentIndex(1);
  ASSERT_FALSE(Confirma().empty());
  EXPECT_EQ(lidas(), (std::vector<Linha>{{"02/05/2024", "Cancelado", 699, 1, 1}, {"02/05/2024", "Cancelado", 699, 2, 2},
                                         {"03/05/2024", "Cancelado", 700, 1, 1}}));
}

// "Relação Entrada de Notas" over May's entry notes: a note of two CFOPs is one line in
// "Sintético" and two in "Sintético Det por Cfop"; "Entrada" takes the note issued in April and
// entered on the last day of May; gross, discount and net side by side.
TEST_F(RelatoriosServidorTest, InboundRelationSyntheticPerNoteAndPerCfopByIssueOrEntryDate) {
  const std::string e = std::to_string(empresa_);
  const std::string grupo = Grupo("GERAL", 1);
  const std::string arroz = Produto("ARROZ", 2, grupo), sal = Produto("SAL", 3, grupo);
  const std::string fornecedor =
      Sql("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, pes_fl_fornecedor, pes_cd_rede) "
          "VALUES ('ATACADO SUL', " + e + ", " + CodigoEx(5) + ", 'S', " + std::to_string(sessao_->IDRede()) +
          ") RETURNING pes_cd_pessoa");
  auto nota = [&](int numero, const char* emissao, const char* entrada, double total) {
    return Sql("INSERT INTO nota_entrada (nen_cd_empresa, nen_cd_numero, nen_cd_serie, nen_dt_entrada, nen_cd_modelo, "
               "nen_cd_subserie, nen_dt_emissao, nen_fl_alteraestoque, nen_cd_usuario, nen_cd_fornecedor, "
               "nen_ds_chave, nen_vl_nota) VALUES (" + e + ", " + std::to_string(numero) + ", 1, '" + entrada +
               "', 55, 0, '" + emissao + "', 'N', 1, " + fornecedor + ", '" +
               std::string(44, static_cast<char>('0' + numero % 10)) + "', " + qv::text::NumeroGeral(total) +
               ") RETURNING nen_cd_nota_entrada");
  };
  int controle = 0;
  auto item = [&](const std::string& n, const std::string& produto, int cfop, double quantidade, double unitario,
                  double desconto) {
    Sql("INSERT INTO notaentrada_item (nei_cd_nota_entrada, nei_cd_controleitem, nei_cd_produto, nei_cd_cfop, "
        "nei_cd_cst, nei_pc_icms, nei_qt_quantidade, nei_vl_unitario, nei_vl_desconto, nei_vl_totalliquido) VALUES (" +
        n + ", " + std::to_string(++controle) + ", " + produto + ", " + std::to_string(cfop) + ", 1, 18, " +
        qv::text::NumeroGeral(quantidade) + ", " + qv::text::NumeroGeral(unitario) + ", " +
        qv::text::NumeroGeral(desconto) + ", " + qv::text::NumeroGeral(quantidade * unitario - desconto) + ")");
  };
  // CFOP keys of the shared table: 2 is 1.102, 47 is 1.403.
  const std::string a = nota(301, "2024-05-02", "2024-05-03", 13.5);
  item(a, arroz, 2, 2, 5, 0.5);
  item(a, sal, 47, 1, 4, 0);
  item(nota(302, "2024-04-30", "2024-05-31", 7), arroz, 2, 1, 7, 0);
  item(nota(303, "2024-06-01", "2024-06-01", 9), arroz, 2, 1, 9, 0);

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_RelacaoEntradaNotas"), nullptr);
  Periodo("01/05/2024", "31/05/2024", "dtpInicial", "dtpFinal");
  dialogo_->findChild<QRadioButton*>("rdgTipoImpressao_3")->setChecked(true);
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  for (const std::string& linha :
       {std::string("COM MOVIMENTO ENTRE 01/05/2024 E 31/05/2024"),
        "55 | 1 | 301 | 02/05/2024 | 03/05/2024 | " + std::string(44, '1') +
            " | ATACADO SUL | R$ 14,00 | R$ 0,50 | R$ 13,50",
        std::string("Quantidade de NF Total: | 1 | Total Geral: | R$ 13,50")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;

  dialogo_->findChild<QRadioButton*>("rdgTipoImpressao_4")->setChecked(true);
  t = Confirma();
  for (const char* linha : {"1.102 | R$ 10,00 | R$ 0,50 | R$ 9,50", "1.403 | R$ 4,00 | R$ 0,00 | R$ 4,00",
                            "Total Cfop's: | R$ 13,50", "Total Geral: | R$ 14,00"})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  const std::string pdf = LePdf("RelacaoEntradaNotasPorCfop");
  for (const char* palavra : {"Relação Entrada de Notas", "1.403", "R$ 14,00"})
    EXPECT_NE(pdf.find(palavra), std::string::npos) << palavra << "\n" << pdf;

  // By entry date: the April note entered on May 31 comes in, still grouped by its day of issue.
  dialogo_->findChild<QRadioButton*>("rgTipoData_1")->setChecked(true);
  dialogo_->findChild<QRadioButton*>("rdgTipoImpressao_0")->setChecked(true);
  t = Confirma();
  for (const std::string& linha :
       {std::string("ppGroupHeaderBand1: 30/04/2024"), std::string("ppGroupHeaderBand1: 02/05/2024"),
        "Fornecedor: | " + CodigoEx(5) + " | ATACADO SUL", std::string("Valor Total: | R$ 7,00")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_EQ(t.find(" 303 "), std::string::npos) << t;

  dialogo_->findChild<QRadioButton*>("rdgTipoImpressao_2")->setChecked(true);
  t = Confirma();
  for (const char* linha : {"Entrada de Notas - CFOP e CST", "1.102 | 00 |  18,00 | R$ 17,00 | R$ 0,50 | R$ 16,50",
                            "Total: | R$ 20,50"})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
}

// The outbound CFOP summary over the authorised exit NF-e and NFC-e items of the chosen environment:
// "Homologação" reads environment 2 only; a cancelled note and an entry note stay out; by CFOP the
// two documents add up.
TEST_F(RelatoriosServidorTest, OutboundValuesPerCfopOfTheChosenEnvironment) {
  const std::string e = std::to_string(empresa_);
  const auto limpa = qScopeGuard([this, e] {
    Sql("DELETE FROM nfce_item WHERE nci_cd_nfce IN (SELECT nfc_cd_nfce FROM nfce WHERE nfc_cd_empresa = " + e + ")");
    Sql("DELETE FROM nfce WHERE nfc_cd_empresa = " + e);
  });
  const std::string grupo = Grupo("GERAL", 1);
  const std::string arroz = Produto("ARROZ", 2, grupo);
  const std::string cliente = Sql("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, "
                                  "pes_fl_cliente, pes_cd_rede) VALUES ('MERCADO BOM', " + e + ", " + CodigoEx(4) +
                                  ", 'S', " + std::to_string(sessao_->IDRede()) + ") RETURNING pes_cd_pessoa");
  std::vector<std::pair<std::string, std::string>> finais;
  auto nota = [&](int numero, const char* status, int operacao, int ambiente, double valor) {
    const std::string n = Sql(
        "INSERT INTO nfe (nfe_cd_empresa, nfe_cd_numeronfe, nfe_cd_serie, nfe_cd_modelo, nfe_cd_tipooperacaonf, "
        "nfe_cd_finalidadenf, nfe_cd_cfop, nfe_cd_inddest, nfe_dt_dhemi, nfe_dt_dhsaient, nfe_cd_indicadorpagamento, "
        "nfe_cd_tipoemissao, nfe_cd_destinatario, nfe_fl_ambiente, nfe_fl_status) VALUES (" + e + ", " +
        std::to_string(numero) + ", 1, 55, " + std::to_string(operacao) + ", 1, 243, 1, '2024-05-31 23:30', "
        "'2024-05-31 23:30', 0, 1, " + cliente + ", " + std::to_string(ambiente) + ", 'N') RETURNING nfe_cd_nfe");
    Sql("INSERT INTO nfe_item (nit_cd_nfe, nit_cd_controleitem, nit_cd_produto, nit_cd_cfop, nit_cd_unidade, "
        "nit_cd_unidadetributada, nit_cd_cst, nit_cd_cstorigem, nit_qt_quantidade, nit_vl_unitario, nit_vl_total, "
        "nit_qt_tributada, nit_pc_aliquotaicms, nit_vl_bcicms, nit_vl_icms, nit_pc_redbc, nit_vl_ipi) VALUES (" + n +
        ", 1, " + arroz + ", 243, 1, 1, 1, 1, 1, " + qv::text::NumeroGeral(valor) + ", " +
        qv::text::NumeroGeral(valor) + ", 1, 18, " + qv::text::NumeroGeral(valor) + ", " +
        qv::text::NumeroGeral(valor * 0.18) + ", 0, 1)");
    finais.emplace_back(n, status);
  };
  nota(1, "A", 1, 2, 100);
  nota(2, "C", 1, 2, 1000);
  nota(3, "A", 0, 2, 1000);
  nota(4, "A", 1, 1, 1000);
  for (const auto& [chave, status] : finais)
    Sql("UPDATE nfe SET nfe_fl_status = '" + status + "' WHERE nfe_cd_nfe = " + chave);
  const std::string k = std::to_string(empresa_ * 10 + 1);
  Sql("INSERT INTO nfce (nfc_cd_nfce, nfc_cd_empresa, nfc_cd_ambiente, nfc_fl_status, nfc_cd_serie, nfc_cd_numero, "
      "nfc_dh_emissao, nfc_cd_destinatario, nfc_vl_totalnota) VALUES (" + k + ", " + e + ", 2, 'A', 1, 7, "
      "'2024-05-10 10:00', 0, 50)");
  Sql("INSERT INTO nfce_item (nci_cd_nfce_item, nci_cd_nfce, nci_cd_produto, nci_cd_cfop, nci_cd_unidade, nci_cd_cst, "
      "nci_cd_cstorigem, nci_cd_cstpis, nci_cd_cstcofins, nci_qt_quantidade, nci_vl_unitario, nci_vl_total, "
      "nci_cd_indicadortotal, nci_vl_bcicms, nci_vl_icms) VALUES (" + k + ", " + k + ", " + arroz +
      ", 243, 1, 1, 1, 1, 1, 1, 50, 50, 1, 50, 9)");

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_Saida_Nota_Informacao_Cfop"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  dialogo_->findChild<QRadioButton*>("rgTipoAmbienteFiscal_1")->setChecked(true);
  dialogo_->findChild<QRadioButton*>("rgTipoImpressao_2")->setChecked(true);
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  for (const char* linha : {"Período: 01/05/2024 até 31/05/2024",
                            "5.102 | VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS | R$ 150,00 | R$ 150,00 | "
                            "R$ 27,00 | R$ 0,00 | R$ 0,00 | R$ 1,00"})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  dialogo_->findChild<QRadioButton*>("rgTipoDocumento_1")->setChecked(true);  // NF-e
  dialogo_->findChild<QRadioButton*>("rgTipoImpressao_0")->setChecked(true);
  t = Confirma();
  EXPECT_NE(t.find("31/05/2024 | 5.102 | 1 | 1 | MERCADO BOM | R$ 100,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Valor Total Contábil: | R$ 100,00"), std::string::npos) << t;
  const std::string pdf = LePdf("RelacaoSaidaNotasInfCfop");
  EXPECT_NE(pdf.find("Não contribuinte"), std::string::npos) << pdf;
}

// "Relação Forma Pagamento Por Nota Fiscal": a note paid three ways prints three lines under one
// heading and their sum; the filter keeps the Pix line alone; a note entered in June stays out.
TEST_F(RelatoriosServidorTest, InboundPaymentFormsThreeFormsUnderOneNote) {
  const std::string e = std::to_string(empresa_);
  const auto limpa = qScopeGuard([this, e] {
    Sql("DELETE FROM notaentrada_forma_pagamento WHERE nep_cd_nota_entrada IN (SELECT nen_cd_nota_entrada FROM "
        "nota_entrada WHERE nen_cd_empresa = " + e + ")");
  });
  const std::string fornecedor =
      Sql("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, pes_fl_fornecedor, pes_cd_rede) "
          "VALUES ('ATACADO SUL', " + e + ", " + CodigoEx(5) + ", 'S', " + std::to_string(sessao_->IDRede()) +
          ") RETURNING pes_cd_pessoa");
  auto nota = [&](int numero, const char* entrada) {
    return Sql("INSERT INTO nota_entrada (nen_cd_empresa, nen_cd_numero, nen_cd_serie, nen_dt_entrada, nen_cd_modelo, "
               "nen_cd_subserie, nen_dt_emissao, nen_fl_alteraestoque, nen_cd_usuario, nen_cd_fornecedor, "
               "nen_ds_chave, nen_vl_nota) VALUES (" + e + ", " + std::to_string(numero) + ", 1, '" + entrada +
               "', 55, 0, '" + entrada + "', 'N', 1, " + fornecedor + ", '" + std::string(44, '7') +
               "', 100) RETURNING nen_cd_nota_entrada");
  };
  auto forma = [&](const std::string& n, const char* codigo, double valor) {
    Sql("INSERT INTO notaentrada_forma_pagamento (nep_cd_nota_entrada, nep_ds_tipopagamento, nep_vl_valor) VALUES (" +
        n + ", '" + codigo + "', " + qv::text::NumeroGeral(valor) + ")");
  };
  const std::string maio = nota(401, "2024-05-31");
  forma(maio, "01", 50);
  forma(maio, "03", 30);
  forma(maio, "17", 20);
  forma(nota(402, "2024-06-01"), "01", 999);

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_FormaPagamentoPorNotaEntrada"), nullptr);
  Periodo("01/05/2024", "31/05/2024", "dedtDataInicio", "dedtDataFim");
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  EXPECT_NE(t.find("ppGroupHeaderBand1: Número NF: | 401 | Fornecedor: | ATACADO SUL | Chave NF: | " +
                   std::string(44, '7') + " | Valor NF: | R$ 100,00\nppDetailBand: DINHEIRO | R$ 50,00\n"
                   "ppDetailBand: CARTÃO DE CRÉDITO | R$ 30,00\nppDetailBand: PAG. INST. (PIX) | R$ 20,00\n"
                   "ppGroupFooterBand1: Total Forma de Pagamento: | R$ 100,00"),
            std::string::npos)
      << t;
  EXPECT_EQ(t.find("402"), std::string::npos) << t;
  const std::string pdf = LePdf("FormaPagamentoPorNotaEntrada");
  EXPECT_NE(pdf.find("PAG. INST. (PIX)"), std::string::npos) << pdf;

  Marca("cbFiltraFormaPagamento");
  auto* formas = dialogo_->findChild<QComboBox*>("lcbFormaPagamento");
  formas->setCurrentIndex(formas->findText("PAG. INST. (PIX)"));
  t = Confirma();
  EXPECT_NE(t.find("Total Geral Forma de Pagamento: | R$ 20,00"), std::string::npos) << t;
  EXPECT_EQ(t.find("DINHEIRO"), std::string::npos) << t;
}

// May's table orders: ANA's on table 7 at terminal 1 with cover charge and tip, a cancelled one on
// table 3 with a discount of 12,00 and one of 10,50 on table 4; an order without a table and one of
// June left out. One line each, or per issue day with the tips and cover charges; the client and
// the discount compared as chosen.
TEST_F(RelatoriosServidorTest, TableOrdersPlainOrPerDayWithTipsAndCoverCharges) {
  const std::string e = std::to_string(empresa_);
  EmpresaDaRede();
  const auto [pdv, codigoPdv] = Pdv(1);
  const std::string caixa =
      Sql("INSERT INTO caixa.caixa (cai_cd_pdv, cai_dt_abertura, cai_cd_turno, cai_cd_operador, cai_fl_status, "
          "cai_fl_conferido, cai_cd_empresa) VALUES (" + pdv + ", '2024-05-31', 1, 1, 'F', 'N', " + e +
          ") RETURNING cai_cd_caixa");
  const std::string ana =
      Sql("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, pes_fl_cliente, pes_cd_rede) "
          "VALUES ('ANA " + e + "', " + e + ", " + CodigoEx(1) + ", 'S', " + std::to_string(sessao_->IDRede()) +
          ") RETURNING pes_cd_pessoa");
  const auto pedido = [&](int numero, const char* dia, int mesa, const char* status, const char* valores,
                          const std::string& cliente, std::int64_t cx) {
    const std::string p = Pedido(numero, dia, "20:00", 0, status, "N", cx);
    Sql("UPDATE pedido SET ped_cd_mesa = " + std::to_string(mesa) + ", ped_cd_destinatario = " + cliente +
        ", (ped_vl_valorbruto, ped_vl_desconto, ped_vl_acrescimo, ped_vl_couvert, ped_vl_gorjeta, "
        "ped_vl_valorliquido) = (" + valores + ") WHERE ped_cd_pedido = " + p);
  };
  pedido(1, "2024-05-31", 7, "N", "60, 0, 1, 4, 6, 71", ana, std::stoll(caixa));
  pedido(2, "2024-05-02", 3, "C", "50, 12, 0, 0, 0, 38", "NULL", 0);
  pedido(3, "2024-05-02", 4, "N", "20, 10.5, 0, 0, 0, 9.5", "NULL", 0);
  pedido(4, "2024-05-10", 0, "N", "500, 0, 0, 0, 0, 500", "NULL", 0);
  pedido(5, "2024-06-01", 7, "N", "800, 0, 0, 0, 0, 800", "NULL", 0);

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_PedidoPorMesa"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  ui_->clear();
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string("no box"));
  for (const std::string linha :
       {std::string("COM MOVIMENTO ENTRE 01/05/2024 E 31/05/2024"), "1 | 7 | ANA " + e + " | 31/05/2024 | " + codigoPdv +
                                                                  " | R$ 71,00",
        std::string("2 | 3 | 02/05/2024 | R$ 38,00"), std::string("Total Mesas: | 3 | Total Geral: | R$ 118,50")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_EQ(t.find("500,00"), std::string::npos) << t;
  EXPECT_NE(LePdf("PedidoPorMesa").find("R$ 118,50"), std::string::npos);

  dialogo_->findChild<QRadioButton*>("rgTipoRelatorio_1")->setChecked(true);
  dialogo_->findChild<QRadioButton*>("rgStatus_1")->setChecked(true);
  t = Confirma();
  for (const std::string linha :
       {std::string("02/05/2024"), std::string("3 | 4 | R$ 20,00 | R$ 10,50 | R$ 0,00 | R$ 0,00 | 0,00 | R$ 9,50"),
        std::string("Mesas: | 1 | Total: | R$ 20,00 | R$ 10,50 | R$ 0,00 | R$ 0,00 | 0,00 | R$ 9,50"),
        "1 | 7 | ANA " + e + " | " + codigoPdv + " | R$ 60,00 | R$ 0,00 | R$ 1,00 | R$ 4,00 | 6,00 | R$ 71,00",
        std::string("Total Mesas: | 2 | Total Geral: | 80,00 | 10,50 | 1,00 | 4,00 | 6,00 | 80,50")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_EQ(t.find("R$ 38,00"), std::string::npos) << "the cancelled order left out\n" << t;
  EXPECT_NE(LePdf("PedidoPorMesaAnalitico").find("80,50"), std::string::npos);
  hub_->resize(1024, 640);
  QApplication::processEvents();
  EXPECT_TRUE(hub_->grab().save(QStringLiteral(QV_REPORT_ARTEFACTS "/reports/TForm_Rel_PedidoPorMesa_1024.png")));

  // Above 10,50 only the cancelled order's 12,00; ANA's by her code.
  dialogo_->findChild<QRadioButton*>("rgStatus_0")->setChecked(true);
  Marca("chkFiltraDesconto");
  dialogo_->findChild<QComboBox*>("cxCBoxDesconto")->setCurrentIndex(0);
  dialogo_->findChild<QDoubleSpinBox*>("cxSEditDesconto")->setValue(10.5);
  t = Confirma();
  EXPECT_NE(t.find("Total Mesas: | 1 | Total Geral: | 50,00 | 12,00"), std::string::npos) << t;
  Marca("chkFiltraDesconto", false);
  Marca("chkFiltrarCliente");
  dialogo_->Pesquisa("chkFiltrarCliente", CodigoEx(1), false);
  t = Confirma();
  EXPECT_NE(t.find("Total Mesas: | 1 | Total Geral: | 60,00 | 0,00 | 1,00 | 4,00 | 6,00 | 71,00"), std::string::npos)
      << t;
  Periodo("01/07/2024", "31/07/2024");
  ui_->clear();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "Dados Insuficientes!");
}

// May's returns per seller: an NFC-e's product brought back twice at one value (one row, the
// quantities summed), the same receipt's product brought back through its order, and an NF-e's
// return; "NFC-e" leaves the NF-e's out, "Todos" lists both under each seller.
TEST_F(LivrosFiscaisServidorTest, ReturnsPerSellerOfNfceOnlyOrOfBothDocuments) {
  const std::string e = std::to_string(empresa_);
  const std::string k = std::to_string(empresa_ * 10 + 1);
  const auto limpa = qScopeGuard([this, e] {
    Sql("DELETE FROM produto_devolucao WHERE prd_cd_empresa = " + e);
    Sql("DELETE FROM nfce WHERE nfc_cd_empresa = " + e);
  });
  const std::string arroz = Produto("ARROZ", 1, Grupo("GERAL", 2));
  auto vendedor = [&](const char* nome, int n) {
    return Sql("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, pes_fl_funcionario, "
               "pes_cd_rede) VALUES ('" + std::string(nome) + "', " + e + ", " + CodigoEx(n) + ", 'S', " +
               std::to_string(sessao_->IDRede()) + ") RETURNING pes_cd_pessoa");
  };
  const std::string ana = vendedor("ANA", 3), bia = vendedor("BIA", 4);
  Sql("INSERT INTO nfce (nfc_cd_nfce, nfc_cd_empresa, nfc_cd_ambiente, nfc_fl_status, nfc_cd_serie, nfc_cd_numero, "
      "nfc_dh_emissao, nfc_cd_destinatario, nfc_vl_totalnota) VALUES (" + k + ", " + e + ", 2, 'A', 1, 7, "
      "'2024-05-03 10:00', 0, 50)");
  const std::string nfe = Nota(11, "2024-05-03 11:00", 1, Destinatario("CAIO", 5, 3550308), 40);
  Situacoes();
  const std::string pedidoNfce = Pedido(1, "2024-05-03", "10:00", 2), pedidoNfe = Pedido(2, "2024-05-03", "11:00", 1);
  Sql("UPDATE pedido SET ped_cd_vendedor = " + ana + ", ped_cd_coddocumento = " + k + " WHERE ped_cd_pedido = " +
      pedidoNfce);
  Sql("UPDATE pedido SET ped_cd_vendedor = " + bia + ", ped_cd_coddocumento = " + nfe + " WHERE ped_cd_pedido = " +
      pedidoNfe);
  auto devolve = [&](const char* dia, int tipo, const std::string& documento, double quantidade, double unitario) {
    Sql("INSERT INTO produto_devolucao (prd_cd_empresa, prd_cd_produto, prd_vl_quantidade, prd_dt_datadevolucao, "
        "prd_cd_usuario, prd_cd_codigodocumento, prd_cd_tipodocumento, prd_cd_controledocumento, "
        "prd_vl_valor_unitario) VALUES (" + e + ", " + arroz + ", " + qv::text::NumeroGeral(quantidade) + ", '" + dia +
        "', 1, " + documento + ", " + std::to_string(tipo) + ", 1, " + qv::text::NumeroGeral(unitario) + ")");
  };
  devolve("2024-05-05", 3, k, 2, 5);
  devolve("2024-05-05", 3, k, 1, 5);
  devolve("2024-05-06", 4, pedidoNfce, 1, 5);
  devolve("2024-05-07", 1, nfe, 1, 4);
  devolve("2024-06-01", 3, k, 9, 5);

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_Produto_Devolvido_Vendedor"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  dialogo_->findChild<QRadioButton*>("rgDocumentoVinculado_2")->setChecked(true);
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  const std::string ex = CodigoEx(1);
  for (const std::string& linha :
       {std::string("Dados Somente de NFC-e"),
        "ppGroupHeaderBand1: ANA\nppDetailBand: 7 | 05/05/2024 | " + ex + " | ARROZ | 3,000 | R$ 5,00 | R$ 15,00\n"
        "ppDetailBand: 7 | 06/05/2024 | " + ex + " | ARROZ | 1,000 | R$ 5,00 | R$ 5,00",
        std::string("Total Geral Registros: | 2 | Total Geral Devolvido: | R$ 20,00")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_EQ(t.find("BIA"), std::string::npos) << t;
  EXPECT_NE(LePdf("ProdutoDevolvidoVendedor").find("Dados Somente de NFC-e"), std::string::npos);

  dialogo_->findChild<QRadioButton*>("rgDocumentoVinculado_0")->setChecked(true);
  t = Confirma();
  for (const std::string& linha :
       {std::string("Dados de NF-e e NFC-e"),
        "ppGroupHeaderBand1: BIA\nppDetailBand: 11 | 07/05/2024 | " + ex + " | ARROZ | 1,000 | R$ 4,00 | R$ 4,00",
        std::string("ppGroupFooterBand1: Total Registro: | 1 | Total Devolvido: | R$ 4,00"),
        std::string("Total Geral Registros: | 3 | Total Geral Devolvido: | R$ 24,00")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  hub_->resize(1024, 640);
  QApplication::processEvents();
  EXPECT_TRUE(
      hub_->grab().save(QStringLiteral(QV_REPORT_ARTEFACTS "/reports/TForm_Rel_Produto_Devolvido_Vendedor_1024.png")));
}

// June's normal orders with their NFC-e: the one of 30/06 whose receipt is of 01/07 is the only one
// "Diferença entre Datas" keeps; "Todos" adds the one of the same day; a cancelled order is apart.
TEST_F(LivrosFiscaisServidorTest, OrderOfJuneThirtiethWithItsNfceOfJulyFirst) {
  const std::string e = std::to_string(empresa_);
  const auto limpa = qScopeGuard([this, e] { Sql("DELETE FROM nfce WHERE nfc_cd_empresa = " + e); });
  const std::string pdv = Pdv(1).first, caixa = "T" + e + " CAIXA 1";
  auto venda = [&](int n, const char* dia, const char* diaNfce, const char* status, double valor) {
    const std::string k = std::to_string(empresa_ * 10 + n);
    Sql("INSERT INTO nfce (nfc_cd_nfce, nfc_cd_empresa, nfc_cd_ambiente, nfc_fl_status, nfc_cd_serie, nfc_cd_numero, "
        "nfc_dh_emissao, nfc_cd_destinatario, nfc_vl_totalnota, nfc_cd_pdv) VALUES (" + k + ", " + e + ", 2, 'A', 1, " +
        std::to_string(100 + n) + ", '" + diaNfce + " 00:10', 0, " + qv::text::NumeroGeral(valor) + ", " + pdv + ")");
    const std::string p = Pedido(n, dia, "23:50", 2, status);
    Sql("UPDATE pedido SET ped_cd_coddocumento = " + k + ", ped_vl_valorliquido = " + qv::text::NumeroGeral(valor) +
        " WHERE ped_cd_pedido = " + p);
  };
  venda(1, "2024-06-30", "2024-07-01", "N", 30);
  venda(2, "2024-06-05", "2024-06-05", "N", 5);
  venda(3, "2024-06-29", "2024-06-30", "C", 7);

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_RelacaoPedidoNfceDataEmissao"), nullptr);
  Periodo("01/06/2024", "30/06/2024");
  dialogo_->findChild<QRadioButton*>("rgTipoRelatorio_1")->setChecked(true);
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  const std::string primeiro = "ppDetailBand: 1 | 101 | " + caixa + " | 30/06/2024 | 01/07/2024 | R$ 30,00 | R$ 30,00";
  EXPECT_NE(t.find(primeiro), std::string::npos) << t;
  EXPECT_NE(t.find("Total Registros: | 1 | Total: | R$ 30,00 | R$ 30,00"), std::string::npos) << t;
  EXPECT_NE(LePdf("PedidoNfceDataEmissao").find("01/07/2024"), std::string::npos);

  dialogo_->findChild<QRadioButton*>("rgTipoRelatorio_0")->setChecked(true);
  t = Confirma();
  const std::string segundo = "ppDetailBand: 2 | 102 | " + caixa + " | 05/06/2024 | 05/06/2024 | R$ 5,00 | R$ 5,00";
  EXPECT_LT(t.find(segundo), t.find(primeiro)) << t;  // by order date
  EXPECT_NE(t.find(primeiro), std::string::npos) << t;
  EXPECT_EQ(t.find("R$ 7,00"), std::string::npos) << t;

  dialogo_->findChild<QRadioButton*>("rgStatusPedido_1")->setChecked(true);
  t = Confirma();
  EXPECT_NE(t.find("ppDetailBand: 3 | 103"), std::string::npos) << t;
  EXPECT_EQ(t.find("R$ 30,00"), std::string::npos) << t;
}

// ---- the fleet ----
class FrotaServidorTest : public RelatoriosServidorTest {
 protected:
  void TearDown() override {
    if (env_) {
      const std::string e = std::to_string(empresa_);
      try {
        // A trip's items go with it.
        Sql("DELETE FROM controleviagens WHERE con_cd_empresa = " + e);
        Sql("DELETE FROM abastecimento WHERE aba_cd_empresa = " + e);
        Sql("DELETE FROM veiculo_despesa WHERE ved_cd_empresa = " + e);
        Sql("DELETE FROM manutencao_pneu_veiculo_item WHERE mpi_cd_manutencao_pneu_veiculo IN (SELECT "
            "mpv_cd_manutencao_pneu_veiculo FROM manutencao_pneu_veiculo WHERE mpv_cd_empresa = " + e + ")");
        Sql("DELETE FROM manutencao_pneu_veiculo WHERE mpv_cd_empresa = " + e);
        Sql("DELETE FROM pneu WHERE pne_cd_empresa = " + e);
        Sql("DELETE FROM veiculo WHERE vei_cd_empresa = " + e);
      } catch (...) {
      }
    }
    RelatoriosServidorTest::TearDown();
  }
  // A person of the company in one role column ("pes_fl_funcionario", "pes_fl_cliente", …).
  std::string Pessoa(const char* nome, int n, const char* papel) {
    return Sql("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, " + std::string(papel) +
               ", pes_cd_rede) VALUES ('" + nome + "', " + std::to_string(empresa_) + ", " + CodigoEx(n) + ", 'S', " +
               std::to_string(sessao_->IDRede()) + ") RETURNING pes_cd_pessoa");
  }
  std::string Veiculo(const char* placa, const char* descricao, int capacidade = 0) {
    return Sql("INSERT INTO veiculo (vei_ds_placa, vei_ds_descricao, vei_cd_empresa, vei_cd_capkg, vei_fl_tpprop, "
               "vei_cd_tprod, vei_cd_tpcar, vei_cd_uf, vei_cd_tpveic, vei_cd_anofab, vei_cd_anomodelo) VALUES ('" +
               std::string(placa) + "', '" + descricao + "', " + std::to_string(empresa_) + ", " +
               std::to_string(capacidade) + ", 'P', 1, 1, (SELECT min(est_cd_est) FROM auxiliares.estado), 1, 2020, "
               "2021) RETURNING vei_cd_veiculo");
  }
  // A trip issued on `dia` from Campinas to Santos (or the given ends), its driver and main vehicle.
  std::string Viagem(const char* dia, const std::string& remetente, const std::string& destinatario, double frete,
                     const std::string& motorista, const std::string& veiculo, int origem = 3509502,
                     int destino = 3548500) {
    const std::string v = Sql(
        "INSERT INTO controleviagens (con_dt_emissao, con_dt_prevista, con_vl_total, con_fl_faturado, con_cd_remetente, "
        "con_cd_destinatario, con_cd_empresa, con_vl_peso, con_cd_munini, con_cd_munfim, con_fl_mercadoriapropria, "
        "con_vl_frete, con_cd_numeropedido, con_vl_kminicio, con_vl_kmfim) VALUES ('" + std::string(dia) + "', '" +
        dia + "', " + qv::text::NumeroGeral(frete) + ", 'N', " + remetente + ", " + destinatario + ", " +
        std::to_string(empresa_) + ", 100, " + std::to_string(origem) + ", " + std::to_string(destino) + ", 'N', " +
        qv::text::NumeroGeral(frete) + ", 77, 1000, 1300) RETURNING con_cd_controleviagens");
    Sql("INSERT INTO controleviagens_motorista (cvm_cd_controleviagens, cvm_cd_motorista) VALUES (" + v + ", " +
        motorista + ")");
    Sql("INSERT INTO controleviagens_veiculo (cvv_cd_controleviagens, cvv_cd_veiculo, cvv_fl_principal) VALUES (" + v +
        ", " + veiculo + ", 'S')");
    return v;
  }
  // `unidade` is the CT-e's unit code (cUnid: 0 M3, 1 KG, 2 TON, 3 UNIDADE, 4 LITROS, 5 MMBTU).
  void Carga(const std::string& viagem, const char* produto, double quantidade, int unidade, const char* onu = "") {
    Sql("INSERT INTO controleviagens_mercadoria (cme_cd_controleviagens, cme_ds_nomeproduto, cme_vl_quantidade, "
        "cme_cd_unidademedida, cme_ds_numeroonu, cme_ds_classerisco, cme_ds_grupoembalagem) VALUES (" + viagem + ", '" +
        produto + "', " + qv::text::NumeroGeral(quantidade) + ", " + std::to_string(unidade) + ", '" + onu +
        "', 3, 2)");
  }
  std::string Abastece(const std::string& veiculo, const char* dia, double km, double litros, double valor) {
    return Sql("INSERT INTO abastecimento (aba_dt_abastecimento, aba_dt_lancamento, aba_vl_valortotal, "
               "aba_vl_kmveiculo, aba_vl_litragem, aba_cd_veiculo, aba_cd_empresa) VALUES ('" + std::string(dia) +
               "', '" + dia + "', " + qv::text::NumeroGeral(valor) + ", " + qv::text::NumeroGeral(km) + ", " +
               qv::text::NumeroGeral(litros) + ", " + veiculo + ", " + std::to_string(empresa_) +
               ") RETURNING aba_cd_abastecimento");
  }
  void Radio(const char* radio, int i) {
    dialogo_->findChild<QRadioButton*>(QString("%1_%2").arg(radio).arg(i))->setChecked(true);
  }
  // The report shown on the hub's right, docked beside its dialog, at 1024x640.
  void Retrato(const char* nome) {
    hub_->resize(1024, 640);
    QApplication::processEvents();
    EXPECT_TRUE(hub_->grab().save(QStringLiteral(QV_REPORT_ARTEFACTS "/reports/") + nome + "_1024.png"));
  }
  std::string Aviso() { return ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string(); }
};

// Two trips of one driver on one truck of 1,000 kg: the first item divides the quantity by the
// capacity, the second prints it; both close each vehicle and each driver with their sums.
TEST_F(FrotaServidorTest, TripsPerDriverByCapacityOrByQuantityWithGroupFooters) {
  const std::string ana = Pessoa("ANA", 1, "pes_fl_funcionario"), loja = Pessoa("LOJA", 2, "pes_fl_cliente");
  const std::string caminhao = Veiculo("ABC-1D23", "CAMINHAO BAU", 1000), van = Veiculo("XYZ-9876", "VAN");
  Carga(Viagem("2024-05-03", loja, loja, 300, ana, caminhao), "AREIA", 500, 1);
  Carga(Viagem("2024-05-04", loja, loja, 200, ana, caminhao), "AREIA", 250, 1);
  // A vehicle without capacity: its share is 0, never a division error.
  Carga(Viagem("2024-05-05", loja, loja, 50, ana, van), "AREIA", 10, 1);
  Viagem("2024-06-01", loja, loja, 999, ana, caminhao);

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_ControleViagensPorMotorista"), nullptr);
  Periodo("01/05/2024", "31/05/2024", "dtpInicial", "dtpFinal");
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << Aviso();
  for (const std::string& linha :
       {std::string("ppGroupHeaderBand1: ANA\nppGroupHeaderBand2: CAMINHAO BAU"), std::string("| 0,500 | Santos |"),
        std::string("ppGroupFooterBand2: Quantidade Total Viagem: | 0,750 | Frete Total: | R$ 500,00"),
        std::string("ppGroupHeaderBand2: VAN"), std::string("| 0,000 | Santos | R$ 50,00"),
        std::string("ppGroupFooterBand1: Quantidade Total: | 0,750 | Frete Total: | R$ 550,00")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_EQ(t.find("999"), std::string::npos) << t;
  Retrato("TForm_Rel_ControleViagensPorMotorista");

  Radio("rgCapacidade", 1);
  t = Confirma();
  for (const std::string& linha :
       {std::string("Quantidade | Destino"), std::string("| 500,000 | Santos |"),
        std::string("ppGroupFooterBand2: Quantidade Total: | 750,000 | Frete Total: | R$ 500,00"),
        std::string("ppGroupFooterBand1: Quantidade Total: | 760,000 | Frete Total: | R$ 550,00")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_NE(LePdf("ControleViagensPorMotorista").find("760,000"), std::string::npos);

  // A ticked driver box without a driver finds nothing.
  Marca("chbMotorista");
  ui_->clear();
  Confirma();
  EXPECT_EQ(Aviso(), "Dados Insuficientes!");
}

// Trips of the day by sender and recipient: the recipient is checked first; a typed unknown sender
// keeps the one chosen before; the list sorts by the chosen column.
TEST_F(FrotaServidorTest, SyntheticTripsCheckTheirPeopleAndKeepAnEarlierChoice) {
  const std::string ana = Pessoa("ANA", 1, "pes_fl_funcionario"), loja = Pessoa("LOJA BOA", 2, "pes_fl_cliente");
  const std::string fabrica = Pessoa("FABRICA NORTE", 3, "pes_fl_fornecedor");
  const std::string outra = Pessoa("ACUCAR SUL", 4, "pes_fl_fornecedor");
  const std::string caminhao = Veiculo("ABC-1D23", "CAMINHAO");
  const std::string hoje = QDate::currentDate().toString("yyyy-MM-dd").toStdString();
  Viagem(hoje.c_str(), fabrica, loja, 300, ana, caminhao);
  Viagem(hoje.c_str(), outra, loja, 120.5, ana, caminhao);

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_ControleViagensSintetico"), nullptr);
  Marca("chbDestinatario");
  Marca("chbRemetente");
  ui_->clear();
  EXPECT_EQ(Confirma(), "");
  EXPECT_EQ(Aviso(), "Código do Destinatário inválido!");
  Marca("chbDestinatario", false);

  // The sender typed and looked up as the focus leaves; then an unknown code keeps it.
  dialogo_->show();
  QApplication::setActiveWindow(dialogo_);
  auto* codigo = dialogo_->findChild<QLineEdit*>("edtCodRemetente");
  for (const std::string& texto : {CodigoEx(3), CodigoEx(8)}) {
    ui_->clear();
    codigo->setFocus();
    codigo->setText(QString::fromStdString(texto));
    dialogo_->findChild<QCheckBox*>("chbDestinatario")->setFocus();
    QApplication::processEvents();
  }
  EXPECT_EQ(Aviso(), "Fornecedor não localizado!");
  EXPECT_EQ(dialogo_->Chave("chbRemetente"), std::stoll(fabrica));
  EXPECT_EQ(dialogo_->Nome("chbRemetente"), "FABRICA NORTE");
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << Aviso();
  EXPECT_NE(t.find("| 77 | FABRICA NORTE | LOJA BOA |"), std::string::npos) << t;
  EXPECT_EQ(t.find("ACUCAR SUL"), std::string::npos) << t;
  EXPECT_NE(t.find("Frete Total  | R$ 300,00"), std::string::npos) << t;
  // A typed sender code is read over every person, not suppliers only: the store's client code finds it.
  codigo->setFocus();
  codigo->setText(QString::fromStdString(CodigoEx(2)));
  dialogo_->findChild<QCheckBox*>("chbDestinatario")->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(dialogo_->Nome("chbRemetente"), "LOJA BOA");

  Marca("chbRemetente", false);
  Radio("rgOrdenar", 1);
  t = Confirma();
  EXPECT_LT(t.find("ACUCAR SUL"), t.find("FABRICA NORTE")) << t;
  EXPECT_NE(t.find("Frete Total  | R$ 420,50"), std::string::npos) << t;
  EXPECT_NE(LePdf("ControleViagensSintetico").find("ACUCAR SUL"), std::string::npos);
}

// The analytic sheet per driver and vehicle with the trip's fuel, tolls and balance, the period in
// its summary line; the drivers' rows come together whatever order the view gives.
TEST_F(FrotaServidorTest, AnalyticTripSheetPerDriverAndVehicle) {
  const std::string ana = Pessoa("ANA", 1, "pes_fl_funcionario"), bia = Pessoa("BIA", 2, "pes_fl_funcionario");
  const std::string loja = Pessoa("LOJA", 3, "pes_fl_cliente"), posto = Pessoa("POSTO BOM", 4, "pes_fl_fornecedor");
  const std::string caminhao = Veiculo("ABC-1D23", "CAMINHAO");
  const std::string v1 = Viagem("2024-05-03", loja, loja, 300, ana, caminhao);
  Viagem("2024-05-04", loja, loja, 100, bia, caminhao);
  Viagem("2024-05-05", loja, loja, 200, ana, caminhao);
  const std::string a = Abastece(caminhao, "2024-05-03", 1100, 100, 500);
  Sql("UPDATE abastecimento SET aba_cd_fornecedor = " + posto + " WHERE aba_cd_abastecimento = " + a);
  Sql("INSERT INTO controleviagens_abastecimento (cva_cd_controleviagens, cva_cd_abastecimento) VALUES (" + v1 + ", " +
      a + ")");

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_ControleViagensAnalitico"), nullptr);
  Periodo("01/05/2024", "31/05/2024", "dtpInicial", "dtpFinal");
  const std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << Aviso();
  EXPECT_NE(t.find("COM MOVIMENTO ENTRE 01/05/2024 E 31/05/2024"), std::string::npos) << t;
  // The driver's block is headed by the driver's name; the record's key the group is on prints nothing.
  const std::string cabeca = "ppGroupHeaderBand1: ANA";
  EXPECT_EQ(t.find(ana), std::string::npos) << t;
  const std::size_t primeira = t.find(cabeca);
  ASSERT_NE(primeira, std::string::npos) << t;
  EXPECT_EQ(t.find(cabeca, primeira + 1), std::string::npos) << "one block per driver\n" << t;
  EXPECT_LT(t.find("Data | 05/05/2024"), t.find("ppGroupHeaderBand1: BIA")) << t;
  EXPECT_NE(t.find("ppGroupHeaderBand2: Placa: | ABC-1D23"), std::string::npos) << t;
  // Freight 300 less fuel 500: a balance of -200; 300 km on 100 litres.
  for (const char* valor : {"Posto | POSTO BOM", "Saldo | -200", "Km Rodado | 300 |", "Média | 3 |"})
    EXPECT_NE(t.find(valor), std::string::npos) << valor << "\n" << t;
  EXPECT_NE(LePdf("ControleViagensAnalitico").find("COM MOVIMENTO ENTRE"), std::string::npos);
}

// May's loads of two drivers on two trucks, in kilograms and litres: per driver and per vehicle the
// same grand totals per unit; not grouped, each total named by its unit; a product typed in lower
// case found in capitals.
TEST_F(FrotaServidorTest, LoadsPerDriverPerVehicleOrNotGroupedCloseWithTheSameTotalsPerUnit) {
  const std::string ana = Pessoa("ANA", 1, "pes_fl_funcionario"), bia = Pessoa("BIA", 2, "pes_fl_funcionario");
  const std::string loja = Pessoa("LOJA", 3, "pes_fl_cliente");
  const std::string caminhao = Veiculo("ABC-1D23", "CAMINHAO"), tanque = Veiculo("TAN-1234", "TANQUE");
  const std::string v1 = Viagem("2024-05-03", loja, loja, 300, ana, caminhao);
  Carga(v1, "areia fina", 500, 1);
  Carga(v1, "Oleo", 100, 4);
  Carga(Viagem("2024-05-04", loja, loja, 200, bia, tanque), "OLEO", 250, 4);
  Carga(Viagem("2024-05-05", loja, loja, 200, bia, caminhao), "AREIA FINA", 20, 1);

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_QuantidadeCargaPorMotorista"), nullptr);
  Periodo("01/05/2024", "31/05/2024", "dtpInicial", "dtpFinal");
  const std::vector<std::string> totais = {"KG | KG | 520,000", "LITROS | LT | 350,000"};
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << Aviso();
  for (const std::string& linha :
       {std::string("Período: 01/05/2024 até 31/05/2024"),
        std::string("ppGroupHeaderBand1: ANA\nppGroupHeaderBand2: KG\nppGroupHeaderBand3: Produto: | AREIA FINA"),
        std::string("ppGroupHeaderBand2: LITROS\nppGroupHeaderBand3: Produto: | OLEO"),
        std::string("ppGroupFooterBand3: Total por produto: | 100,000 | LT"),
        std::string("ppGroupFooterBand2: Total por unidade de medida: | 500,000 | KG"),
        std::string("Quantidades Totais Por Tipo de Unidade de Medida")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  for (const std::string& total : totais) EXPECT_NE(t.find(total), std::string::npos) << total << "\n" << t;
  Retrato("TForm_Rel_QuantidadeCargaPorMotorista");

  Radio("rgAgrupamento", 1);
  t = Confirma();
  EXPECT_NE(t.find("ppGroupHeaderBand1: CAMINHAO\nppGroupHeaderBand2: KG"), std::string::npos) << t;
  EXPECT_NE(t.find("ppGroupFooterBand2: Total por unidade de medida: | 520,000 | KG"), std::string::npos) << t;
  for (const std::string& total : totais) EXPECT_NE(t.find(total), std::string::npos) << total << "\n" << t;

  Radio("rgAgrupamento", 2);
  t = Confirma();
  for (const char* total : {"KG (KG) | 520,000", "LITROS (LT) | 350,000"})
    EXPECT_NE(t.find(total), std::string::npos) << total << "\n" << t;
  EXPECT_NE(LePdf("QuantidadeCargaSemGrupo").find("KG (KG)"), std::string::npos);

  // Lower case matches; the unit filter keeps its own rows; the totals follow the filters.
  Radio("rgAgrupamento", 0);
  Marca("cbFiltraProduto");
  dialogo_->findChild<QLineEdit*>("edtDescricaoProduto")->setText("areia");
  t = Confirma();
  EXPECT_NE(t.find("KG | KG | 520,000"), std::string::npos) << t;
  EXPECT_EQ(t.find("OLEO"), std::string::npos) << t;
  Marca("cbFiltraProduto", false);
  Marca("cbFiltraUniMed");
  auto* unidade = dialogo_->findChild<QComboBox*>("cmbUnidade");
  EXPECT_EQ(unidade->currentText(), "M3");
  EXPECT_EQ(unidade->count(), 6);
  unidade->setCurrentIndex(unidade->findText("LT", Qt::MatchStartsWith));
  t = Confirma();
  EXPECT_NE(t.find("LITROS | LT | 350,000"), std::string::npos) << t;
  EXPECT_EQ(t.find("AREIA"), std::string::npos) << t;
}

// Dangerous goods of May: per route the quantities of a product add up; a destination alone keeps
// its route's line; a ticked route box with no end refuses before asking.
TEST_F(FrotaServidorTest, DangerousGoodsPerRouteAndTheRouteCheck) {
  const std::string ana = Pessoa("ANA", 1, "pes_fl_funcionario"), loja = Pessoa("LOJA", 2, "pes_fl_cliente");
  const std::string tanque = Veiculo("TAN-1234", "TANQUE");
  Carga(Viagem("2024-05-03", loja, loja, 300, ana, tanque), "GASOLINA", 1000, 4, "1203");
  Carga(Viagem("2024-05-04", loja, loja, 300, ana, tanque), "GASOLINA", 500, 4, "1203");
  Carga(Viagem("2024-05-05", loja, loja, 300, ana, tanque, 3509502, 3550308), "GASOLINA", 70, 4, "1203");
  // Goods without a UN number are not dangerous goods.
  Carga(Viagem("2024-05-05", loja, loja, 300, ana, tanque), "AREIA", 9, 1);

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_RelacaoProdutoPerigoso"), nullptr);
  Periodo("01/05/2024", "31/05/2024", "dtpInicial", "dtpFinal");
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << Aviso();
  EXPECT_NE(t.find("Movimento 01/05/2024 a 31/05/2024"), std::string::npos) << t;
  EXPECT_NE(t.find("Campinas | Santos | GASOLINA | 1.500,000 | LT | 1203 | 3 | 2"), std::string::npos) << t;
  EXPECT_NE(t.find("Campinas | São Paulo | GASOLINA | 70,000"), std::string::npos) << t;
  EXPECT_EQ(t.find("AREIA"), std::string::npos) << t;

  Marca("chbFiltrarRota");
  ui_->clear();
  dialogo_->findChild<QPushButton*>("cxButton2")->click();
  EXPECT_EQ(Aviso(), "Selecione Origem ou Destino válido(s)");
  EXPECT_EQ(Texto(), t);  // nothing asked, the report shown stays

  // A part of a name or 0: the search window, and cancelled, nothing chosen.
  for (const char* texto : {"Sant", "0"}) {
    CancelaPesquisa janelas;
    dialogo_->Pesquisa("edtDestino", texto, false);
    EXPECT_EQ(janelas.abertas, 1) << texto;
    EXPECT_EQ(dialogo_->Chave("edtDestino"), 0) << texto;
  }
  // A key no municipality has leaves the edit empty, no window.
  {
    CancelaPesquisa janelas;
    dialogo_->Pesquisa("edtDestino", "9999999", false);
    EXPECT_EQ(janelas.abertas, 0);
    EXPECT_EQ(dialogo_->Chave("edtDestino"), 0);
  }
  // The destination read by its key; the route's line alone, the summary naming it.
  dialogo_->Pesquisa("edtDestino", "3548500", false);
  t = Confirma();
  EXPECT_NE(t.find("Movimento 01/05/2024 a 31/05/2024- Destino: Santos "), std::string::npos) << t;
  EXPECT_NE(t.find("| 1.500,000 |"), std::string::npos) << t;
  EXPECT_EQ(t.find("São Paulo"), std::string::npos) << t;

  Radio("rgAgruparPor", 1);
  t = Confirma();
  EXPECT_NE(t.find("| 03/05/2024 | Campinas | Santos | GASOLINA | 1.000,000 |"), std::string::npos) << t;
  EXPECT_LT(t.find("03/05/2024 | Campinas"), t.find("04/05/2024 | Campinas")) << t;
  EXPECT_NE(LePdf("ProdutosPerigosos").find("GASOLINA"), std::string::npos);
}

// Goods stored before the trips took the CT-e's unit codes hold codes of the generic unit table: the
// upgrade moves those whose abbreviation names a CT-e unit (cUnid 01 KG, 04 LITROS) to its code and
// leaves the others unmapped ("CX?", "?"), never under another unit; goods already on a CT-e code the
// generic table lacks (0, M3) keep it. Run inside a transaction the connection's end rolls back, so the
// other tests' rows stay as they are.
TEST_F(FrotaServidorTest, TheUpgradeCarriesGenericUnitCodesOverToTheCTeCodes) {
  const std::string ana = Pessoa("ANA", 1, "pes_fl_funcionario"), loja = Pessoa("LOJA", 2, "pes_fl_cliente");
  const std::string viagem = Viagem("2024-05-03", loja, loja, 300, ana, Veiculo("ABC-1D23", "CAMINHAO"));
  const auto migracao = qv::text::LeArquivo(QV_SCHEMA_POS "/1370_relatorio_frota_unidade_cte.sql");
  ASSERT_TRUE(migracao.has_value());
  // Codes far above any the generic table holds: one lower-case padded "kg", one litre as "L", one box.
  const std::int64_t base = 800000000 + qvtest::uniqueNumber(4) % 100000000;
  const std::string kg = std::to_string(base), litro = std::to_string(base + 1), caixa = std::to_string(base + 2),
                    nenhuma = std::to_string(base + 3);
  auto item = [&](const char* produto, const std::string& unidade) {
    return "INSERT INTO controleviagens_mercadoria (cme_cd_controleviagens, cme_ds_nomeproduto, cme_vl_quantidade, "
           "cme_cd_unidademedida) VALUES (" + viagem + ", '" + produto + "', 1, " + unidade + ");";
  };
  // The table locked first, so the upgrade's own ALTER never waits holding a weaker lock that
  // another test's insert waits behind. Its views are replaced later in the same transaction, while a
  // report of another test may hold one of them and wait for the table: each lock is waited for a
  // moment only, well within the time the database waits before it looks for a deadlock, so that
  // report gets the table as soon as this upgrade gives up, and the upgrade is tried again.
  const std::string script =
      "SET lock_timeout = '200ms'; BEGIN; LOCK TABLE controleviagens_mercadoria IN ACCESS EXCLUSIVE MODE; "
             "INSERT INTO auxiliares.unidade_medida (uni_cd_unidade, uni_ds_unidade, uni_ds_descricao) VALUES (" +
                 kg + ", ' kg', 'QUILOGRAMA'), (" + litro + ", 'L', 'LITRO'), (" + caixa + ", 'CX', 'CAIXA');" +
                 item("A KG", kg) + item("B LITRO", litro) + item("C CAIXA", caixa) + item("D SEM TABELA", nenhuma) +
                 item("E M3", "0") + *migracao +
                 "; SELECT descricaoproduto, unidade, descricaounimed, COALESCE(codunidade::text, 'nulo') FROM "
                 "relatorio.relacao_quantidade_carga_por_motorista WHERE codempresa = " + std::to_string(empresa_) +
                 " ORDER BY 1";
  std::vector<std::vector<std::string>> linhas;
  for (int tentativa = 1;; ++tentativa) {
    try {
      linhas = qvtest::ownerSql(*env_, script);
      break;
    } catch (const std::exception& e) {
      if (tentativa == 50 || std::string(e.what()).find("lock timeout") == std::string::npos) throw;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  const std::vector<std::vector<std::string>> esperado = {{"A KG", "KG", "KG", "1"},
                                                          {"B LITRO", "LT", "LITROS", "4"},
                                                          {"C CAIXA", "CX?", "SEM UNIDADE DO CT-E", "nulo"},
                                                          {"D SEM TABELA", "?", "SEM UNIDADE DO CT-E", "nulo"},
                                                          {"E M3", "M3", "M3", "0"}};
  EXPECT_EQ(linhas, esperado);
  // Rolled back with the connection: nothing of it stays.
  EXPECT_TRUE(qvtest::ownerSql(*env_, "SELECT 1 FROM controleviagens_mercadoria WHERE cme_cd_controleviagens = " +
                                          viagem).empty());
}

// The company's vehicles by each printed column; expenses of the day, one done in-house without a
// supplier; the expense dialog's checks refuse before asking.
TEST_F(FrotaServidorTest, VehiclesByEachColumnAndExpensesWithOrWithoutSupplier) {
  const std::string oficina = Pessoa("OFICINA BOA", 1, "pes_fl_fornecedor");
  const std::string ana = Pessoa("ANA", 2, "pes_fl_funcionario");
  const std::string caminhao = Veiculo("ABC-1D23", "CAMINHAO"), van = Veiculo("XYZ-9876", "ANTIGA VAN");
  Sql("UPDATE veiculo SET vei_cd_anofab = 2010, vei_dt_vencimentorenavam = '2024-01-10' WHERE vei_cd_veiculo = " + van);
  Sql("UPDATE veiculo SET vei_dt_vencimentorenavam = '2025-01-10' WHERE vei_cd_veiculo = " + caminhao);

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_RelacaoVeiculos"), nullptr);
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << Aviso();
  EXPECT_NE(t.find("Quantidade:  | 2"), std::string::npos) << t;
  EXPECT_LT(t.find("CAMINHAO"), t.find("ANTIGA VAN")) << t;  // by code
  for (int coluna : {1, 2, 5}) {
    Radio("rgOrdenar", coluna);
    t = Confirma();
    EXPECT_LT(t.find("ANTIGA VAN"), t.find("CAMINHAO")) << coluna << "\n" << t;
  }
  EXPECT_NE(LePdf("RelacaoVeiculos").find("ANTIGA VAN"), std::string::npos);

  const std::string hoje = QDate::currentDate().toString("yyyy-MM-dd").toStdString();
  auto despesa = [&](const std::string& veiculo, const char* descricao, const char* fornecedor, const char* valor) {
    Sql("INSERT INTO veiculo_despesa (ved_cd_codigo_externo, ved_dt_data, ved_ds_descricao, ved_vl_valor, ved_vl_km, "
        "ved_cd_autorizador, ved_cd_fornecedor, ved_cd_empresa, ved_cd_veiculo, ved_fl_proprio, ved_vl_maoobra, "
        "ved_vl_totalproduto) VALUES ((SELECT count(*) + 1 FROM veiculo_despesa WHERE ved_cd_empresa = " +
        std::to_string(empresa_) + "), '" + hoje + "', '" + descricao + "', " + valor + ", 5000, " + ana + ", " +
        fornecedor + ", " + std::to_string(empresa_) + ", " + veiculo + ", 'N', 0, 0)");
  };
  despesa(caminhao, "TROCA DE OLEO", oficina.c_str(), "150.5");
  despesa(caminhao, "LAVAGEM", "NULL", "0.5");
  despesa(van, "PNEU", oficina.c_str(), "900");
  // The vehicle's reading counts its expenses too.
  EXPECT_EQ(Sql("SELECT km::int FROM veiculo_max_km WHERE codigo_veiculo = " + caminhao), "5000");

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_ManutencaoVeiculo"), nullptr);
  Marca("cbVeiculo");
  ui_->clear();
  dialogo_->findChild<QPushButton*>("cxButton2")->click();
  EXPECT_EQ(Aviso(), "Código do veículo inválido!");
  // Enter on the empty plate edit clears it without a search window.
  {
    CancelaPesquisa janelas;
    QTest::keyClick(dialogo_->findChild<QLineEdit*>("edtVeiculo"), Qt::Key_Return);
    EXPECT_EQ(janelas.abertas, 0);
  }
  dialogo_->Pesquisa("cbVeiculo", "ABC-1D23", false);
  EXPECT_EQ(dialogo_->Nome("cbVeiculo"), "CAMINHAO");
  t = Confirma();
  ASSERT_FALSE(t.empty()) << Aviso();
  EXPECT_NE(t.find("| TROCA DE OLEO | ABC-1D23 |"), std::string::npos) << t;
  EXPECT_NE(t.find("| LAVAGEM | ABC-1D23 |"), std::string::npos) << t;
  EXPECT_EQ(t.find("PNEU"), std::string::npos) << t;
  EXPECT_NE(t.find("Quantidade:  | 2 | Custo Total das Manutenções: | R$ 151,00"), std::string::npos) << t;
  EXPECT_NE(LePdf("ManutencaoVeiculo").find("LAVAGEM"), std::string::npos);
}

// A month's fuellings of two vehicles answered by date, so the vehicles alternate: one group each,
// with its count, the km driven, the km per litre after the first fill and its value.
TEST_F(FrotaServidorTest, FuellingsOneGroupPerVehicleWithKmDrivenAndKmPerLitre) {
  const std::string caminhao = Veiculo("ABC-1D23", "CAMINHAO"), van = Veiculo("XYZ-9876", "VAN");
  Abastece(van, "2024-05-02", 500, 40, 200);
  Abastece(caminhao, "2024-05-03", 1000, 100, 500);
  Abastece(van, "2024-05-04", 900, 50, 250);
  Abastece(caminhao, "2024-05-05", 1300, 100, 510);
  Abastece(caminhao, "2024-06-01", 9000, 100, 510);

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_RelacaoAbastecimento"), nullptr);
  Periodo("01/05/2024", "31/05/2024", "dtpInicial", "dtpFinal");
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << Aviso();
  for (const std::string& linha :
       {std::string("Período: 01/05/2024 até 31/05/2024"),
        std::string("ppGroupHeaderBand1: ABC-1D23 | CAMINHAO\nppDetailBand: 03/05/2024 | 1.000,00 | 100,000 | "
                    "R$ 500,00\nppDetailBand: 05/05/2024 | 1.300,00 | 100,000 | R$ 510,00"),
        std::string("Total Registros: | 2 | Km Percorrido: | 300,00 | Km/l | 3,000 | Total: | R$ 1.010,00"),
        std::string("Total Registros: | 2 | Km Percorrido: | 400,00 | Km/l | 8,000 | Total: | R$ 450,00"),
        std::string("Total Registros: | 4 | Total Geral: | R$ 1.460,00")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_NE(LePdf("RelacaoAbastecimento").find("Km Percorrido:"), std::string::npos);

  // One vehicle by its plate; a ticked box with no plate finds nothing, in the "Relatório" box.
  Marca("cbFiltraVeiculo");
  ui_->clear();
  Confirma();
  EXPECT_EQ(Aviso(), "Dados Insuficientes!");
  EXPECT_EQ(ui_->lastBox()->caption.toStdString(), "Relatório");
  dialogo_->Pesquisa("cbFiltraVeiculo", "XYZ-9876", false);
  t = Confirma();
  EXPECT_EQ(t.find("CAMINHAO"), std::string::npos) << t;
  EXPECT_NE(t.find("Total Registros: | 2 | Total Geral: | R$ 450,00"), std::string::npos) << t;
}

// Tyres of the month per supplier, each supplier counted and summed; the tyre fitting documents
// with their lines, an inactive tyre's date in the title and three lines counted three.
TEST_F(FrotaServidorTest, TyresPerSupplierAndTyreFittingsPerDocument) {
  const std::string sul = Pessoa("PNEUS SUL", 1, "pes_fl_fornecedor"), norte = Pessoa("BORRACHA NORTE", 2, "pes_fl_fornecedor");
  const std::string ana = Pessoa("ANA", 3, "pes_fl_funcionario");
  const std::string caminhao = Veiculo("ABC-1D23", "CAMINHAO");
  int n = 0;
  auto pneu = [&](const std::string& fornecedor, const char* marca, const char* ativo, const char* status,
                  const char* valor) {
    ++n;
    return Sql("INSERT INTO pneu (pne_cd_codigo_externo, pne_ds_referencia, pne_ds_modelo, pne_ds_marca, pne_cd_empresa, "
               "pne_dt_aquisicao, pne_vl_valor, pne_cd_fornecedor, pne_fl_status, pne_fl_ativo, pne_fl_tracao, "
               "pne_fl_tipo, pne_vl_km_pneu, pne_dt_inativacao) VALUES (" + std::to_string(n) + ", 'P-00" +
               std::to_string(n) + "', 'FR85', '" + marca + "', " + std::to_string(empresa_) + ", '2024-05-10', " +
               valor + ", " + fornecedor + ", '" + status + "', '" + ativo + "', 'N', 'O', 1500, " +
               (std::string(ativo) == "N" ? "'2024-05-20'" : "NULL") + ") RETURNING pne_cd_pneu");
  };
  const std::string p1 = pneu(sul, "PIRELLI", "N", "E", "900"), p2 = pneu(sul, "PIRELLI", "S", "N", "800");
  const std::string p3 = pneu(norte, "MICHELIN", "S", "U", "700");

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_RelacaoPneus"), nullptr);
  Periodo("01/05/2024", "31/05/2024", "dtpAquisicaoInicial", "dtpAquisicaoFinal");
  Radio("rgAgrupar", 1);
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << Aviso();
  for (const std::string& linha :
       {std::string("Período de Aquisição: 01/05/2024 até 31/05/2024"), std::string("ppGroupHeaderBand1: BORRACHA NORTE"),
        std::string("10/05/2024 | 1 | P-001 | PIRELLI | FR85 | Não | Não | On Road(Liso) | Reforma1 | 1.500,00 | R$ 900,00"),
        std::string("Total Registros: | 2 | Valor Total por Fornecedor: | R$ 1.700,00"),
        std::string("Total Registros: | 1 | Valor Total por Fornecedor: | R$ 700,00"),
        std::string("Total Registros: | 3 | Valor Total: | R$ 2.400,00")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_LT(t.find("BORRACHA NORTE"), t.find("PNEUS SUL")) << t;
  EXPECT_NE(LePdf("RelacaoPneus").find("Valor Total por Fornecedor:"), std::string::npos);
  // While "Pneu Ativo" is "Sim" the inactive tyre is not found: the search window opens instead.
  Marca("chkFiltraPneu");
  Radio("rgPneuAtivo", 1);
  {
    CancelaPesquisa janelas;
    dialogo_->Pesquisa("chkFiltraPneu", "1", false);
    EXPECT_EQ(janelas.abertas, 1);
    EXPECT_EQ(dialogo_->Chave("chkFiltraPneu"), 0);
  }
  dialogo_->Pesquisa("chkFiltraPneu", "2", false);
  EXPECT_EQ(dialogo_->Chave("chkFiltraPneu"), std::stoll(p2));
  Marca("chkFiltraPneu", false);
  Radio("rgPneuAtivo", 0);
  // A brand typed in lower case.
  Marca("chkFiltrarMarca");
  dialogo_->findChild<QLineEdit*>("edtMarca")->setText("miche");
  t = Confirma();
  EXPECT_NE(t.find("Total Registros: | 1 | Valor Total: | R$ 700,00"), std::string::npos) << t;

  const std::string doc = Sql(
      "INSERT INTO manutencao_pneu_veiculo (mpv_cd_empresa, mpv_cd_codigo_externo, mpv_dt_lancamento, mpv_dt_movimento, "
      "mpv_cd_veiculo, mpv_vl_km_atual_veiculo, mpv_cd_motorista, mpv_vl_valor_total, mpv_cd_usuario, mpv_cd_maquina) "
      "VALUES (" + std::to_string(empresa_) + ", 12, '2024-06-02', '2024-05-30', " + caminhao + ", 15000, " + ana +
      ", 1500, 1, 1) RETURNING mpv_cd_manutencao_pneu_veiculo");
  int controle = 0;
  for (const auto& [p, remocao, valor] : {std::tuple{p1, "S", "0"}, std::tuple{p2, "N", "800"}, std::tuple{p3, "N", "700"}})
    Sql("INSERT INTO manutencao_pneu_veiculo_item (mpi_cd_manutencao_pneu_veiculo, mpi_cd_controle, mpi_fl_remocao, "
        "mpi_cd_pneu, mpi_vl_valor, mpi_vl_km_inicio_uso, mpi_vl_km_fim_uso, mpi_vl_km_rodado, mpi_fl_status_pneu, "
        "mpi_fl_tipo_pneu) VALUES (" + doc + ", " + std::to_string(++controle) + ", '" + remocao + "', " + p + ", " +
        valor + ", " + (std::string(remocao) == "S" ? "10000, 15000, 5000" : "15000, 0, 0") + ", 'E', 'O')");

  // And its tyre fittings.
  EXPECT_EQ(Sql("SELECT km::int FROM veiculo_max_km WHERE codigo_veiculo = " + caminhao), "15000");
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_Manutencao_Pneu_Veiculo"), nullptr);
  Periodo("01/05/2024", "31/05/2024", "dtpInicial", "dtpFinal");
  Marca("cbFiltraPneu");
  dialogo_->Pesquisa("cbFiltraPneu", "1", false);
  t = Confirma();
  ASSERT_FALSE(t.empty()) << Aviso();
  EXPECT_NE(t.find("Pneu: 1 - Referencia: P-001 - Inativo - Data Inativação:20/05/2024"), std::string::npos) << t;
  EXPECT_NE(t.find("Total de Manutenções: | 1 | Total Km Rodado Geral: | 5.000,00"), std::string::npos) << t;
  // Another "Pneu Ativo" choice drops the tyre chosen.
  Radio("rgAtivo", 1);
  EXPECT_EQ(dialogo_->Chave("cbFiltraPneu"), 0);
  EXPECT_EQ(dialogo_->Codigo("cbFiltraPneu"), "");
  Radio("rgAtivo", 0);
  Marca("cbFiltraPneu", false);
  t = Confirma();
  for (const std::string& linha :
       {std::string("Código: | 12 | Data Lançamento: | 02/06/2024 | Data Movimento | 30/05/2024"),
        std::string("Controle | Código | Referência | Status Pneu | Tipo Pneu | Remoção"),
        std::string("1 | 1 | P-001 | Reforma 1 | On Road(Liso) | SIM | 10.000,00 | 15.000,00 | 5.000,00 | R$ 0,00"),
        std::string("Total de Manutenções: | 3 | Total Km Rodado Geral: | 5.000,00 | Total Geral: | R$ 1.500,00")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_EQ(t.find("Pneu: "), std::string::npos) << t;
  EXPECT_NE(LePdf("ManutencaoPneuVeiculo").find("Total de Manutenções:"), std::string::npos);
  // By the posting date the document of 02/06 is not May's.
  Radio("rgTipoPeriodo", 1);
  ui_->clear();
  Confirma();
  EXPECT_EQ(Aviso(), "Dados Insuficientes!");
}

// The transport documents of a carrier: CT-e with their linked documents, MDF-e with their CT-e.
class DocumentosTransporteServidorTest : public RelatoriosServidorTest {
 protected:
  void TearDown() override {
    const std::string e = std::to_string(empresa_);
    const std::string ctes = "(SELECT cte_cd_cte FROM cte WHERE cte_cd_empresa = " + e + ")";
    try {
      Sql("DELETE FROM mdfe_cte WHERE mde_cd_cte IN " + ctes);
      for (const char* t : {"cte_nfe WHERE cfe_cd_cte", "cte_nf WHERE cnf_cd_ct", "cte_nfoutros WHERE cno_cd_cte",
                            "cte_quantidade_carga WHERE qtc_cd_cte"})
        Sql(std::string("DELETE FROM ") + t + " IN " + ctes);
      Sql("DELETE FROM cte WHERE cte_cd_empresa = " + e);
      const std::string mdfes = "(SELECT mdf_cd_mdf FROM mdfe WHERE mdf_cd_empresa = " + e + ")";
      Sql("DELETE FROM mdfe_motorista WHERE mdm_cd_mdfe IN " + mdfes);
      Sql("DELETE FROM mdfe_veiculo WHERE mdv_cd_mdfe IN " + mdfes);
      Sql("DELETE FROM mdfe WHERE mdf_cd_empresa = " + e);
      Sql("DELETE FROM veiculo WHERE vei_cd_empresa = " + e);
      Sql("DELETE FROM nfce WHERE nfc_cd_empresa = " + e);
      Sql("DELETE FROM nfe WHERE nfe_cd_empresa = " + e);
      Sql("DELETE FROM nfsentrada_item WHERE nsi_cd_nse IN (SELECT nse_cd_nes FROM nfsentrada WHERE nse_cd_empresa = " +
          e + ")");
      Sql("DELETE FROM nfsentrada WHERE nse_cd_empresa = " + e);
      Sql("DELETE FROM nfs WHERE nfs_cd_empresa = " + e);
    } catch (...) {
    }
    RelatoriosServidorTest::TearDown();
  }
  std::string Motorista(const char* nome, int n) {
    return Sql("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, pes_fl_funcionario, pes_cd_rede) "
               "VALUES ('" + std::string(nome) + "', " + std::to_string(empresa_) + ", " + CodigoEx(n) + ", 'S', " +
               std::to_string(sessao_->IDRede()) + ") RETURNING pes_cd_pessoa");
  }
  std::string Veiculo(const char* placa, const char* descricao) {
    return Sql("INSERT INTO veiculo (vei_ds_placa, vei_ds_descricao, vei_cd_uf, vei_fl_tpprop, vei_cd_empresa) VALUES ('" +
               std::string(placa) + "', '" + descricao + "', 41, 'P', " + std::to_string(empresa_) +
               ") RETURNING vei_cd_veiculo");
  }
  std::string Mdfe(int numero, const char* emissao, const char* status = "A") {
    return Sql("INSERT INTO mdfe (mdf_cd_empresa, mdf_fl_ambiente, mdf_fl_status, mdf_cd_serie, mdf_cd_nmdfe, "
               "mdf_cd_modelo, mdf_ds_chave, mdf_dt_dhemi, mdf_dt_dhsaida) VALUES (" + std::to_string(empresa_) +
               ", 2, '" + status + "', 1, " + std::to_string(numero) + ", 58, '" + std::string(43, '8') +
               std::to_string(numero % 10) + "', '" + emissao + "', '" + emissao + "') RETURNING mdf_cd_mdf");
  }
  void Carrega(const std::string& mdfe, const std::string& cte) {
    Sql("INSERT INTO mdfe_cte (mde_cd_mdfe, mde_cd_cte) VALUES (" + mdfe + ", " + cte + ")");
  }
  std::string Cliente(const char* nome, int n) {
    return Sql("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, pes_fl_cliente, pes_cd_rede) "
               "VALUES ('" + std::string(nome) + "', " + std::to_string(empresa_) + ", " + CodigoEx(n) + ", 'S', " +
               std::to_string(sessao_->IDRede()) + ") RETURNING pes_cd_pessoa");
  }
  // A CT-e of the company, key empresa*100+n.
  std::string Cte(int n, int serie, int numero, const char* status, int tipo, const char* emissao, double frete,
                  const std::string& remetente, const std::string& destinatario, int ambiente = 1) {
    const std::string k = std::to_string(empresa_ * 100 + n);
    Sql("INSERT INTO cte (cte_cd_cte, cte_cd_empresa, cte_fl_ambiente, cte_cd_serie, cte_cd_nct, cte_cd_tpcte, "
        "cte_fl_status, cte_ds_chave, cte_cd_rem, cte_cd_dest, cte_vl_vfrete, cte_vl_vcarga, cte_dt_dhemi) VALUES (" +
        k + ", " + std::to_string(empresa_) + ", " + std::to_string(ambiente) + ", " + std::to_string(serie) + ", " +
        std::to_string(numero) + ", " + std::to_string(tipo) + ", '" + status + "', '" + std::string(44, '0' + n % 10) +
        "', " + remetente + ", " + destinatario + ", " + qv::text::NumeroGeral(frete) + ", 1000, '" + emissao + "')");
    return k;
  }
  void NfeDoCte(const std::string& cte, char digito, double valor) {
    Sql("INSERT INTO cte_nfe (cfe_cd_cte, cfe_ds_chave, cfe_vl_totalnf) VALUES (" + cte + ", '" +
        std::string(44, digito) + "', " + qv::text::NumeroGeral(valor) + ")");
  }
};

// The CT-e relation lists the IBS and the CBS of each CT-e and its total with them beside the freight, and
// sums them: the CT-e of 2 January 2027 of 1234.56 with ICMS 148.15 (base 1086.41: IBS UF and Mun 0.05 %
// each, 0.54 + 0.54; CBS 8.80 %, 95.60; total 1331.24, as the CT-e carries them) and one of 2026 (base
// 432.00 of 500.00 less ICMS 68.00: IBS UF 0.10 %, 0.43; CBS 0.90 %, 3.89; its total the service's 500.00).
TEST_F(DocumentosTransporteServidorTest, CteRelationShowsTheIbsAndTheCbsBesideTheFreight) {
  const std::string ana = Cliente("ANA REMETENTE", 1), bia = Cliente("BIA DESTINO", 2);
  const std::string de2027 = Cte(4, 1, 20, "A", 0, "2027-01-02 10:00", 1234.56, ana, bia);
  const std::string de2026 = Cte(5, 1, 21, "A", 0, "2026-12-01 10:00", 500, ana, bia);
  Sql("UPDATE cte SET cte_vl_ibs = 1.08, cte_vl_cbs = 95.60, cte_vl_totaldfe = 1331.24 WHERE cte_cd_cte = " + de2027);
  Sql("UPDATE cte SET cte_vl_ibs = 0.43, cte_vl_cbs = 3.89, cte_vl_totaldfe = 500 WHERE cte_cd_cte = " + de2026);
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_RelacaoCte"), nullptr);
  Periodo("01/12/2026", "31/01/2027");
  const std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  for (const char* linha : {"| R$ 1.234,56 | R$ 1,08 | R$ 95,60 | R$ 1.331,24", "| R$ 500,00 | R$ 0,43 | R$ 3,89 | R$ 500,00",
                            "Total Geral: | R$ 1.734,56 | R$ 1,51 | R$ 99,49 | R$ 1.831,24"})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_NE(LePdf("RelacaoCteReforma").find("IBS"), std::string::npos);
}

// May's CT-e: two of number 10 in series 1 and 2, the first with two NF-e and a declaration, the
// second never processed; June's is out. "Simplificado" groups by status, "Detalhado" prints one
// block per series and number, the documents under their kind.
TEST_F(DocumentosTransporteServidorTest, CteRelationByStatusAndWithItsLinkedDocuments) {
  const std::string ana = Cliente("ANA REMETENTE", 1), bia = Cliente("BIA DESTINO", 2);
  const std::string primeiro = Cte(1, 1, 10, "A", 0, "2024-05-10 18:00", 100, ana, bia);
  NfeDoCte(primeiro, '7', 40);
  NfeDoCte(primeiro, '8', 60);
  Sql("INSERT INTO cte_nfoutros (cno_cd_cte, cno_cd_documento, cno_ds_numero, cno_dt_emissao, cno_vl_totalnf) "
      "VALUES (" + primeiro + ", 0, 'D-1', '2024-05-09', 5)");
  NfeDoCte(Cte(2, 2, 10, "N", 3, "2024-05-31 23:30", 50, ana, bia), '9', 20);
  Cte(3, 1, 12, "X", 2, "2024-06-01 08:00", 30, ana, bia);

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_RelacaoCte"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  for (const std::string& linha :
       {std::string("Movimento 01/05/2024 a 31/05/2024 - Todas"), std::string("ppGroupHeaderBand1: Autorizado"),
        std::string("ppGroupHeaderBand1: Não processado"), std::string("CT-e Substituto"),
        std::string("Quantidade de CT-e Total: | 2 | Total Geral: | R$ 150,00")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_EQ(t.find("R$ 30,00"), std::string::npos) << t;
  EXPECT_NE(LePdf("RelacaoCte").find("Não processado"), std::string::npos);

  // "Não enviado" is status G: none in May.
  dialogo_->findChild<QRadioButton*>("rgStatus_3")->setChecked(true);
  ui_->clear();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Dados Insuficientes!");
  dialogo_->findChild<QRadioButton*>("rgStatus_0")->setChecked(true);

  dialogo_->findChild<QRadioButton*>("rdgTipoRelatorio_1")->setChecked(true);
  t = Confirma();
  ASSERT_FALSE(t.empty());
  const auto bloco1 = t.find("Nº CTE: | 10"), bloco2 = t.find("Nº CTE: | 10", bloco1 + 1);
  ASSERT_NE(bloco2, std::string::npos) << t;  // series 1 and series 2: two blocks
  const std::string um = t.substr(bloco1, bloco2 - bloco1);
  for (const std::string& linha : {std::string("NF-e"), std::string("Outros"), std::string(44, '7'),
                                   std::string("Quant. de Doc. Vinc: | 3 | Valor Total Doc. Vinc: | R$ 105,00")})
    EXPECT_NE(um.find(linha), std::string::npos) << linha << "\n" << um;
  EXPECT_NE(t.find("Substituição"), std::string::npos) << t;
  EXPECT_NE(t.find("Quantidade de Doc. Vinc. Total: | 4 | Valor Total Doc. Vinculados: | R$ 125,00"),
            std::string::npos)
      << t;
  EXPECT_NE(LePdf("RelacaoCteDetalhado").find("Relação de CT-e Detalhado"), std::string::npos);
  hub_->resize(1024, 640);
  QApplication::processEvents();
  EXPECT_TRUE(hub_->grab().save(QStringLiteral(QV_REPORT_ARTEFACTS "/reports/TForm_Rel_RelacaoCte_Detalhado_1024.png")));

  // A ticked sender with nothing picked filters on key 0.
  Marca("cbFiltraRemetente");
  ui_->clear();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Dados Insuficientes!");
}

// An MDF-e of 31/05 at 18:00 with 2 drivers, 1 vehicle and 3 CT-e of 2 NF-e each, and another
// with one CT-e: under each its own lines only, however often the flat rows repeat them; an NF-e key
// finds the one MDF-e and CT-e it travelled in.
TEST_F(DocumentosTransporteServidorTest, TraceabilityListsEachManifestsDriversVehiclesCteAndNfeOnce) {
  const std::string ana = Cliente("ANA REMETENTE", 1), bia = Cliente("BIA DESTINO", 2);
  const std::string joao = Motorista("JOAO MOTORISTA", 3), pedro = Motorista("PEDRO MOTORISTA", 4);
  const std::string truck = Veiculo("ABC1D23", "TRUCK BAU");
  const std::string m1 = Mdfe(501, "2024-05-31 18:00"), m2 = Mdfe(502, "2024-05-20 08:00");
  for (const std::string& p : {joao, pedro})
    Sql("INSERT INTO mdfe_motorista (mdm_cd_mdfe, mdm_cd_motorista) VALUES (" + m1 + ", " + p + ")");
  Sql("INSERT INTO mdfe_veiculo (mdv_cd_mdfe, mdv_cd_veiculo, mdv_fl_principal) VALUES (" + m1 + ", " + truck + ", 'S')");
  Sql("INSERT INTO mdfe_motorista (mdm_cd_mdfe, mdm_cd_motorista) VALUES (" + m2 + ", " + pedro + ")");
  for (int c = 1; c <= 3; ++c) {
    const std::string cte = Cte(c, 1, 20 + c, "A", 0, "2024-05-30 10:00", 10, ana, bia);
    NfeDoCte(cte, static_cast<char>('@' + 2 * c), 1);  // B and C, D and E, F and G
    NfeDoCte(cte, static_cast<char>('A' + 2 * c), 1);
    Carrega(m1, cte);
  }
  const std::string outro = Cte(4, 1, 30, "A", 0, "2024-05-19 10:00", 10, ana, bia);
  NfeDoCte(outro, 'Z', 1);
  Carrega(m2, outro);

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_Rastreabilidade_Doc_Mdfe"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  const auto conta = [](const std::string& texto, const std::string& parte) {
    int n = 0;
    for (auto p = texto.find(parte); p != std::string::npos; p = texto.find(parte, p + 1)) ++n;
    return n;
  };
  const auto b1 = t.find("Número MDF-e: | 501"), b2 = t.find("Número MDF-e: | 502");
  ASSERT_NE(b1, std::string::npos) << t;
  ASSERT_NE(b2, std::string::npos) << t;
  const std::string primeiro = b1 < b2 ? t.substr(b1, b2 - b1) : t.substr(b1);
  const std::string segundo = b1 < b2 ? t.substr(b2) : t.substr(b2, b1 - b2);
  EXPECT_EQ(conta(primeiro, "JOAO MOTORISTA"), 1) << primeiro;
  EXPECT_EQ(conta(primeiro, "PEDRO MOTORISTA"), 1) << primeiro;
  EXPECT_EQ(conta(primeiro, "ABC1D23 | TRUCK BAU"), 1) << primeiro;
  EXPECT_EQ(conta(primeiro, "NF-e Vinculada"), 3) << primeiro;
  for (char k = 'B'; k <= 'G'; ++k) EXPECT_EQ(conta(primeiro, std::string(44, k)), 1) << k;
  EXPECT_EQ(conta(primeiro, std::string(44, 'Z')), 0) << primeiro;
  EXPECT_EQ(conta(segundo, "NF-e Vinculada"), 1) << segundo;
  EXPECT_EQ(conta(segundo, "JOAO MOTORISTA"), 0) << segundo;
  EXPECT_NE(LePdf("RastreabilidadeDocMdfe").find("Dados Motorista"), std::string::npos);
  hub_->resize(1024, 640);
  QApplication::processEvents();
  EXPECT_TRUE(
      hub_->grab().save(QStringLiteral(QV_REPORT_ARTEFACTS "/reports/TForm_Rel_Rastreabilidade_Doc_Mdfe_1024.png")));

  Marca("cbFiltraChaveNFe");
  dialogo_->findChild<QLineEdit*>("edtChaveNFe")->setText(QString(44, 'E'));
  t = Confirma();
  EXPECT_NE(t.find("Número MDF-e: | 501"), std::string::npos) << t;
  EXPECT_EQ(t.find("Número MDF-e: | 502"), std::string::npos) << t;
  EXPECT_EQ(conta(t, "NF-e Vinculada"), 1) << t;
  EXPECT_NE(t.find("Número Ct-e | 22"), std::string::npos) << t;

  // The MDF-e relation lists the one of 18:00 on the final day; its analytic form per kind.
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_Mdfe"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  t = Confirma();
  EXPECT_NE(t.find("| 501 | 31/05/2024"), std::string::npos) << t;
  dialogo_->findChild<QRadioButton*>("rgTipoRelatorio_1")->setChecked(true);
  t = Confirma();
  const auto v = t.find("ppGroupHeaderBand2: Veículo"), m = t.find("ppGroupHeaderBand2: Motorista");
  ASSERT_NE(v, std::string::npos) << t;
  EXPECT_LT(v, m) << t;
  EXPECT_NE(t.find("ABC1D23 | TRUCK BAU"), std::string::npos) << t;
  EXPECT_NE(t.find("Quantidade de Registros:  | 2"), std::string::npos) << t;
}

// A period's 10 authorised NF-e of 100.00 and 2 more copies of one of them at 75.00, and an NFC-e:
// the NFC-e first, then the NF-e with 12 and 1,150.00.
TEST_F(DocumentosTransporteServidorTest, DocumentsByStatusAddTheDuplicateCopiesToTheirStatus) {
  const std::string e = std::to_string(empresa_);
  const std::string bia = Cliente("BIA DESTINO", 2);
  auto nota = [&](int numero, const std::string& chave, double total) {
    Sql("INSERT INTO nfe (nfe_cd_empresa, nfe_cd_serie, nfe_cd_numeronfe, nfe_cd_modelo, nfe_cd_tipooperacaonf, "
        "nfe_cd_finalidadenf, nfe_cd_cfop, nfe_cd_inddest, nfe_dt_dhemi, nfe_dt_dhsaient, nfe_cd_indicadorpagamento, "
        "nfe_cd_tipoemissao, nfe_cd_destinatario, nfe_fl_status, nfe_vl_totalnota, nfe_ds_chaveacesso) VALUES (" + e +
        ", 1, " + std::to_string(numero) + ", 55, 1, 1, 1, 1, '2024-05-10 10:00', '2024-05-10 10:00', 0, 1, " + bia +
        ", 'A', " + qv::text::NumeroGeral(total) + ", '" + chave + "')");
  };
  for (int i = 0; i < 10; ++i) nota(100 + i, std::to_string(empresa_) + std::string(30, '0') + std::to_string(10 + i), 100);
  const std::string repetida = std::to_string(empresa_) + std::string(30, '0') + "10";
  nota(200, repetida, 75);
  nota(201, repetida, 75);
  Sql("INSERT INTO nfce (nfc_cd_nfce, nfc_cd_empresa, nfc_cd_ambiente, nfc_fl_status, nfc_cd_serie, nfc_cd_numero, "
      "nfc_dh_emissao, nfc_cd_destinatario, nfc_vl_totalnota, nfc_ds_chaveacesso) VALUES (" +
      std::to_string(empresa_ * 10 + 1) + ", " + e + ", 2, 'A', 1, 7, '2024-05-11 10:00', 0, 30, 'X" + e + "')");

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_DocumentoFiscalStatus"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  const auto nfce = t.find("ppGroupHeaderBand1: NFC-e\nppDetailBand: AUTORIZADO | 1,000 | R$ 30,00");
  const auto nfe = t.find("ppGroupHeaderBand1: NF-e\nppDetailBand: AUTORIZADO | 12,000 | R$ 1.150,00");
  ASSERT_NE(nfce, std::string::npos) << t;
  ASSERT_NE(nfe, std::string::npos) << t;
  EXPECT_LT(nfce, nfe);
  EXPECT_NE(LePdf("DocumentoFiscalStatus").find("12,000"), std::string::npos);

  Periodo("01/06/2024", "30/06/2024");
  ui_->clear();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Dados Insuficientes!");
}

// Four CT-e of one MDF-e of the final day's evening, counted and summed under it; the load of two
// senders of five and three lines; the head office with key 1 reads its test CT-e only.
TEST_F(DocumentosTransporteServidorTest, CteSideReportsPerManifestPerSenderAndPerEnvironment) {
  const std::string ana = Cliente("ANA REMETENTE", 1), bia = Cliente("BIA DESTINO", 2);
  const std::string m = Mdfe(601, "2024-05-31 21:00");
  for (int c = 1; c <= 4; ++c) Carrega(m, Cte(c, 1, 40 + c, "A", c == 4 ? 1 : 0, "2024-05-31 09:00", 10.25 * c, ana, bia));
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_CteVinculadoMdfe"), nullptr);
  Periodo("01/05/2024", "31/05/2024", "dtpDataInicial", "dtpDataFinal");
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  EXPECT_NE(t.find("Número de Cte's: | 4 | R$ 102,50"), std::string::npos) << t;
  EXPECT_NE(t.find("CT-e de Complemento"), std::string::npos) << t;
  EXPECT_NE(LePdf("CteVinculadoMdfe").find("601"), std::string::npos);

  auto carga = [&](const std::string& cte, double q) {
    Sql("INSERT INTO cte_quantidade_carga (qtc_cd_cte, qtc_vl_quant, qtc_cd_unid, qtc_ds_tipo) VALUES (" + cte + ", " +
        qv::text::NumeroGeral(q) + ", 1, 'PESO BRUTO')");
  };
  const std::string deAna = Cte(5, 1, 50, "A", 0, "2024-05-02 10:00", 1, ana, bia);
  const std::string deBia = Cte(6, 1, 51, "A", 0, "2024-05-03 10:00", 1, bia, ana);
  for (int i = 1; i <= 5; ++i) carga(deAna, i);
  for (int i = 1; i <= 3; ++i) carga(deBia, 0.5);
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_QuantCargaPorRemetente"), nullptr);
  Periodo("01/05/2024", "31/05/2024", "dtpInicial", "dtpFinal");
  t = Confirma();
  EXPECT_NE(t.find("Total Registros: | 5 | 15,000"), std::string::npos) << t;
  EXPECT_NE(t.find("Total Registros: | 8 | 1,500"), std::string::npos) << t;
  EXPECT_NE(t.find("KG - PESO BRUTO"), std::string::npos) << t;

  // The environment rule, by the state of origin and destination.
  Cte(7, 1, 60, "A", 0, "2024-05-04 10:00", 7, ana, bia, 2);
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_Cte_UF_Origem_Destino"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  t = Confirma();
  EXPECT_NE(t.find("Quantidade Registro: | 6"), std::string::npos) << t;  // production only
  EXPECT_EQ(t.find("| 60 |"), std::string::npos) << t;
}

// May's service invoices: one received of two items, 100.00 less 10.00 and 50.00, and two issued to
// two takers. "Entrada" lists the received, "Emissão" with a taker only that taker's; the inbound
// service notes add the item nets to 140.00 on the day.
TEST_F(DocumentosTransporteServidorTest, ServiceInvoicesReceivedIssuedAndItemByItem) {
  const std::string e = std::to_string(empresa_);
  const std::string limpa = Sql("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, "
                                "pes_fl_fornecedor, pes_cd_rede) VALUES ('LIMPA BEM', " + e + ", " + CodigoEx(5) +
                                ", 'S', " + std::to_string(sessao_->IDRede()) + ") RETURNING pes_cd_pessoa");
  const std::string caio = Cliente("CAIO TOMADOR", 6), davi = Cliente("DAVI TOMADOR", 7);
  const std::string nota = Sql(
      "INSERT INTO nfsentrada (nse_cd_empresa, nse_ds_numero, nse_cd_modelo, nse_ds_serie, nse_dt_entrada, "
      "nse_dt_emissao, nse_cd_codfornecedor, nse_vl_servico, nse_vl_desconto, nse_vl_servico_liquido) VALUES (" + e +
      ", '101', 0, '1', '2024-05-12', '2024-05-10', " + limpa + ", 150, 10, 140) RETURNING nse_cd_nes");
  auto item = [&](int controle, const char* descricao, double bruto, double desconto) {
    Sql("INSERT INTO nfsentrada_item (nsi_cd_nse, nsi_cd_controle, nsi_ds_descricao, nsi_vl_valorbruto, "
        "nsi_vl_desconto, nsi_vl_valortotal) VALUES (" + nota + ", " + std::to_string(controle) + ", '" + descricao +
        "', " + qv::text::NumeroGeral(bruto) + ", " + qv::text::NumeroGeral(desconto) + ", " +
        qv::text::NumeroGeral(bruto) + ")");
  };
  item(1, "FAXINA", 100, 10);
  item(2, "JARDIM", 50, 0);
  auto emitida = [&](int numero, const std::string& tomador, double valor) {
    Sql("INSERT INTO nfs (nfs_cd_empresa, nfs_fl_ambiente, nfs_cd_serie, nfs_cd_numero, nfs_cd_situacao, "
        "nfs_dt_emissao, nfs_cd_tomador, nfs_vl_servico, nfs_vl_deducao, nfs_vl_servico_liquido) VALUES (" + e +
        ", 2, '1', " + std::to_string(numero) + ", 1, '2024-05-20', " + tomador + ", " + qv::text::NumeroGeral(valor) +
        ", 0, " + qv::text::NumeroGeral(valor) + ")");
  };
  emitida(77, caio, 300);
  emitida(78, davi, 45);

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_Relacao_NFS"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  EXPECT_NE(t.find("ppDetailBand: 101 | 1 | 10/05/2024 | 12/05/2024 | LIMPA BEM"), std::string::npos) << t;
  EXPECT_NE(t.find("Total Registros: | 1 | Total Geral | R$ 140,00"), std::string::npos) << t;

  dialogo_->findChild<QRadioButton*>("rgTipoNfs_1")->setChecked(true);
  Marca("cbFiltroFornecedorTomador");
  auto* codigo = dialogo_->findChild<QLineEdit*>("edtbtnCodExFornecedorTomador");
  codigo->setText(QString::fromStdString(CodigoEx(6)));
  QTest::keyClick(codigo, Qt::Key_Return);
  t = Confirma();
  EXPECT_NE(t.find("Relação Nota Fiscal Serviço Emissão"), std::string::npos) << t;
  EXPECT_NE(t.find("ppDetailBand: 77 | 1 | 20/05/2024 | CAIO TOMADOR | R$ 300,00"), std::string::npos) << t;
  EXPECT_EQ(t.find("DAVI"), std::string::npos) << t;
  EXPECT_NE(LePdf("RelacaoNFSEmissao").find("CAIO TOMADOR"), std::string::npos);

  // The person look-up offers takers for issued invoices and suppliers for received ones: a code of the
  // other role is no match and opens the search window; the same code under its own role is found.
  auto* nome = dialogo_->findChild<QLineEdit*>("edtNomeFornecedorTomador");
  {
    CancelaPesquisa pesquisa;
    codigo->setText(QString::fromStdString(CodigoEx(5)));
    QTest::keyClick(codigo, Qt::Key_Return);
    EXPECT_EQ(pesquisa.abertas, 1) << "a supplier is no taker";
  }
  dialogo_->findChild<QRadioButton*>("rgTipoNfs_0")->setChecked(true);
  Marca("cbFiltroFornecedorTomador");
  {
    CancelaPesquisa pesquisa;
    codigo->setText(QString::fromStdString(CodigoEx(5)));
    QTest::keyClick(codigo, Qt::Key_Return);
    EXPECT_EQ(pesquisa.abertas, 0);
    EXPECT_EQ(nome->text().toStdString(), "LIMPA BEM");
    codigo->setText(QString::fromStdString(CodigoEx(6)));
    QTest::keyClick(codigo, Qt::Key_Return);
    EXPECT_EQ(pesquisa.abertas, 1) << "a client is no supplier";
  }

  // No group shows it: its action opens it.
  hub_->findChild<QAction*>("ActionRelacaoNotaServicoEntrada")->trigger();
  dialogo_ = hub_->findChild<TForm_Rel_Declarativo*>("Form_Rel_NotaServicoEntrada");
  ASSERT_NE(dialogo_, nullptr);
  Periodo("01/05/2024", "31/05/2024");
  t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  EXPECT_NE(t.find("ppGroupHeaderBand1: 10/05/2024"), std::string::npos) << t;
  EXPECT_NE(t.find("ValorTotal Data Emissão: | R$ 140,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Valor da nota: | R$ 140,00"), std::string::npos) << t;
  // By entry date, the period of the 12th alone still finds it.
  dialogo_->findChild<QRadioButton*>("rgTipoData_1")->setChecked(true);
  Periodo("12/05/2024", "12/05/2024");
  t = Confirma();
  EXPECT_NE(t.find("ValorTotal Data Emissão: | R$ 140,00"), std::string::npos) << t;
}

// The maker's head office, company 1 with the configured CNPJ, reads its test-environment CT-e by
// state; any other company, or no CNPJ configured, the production ones.
TEST_F(DocumentosTransporteServidorTest, HeadOfficeWithKeyOneReadsTestEnvironmentCte) {
  const std::string teste = std::to_string(empresa_ * 100 + 8), producao = std::to_string(empresa_ * 100 + 9);
  const std::string numeroTeste = std::to_string(900000 + empresa_ % 90000 * 2),
                    numeroProducao = std::to_string(900001 + empresa_ % 90000 * 2);
  const auto volta = qScopeGuard([&] {
    Sql("DELETE FROM cte WHERE cte_cd_cte IN (" + teste + ", " + producao + ")");
    SetCnpjMatrizFabricante({});
    sessao_->empresa = empresa_;
  });
  for (const auto& [k, numero, ambiente] :
       {std::tuple{teste, numeroTeste, 2}, std::tuple{producao, numeroProducao, 1}})
    Sql("INSERT INTO cte (cte_cd_cte, cte_cd_empresa, cte_fl_ambiente, cte_cd_serie, cte_cd_nct, cte_fl_status, "
        "cte_vl_vfrete, cte_dt_dhemi) VALUES (" + k + ", 1, " + std::to_string(ambiente) + ", 9, " + numero +
        ", 'A', 1, '2024-05-15 10:00')");
  sessao_->empresa = 1;
  qv::data::DataSet& empresa = con_->dao->cdsEmpresa;
  if (!empresa.Active()) {
    empresa.AddFieldDef("CNPJ", qv::data::ftString, 20);
    empresa.CreateDataSet();
  }
  if (empresa.IsEmpty()) empresa.Append(); else empresa.Edit();
  empresa.FieldByName("CNPJ").SetValue(Variant("11222333000181"));
  empresa.Post();
  SetCnpjMatrizFabricante("11.222.333/0001-81");

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_Cte_UF_Origem_Destino"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  std::string t = Confirma();
  EXPECT_NE(t.find("ppDetailBand: " + numeroTeste + " | 9"), std::string::npos) << t;
  EXPECT_EQ(t.find(numeroProducao), std::string::npos) << t;
  SetCnpjMatrizFabricante({});
  t = Confirma();
  EXPECT_NE(t.find("ppDetailBand: " + numeroProducao + " | 9"), std::string::npos) << t;
  EXPECT_EQ(t.find(numeroTeste), std::string::npos) << t;
}

// Consignments, rentals and service orders of one company: the fixtures every report of the two
// hub groups reads, removed with the company.
class ConsignacaoServidorTest : public RelatoriosServidorTest {
 protected:
  void TearDown() override {
    if (env_) {
      const std::string e = std::to_string(empresa_);
      const std::string ordens = "(SELECT ors_cd_ordem_servico FROM ordem_servico WHERE ors_cd_empresa = " + e + ")";
      const std::string consignacoes = "(SELECT con_cd_consignacao FROM consignacao WHERE con_cd_empresa = " + e + ")";
      try {
        Sql("DELETE FROM ordem_servico_pagamento WHERE orp_cd_ordem_servico IN " + ordens);
        Sql("DELETE FROM ordem_servico_produtos WHERE osp_cd_ordem_servico IN " + ordens);
        Sql("DELETE FROM ordem_servico_servico WHERE oss_cd_ordem_servico IN " + ordens);
        Sql("DELETE FROM ordem_servico WHERE ors_cd_empresa = " + e);
        Sql("DELETE FROM bem WHERE bem_cd_empresa = " + e);
        Sql("DELETE FROM servico WHERE tse_cd_empresa = " + e);
        Sql("DELETE FROM auxiliares.servico_tipo WHERE sev_cd_servicotipo = " + CodigoEx(9));
        Sql("DELETE FROM consignacao_pagamento WHERE cop_cd_consignacao IN " + consignacoes);
        Sql("DELETE FROM consignacao_item WHERE coi_cd_consignacao IN " + consignacoes);
        Sql("DELETE FROM consignacao WHERE con_cd_empresa = " + e);
        Sql("DELETE FROM pessoa_fisica WHERE pfi_cd_pessoa IN (SELECT pes_cd_pessoa FROM pessoa WHERE pes_cd_empresa = " +
            e + ")");
      } catch (...) {
      }
    }
    RelatoriosServidorTest::TearDown();
  }
  std::string E() const { return std::to_string(empresa_); }
  std::string Pessoa(const char* nome, int n, const char* papel) {
    return Sql("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, " + std::string(papel) +
               ", pes_cd_rede) VALUES ('" + nome + "', " + E() + ", " + CodigoEx(n) + ", 'S', " +
               std::to_string(sessao_->IDRede()) + ") RETURNING pes_cd_pessoa");
  }
  std::string Usuario() {
    return Sql("INSERT INTO public.usuario (usu_cd_usuario, usu_ds_nome, usu_ds_login, usu_cd_empresa) VALUES "
               "(nextval('public.usuario_usu_cd_usuario_seq'), 'OPERADOR', 'op" + E() + "', " + E() +
               ") RETURNING usu_cd_usuario");
  }
  // A consignment: number, kind, status, financial status, issue, pick-up and return days, event and
  // fitting day; its items (product, quantity, unit value) and its payments (form code, value).
  std::string Consignacao(int numero, const char* tipo, const char* status, const char* financeiro, const char* dia,
                          const char* retirada, const char* retorno, const std::string& cliente,
                          const std::string& vendedor, const std::string& operador,
                          const std::vector<std::tuple<std::string, double, double>>& itens,
                          const std::vector<std::pair<const char*, double>>& pagamentos = {},
                          const char* evento = "", const char* prova = "NULL") {
    double total = 0;
    for (const auto& [p, q, v] : itens) total += q * v;
    const std::string c = Sql(
        "INSERT INTO consignacao (con_cd_numeroconsignacao, con_cd_empresa, con_cd_destinatario, con_cd_vendedor, "
        "con_dt_emissao, con_dt_dataretirada, con_dt_retorno, con_cd_operador, con_fl_status, con_fl_statusfinanceiro, "
        "con_fl_tipoconsignacao, con_vl_valorbruto, con_vl_valorliquido, con_ds_descricaoevento, con_dt_dataprova) "
        "VALUES (" + std::to_string(numero) + ", " + E() + ", " + cliente + ", " + vendedor + ", '" + dia + "', '" +
        retirada + "', '" + retorno + "', " + operador + ", '" + status + "', '" + financeiro + "', '" + tipo + "', " +
        qv::text::NumeroGeral(total) + ", " + qv::text::NumeroGeral(total) + ", '" + evento + "', " + prova +
        ") RETURNING con_cd_consignacao");
    int ordem = 0;
    for (const auto& [p, q, v] : itens)
      Sql("INSERT INTO consignacao_item (coi_cd_consignacao, coi_cd_ordem, coi_cd_produto, coi_vl_quantidade, "
          "coi_vl_valorunitario, coi_vl_valorliquido, coi_vl_custounitario, coi_vl_peso) VALUES (" + c + ", " +
          std::to_string(++ordem) + ", " + p + ", " + qv::text::NumeroGeral(q) + ", " + qv::text::NumeroGeral(v) +
          ", " + qv::text::NumeroGeral(q * v) + ", 1, 0)");
    for (const auto& [forma, valor] : pagamentos)
      Sql("INSERT INTO consignacao_pagamento (cop_cd_consignacao, cop_vl_valor, cop_ds_tipopagamento) VALUES (" + c +
          ", " + qv::text::NumeroGeral(valor) + ", '" + forma + "')");
    return c;
  }
  // The dialog's report at 1024x640 beside it, under build/artefacts/reports/.
  void Retrato(const char* nome) {
    hub_->resize(1024, 640);
    QApplication::processEvents();
    EXPECT_TRUE(hub_->grab().save(QStringLiteral(QV_REPORT_ARTEFACTS "/reports/") + nome + "_1024.png"));
  }
  std::string Aviso() { return ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string("no box"); }
};

TEST_F(ConsignacaoServidorTest, ConsignmentsPaymentsReservationsAndRentalsFromTheirViews) {
  EmpresaDaRede();
  const std::string grupo = Grupo("ROUPAS", 1);
  const std::string vestido = Produto("VESTIDO", 2, grupo), terno = Produto("TERNO", 3, grupo);
  const std::string maria = Pessoa("MARIA", 4, "pes_fl_cliente"), jose = Pessoa("JOSE", 5, "pes_fl_cliente");
  const std::string ana = Pessoa("ANA", 6, "pes_fl_funcionario");
  const std::string op = Usuario();
  Consignacao(11, "L", "C", "A", "2024-05-10", "2024-05-10", "2024-05-12", maria, ana, op,
              {{vestido, 2, 50}, {terno, 1, 30}});
  Consignacao(12, "C", "N", "A", "2024-05-11", "2024-05-11", "2024-05-15", jose, ana, op, {{vestido, 1, 50}},
              {{"17", 20}, {"15", 30}, {"01", 5}});
  Consignacao(13, "A", "A", "F", "2024-05-20", "2024-05-22", "2024-05-25", maria, ana, op, {{vestido, 1.5, 40}}, {},
              "CASAMENTO", "'2024-05-21'");
  Consignacao(14, "C", "N", "A", "2024-06-02", "2024-06-02", "2024-06-05", maria, ana, op, {{terno, 1, 30}});

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_Consignacao"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << Aviso();
  for (const char* linha : {"1 | MARIA | R$ 130,00", "2 | JOSE | R$ 50,00", "Total Registros: | 3 | Total Geral | R$ 240,00"})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  // "Locação" and "Cancelada" together: only the cancelled rental.
  dialogo_->findChild<QRadioButton*>("rgTipoConsignacao_3")->setChecked(true);
  dialogo_->findChild<QRadioButton*>("rgstatus_3")->setChecked(true);
  t = Confirma();
  EXPECT_NE(t.find("Total Registros: | 1 | Total Geral | R$ 130,00"), std::string::npos) << t;
  dialogo_->findChild<QRadioButton*>("rgTipoConsignacao_0")->setChecked(true);
  dialogo_->findChild<QRadioButton*>("rgstatus_0")->setChecked(true);
  // Per item, one block per consignment; a chosen product keeps its items alone.
  dialogo_->findChild<QRadioButton*>("rgTipoRelatorio_1")->setChecked(true);
  Marca("cbFiltraProduto");
  dialogo_->Pesquisa("cbFiltraProduto", CodigoEx(2), false);
  t = Confirma();
  for (const char* linha : {"Status: | Cancelado", "Vendedor: | ANA | Operador: | OPERADOR", "Destinatário: | MARIA",
                            "1,500 | R$ 60,00", "Quantidade Registro: | 3 | Total Geral | R$ 210,00"})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_EQ(t.find("TERNO"), std::string::npos) << t;
  EXPECT_NE(LePdf("RelacaoConsignacao").find("Relação de Consignação"), std::string::npos);
  Retrato("TForm_Rel_Consignacao");
  {
    // Code 0 has no record: the search window opens, and cancelling it keeps the earlier choice.
    CancelaPesquisa janelas;
    dialogo_->Pesquisa("cbFiltraProduto", "0", false);
    EXPECT_EQ(janelas.abertas, 1);
    EXPECT_EQ(dialogo_->Nome("cbFiltraProduto"), "VESTIDO");
  }

  // Payments: a PIX among the digital ones, the bank slip only in the general total.
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_Consignacao_FormaPagamento"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  t = Confirma();
  ASSERT_FALSE(t.empty()) << Aviso();
  for (const char* linha : {"Total das Formas Pagamento | R$ 55,00", "Total Dinheiro | R$ 5,00", "Total Cartão | R$ 0,00",
                            "Total Cart. Digitais | R$ 20,00", "Total Geral | R$ 55,00"})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  const std::string pdf = LePdf("RelacaoConsignacaoFormaPagamento");
  EXPECT_NE(pdf.find("PAG. INST. (PIX)"), std::string::npos) << pdf;
  EXPECT_NE(pdf.find("BOLETO"), std::string::npos) << pdf;

  // Reservations of every period, the cancelled rental's apart, one block per product.
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_ConsignacaoReserva"), nullptr);
  t = Confirma();
  ASSERT_FALSE(t.empty()) << Aviso();
  EXPECT_NE(t.find("Total Geral Utilização | 3"), std::string::npos) << t;
  EXPECT_EQ(t.find("VESTIDO"), t.rfind("VESTIDO")) << t;
  Marca("cbFiltrarDataReserva");
  Periodo("01/05/2024", "31/05/2024");
  t = Confirma();
  EXPECT_NE(t.find("Período Reserva: 01/05/2024 até 31/05/2024"), std::string::npos) << t;
  EXPECT_NE(t.find("Total Geral Utilização | 2"), std::string::npos) << t;
  EXPECT_NE(LePdf("RelacaoConsignacaoReserva").find("Total Geral Utilização"), std::string::npos);

  // Rented parts: the largest quantity first, the rentals of goods and clothes.
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_RelacaoPecasPorLocacao"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  t = Confirma();
  ASSERT_FALSE(t.empty()) << Aviso();
  EXPECT_LT(t.find("VESTIDO | 3,500 | R$ 45,71 | R$ 160,00"), t.find("TERNO | 1,000 | R$ 30,00 | R$ 30,00")) << t;
  {
    // The parts' product by code alone: 0, or a code of no active product, empties it without a window.
    CancelaPesquisa janelas;
    Marca("cbFiltraProduto");
    dialogo_->Pesquisa("cbFiltraProduto", CodigoEx(2), false);
    EXPECT_EQ(dialogo_->Nome("cbFiltraProduto"), "VESTIDO");
    for (const std::string codigo : {std::string("0"), CodigoEx(8)}) {
      dialogo_->Pesquisa("cbFiltraProduto", codigo, false);
      EXPECT_EQ(dialogo_->Chave("cbFiltraProduto"), 0) << codigo;
    }
    EXPECT_EQ(janelas.abertas, 0);
    Marca("cbFiltraProduto", false);
  }
  dialogo_->findChild<QRadioButton*>("rgFiltroStatusFinanceiro_2")->setChecked(true);
  t = Confirma();
  EXPECT_NE(t.find("Total Geral: | R$ 60,00"), std::string::npos) << "only the billed rental\n" << t;
  EXPECT_NE(LePdf("RelacaoPecasPorLocacao").find("R$ 60,00"), std::string::npos);

  // Products no clothes rental took in May.
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_ProdutosNaoLocados"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  dialogo_->findChild<QRadioButton*>("rgTipo_1")->setChecked(true);
  t = Confirma();
  ASSERT_FALSE(t.empty()) << Aviso();
  EXPECT_NE(t.find("TERNO"), std::string::npos) << t;
  EXPECT_EQ(t.find("VESTIDO"), std::string::npos) << t;
  EXPECT_NE(LePdf("RelacaoProdutosNaoLocados").find("TERNO"), std::string::npos);

  // Clothes rentals by fitting day.
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_Consignacao_AluguelRoupaPorEvento"), nullptr);
  dialogo_->findChild<QRadioButton*>("rgTipoData_1")->setChecked(true);
  Periodo("21/05/2024", "21/05/2024");
  t = Confirma();
  ASSERT_FALSE(t.empty()) << Aviso();
  for (const char* linha : {"Data Prova: 21/05/2024 até 21/05/2024", "Cliente Filtrado: Todos",
                            "22/05/2024 | MARIA | CASAMENTO | VESTIDO"})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_NE(LePdf("RelacaoAluguelRoupaPorEvento").find("Cliente Filtrado: Todos"), std::string::npos);
}

TEST_F(ConsignacaoServidorTest, ServiceOrdersTheirItemsPaymentsCostsAndNextExchanges) {
  EmpresaDaRede();
  const std::string grupo = Grupo("LUBRIFICANTES", 1);
  const std::string oleo = Produto("OLEO", 2, grupo), filtro = Produto("FILTRO", 3, grupo);
  const std::string maria = Pessoa("MARIA", 4, "pes_fl_cliente"), joao = Pessoa("JOAO", 5, "pes_fl_funcionario");
  const std::string op = Usuario();
  const std::string bem = Sql("INSERT INTO bem (bem_ds_descricao, bem_cd_empresa, bem_cd_cliente, bem_cd_tipobem) "
                              "VALUES ('CARRO', " + E() + ", " + maria + ", 1) RETURNING bem_cd_bem");
  Sql("INSERT INTO auxiliares.servico_tipo (sev_cd_servicotipo, sev_ds_numero, sev_ds_descricao) VALUES (" + CodigoEx(9) +
      ", '14.01', 'MANUTENCAO " + E() + "')");
  const std::string troca = Sql("INSERT INTO servico (tse_ds_descricao, tse_cd_codigo_externo, tse_cd_empresa, "
                                "tse_fl_issretido, tse_cd_servicotipo) VALUES ('TROCA', " + CodigoEx(6) + ", " + E() +
                                ", 'N', " + CodigoEx(9) + ") RETURNING tse_cd_servico");
  const auto ordem = [&](int numero, const char* dia, const char* status, const char* financeiro, double bruto,
                         double desconto) {
    return Sql("INSERT INTO ordem_servico (ors_cd_numero_ordem_servico, ors_cd_empresa, ors_cd_destinatario, "
               "ors_dt_emissao, ors_dt_entrega, ors_cd_responsavel, ors_cd_operador, ors_cd_bem, ors_fl_status, "
               "ors_vl_valorbruto, ors_vl_desconto, ors_vl_valorliquido, ors_vl_produtos, ors_vl_servico, "
               "ors_fl_statusfinanceiro, ors_dt_recebimento) VALUES (" + std::to_string(numero) + ", " + E() + ", " +
               maria + ", '" + dia + "', '" + dia + "', " + joao + ", " + op + ", " + bem + ", '" + status + "', " +
               qv::text::NumeroGeral(bruto) + ", " + qv::text::NumeroGeral(desconto) + ", " +
               qv::text::NumeroGeral(bruto - desconto) + ", 0, 0, '" + financeiro + "', '" + dia +
               "') RETURNING ors_cd_ordem_servico");
  };
  const auto produto = [&](const std::string& os, int item, const std::string& p, double q, double v, double custo,
                           const char* troca = "NULL") {
    Sql("INSERT INTO ordem_servico_produtos (osp_cd_ordem_servico, osp_cd_ordem, osp_cd_produto, osp_ds_nomeproduto, "
        "osp_vl_quantidade, osp_vl_valorunitario, osp_vl_valorliquido, osp_vl_custounitario, osp_vl_custototal, "
        "osp_cd_responsavel, osp_dt_dataproximatroca) VALUES (" + os + ", " + std::to_string(item) + ", " + p +
        ", '', " + qv::text::NumeroGeral(q) + ", " + qv::text::NumeroGeral(v) + ", " + qv::text::NumeroGeral(q * v) +
        ", " + qv::text::NumeroGeral(custo / q) + ", " + qv::text::NumeroGeral(custo) + ", " + joao + ", " + troca + ")");
  };
  const std::string os1 = ordem(1, "2024-05-05", "A", "N", 150, 30);
  produto(os1, 1, oleo, 2, 50, 60, "'2024-06-05'");
  produto(os1, 2, filtro, 1.5, 10, 9);
  Sql("INSERT INTO ordem_servico_servico (oss_cd_ordem_servico, oss_cd_ordem, oss_cd_servico, oss_ds_nomeservico, "
      "oss_vl_quantidade, oss_vl_valorunitario, oss_vl_valorliquido, oss_vl_desconto, oss_cd_responsavel, "
      "oss_dt_dataproximatroca) VALUES (" + os1 + ", 3, " + troca + ", 'TROCA', 1, 50, 45, 5, " + joao +
      ", '2024-06-10')");
  for (const auto& [forma, valor] : {std::pair{"02", 70}, std::pair{"01", 50}})
    Sql("INSERT INTO ordem_servico_pagamento (orp_cd_ordem_servico, orp_cd_ordem, orp_vl_valor_pago, "
        "orp_ds_tipopagamento) VALUES (" + os1 + ", 1, " + std::to_string(valor) + ", '" + forma + "')");
  const std::string os2 = ordem(2, "2024-05-20", "F", "R", 55, 0);
  produto(os2, 1, oleo, 1, 55, 30);
  ordem(3, "2024-07-01", "A", "N", 10, 0);

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_Relacao_OrdemServico"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << Aviso();
  for (const char* linha : {"ppGroupHeaderBand1: MARIA", "CARRO | Aberta | R$ 120,00", "Finalizada | R$ 55,00",
                            "Total Geral: | R$ 175,00"})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_EQ(t.find("R$ 10,00"), std::string::npos) << "one row per order, July's left out\n" << t;
  dialogo_->findChild<QRadioButton*>("rgTipoRelatorio_1")->setChecked(true);
  t = Confirma();
  for (const char* linha : {"Valor Total: | R$ 150,00", "Valor Total Desc: | R$ 30,00", "Valor Líquido: | R$ 120,00",
                            "Valor Total Desc Produto: | R$ 0,00 | Valor Total Desc Serviço: | R$ 5,00",
                            "ppGroupHeaderBand2: Serviço"})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_NE(LePdf("RelacaoOrdemServico").find("Relação Ordem de Serviço"), std::string::npos);
  Retrato("TForm_Rel_Relacao_OrdemServico");
  // The whole history of the client, July's order too.
  dialogo_->findChild<QRadioButton*>("rgRelatorio_1")->setChecked(true);
  dialogo_->findChild<QRadioButton*>("rgTipoRelatorio_0")->setChecked(true);
  dialogo_->Pesquisa("cbFiltraDestinatario", CodigoEx(4), false);
  t = Confirma();
  EXPECT_NE(t.find("Total Geral: | R$ 185,00"), std::string::npos) << t;
  dialogo_->findChild<QRadioButton*>("rgRelatorio_2")->setChecked(true);
  t = Confirma();
  EXPECT_NE(t.find("ppGroupHeaderBand1: JOAO"), std::string::npos) << t;

  // Payments of May: "CHEQUE" alone by its code.
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_FormaPagamentoPorOS"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  t = Confirma();
  ASSERT_FALSE(t.empty()) << Aviso();
  EXPECT_NE(t.find("Total Registros: | 2 | Valor Total Pago | R$ 120,00"), std::string::npos) << t;
  Marca("cbFiltraFormaPagamento");
  auto* formas = dialogo_->findChild<QComboBox*>("lcbFormaPagamento");
  formas->setCurrentIndex(formas->findText("CHEQUE"));
  t = Confirma();
  EXPECT_NE(t.find("CHEQUE | R$ 70,00"), std::string::npos) << t;
  EXPECT_EQ(t.find("DINHEIRO"), std::string::npos) << t;
  EXPECT_NE(LePdf("FormaPagamentoPorOS").find("R$ 70,00"), std::string::npos);

  // Products per group: the oil at two unit prices on two lines.
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_RelacaoProdutosOrdemServico"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  t = Confirma();
  ASSERT_FALSE(t.empty()) << Aviso();
  for (const std::string linha : {CodigoEx(2) + " | OLEO | 2,000 | R$ 50,00 | R$ 100,00",
                                  CodigoEx(2) + " | OLEO | 1,000 | R$ 55,00 | R$ 55,00",
                                  std::string("Total Geral Líquido | R$ 170,00")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_NE(LePdf("RelacaoProdutosOrdemServico").find("R$ 170,00"), std::string::npos);

  // Services per issue day.
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_RelacaoServicosOrdemServico"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  dialogo_->findChild<QRadioButton*>("rgAgrupar_1")->setChecked(true);
  t = Confirma();
  ASSERT_FALSE(t.empty()) << Aviso();
  EXPECT_NE(t.find("ppGroupHeaderBand1: 05/05/2024"), std::string::npos) << t;
  EXPECT_NE(t.find("TROCA | 1,000 | R$ 50,00 | R$ 50,00 | R$ 5,00 | R$ 45,00"), std::string::npos) << t;
  EXPECT_NE(LePdf("RelacaoServicosOrdemServico").find("05/05/2024"), std::string::npos);

  // Cost and profit: net 100.00 at a cost of 60.00 is 40.00; 1.5 filters print whole.
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_Relacao_Custo_Lucro_OrdemServico"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  t = Confirma();
  ASSERT_FALSE(t.empty()) << Aviso();
  for (const std::string linha : {CodigoEx(2) + " | OLEO | 2,000 | R$ 60,00 | R$ 100,00 | R$ 40,00",
                                  CodigoEx(3) + " | FILTRO | 1,500 | R$ 9,00 | R$ 15,00 | R$ 6,00",
                                  std::string("Status: | Aberta | St. Financeiro: | Não Recebido")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_NE(LePdf("RelacaoCustoLucroOrdemServico").find("40,00"), std::string::npos);

  // Next exchanges of June: the product's and the service's.
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_ProximasTrocas_Os"), nullptr);
  Periodo("01/06/2024", "30/06/2024");
  t = Confirma();
  ASSERT_FALSE(t.empty()) << Aviso();
  for (const char* linha : {"ppGroupHeaderBand2: Produto", "ppGroupHeaderBand2: Serviço", "Total Geral: | R$ 145,00"})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_NE(LePdf("RelacaoProximaTroca").find("R$ 145,00"), std::string::npos);
  // A product's code among the products only: the service of the same code stays out.
  Marca("cbFiltraProduto");
  dialogo_->findChild<QLineEdit*>("edtbtnCodExProduto")->setText(QString::fromStdString(CodigoEx(2)));
  t = Confirma();
  EXPECT_NE(t.find("Total Produtos/Serviços: | 1 | Total Geral: | R$ 100,00"), std::string::npos) << t;
}

// May's table orders per waiter: an order of three lines, two of its seller's and one its attendant
// served, shares its tip and cover charge over them in proportion to their value; an order without
// seller counts for its operator's person, a complement adding to its line and another taking off;
// a cancelled line, an order off the tables and June's left out. Summed per waiter, or one line
// each; the net without tip and cover charge when those boxes are unticked.
TEST_F(RelatoriosServidorTest, SalesPerWaiterShareTipAndCoverOverTheLinesOfEachOrder) {
  const std::string e = std::to_string(empresa_);
  const auto limpa = qScopeGuard([this, e] { Sql("DELETE FROM complementos WHERE com_cd_empresa = " + e); });
  EmpresaDaRede();
  const std::string grupo = Grupo("LANCHES", 1);
  const std::string lanche = Produto("LANCHE", 1, grupo), suco = Produto("SUCO", 2, grupo);
  const auto pessoa = [&](const char* nome, int n, const char* tipo) {
    return Sql("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, " + std::string(tipo) +
               ", pes_cd_rede) VALUES ('" + nome + " " + e + "', " + e + ", " + CodigoEx(n) + ", 'S', " +
               std::to_string(sessao_->IDRede()) + ") RETURNING pes_cd_pessoa");
  };
  const std::string ana = pessoa("ANA", 1, "pes_fl_cliente"), joao = pessoa("JOAO", 2, "pes_fl_funcionario"),
                    maria = pessoa("MARIA", 3, "pes_fl_funcionario"), carla = pessoa("CARLA", 4, "pes_fl_funcionario");
  const auto usuario = [&](const char* login, const std::string& p) {
    return Sql("INSERT INTO public.usuario (usu_ds_nome, usu_ds_login, usu_cd_empresa, usu_cd_pessoa) VALUES ('" +
               std::string(login) + "', '" + login + e + "', " + e + ", " + p + ") RETURNING usu_cd_usuario");
  };
  const std::string operador = usuario("maria", maria), atendente = usuario("carla", carla);
  const auto pedido = [&](int numero, const char* dia, int mesa, const std::string& vendedor, const char* valores) {
    const std::string p = Pedido(numero, dia, "20:00");
    Sql("UPDATE pedido SET ped_cd_mesa = " + std::to_string(mesa) + ", ped_cd_destinatario = " + ana +
        ", ped_cd_vendedor = " + vendedor + ", ped_cd_operador = " + operador +
        ", (ped_vl_valorliquido, ped_vl_gorjeta, ped_vl_couvert) = (" + valores + ") WHERE ped_cd_pedido = " + p);
    return p;
  };
  int ordem = 0;
  const auto item = [&](const std::string& p, const std::string& produto, double valor, const std::string& servido,
                        const char* cancelado = "N") {
    return Sql("INSERT INTO pedido_item (pei_cd_pedido, pei_cd_ordem, pei_cd_produto, pei_vl_quantidade, "
               "pei_vl_valorunitario, pei_vl_valorliquido, pei_fl_cancelado, pei_fl_alteraestoque, pei_cd_atendente) "
               "VALUES (" + p + ", " + std::to_string(++ordem) + ", " + produto + ", 1, " +
               qv::text::NumeroGeral(valor) + ", " + qv::text::NumeroGeral(valor) + ", '" + cancelado + "', 'N', " +
               servido + ") RETURNING pei_cd_pedidoitem");
  };
  // 100 of goods, a tip of 10 and a cover charge of 5: each line takes its tenth of the value.
  const std::string um = pedido(1, "2024-05-31", 7, joao, "115, 10, 5");
  item(um, lanche, 20, "0");
  item(um, suco, 40, "0");
  item(um, lanche, 40, atendente);
  item(um, suco, 99, "0", "S");
  const std::string dois = pedido(2, "2024-05-02", 3, "0", "11.5, 0, 0");
  const std::string linha = item(dois, lanche, 10, "0");
  for (const auto& [nome, tipo, preco] : {std::tuple{"BACON", "A", "2"}, std::tuple{"SEM QUEIJO", "R", "0.5"}}) {
    const std::string c = Sql("INSERT INTO complementos (com_cd_produto, com_ds_descricao, com_fl_estoque, com_fl_tipo, "
                              "com_vl_preco, com_cd_empresa) VALUES (" + lanche + ", '" + nome + " " + e + "', 'N', '" +
                              tipo + "', " + preco + ", " + e + ") RETURNING com_cd_complemento");
    Sql("INSERT INTO pedido_item_complemento (pic_cd_pedidoitem, pic_cd_complemento, pic_vl_quantidade) VALUES (" +
        linha + ", " + c + ", 1)");
  }
  item(pedido(3, "2024-05-10", 0, joao, "500, 0, 0"), lanche, 500, "0");
  item(pedido(4, "2024-06-01", 7, joao, "800, 0, 0"), lanche, 800, "0");

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_VendasPorGarcom"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string("no box"));
  for (const std::string l :
       {std::string("Período: 01/05/2024 até 31/05/2024"), CodigoEx(4) + " | CARLA " + e + " | R$ 40,00 | 0,00 | R$ 0,00 | R$ 4,00 | "
                                                                              "R$ 2,00 | R$ 46,00",
        CodigoEx(2) + " | JOAO " + e + " | R$ 60,00 | 0,00 | R$ 0,00 | R$ 6,00 | R$ 3,00 | R$ 69,00",
        CodigoEx(3) + " | MARIA " + e + " | R$ 10,00 | 2,00 | R$ 0,50 | R$ 0,00 | R$ 0,00 | R$ 11,50",
        std::string("Total Geral: | R$ 110,00 | 2,00 | R$ 0,50 | R$ 10,00 | R$ 5,00 | R$ 126,50")})
    EXPECT_NE(t.find(l), std::string::npos) << l << "\n" << t;
  EXPECT_EQ(t.find("500,00"), std::string::npos) << t;
  EXPECT_NE(LePdf("VendasPorGarcomSintetico").find("R$ 126,50"), std::string::npos);

  // One line per item: the order's three lines under their waiters, their shares adding to its tip
  // and cover charge.
  dialogo_->findChild<QRadioButton*>("rgTipoRelatorio_1")->setChecked(true);
  Marca("chkValorLiquidoGorjeta", false);
  Marca("chkValorLiquidoCouvert", false);
  t = Confirma();
  for (const std::string l :
       {"ppGroupHeaderBand1: JOAO " + e + "\nppDetailBand: 1 | ANA " + e +
            " | Normal | 31/05/2024 | R$ 20,00 | 0,00 | R$ 0,00 | R$ 2,00 | R$ 1,00 | R$ 20,00\nppDetailBand: 1 | ANA " + e +
            " | Normal | 31/05/2024 | R$ 40,00 | 0,00 | R$ 0,00 | R$ 4,00 | R$ 2,00 | R$ 40,00",
        "ppGroupHeaderBand1: CARLA " + e + "\nppDetailBand: 1 | ANA " + e +
            " | Normal | 31/05/2024 | R$ 40,00 | 0,00 | R$ 0,00 | R$ 4,00 | R$ 2,00 | R$ 40,00",
        std::string("Total geral: | R$ 110,00 | 2,00 | R$ 0,50 | R$ 10,00 | R$ 5,00 | R$ 111,50")})
    EXPECT_NE(t.find(l), std::string::npos) << l << "\n" << t;
  EXPECT_NE(LePdf("VendasPorGarcomAnalitico").find("R$ 111,50"), std::string::npos);
  hub_->resize(1024, 640);
  QApplication::processEvents();
  EXPECT_TRUE(hub_->grab().save(QStringLiteral(QV_REPORT_ARTEFACTS "/reports/TForm_Rel_VendasPorGarcom_1024.png")));

  // The waiter by code: JOAO's two lines only; a code that is no employee's clears the boxes.
  Marca("chkFiltrarGarcom");
  dialogo_->Pesquisa("chkFiltrarGarcom", CodigoEx(2), false);
  t = Confirma();
  EXPECT_NE(t.find("Total geral: | R$ 60,00 | 0,00 | R$ 0,00 | R$ 6,00 | R$ 3,00 | R$ 60,00"), std::string::npos) << t;
  auto* codigo = dialogo_->findChild<QLineEdit*>("edtbtnCodExGarcom");
  codigo->setText(QString::fromStdString(CodigoEx(1)));
  ui_->clear();
  QTest::keyClick(codigo, Qt::Key_Return);
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_NE(ui_->lastBox()->text.indexOf("Vendedor não encontrado"), -1) << ui_->lastBox()->text.toStdString();
  EXPECT_TRUE(dialogo_->findChild<QLineEdit*>("edtNomeGarcom")->text().isEmpty());
  Marca("chkFiltrarGarcom", false);

  // The sale's moment runs from the first day's start time to the last day's end time: the order
  // of 02/05 20:00 is inside 01/05 08:00 to 31/05 12:00, that of 31/05 20:00 is not.
  Marca("chkFiltrarHorario");
  dialogo_->findChild<QTimeEdit*>("tedtHoraInicial")->setTime(QTime(8, 0));
  dialogo_->findChild<QTimeEdit*>("tedtHoraFinal")->setTime(QTime(12, 0));
  t = Confirma();
  EXPECT_NE(t.find("08:00:00 às 12:00:00"), std::string::npos) << t;
  EXPECT_NE(t.find("Total geral: | R$ 10,00 | 2,00 | R$ 0,50 | R$ 0,00 | R$ 0,00 | R$ 11,50"), std::string::npos) << t;
  Periodo("31/05/2024", "31/05/2024");
  ui_->clear();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "Dados Insuficientes!");
}

// May's products of the company's outbound NF-e and NFC-e: rice sold at two prices on two notes
// (the second at 23:30 of the last day), beans beside it, juice on a receipt and on a cancelled
// note; an inbound note and June's left out. Per group and document, per group name (one line per
// product over its prices), per day, the cancelled ones, one supplier's products, the receipts.
TEST_F(LivrosFiscaisServidorTest, ProductsPerFiscalDocumentPerGroupDayAndSupplier) {
  const std::string e = std::to_string(empresa_);
  const auto limpa = qScopeGuard([this, e] {
    Sql("DELETE FROM nfce_item WHERE nci_cd_nfce IN (SELECT nfc_cd_nfce FROM nfce WHERE nfc_cd_empresa = " + e + ")");
    Sql("DELETE FROM nfce WHERE nfc_cd_empresa = " + e);
  });
  const std::string graos = Grupo("GRAOS", 1), bebidas = Grupo("BEBIDAS", 2);
  const std::string arroz = Produto("ARROZ", 1, graos), feijao = Produto("FEIJAO", 2, graos),
                    suco = Produto("SUCO", 3, bebidas);
  const std::string ana = Destinatario("ANA", 4, 3550308);
  const std::string a = Nota(11, "2024-05-02 10:00", 1, ana, 18), b = Nota(12, "2024-05-31 23:30", 1, ana, 6),
                    c = Nota(13, "2024-05-10 09:00", 1, ana, 10), entrada = Nota(14, "2024-05-11 09:00", 0, ana, 70),
                    junho = Nota(15, "2024-06-01 00:10", 1, ana, 90);
  ItemNota(a, arroz, 2, 5);
  ItemNota(a, feijao, 1, 8);
  ItemNota(b, arroz, 1, 6);
  ItemNota(c, suco, 5, 2);
  ItemNota(entrada, arroz, 7, 10);
  ItemNota(junho, arroz, 9, 10);
  Situacoes({{c, "C"}});
  const std::string k = std::to_string(empresa_ * 10 + 1);
  Sql("INSERT INTO nfce (nfc_cd_nfce, nfc_cd_empresa, nfc_cd_ambiente, nfc_fl_status, nfc_cd_serie, nfc_cd_numero, "
      "nfc_dh_emissao, nfc_cd_destinatario, nfc_vl_totalnota) VALUES (" + k + ", " + e + ", 2, 'A', 1, 501, "
      "'2024-05-20 12:00', 0, 6)");
  Sql("INSERT INTO nfce_item (nci_cd_nfce_item, nci_cd_nfce, nci_cd_produto, nci_cd_cfop, nci_cd_unidade, nci_cd_cst, "
      "nci_cd_cstorigem, nci_cd_cstpis, nci_cd_cstcofins, nci_qt_quantidade, nci_vl_unitario, nci_vl_total, "
      "nci_cd_indicadortotal, nci_pc_icms) VALUES (" + k + ", " + k + ", " + suco + ", 243, 1, 1, 1, 1, 1, 3, 2, 6, 1, 18)");
  // The rice came from this company's supplier.
  ItemEntrada(NotaEntrada(901, "2024-04-30"), arroz, 10, 40);

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_ProdutoPorDocumentoFiscal"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string("no box"));
  for (const std::string l :
       {"ppGroupHeaderBand1: GRAOS\nppDetailBand: 11 | " + CodigoEx(1) + " | ARROZ | 2,000 | R$ 5,00 | R$ 0,00 | R$ 10,00",
        "11 | " + CodigoEx(2) + " | FEIJAO | 1,000 | R$ 8,00 | R$ 0,00 | R$ 8,00",
        "12 | " + CodigoEx(1) + " | ARROZ | 1,000 | R$ 6,00 | R$ 0,00 | R$ 6,00",
        std::string("Total Registros: | 3 | Quant. Total | 4,000 | Valor Total | R$ 24,00"),
        "ppGroupHeaderBand1: BEBIDAS\nppDetailBand: 501 | " + CodigoEx(3) + " | SUCO | 3,000 | R$ 2,00 | R$ 0,00 | R$ 6,00",
        std::string("Total Registros: | 4 | Total Geral | R$ 30,00")})
    EXPECT_NE(t.find(l), std::string::npos) << l << "\n" << t;
  EXPECT_EQ(t.find("R$ 70,00"), std::string::npos) << t;

  const auto agrupa = [this](int i) { dialogo_->findChild<QRadioButton*>("rgAgrupar_" + QString::number(i))->setChecked(true); };
  agrupa(2);
  t = Confirma();
  EXPECT_NE(t.find("ppHeaderBand: Código | Descrição | Quantidade | Valor Total | IBS | CBS | IS\n"), std::string::npos) << t;
  EXPECT_NE(t.find(CodigoEx(1) + " | ARROZ | 3,000 | R$ 16,00"), std::string::npos) << t;
  EXPECT_EQ(t.find("ARROZ", t.find("ARROZ") + 1), std::string::npos) << "one line for the rice\n" << t;
  EXPECT_NE(LePdf("ProdutoPorDocumentoFiscalSimplificado").find("R$ 16,00"), std::string::npos);
  hub_->resize(1024, 640);
  QApplication::processEvents();
  EXPECT_TRUE(
      hub_->grab().save(QStringLiteral(QV_REPORT_ARTEFACTS "/reports/TForm_Rel_ProdutoPorDocumentoFiscal_1024.png")));

  agrupa(1);
  t = Confirma();
  for (const std::string l : {std::string("ppGroupHeaderBand1: 02/05/2024"), std::string("ppGroupHeaderBand1: 31/05/2024"),
                              "ppGroupHeaderBand1: 31/05/2024\nppDetailBand: " + CodigoEx(1) + " | ARROZ | 1,000"})
    EXPECT_NE(t.find(l), std::string::npos) << l << "\n" << t;

  dialogo_->findChild<QRadioButton*>("rgStatus_1")->setChecked(true);
  t = Confirma();
  EXPECT_NE(t.find("ppGroupHeaderBand1: 10/05/2024\nppDetailBand: " + CodigoEx(3) + " | SUCO | 5,000 | R$ 2,00"),
            std::string::npos) << t;
  EXPECT_NE(t.find("Total Registros: | 1 | Total Geral | R$ 10,00"), std::string::npos) << t;

  // The supplier's products: its rice only.
  dialogo_->findChild<QRadioButton*>("rgStatus_0")->setChecked(true);
  agrupa(3);
  Marca("cbFiltraFornecedor");
  dialogo_->Pesquisa("cbFiltraFornecedor", CodigoEx(9), false);
  t = Confirma();
  EXPECT_NE(t.find("Fornecedor: FORNECEDOR"), std::string::npos) << t;
  EXPECT_NE(t.find("ppGroupHeaderBand1: ANA\nppDetailBand: " + CodigoEx(1) + " | ARROZ | 2,000 | R$ 5,00"),
            std::string::npos) << t;
  EXPECT_NE(t.find("Total Registros: | 2 | Total Geral | R$ 16,00"), std::string::npos) << t;
  Marca("cbFiltraFornecedor", false);

  dialogo_->findChild<QRadioButton*>("rgTipoDocumento_2")->setChecked(true);
  t = Confirma();
  EXPECT_NE(t.find("ppGroupHeaderBand1: CONSUMIDOR FINAL\nppDetailBand: " + CodigoEx(3) + " | SUCO | 3,000"),
            std::string::npos) << t;
  EXPECT_NE(t.find("Total Registros: | 1 | Total Geral | R$ 6,00"), std::string::npos) << t;
  Periodo("01/07/2024", "31/07/2024");
  ui_->clear();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "Dados Insuficientes!");
}

// A note with three graded lines of one shirt and a plain line: the note's line, the captions, the
// three graded lines and their footer; a note never processed reads "NÃO GERADO" and is the one
// "Não processado" finds.
TEST_F(LivrosFiscaisServidorTest, GradedItemsOfEachNoteUnderItsLine) {
  const std::string camisa = Produto("CAMISA", 1, Grupo("ROUPAS", 1)), meia = Produto("MEIA", 2, Grupo("MEIAS", 2));
  const std::string ana = Destinatario("ANA", 3, 3550308);
  const std::string a = Nota(21, "2024-05-31 23:30", 1, ana, 100), b = Nota(22, "2024-05-10 10:00", 1, ana, 30);
  const auto graduado = [&](const std::string& nota, double quantidade, double unitario, const char* grade) {
    ItemNota(nota, camisa, quantidade, unitario);
    Sql("UPDATE nfe_item SET nit_ds_gradedescricao = '" + std::string(grade) + "' WHERE nit_cd_nfe = " + nota +
        " AND nit_cd_controleitem = " + std::to_string(controle_));
  };
  graduado(a, 2, 30, "P");
  graduado(a, 1, 30, "M");
  graduado(a, 1, 25, "G");
  ItemNota(a, meia, 3, 5);
  graduado(b, 1, 30, "P");
  Situacoes({{b, ""}});

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_RelacaoProdutosGradeNfe"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string("no box"));
  const std::string nota = "ppGroupHeaderBand1: Número: | 21 | Modelo: | 55 | Emissão: | 31/05/2024 | Série: | 1 |";
  for (const std::string l :
       {std::string("Período Emissão: 01/05/2024 até 31/05/2024"), nota,
        std::string("ppGroupHeaderBand2: Cód. | Descrição | Grade | Quantidade | Valor Unitário | Valor Desconto | "
                    "Valor Total\nppDetailBand: "),
        "ppDetailBand: " + CodigoEx(1) + " | CAMISA | P | 2,000 | R$ 30,00 | R$ 0,00 | R$ 60,00",
        std::string("Quantidade de registros: | 3 | Totais da nota: | 4,000 | R$ **,** | R$ 0,00 | R$ 115,00"),
        std::string("Status: | NÃO GERADO"), std::string("Totais de Registros: | 4 |")})
    EXPECT_NE(t.find(l), std::string::npos) << l << "\n" << t;
  EXPECT_EQ(t.find("MEIA"), std::string::npos) << t;
  EXPECT_EQ(t.find(nota), t.rfind(nota)) << "one line for the note\n" << t;
  EXPECT_NE(LePdf("RelacaoProdutosGradeNfe").find("GERADO"), std::string::npos);

  dialogo_->findChild<QRadioButton*>("rgStatus_3")->setChecked(true);
  t = Confirma();
  EXPECT_NE(t.find("Número: | 22 |"), std::string::npos) << t;
  EXPECT_EQ(t.find("Número: | 21 |"), std::string::npos) << t;
  dialogo_->findChild<QRadioButton*>("rgStatus_0")->setChecked(true);
  Marca("cbFiltraNumeroNfe");
  dialogo_->findChild<QLineEdit*>("edtNumeroNfe")->setText("22");
  ui_->clear();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "Dados Insuficientes!");
}

// Bread made of flour and eggs: each input takes the bread line's quantity times its own and a
// share of its value in proportion to the inputs at their prices; per composite or per the inputs'
// group, a 40-character group name whole.
TEST_F(LivrosFiscaisServidorTest, InputSalesShareEachCompositeLineOverItsInputs) {
  const std::string nome = "INSUMOS DE PANIFICACAO E CONFEITARIA XYZ";
  const std::string insumos = Grupo(nome.c_str(), 1);
  const std::string pao = Produto("PAO CASEIRO", 1, Grupo("PADARIA", 2)), farinha = Produto("FARINHA", 2, insumos),
                    ovo = Produto("OVO", 3, insumos);
  Sql("UPDATE produto SET pro_vl_preco = 4 WHERE pro_cd_produto = " + farinha);
  Sql("UPDATE produto SET pro_vl_preco = 0.5 WHERE pro_cd_produto = " + ovo);
  for (const auto& [insumo, quantidade] : {std::pair{farinha, "0.5"}, std::pair{ovo, "2"}})
    Sql("INSERT INTO produto_insumo (pin_cd_produto_composto, pin_cd_produto_insumo, pin_vl_quantidade, "
        "pin_fl_alteraquantidade) VALUES (" + pao + ", " + insumo + ", " + quantidade + ", 'N')");
  const std::string a = Nota(31, "2024-05-31 23:30", 1, Destinatario("ANA", 4, 3550308), 30);
  ItemNota(a, pao, 3, 10);
  Situacoes();

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_RelacaoVendasInsumo"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string("no box"));
  for (const std::string l : {"ppGroupHeaderBand1: PAO CASEIRO\nppDetailBand: " + CodigoEx(2) + " | FARINHA | 1,500 | R$ 20,00",
                              CodigoEx(3) + " | OVO | 6,000 | R$ 10,00",
                              std::string("Registros: | 2 | Totais: | 7,500 | R$ 30,00"),
                              std::string("Total Registros: | 2 | Valor Total Geral: | R$ 30,00")})
    EXPECT_NE(t.find(l), std::string::npos) << l << "\n" << t;
  EXPECT_NE(LePdf("RelacaoVendasInsumo").find("R$ 30,00"), std::string::npos);
  dialogo_->findChild<QRadioButton*>("rdgAgrupamento_1")->setChecked(true);
  t = Confirma();
  EXPECT_NE(t.find("ppGroupHeaderBand1: " + nome + "\n"), std::string::npos) << t;
  dialogo_->findChild<QRadioButton*>("rgStatus_2")->setChecked(true);
  ui_->clear();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "Dados Insuficientes!");
}

// "Vendas Por Horário" over the orders of a day: a sale at 10:59:30 is in "DE 10:00 ÀS 10:59" with
// one of 10:15 of the same value, each order once however many lines it has, a cancelled order
// out; the product form in slots of 2 hours, its complements shown only when some were sold; and
// "Gráfico" docking the chart window in the hub, a second run replacing it, "Voltar" freeing it.
TEST_F(RelatoriosServidorTest, SalesByHourEachSecondOfAnHourInItsBucketAndTheChartInTheHub) {
  const std::string e = std::to_string(empresa_);
  const std::string grupo = Grupo("BEBIDAS", 1);
  const std::string suco = Produto("SUCO", 2, grupo);
  const auto venda = [&](int numero, const char* hora, const char* valor, const char* status = "N") {
    const std::string p = Pedido(numero, "2024-05-31", hora, 0, status);
    Sql("UPDATE pedido SET ped_vl_valorbruto = " + std::string(valor) + " + 10, ped_vl_valorliquido = " + valor +
        " WHERE ped_cd_pedido = " + p);
    return p;
  };
  const std::string a = venda(1, "10:59:30", "100");
  Item(a, suco, 1, 60);
  Item(a, suco, 1, 40);
  Item(venda(2, "10:15:00", "100"), suco, 2, 100);
  const std::string c = venda(3, "01:30:00", "20");
  Item(c, suco, 1, 20);
  // Another product of the same name, sold in the first slot only.
  Item(c, Produto("SUCO", 3, grupo), 1, 5);
  Item(venda(4, "10:20:00", "999", "C"), suco, 1, 999);

  auto* d = dynamic_cast<TForm_Rel_VendasPorHorario*>(AbrePelaEntrada("TForm_Rel_VendasPorHorario"));
  ASSERT_NE(d, nullptr);
  Periodo("31/05/2024", "31/05/2024", "dtpDataInicial", "dtpDataFinal");
  dialogo_->findChild<QRadioButton*>("rgTipoRelatorio_1")->setChecked(true);
  std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  EXPECT_EQ(hub_->ReportName(), "Relação Vendas por Horário Bruto");
  for (const char* linha : {"ppTitleBand: Vendas Por Horário | Período: 31/05/2024 até 31/05/2024",
                            "DE 01:00 ÀS 01:59 | R$ 20,00", "DE 10:00 ÀS 10:59 | R$ 200,00",
                            "Valor líquido dos pedidos: | R$ 220,00"})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_EQ(t.find("DE 02:00"), std::string::npos) << "an hour without sales is left out\n" << t;
  const std::string pdf = LePdf("TForm_Rel_VendasPorHorario_Bruto");
  EXPECT_NE(pdf.find("DE 10:00 ÀS 10:59"), std::string::npos) << pdf;
  EXPECT_NE(pdf.find("R$ 200,00"), std::string::npos) << pdf;

  dialogo_->findChild<QRadioButton*>("rgTipoRelatorio_2")->setChecked(true);
  t = Confirma();
  for (const char* linha : {"ppGroupHeaderBand1: DE 10:00 ÀS 10:59", "Grupo de Horários: | 10:30:00",
                            "10:59:30 | 1 | R$ 110,00 | R$ 100,00", "Grupo de Horários: | 10:00:00",
                            "10:15:00 | 2 | R$ 110,00 | R$ 100,00", "Valor Geral: | R$ 250,00 | R$ 220,00"})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;

  // The product form in slots of 2 hours, with the complements box ticked and none sold.
  dialogo_->findChild<QRadioButton*>("rgTipoRelatorio_0")->setChecked(true);
  Marca("chkAgrupaHorario");
  dialogo_->findChild<QSpinBox*>("sedtAgrupahorario")->setValue(2);
  Marca("cbFiltraComplementos");
  t = Confirma();
  for (const char* linha : {"ppGroupHeaderBand1: BEBIDAS", "ppGroupHeaderBand2: SUCO", "00:00:00 | 1,000 | R$ 0,00 | R$ 20,00",
                            "10:00:00 | 4,000 | R$ 0,00 | R$ 200,00"})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_EQ(Vezes(t, "ppGroupHeaderBand2: SUCO"), 2u) << "each product one block\n" << t;
  EXPECT_NE(t.find("00:00:00 | 1,000 | R$ 0,00 | R$ 5,00\nppGroupFooterBand2: 1,000 | R$ 0,00 | R$ 5,00"), std::string::npos)
      << t;
  EXPECT_EQ(LePdf("TForm_Rel_VendasPorHorario_SemComplementos").find("Complementos"), std::string::npos) << t;
  const std::string bacon =
      Sql("INSERT INTO complementos (com_cd_produto, com_ds_descricao, com_fl_estoque, com_fl_tipo, com_vl_preco, "
          "com_cd_empresa) VALUES (" + suco + ", 'BACON " + e + "', 'N', 'A', 2, " + e +
          ") RETURNING com_cd_complemento");
  Sql("INSERT INTO pedido_item_complemento (pic_cd_pedidoitem, pic_cd_complemento, pic_vl_quantidade) "
      "SELECT pei_cd_pedidoitem, " + bacon + ", 1.5 FROM pedido_item WHERE pei_cd_pedido = " + a);
  t = Confirma();
  for (const std::string linha : {std::string("Complementos"), "10:00:00 | BACON " + e + " | 3,000 | R$ 6,00",
                                  std::string("Totais: | 3,000 | R$ 6,00")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_NE(LePdf("TForm_Rel_VendasPorHorario_Complementos").find("BACON " + e), std::string::npos);

  // "Gráfico": the chart window in the hub's report panel, then replaced, then freed.
  dialogo_->findChild<QRadioButton*>("rdgTipo_1")->setChecked(true);
  dialogo_->findChild<QPushButton*>("cxButton2")->click();
  QPointer<TForm_Grafico_VendasPorHorario> g = dynamic_cast<TForm_Grafico_VendasPorHorario*>(hub_->Report());
  ASSERT_NE(g, nullptr) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  EXPECT_EQ(g->cdsLista.RecordCount(), 2) << "two products of one name listed apart";
  EXPECT_EQ(g->cdsRelatorio.RecordCount(), 3);
  dialogo_->findChild<QPushButton*>("cxButton2")->click();
  EXPECT_TRUE(g.isNull()) << "a second run replaces the chart";
  g = dynamic_cast<TForm_Grafico_VendasPorHorario*>(hub_->Report());
  ASSERT_NE(g, nullptr);
  dialogo_->findChild<QPushButton*>("cxButton1")->click();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  dialogo_ = nullptr;
  EXPECT_TRUE(g.isNull()) << "\"Voltar\" frees the chart";
  EXPECT_EQ(hub_->Report(), nullptr);
}

// Orders of May per seller, ANA's 100,00 billed by an NF-e that had 30,00 brought back and her
// 50,00 without a document: by issue date, by the day returns came back (one in June on a May
// order, one in July), by linked document, and the empty seller box refused.
TEST_F(RelatoriosServidorTest, OrdersPerSellerNetOfTheReturnsOfTheirOwnDocuments) {
  const std::string e = std::to_string(empresa_), rede = std::to_string(sessao_->IDRede());
  const std::string ana = Sql("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, pes_fl_funcionario, "
                              "pes_cd_rede) VALUES ('ANA', " + e + ", " + CodigoEx(1) + ", 'S', " + rede +
                              ") RETURNING pes_cd_pessoa");
  const std::string produto = Produto("ARROZ", 2, Grupo("GERAL", 1));
  const std::string nfe =
      Sql("INSERT INTO nfe (nfe_cd_empresa, nfe_cd_serie, nfe_cd_modelo, nfe_cd_tipooperacaonf, nfe_cd_finalidadenf, "
          "nfe_cd_cfop, nfe_cd_inddest, nfe_dt_dhemi, nfe_dt_dhsaient, nfe_cd_indicadorpagamento, nfe_cd_tipoemissao, "
          "nfe_cd_destinatario, nfe_fl_status) VALUES (" + e + ", 1, 55, 1, 1, 1, 1, '2024-05-10 10:00', "
          "'2024-05-10 10:00', 0, 1, 0, 'N') RETURNING nfe_cd_nfe");
  Sql("INSERT INTO nfe_item (nit_cd_nfe, nit_cd_controleitem, nit_cd_produto, nit_cd_cfop, nit_cd_unidade, "
      "nit_cd_unidadetributada, nit_cd_cst, nit_cd_cstorigem, nit_cd_cstpis, nit_qt_quantidade, nit_vl_unitario, "
      "nit_vl_total, nit_qt_tributada, nit_pc_aliquotaicms, nit_vl_bcicms, nit_vl_icms, nit_pc_redbc, "
      "nit_pc_aliquotaiss, nit_vl_impostoitem, nit_vl_valordesconto) VALUES (" + nfe + ", 1, " + produto +
      ", 1, 1, 1, 1, 1, 1, 10, 10, 100, 10, 0, 0, 0, 0, 0, 0, 0)");
  const auto pedido = [&](int numero, const char* dia, const char* valor, int documento) {
    const std::string p = Pedido(numero, dia, "10:00", documento);
    Sql("UPDATE pedido SET ped_vl_valorliquido = " + std::string(valor) + ", ped_vl_valorbruto = " + valor +
        ", ped_cd_vendedor = " + ana + (documento == 1 ? ", ped_cd_coddocumento = " + nfe : std::string()) +
        " WHERE ped_cd_pedido = " + p);
    Item(p, produto, 1, std::stod(valor));
    return p;
  };
  pedido(1, "2024-05-10", "100", 1);
  const std::string semNota = pedido(2, "2024-05-12", "50", 0);
  const std::string junho = pedido(3, "2024-06-03", "40", 0);
  const auto devolve = [&](int tipo, const std::string& documento, const char* dia, const char* valor) {
    Sql("INSERT INTO produto_devolucao (prd_cd_empresa, prd_cd_produto, prd_vl_quantidade, prd_dt_datadevolucao, "
        "prd_cd_usuario, prd_cd_codigodocumento, prd_cd_tipodocumento, prd_cd_controledocumento, "
        "prd_vl_valor_unitario) VALUES (" + e + ", " + produto + ", 1, '" + dia + "', 1, " + documento + ", " +
        std::to_string(tipo) + ", 1, " + valor + ")");
  };
  devolve(1, nfe, "2024-05-20 16:00", "30");
  devolve(4, semNota, "2024-06-05 23:30", "15");
  devolve(4, junho, "2024-07-01 09:00", "7");

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_PedidoPorVendedor"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  std::string t = Confirma();
  EXPECT_NE(t.find("ANA | R$ 150,00 | R$ 0,00 | R$ 0,00 | R$ 150,00"), std::string::npos) << t;
  Marca("chkDescontoProdutosDevolvidos");
  t = Confirma();
  // Every return of a May order counts by issue date, whenever it came back.
  EXPECT_NE(t.find("ANA | R$ 150,00 | R$ 0,00 | R$ 45,00 | R$ 105,00"), std::string::npos) << t;
  dialogo_->findChild<QRadioButton*>("rgDocumentoVinculado_2")->setChecked(true);
  t = Confirma();
  EXPECT_NE(t.find("ANA | R$ 100,00 | R$ 0,00 | R$ 30,00 | R$ 70,00"), std::string::npos) << t;
  dialogo_->findChild<QRadioButton*>("rgDocumentoVinculado_1")->setChecked(true);
  t = Confirma();
  EXPECT_NE(t.find("ANA | R$ 50,00 | R$ 0,00 | R$ 15,00 | R$ 35,00"), std::string::npos) << t;
  dialogo_->findChild<QRadioButton*>("rgDocumentoVinculado_0")->setChecked(true);
  // The NF-e's return alone: 150,00 - 30,00.
  Sql("DELETE FROM produto_devolucao WHERE prd_cd_empresa = " + e + " AND prd_cd_tipodocumento = 4");
  t = Confirma();
  EXPECT_NE(t.find("ANA | R$ 150,00 | R$ 0,00 | R$ 30,00 | R$ 120,00"), std::string::npos) << t;
  const std::string pdf = LePdf("PedidoPorVendedorDevolucao");
  for (const char* texto : {"Relação de Pedido por Vendedor Sintético", "Devoluções", "R$ 120,00", "R$ 30,00"})
    EXPECT_NE(pdf.find(texto), std::string::npos) << texto << "\n" << pdf;
  devolve(4, semNota, "2024-06-05 23:30", "15");
  devolve(4, junho, "2024-07-01 09:00", "7");

  // By the day they came back: June's own order, less the return of 23:30 on 5 June on a May order;
  // July's return is another period's.
  dialogo_->findChild<QRadioButton*>("rgTipoData_1")->setChecked(true);
  Periodo("01/06/2024", "30/06/2024");
  t = Confirma();
  EXPECT_NE(t.find("ANA | R$ 40,00 | R$ 0,00 | R$ 15,00 | R$ 25,00"), std::string::npos) << t;

  QWidget* antes = hub_->Report();
  Marca("cbFiltraVendedor");
  ui_->clear();
  Confirma();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "Dados do Vendedor não preenchidos!");
  EXPECT_EQ(hub_->Report(), antes);
  dialogo_->Pesquisa("cbFiltraVendedor", CodigoEx(1), false);
  t = Confirma();
  EXPECT_NE(t.find("ANA | R$ 40,00 | R$ 0,00 | R$ 15,00 | R$ 25,00"), std::string::npos) << t;

  // The order by order list under its seller.
  Marca("cbFiltraVendedor", false);
  dialogo_->findChild<QRadioButton*>("rgTipoRelatorio_1")->setChecked(true);
  Periodo("01/05/2024", "31/05/2024");
  t = Confirma();
  for (const char* linha : {"10/05/2024 | 1 |", "12/05/2024 | 2 |", "Total Geral: | R$ 150,00"})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
}

// One NF-e billed from two orders, ANA's 100,00 and BETO's 300,00, with 40,00 brought back: the
// return is split by the orders' net values, 10,00 to ANA and 30,00 to BETO, by issue date and by
// return date alike; counted whole for each order, the sellers would lose 80,00 together.
TEST_F(RelatoriosServidorTest, AReturnOnAnNFeOfSeveralOrdersIsSplitAmongThem) {
  const std::string e = std::to_string(empresa_), rede = std::to_string(sessao_->IDRede());
  const auto vendedor = [&](const char* nome, int codigo) {
    return Sql("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, pes_fl_funcionario, "
               "pes_cd_rede) VALUES ('" + std::string(nome) + "', " + e + ", " + CodigoEx(codigo) + ", 'S', " + rede +
               ") RETURNING pes_cd_pessoa");
  };
  const std::string ana = vendedor("ANA", 1), beto = vendedor("BETO", 2);
  const std::string nfe =
      Sql("INSERT INTO nfe (nfe_cd_empresa, nfe_cd_serie, nfe_cd_modelo, nfe_cd_tipooperacaonf, nfe_cd_finalidadenf, "
          "nfe_cd_cfop, nfe_cd_inddest, nfe_dt_dhemi, nfe_dt_dhsaient, nfe_cd_indicadorpagamento, nfe_cd_tipoemissao, "
          "nfe_cd_destinatario, nfe_fl_status) VALUES (" + e + ", 1, 55, 1, 1, 1, 1, '2024-05-10 10:00', "
          "'2024-05-10 10:00', 0, 1, 0, 'N') RETURNING nfe_cd_nfe");
  const std::string produto = Produto("ARROZ", 3, Grupo("GERAL", 1));
  Sql("INSERT INTO nfe_item (nit_cd_nfe, nit_cd_controleitem, nit_cd_produto, nit_cd_cfop, nit_cd_unidade, "
      "nit_cd_unidadetributada, nit_cd_cst, nit_cd_cstorigem, nit_cd_cstpis, nit_qt_quantidade, nit_vl_unitario, "
      "nit_vl_total, nit_qt_tributada, nit_pc_aliquotaicms, nit_vl_bcicms, nit_vl_icms, nit_pc_redbc, "
      "nit_pc_aliquotaiss, nit_vl_impostoitem, nit_vl_valordesconto) VALUES (" + nfe + ", 1, " + produto +
      ", 1, 1, 1, 1, 1, 1, 40, 10, 400, 40, 0, 0, 0, 0, 0, 0, 0)");
  const auto pedido = [&](int numero, const char* valor, const std::string& quem) {
    const std::string p = Pedido(numero, "2024-05-10", "10:00", 1);
    Sql("UPDATE pedido SET ped_vl_valorliquido = " + std::string(valor) + ", ped_vl_valorbruto = " + valor +
        ", ped_cd_vendedor = " + quem + ", ped_cd_coddocumento = " + nfe + " WHERE ped_cd_pedido = " + p);
  };
  pedido(1, "100", ana);
  pedido(2, "300", beto);
  Sql("INSERT INTO produto_devolucao (prd_cd_empresa, prd_cd_produto, prd_vl_quantidade, prd_dt_datadevolucao, "
      "prd_cd_usuario, prd_cd_codigodocumento, prd_cd_tipodocumento, prd_cd_controledocumento, "
      "prd_vl_valor_unitario) VALUES (" + e + ", " + produto + ", 4, '2024-05-20 16:00', 1, " + nfe + ", 1, 1, 40)");

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_PedidoPorVendedor"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  Marca("chkDescontoProdutosDevolvidos");
  for (const char* data : {"rgTipoData_0", "rgTipoData_1"}) {
    SCOPED_TRACE(data);
    dialogo_->findChild<QRadioButton*>(data)->setChecked(true);
    const std::string t = Confirma();
    for (const char* linha : {"ANA | R$ 100,00 | R$ 0,00 | R$ 10,00 | R$ 90,00", "BETO | R$ 300,00 | R$ 0,00 | R$ 30,00 | R$ 270,00"})
      EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  }
  // One seller asked for: still only her part.
  Marca("cbFiltraVendedor");
  dialogo_->Pesquisa("cbFiltraVendedor", CodigoEx(1), false);
  const std::string t = Confirma();
  EXPECT_NE(t.find("ANA | R$ 100,00 | R$ 0,00 | R$ 10,00 | R$ 90,00"), std::string::npos) << t;
  EXPECT_EQ(t.find("BETO"), std::string::npos) << t;
}

// The turnover over real rows: ARROZ 10 in for 100,00 in March, 6 sold for 90,00 and 1 brought back
// at 15,00; FEIJAO 1 in for 20,00 and a cash sale of 10,005 with a complement of 1,00 and 0,50 added;
// both of one brand and tagged; MILHO sold without entries.
TEST_F(RelatoriosServidorTest, TurnoverFiguresPerProductBrandAndTags) {
  EmpresaDaRede();
  const std::string e = std::to_string(empresa_), rede = std::to_string(sessao_->IDRede());
  const std::string marca = Sql("INSERT INTO marca (mar_ds_marca, mar_cd_rede, mar_cd_codigo_externo) VALUES ('M" + e +
                                " TIO', " + rede + ", " + CodigoEx(9) + ") RETURNING mar_cd_marca");
  const std::string grupo = Grupo("GRAOS", 1);
  const std::string arroz = Produto("ARROZ", 2, grupo), feijao = Produto("FEIJAO", 3, grupo),
                    milho = Produto("MILHO", 4, grupo);
  Sql("UPDATE produto SET pro_cd_marca = " + marca + ", pro_ds_tag = 'D''AGUA,GRAO' WHERE pro_cd_produto IN (" + arroz +
      ", " + feijao + ")");
  Sql("UPDATE produto SET pro_ds_tag = 'GRAO' WHERE pro_cd_produto = " + milho);
  const std::string nota =
      Sql("INSERT INTO nota_entrada (nen_cd_empresa, nen_cd_numero, nen_cd_serie, nen_dt_entrada, nen_cd_modelo, "
          "nen_cd_subserie, nen_dt_emissao, nen_fl_alteraestoque, nen_cd_usuario) VALUES (" + e +
          ", 1, 1, '2024-03-05', 55, 0, '2024-03-05', 'N', 1) RETURNING nen_cd_nota_entrada");
  Sql("INSERT INTO notaentrada_item (nei_cd_nota_entrada, nei_cd_controleitem, nei_cd_produto, nei_qt_quantidade, "
      "nei_qt_entrada, nei_vl_totalliquido) VALUES (" + nota + ", 1, " + arroz + ", 10, 10, 100), (" + nota + ", 2, " +
      feijao + ", 1, 1, 20)");
  const auto venda = [&](int numero, const std::string& produto, const char* quantidade, const char* valor,
                         int caixa) {
    const std::string p = Pedido(numero, "2024-04-02", "10:00", 0, "N", "N", caixa);
    Sql("UPDATE pedido SET ped_fl_statusfinanceiro = 'R', ped_cd_tipopedido = 0 WHERE ped_cd_pedido = " + p);
    Sql("INSERT INTO pedido_item (pei_cd_pedido, pei_cd_ordem, pei_cd_produto, pei_vl_quantidade, pei_vl_valorunitario, "
        "pei_vl_valorliquido, pei_vl_desconto_pedido, pei_fl_cancelado, pei_fl_alteraestoque) VALUES (" + p + ", 1, " +
        produto + ", " + quantidade + ", 1, " + valor + ", 0, 'N', 'N')");
    return p;
  };
  const std::string p1 = venda(1, arroz, "6", "90", 0);
  const std::string p2 = venda(2, feijao, "1", "10.005", 5);
  Sql("UPDATE pedido_item SET pei_vl_acrescimo = 0.5 WHERE pei_cd_pedido = " + p2);
  Sql("INSERT INTO pedido_item_complemento (pic_cd_pedidoitem, pic_cd_complemento, pic_vl_quantidade, pic_vl_valor) "
      "SELECT pei_cd_pedidoitem, 1, 1, 1.00 FROM pedido_item WHERE pei_cd_pedido = " + p2);
  venda(3, milho, "2", "8", 0);
  Sql("INSERT INTO produto_devolucao (prd_cd_empresa, prd_cd_produto, prd_vl_quantidade, prd_dt_datadevolucao, "
      "prd_cd_usuario, prd_cd_codigodocumento, prd_cd_tipodocumento, prd_cd_controledocumento, prd_vl_valor_unitario) "
      "VALUES (" + e + ", " + arroz + ", 1, '2024-04-03 10:00', 1, " + p1 + ", 4, 1, 15)");

  qv::data::DataSet ds;
  for (const char* c : {"CODIGO", "DESCRICAO", "QUANTIDADE_ENTRADA", "QUANTIDADE_VENDIDA", "QUANTIDADE_ATUAL",
                        "VALOR_TOTAL_ENTRADA", "CUSTO_MEDIO", "VALOR_TOTAL_SAIDA", "PRECO_MEDIO", "LUCRO_VENDAS",
                        "GIRO_QUANTIDADE", "GIRO_VALOR"})
    ds.AddFieldDef(c, std::string(c) == "DESCRICAO" ? qv::data::ftString : qv::data::ftFloat, 60);
  ds.CreateDataSet();
  const auto linha = [&ds](const std::string& descricao) {
    std::vector<std::string> r;
    for (ds.First(); !ds.Eof(); ds.Next())
      if (ds.FieldByName("DESCRICAO").AsString() == descricao)
        for (int i = 2; i < ds.FieldCount(); ++i)
          r.push_back(ds.Fields(i).IsNull() ? "-" : qv::text::NumeroGeral(ds.Fields(i).AsFloat()));
    return r;
  };
  using V = std::vector<std::string>;
  TGiroVendaInput in;
  in.Grupo = std::stoll(grupo);
  TGiroVendaUseCase::PorProduto(in, ds);
  // Entered, sold, now, entry value, unit cost, sales value, mean price, profit, turnovers.
  EXPECT_EQ(linha("ARROZ"), (V{"10", "5", "0", "100", "10", "75", "15", "-25", "50", "75"}));
  EXPECT_EQ(linha("FEIJAO"), (V{"1", "1", "0", "20", "20", "11.51", "11.51", "-8.49", "100", "57.55"}));
  EXPECT_EQ(linha("MILHO"), (V{"0", "2", "0", "0", "-", "8", "4", "8", "0", "0"}));
  // With March's entries only: sales from 1 March on count, MILHO (no entries) is left out.
  in.Periodo = {qv::data::DateTime(qv::data::Date(2024, 3, 1), {}), qv::data::DateTime(qv::data::Date(2024, 3, 31), {}),
                true};
  TGiroVendaUseCase::PorProduto(in, ds);
  EXPECT_EQ(ds.RecordCount(), 2);
  EXPECT_EQ(linha("ARROZ"), (V{"10", "5", "0", "100", "10", "75", "15", "-25", "50", "75"}));
  // The brand's unit cost is the plain mean of 10,00 and 20,00, whatever the quantities.
  in = {};
  in.Marca = std::stoll(marca);
  TGiroVendaUseCase::PorMarca(in, ds);
  EXPECT_EQ(linha("M" + e + " TIO"), (V{"11", "6", "0", "120", "15", "86.51", "13.26", "-33.49", "54.55", "72.09"}));
  // A quoted tag finds its products; the tag lists group sorted.
  in = {};
  in.TagsExclusivas = "D'AGUA";
  TGiroVendaUseCase::PorTags(in, ds);
  EXPECT_EQ(ds.RecordCount(), 1);
  EXPECT_EQ(linha("D'AGUA,GRAO").size(), 10u);
  in.TagsExclusivas = "GRAO";
  in.TagsAlternativas = "D'AGUA";
  TGiroVendaUseCase::PorTagsAgrupadas(in, ds);
  // MILHO carries none of the alternatives: out of the set.
  EXPECT_EQ(ds.RecordCount(), 1);
  EXPECT_EQ(linha("GRAO,D'AGUA").size(), 10u);
  // Through the window, the group picked: the rows' own turnovers, and the report's from its sums
  // (8 of 11 units, 94,51 of 120,00), read back from the PDF.
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_Giro_de_Venda"), nullptr);
  Marca("chkFiltrarGrupo");
  auto* codigo = dialogo_->findChild<qv::core::gui::TButtonEdit*>("btnPesquisaGrupo");
  codigo->Tag = std::stoll(grupo);
  dialogo_->findChild<QLineEdit*>("edtDescricaoGrupo")->setText("GRAOS");
  const std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  const std::string pdf = LePdf("GiroVenda");
  for (const char* texto : {"Giro de Venda", "Grupo GRAOS", "ARROZ", "50,00 %", "75,00 %", "57,55 %", "72,73%",
                            "78,76%"})
    EXPECT_NE(pdf.find(texto), std::string::npos) << texto << "\n" << pdf;
}

// "Forma Pagamento por Documentos Fiscais". May's documents: NFC-e 501 (authorised, terminal 1,
// shift 2) paid 30,00 cash, 20,00 credit card (NF-e payment code 03) and 5,00 Pix (17); NFC-e 502
// (cancelled, an order without a cash desk) paid 7,00 cash; NF-e 101 (authorised, outbound) paid
// 100,00 cash and 40,00 by boleto (15). Left out: an inbound NF-e, and an NF-e of June. Each value
// expected is the sum of the fixture's lines the layout's filters keep.
TEST_F(RelatoriosServidorTest, PaymentFormsByFiscalDocumentEachLayoutSumsWhatItsFiltersKeep) {
  const std::string codigoPdv = DocumentosDeMaio();
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_FormaPagamentoPorDocumentoFiscal"), nullptr);
  auto escolhe = [&](const char* radio, int i) {
    dialogo_->findChild<QRadioButton*>(QString("%1_%2").arg(radio).arg(i))->click();
  };
  // The groupings each report type offers, and the one it selects.
  struct Oferta {
    int tipo;
    std::array<bool, 4> ligados;
    int escolhido;
  };
  for (const Oferta& o : {Oferta{2, {false, true, true, true}, 1}, Oferta{4, {true, false, true, true}, 0},
                          Oferta{0, {true, false, true, false}, 0}}) {
    escolhe("rgTipoRelatorio", o.tipo);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(dialogo_->findChild<QRadioButton*>(QString("rdgAgrupamento_%1").arg(i))->isEnabled(), o.ligados[i])
          << o.tipo << " " << i;
    EXPECT_EQ(dialogo_->Indice("rdgAgrupamento"), o.escolhido) << o.tipo;
  }
  // The terminal and shift filters are the NFC-e's only.
  EXPECT_FALSE(dialogo_->findChild<QCheckBox*>("cbFiltraPdv")->isEnabled());
  escolhe("rgTipoDocumento", 2);
  EXPECT_TRUE(dialogo_->findChild<QCheckBox*>("cbFiltraTurno")->isEnabled());
  escolhe("rgTipoDocumento", 0);

  Periodo("01/05/2024", "31/05/2024");
  struct Caso {
    int tipo, agrupa, documento, status;
    bool pdvTurno;
    std::vector<std::string> linhas;
    std::vector<std::string> fora;
    std::vector<std::string> pdf;  // read back from the printed file
  };
  const std::string z = "R$ 0,00";
  const std::vector<Caso> casos = {
      // One row per kind, without its name; the five forms (debit before credit card).
      {0, 0, 0, 0, false,
       {"Período: 01/05/2024 até 31/05/2024", "R$ 37,00 | " + z + " | " + z + " | R$ 20,00 | " + z,
        "R$ 100,00 | " + z + " | " + z + " | " + z + " | " + z, "Totais: | R$ 137,00 | " + z + " | " + z + " | R$ 20,00"},
       {"Tipo de Documento", "R$ 900,00", "R$ 800,00"}},
      // The sixteen: the boleto in the eleventh column, Pix in the thirteenth.
      {1, 2, 0, 0, false,
       {"Tipo de Documento: NF-e", "Tipo de Documento: NFC-e",
        "R$ 100,00 | " + z + " | " + z + " | " + z + " | " + z + " | " + z + " | " + z + " | " + z + " | " + z +
            " | " + z + " | R$ 40,00 | " + z + " | " + z,
        "Totais: | R$ 137,00"},
       {},
       {"Cartão Déb.", "Cartão Créd.", "Boleto", "Valor Pix", "Ajus/Dev.", "R$ 40,00", "R$ 137,00"}},
      // By day: the notes of both kinds of the one day under one daily sum.
      {2, 1, 0, 0, false, {"ppGroupHeaderBand1: 02/05/2024", "Total Diário: | R$ 137,00 | " + z + " | " + z +
                           " | R$ 20,00 | " + z, "Total Geral | R$ 137,00"}, {}},
      // One row per note under its day; status "Cancelada" keeps 502 alone.
      {2, 1, 0, 2, false, {"502 | 65 | 1 | " + std::string(44, '6') + " | R$ 7,00", "Total Geral | R$ 7,00"}, {"501 |", "101 |"}},
      // NF-e by kind and day: the NFC-e query finds nothing, the NF-e-only layout prints.
      {2, 3, 1, 0, false, {"NF-e   - | 02/05/2024", "101 | 55 | 1 | " + std::string(44, '5') + " | R$ 100,00",
                           "Total Geral NF-e | R$ 100,00"}, {"NFC-e", "Total Geral NFC-e"}},
      // Both kinds by kind and day: the NF-e part follows the NFC-e part.
      {2, 3, 0, 0, false, {"NFC-e - | 02/05/2024", "Total Geral NFC-e: | R$ 37,00", "Total Geral NF-e: | R$ 100,00"}, {},
       {"Total Geral NFC-e:", "Total Geral NF-e:", "R$ 37,00", "R$ 100,00", "02/05/2024"}},
      // Per day: each day's total of every form, and the period's.
      {4, 0, 0, 0, false, {"Total das Vendas: | R$ 202,00"}, {}},
      {4, 2, 0, 0, false, {"Total do Período: | R$ 202,00"}, {}},
      // NFC-e of terminal 1, shift 2: 501 alone.
      {0, 0, 2, 0, true, {"Totais: | R$ 30,00 | " + z + " | " + z + " | R$ 20,00"}, {"R$ 37,00", "R$ 100,00"}},
      // The terminal and shift reach the NF-e query too, which then finds nothing: no NF-e part.
      {2, 3, 2, 0, true, {"NFC-e - | 02/05/2024", "501 | 65 | 1", "Total Geral NFC-e: | R$ 30,00"},
       {"Total Geral NF-e", "502 |", "101 |"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.tipo) + "/" + std::to_string(c.agrupa) + "/" + std::to_string(c.documento));
    escolhe("rgTipoDocumento", c.documento);
    escolhe("rgTipoRelatorio", c.tipo);
    escolhe("rdgAgrupamento", c.agrupa);
    escolhe("rgStatus", c.status);
    if (c.pdvTurno) {
      Marca("cbFiltraPdv");
      dialogo_->Pesquisa("cbFiltraPdv", codigoPdv, false);
      Marca("cbFiltraTurno");
      dialogo_->findChild<QSpinBox*>("edtTurno")->setValue(2);
    }
    const std::string t = Confirma();
    ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
    for (const std::string& l : c.linhas) EXPECT_NE(t.find(l), std::string::npos) << l << "\n" << t;
    for (const std::string& l : c.fora) EXPECT_EQ(t.find(l), std::string::npos) << l << "\n" << t;
    if (c.pdf.empty()) continue;
    const std::string pdf = LePdf("FormaPagamentoDocumentosFiscais" + std::to_string(c.tipo) + std::to_string(c.agrupa));
    EXPECT_NE(pdf.find("Forma Pagamento por Documentos Fiscais"), std::string::npos) << pdf;
    for (const std::string& palavra : c.pdf) EXPECT_NE(pdf.find(palavra), std::string::npos) << palavra << "\n" << pdf;
  }

  // "Filtrar Pdv" ticked with no terminal picked keeps the terminal 0, which issued nothing.
  escolhe("rgTipoDocumento", 0);
  escolhe("rgTipoDocumento", 2);
  Marca("cbFiltraPdv");
  ui_->clear();
  dialogo_->findChild<QPushButton*>("cxButton2")->click();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Dados Insuficientes!");

  // A period without documents prints nothing.
  escolhe("rgTipoDocumento", 0);
  Periodo("01/05/2023", "31/05/2023");
  ui_->clear();
  dialogo_->findChild<QPushButton*>("cxButton2")->click();
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Dados Insuficientes!");
  EXPECT_EQ(ui_->lastBox()->caption.toStdString(), "Relatório");
}

// The layouts the test above leaves out, over the same May documents: all sixteen forms (the boleto
// in the eleventh column, Pix in the thirteenth), by kind, by kind and day (NFC-e then the NF-e part,
// or the NF-e layout alone), and per day. Each sum is the fixture's payment lines the layout keeps:
// NFC-e 37,00 cash, 20,00 credit card, 5,00 Pix; NF-e 100,00 cash, 40,00 boleto.
TEST_F(RelatoriosServidorTest, PaymentFormsByFiscalDocumentTheOtherLayoutsPrintTheirSums) {
  DocumentosDeMaio();
  ASSERT_NE(AbrePelaEntrada("TForm_Rel_FormaPagamentoPorDocumentoFiscal"), nullptr);
  Periodo("01/05/2024", "31/05/2024");
  const std::string z = "R$ 0,00";
  // The sixteen values in print order from the five non-zero ones.
  auto dezesseis = [&](const std::string& dinheiro, const std::string& credito, const std::string& boleto,
                       const std::string& pix) {
    return dinheiro + " | " + z + " | " + z + " | " + credito + " | " + z + " | " + z + " | " + z + " | " + z + " | " +
           z + " | " + z + " | " + boleto + " | " + z + " | " + pix + " | " + z + " | " + z + " | " + z;
  };
  auto cinco = [&](const std::string& dinheiro, const std::string& credito) {
    return dinheiro + " | " + z + " | " + z + " | " + credito + " | " + z;
  };
  const std::string nfce16 = dezesseis("R$ 37,00", "R$ 20,00", z, "R$ 5,00");
  const std::string nfe16 = dezesseis("R$ 100,00", z, "R$ 40,00", z);
  const std::string todas16 = dezesseis("R$ 137,00", "R$ 20,00", "R$ 40,00", "R$ 5,00");
  struct Caso {
    const char* layout;
    int tipo, agrupa, documento;
    std::vector<std::string> linhas;
    std::vector<std::string> fora;
    std::vector<std::string> pdf;  // read back from the printed file
  };
  const std::vector<Caso> casos = {
      {"ppRelatorioTodasFormasPagamento", 1, 0, 0,
       {nfce16, nfe16, "Totais: | " + todas16},
       {"Tipo de Documento"},
       {"Vl. Alimen.", "Boleto", "Valor Pix", "Ajus/Dev.", "R$ 137,00", "R$ 40,00", "R$ 5,00"}},
      {"ppRelatorioSinteticoPorTipoDoc", 0, 2, 0,
       {"Tipo de Documento: NFC-e", "Tipo de Documento: NF-e", "Totais: | " + cinco("R$ 37,00", "R$ 20,00"),
        "Totais: | " + cinco("R$ 100,00", z), "Totais: | " + cinco("R$ 137,00", "R$ 20,00")},
       {"Boleto"},
       {"Valor Dinheiro", "Valor Cartão Crédito", "Tipo de Documento: NFC-e", "R$ 137,00"}},
      {"ppRelatorioAnaliticoTodasFormasPagamento", 3, 1, 0,
       {"02/05/2024", "Número Nota: | 501 | Série: | 1 | Chave Acesso: | " + std::string(44, '6'),
        "Número Nota: | 101 | Série: | 1 | Chave Acesso: | " + std::string(44, '5'),
        dezesseis("R$ 30,00", "R$ 20,00", z, "R$ 5,00"), dezesseis("R$ 7,00", z, z, z), "Totais: | " + todas16},
       {},
       {"Número Nota:", "Chave Acesso:", "Dep. Banc.", "R$ 137,00"}},
      {"ppRelatorioAnaliticoPorTipoDoc", 2, 2, 0,
       {"02/05/2024 | 501 | 65 | 1 | " + std::string(44, '6') + " | " + cinco("R$ 30,00", "R$ 20,00"),
        "02/05/2024 | 101 | 55 | 1 | " + std::string(44, '5') + " | " + cinco("R$ 100,00", z),
        "Tipo de Documento: NFC-e", "Total Diário: | " + cinco("R$ 37,00", "R$ 20,00"),
        "Total Diário: | " + cinco("R$ 100,00", z), "Total Geral: | " + cinco("R$ 137,00", "R$ 20,00")},
       {},
       {"Emissão", "Chave Acesso", "Total Geral:", "R$ 137,00"}},
      {"ppRelatorioAnaliticoTodasFormasPagamentoPorTipoDoc", 3, 2, 0,
       {"Tipo de Documento: NFC-e", "Tipo de Documento: NF-e", "Número Nota: | 502", "Totais: | " + nfce16,
        "Totais: | " + nfe16, "Totais: | " + todas16},
       {},
       {"Tipo de Documento: NF-e", "Número Nota:", "R$ 137,00"}},
      {"ppAnaliticoTodasFormasPagamentoPorTipoDocEDataNFCeNFe", 3, 3, 0,
       {"NFC-e    - | 02/05/2024", "Número Nota: | 501", "Totais: | " + nfce16, "NF-e   - | 02/05/2024",
        "Número Nota: | 101", "Totais: | " + nfe16},
       {"R$ 137,00"},
       {"NFC-e", "NF-e", "R$ 37,00", "R$ 100,00", "R$ 40,00"}},
      {"ppAnaliticoTodasFormasPagamentoPorTipoDocEDataNFe", 3, 3, 1,
       {"NF-e   - | 02/05/2024", "Número Nota: | 101", "Totais: | " + nfe16},
       {"NFC-e", "501"},
       {"NF-e", "R$ 100,00", "R$ 40,00"}},
      {"ppRAnaliticoValoresdiariosNFCeENFe", 4, 3, 0,
       {"NFC-e  - | 02/05/2024", "02/05/2024 | " + nfce16, "Total do Período NFC-e: | R$ 62,00",
        "NF-e    - | 02/05/2024", "02/05/2024 | " + nfe16, "Total do Período NF-e: | R$ 140,00"},
       {"R$ 202,00"},
       {"Total do Período NFC-e:", "R$ 62,00", "Total do Período NF-e:", "R$ 140,00"}},
      {"ppRAnaliticoValoresdiariosNFe", 4, 3, 1,
       {"NF-e    - | 02/05/2024", "02/05/2024 | " + nfe16, "Total do Período NF-e: | R$ 140,00"},
       {"NFC-e", "R$ 62,00"},
       {"Total do Período NF-e:", "R$ 140,00"}},
  };
  auto escolhe = [&](const char* radio, int i) {
    dialogo_->findChild<QRadioButton*>(QString("%1_%2").arg(radio).arg(i))->click();
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.layout);
    escolhe("rgTipoDocumento", c.documento);
    escolhe("rgTipoRelatorio", c.tipo);
    escolhe("rdgAgrupamento", c.agrupa);
    const std::string t = Confirma();
    ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
    for (const std::string& l : c.linhas) EXPECT_NE(t.find(l), std::string::npos) << l << "\n" << t;
    for (const std::string& l : c.fora) EXPECT_EQ(t.find(l), std::string::npos) << l << "\n" << t;
    const std::string pdf = LePdf(std::string("FormaPagamento_") + c.layout);
    EXPECT_NE(pdf.find("Forma Pagamento por Documentos Fiscais"), std::string::npos) << pdf;
    for (const std::string& palavra : c.pdf) EXPECT_NE(pdf.find(palavra), std::string::npos) << palavra << "\n" << pdf;
  }
}

// "Apuração do IBS e da CBS" of January 2027, figures worked by hand from the lines below (each a
// line's own IBS of the state, of the municipality and CBS as its document carries it). The company is
// in São Paulo; a customer in Rio de Janeiro.
//   Rio: the sale 1 (0.50 / 0.50 / 88.00 and 0.10 / 0.10 / 17.60) is a debit, the customer's return
//        (0.05 / 0.05 / 8.80), a note that comes in, a credit: debits 0.60, 0.60, 105.60, credits 0.05,
//        0.05, 8.80, balances 0.55, 0.55, 96.80.
//   São Paulo: the sale 2 to a customer without an address (0.10 / 0.10 / 17.60), the point of sale's
//        receipt read from its XML (0.04 / 0.04 / 6.42) and the supplier's credit note, which gives back
//        the credit it lowers (0.05 / 0.05 / 8.80), are debits: 0.19, 0.19, 32.82; the supplier's note
//        (0.37 / 0.37 / 65.67 and 0.10 / 0.10 / 17.60) a credit: 0.47, 0.47, 83.27; balances -0.28,
//        -0.28, -50.45.
//   Rio also: the national NFS-e whose operation the platform placed there (base 950.00: 0.48 / 0.48 /
//        83.60, the values it returned), a debit beside the NF-e: Rio's debits 1.08, 1.08, 189.20, its
//        balances 1.03, 1.03, 180.40.
//   The month: debits 1.27, 1.27, 222.02; credits 0.52, 0.52, 92.07; balances 0.75, 0.75, 129.95.
// Left out: a cancelled sale, a sale of February, an entry of December, a note of homologation while
// the company issues in production, another company's sale of the same month, a cancelled NFS-e and
// one of homologation.
TEST_F(RelatoriosServidorTest, IbsCbsOfTheMonthDebitsCreditsAndBalanceByStateAndTown) {
  const std::string e = std::to_string(empresa_);
  EmpresaDaRede();
  Sql("UPDATE public.empresa SET emp_cd_municipio = 3550308 WHERE emp_cd_empresa = " + e);
  const std::string sp = Sql("SELECT mun_ds_municipio FROM auxiliares.municipio WHERE mun_cd_municipio = 3550308");
  const std::string rj = Sql("SELECT mun_ds_municipio FROM auxiliares.municipio WHERE mun_cd_municipio = 3304557");
  ASSERT_FALSE(sp.empty());
  ASSERT_FALSE(rj.empty());
  auto pessoa = [&](const char* nome, int n) {
    return Sql("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, pes_fl_cliente, pes_cd_rede) "
               "VALUES ('" + std::string(nome) + "', " + e + ", " + CodigoEx(n) + ", 'S', " +
               std::to_string(sessao_->IDRede()) + ") RETURNING pes_cd_pessoa");
  };
  const std::string cliente = pessoa("CLIENTE RIO", 1);
  Sql("INSERT INTO pessoa_endereco (end_cd_pessoa, end_ds_logradouro, end_cd_numero, end_ds_bairro, end_cd_municipio, "
      "end_fl_endereco_principal) VALUES (" + cliente + ", 'RUA A', 1, 'CENTRO', 3304557, true)");
  const std::string semEndereco = pessoa("CLIENTE SEM ENDERECO", 2);
  const std::string produto = Produto("ARROZ", 3, Grupo("GERAL", 4));
  TConsulta::SetFonteAmbiente([](TAmbienteDocumento) { return 1; });
  const auto volta = qScopeGuard([] { TConsulta::SetFonteAmbiente({}); });
  const std::string outra = std::to_string(qvnettest::NovaEmpresa(900000));
  const auto limpaOutra = qScopeGuard([&] {
    try {
      Sql("UPDATE nfe SET nfe_fl_status = 'N' WHERE nfe_cd_empresa = " + outra);
      Sql("DELETE FROM nfe_item WHERE nit_cd_nfe IN (SELECT nfe_cd_nfe FROM nfe WHERE nfe_cd_empresa = " + outra + ")");
      Sql("DELETE FROM nfe WHERE nfe_cd_empresa = " + outra);
      Sql("DELETE FROM nfce WHERE nfc_cd_empresa = " + e);
      Sql("UPDATE nfs SET nfs_cd_situacao = 0 WHERE nfs_cd_empresa = " + e + " AND nfs_cd_numero BETWEEN 501 AND 503");
      Sql("DELETE FROM nfs WHERE nfs_cd_empresa = " + e + " AND nfs_cd_numero BETWEEN 501 AND 503");
    } catch (...) {
    }
  });

  // Notes are typed first ("N") and given their status once their lines are in.
  std::vector<std::pair<std::string, std::string>> situacoes;
  int numero = 0;
  auto nota = [&](const std::string& empresa, const char* emissao, int operacao, int finalidade,
                  const std::string& destinatario, const char* status, int ambiente = 1) {
    const std::string k = Sql(
        "INSERT INTO nfe (nfe_cd_empresa, nfe_cd_numeronfe, nfe_cd_serie, nfe_cd_modelo, nfe_cd_tipooperacaonf, "
        "nfe_cd_finalidadenf, nfe_cd_cfop, nfe_cd_inddest, nfe_dt_dhemi, nfe_dt_dhsaient, nfe_cd_indicadorpagamento, "
        "nfe_cd_tipoemissao, nfe_cd_destinatario, nfe_fl_ambiente, nfe_fl_status) VALUES (" + empresa + ", " +
        std::to_string(++numero) + ", 1, 55, " + std::to_string(operacao) + ", " + std::to_string(finalidade) +
        ", 1, 2, '" + emissao + "', '" + emissao + "', 0, 1, " + destinatario + ", " + std::to_string(ambiente) +
        ", 'N') RETURNING nfe_cd_nfe");
    situacoes.emplace_back(status, k);
    return k;
  };
  int controle = 0;
  auto linha = [&](const std::string& n, const char* base, const char* uf, const char* mun, const char* cbs) {
    Sql("INSERT INTO nfe_item (nit_cd_nfe, nit_cd_controleitem, nit_cd_produto, nit_cd_cfop, nit_cd_unidade, "
        "nit_cd_unidadetributada, nit_cd_cst, nit_cd_cstorigem, nit_qt_quantidade, nit_vl_unitario, nit_vl_total, "
        "nit_qt_tributada, nit_pc_aliquotaicms, nit_vl_bcicms, nit_vl_icms, nit_pc_redbc, nit_pc_aliquotaiss, "
        "nit_vl_impostoitem, nit_ds_cst_ibscbs, nit_ds_cclasstrib, nit_vl_bcibscbs, nit_vl_ibsuf, nit_vl_ibsmun, "
        "nit_vl_ibs, nit_vl_cbs) VALUES (" + n + ", " + std::to_string(++controle) + ", " + produto + ", 1, 1, 1, 1, 1, 1, " +
        base + ", " + base + ", 1, 0, 0, 0, 0, 0, 0, '000', '000001', " + base + ", " + uf + ", " + mun + ", " + uf +
        " + " + mun + ", " + cbs + ")");
  };
  const std::string venda1 = nota(e, "2027-01-04 10:00", 1, 1, cliente, "A");
  linha(venda1, "1000.00", "0.50", "0.50", "88.00");
  linha(venda1, "500.00", "0.10", "0.10", "17.60");
  linha(nota(e, "2027-01-05 10:00", 1, 1, semEndereco, "A"), "200.00", "0.10", "0.10", "17.60");
  linha(nota(e, "2027-01-06 10:00", 0, 4, cliente, "A"), "100.00", "0.05", "0.05", "8.80");
  linha(nota(e, "2027-01-07 10:00", 1, 1, cliente, "C"), "300.00", "0.15", "0.15", "26.40");
  linha(nota(e, "2027-02-01 00:10", 1, 1, cliente, "A"), "400.00", "0.20", "0.20", "35.20");
  linha(nota(e, "2027-01-08 10:00", 1, 1, cliente, "A", 2), "600.00", "0.30", "0.30", "52.80");
  linha(nota(outra, "2027-01-09 10:00", 1, 1, cliente, "A"), "700.00", "0.35", "0.35", "61.60");
  for (const auto& [status, chave] : situacoes) Sql("UPDATE nfe SET nfe_fl_status = '" + status + "' WHERE nfe_cd_nfe = " + chave);

  // The point of sale's receipt of 10 January, signed and authorised, its XML as it stores it (Base64 of
  // the text). Its line of 100.25 less ICMS 18.05, PIS 1.65 and COFINS 7.62 gives the base 72.93 (UB16-10):
  // the IBS of the state and of the municipality 0.05 % each, 0.04, the CBS 8.8 %, 6.42.
  std::string recibo;
  {
    ::nfe::TMotorNFe c;
    ::nfe::teste::ConfigurarComponente(c, 65);
    auto& nota = ::nfe::teste::NovaNota(c, 65, 1);
    auto& n = nota.NFe();
    n.Ide.dEmi = n.Ide.dSaiEnt = dfe::EncodeDateTime(2027, 1, 10, 12, 0, 0);
    ::nfe::teste::IbsCbsDoAno(n);
    nota.Assinar();
    std::string assinada = nota.XMLAssinado();
    assinada.erase(0, assinada.find("<NFe"));
    const std::string k = qv::text::SoDigitos(n.infNFe.ID);
    recibo = "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">" + assinada +
             "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP</verAplic><chNFe>" + k +
             "</chNFe><dhRecbto>2027-01-10T12:00:05-03:00</dhRecbto><nProt>135270000000077</nProt><digVal>AAAA"
             "</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>";
  }
  Sql("INSERT INTO nfce (nfc_cd_empresa, nfc_cd_ambiente, nfc_fl_status, nfc_cd_serie, nfc_cd_numero, nfc_dh_emissao, "
      "nfc_vl_totalnota, nfc_ds_chaveacesso, nfc_tx_xml) VALUES (" + e + ", 1, 'A', 1, 77, '2027-01-10 12:00', 100.25, '" +
      std::string(44, '6') + "', encode(convert_to(" + qv::core::SqlTexto(recibo) + ", 'UTF8'), 'base64'))");
  // A receipt whose text is no XML counts as carrying nothing, and the report still runs.
  Sql("INSERT INTO nfce (nfc_cd_empresa, nfc_cd_ambiente, nfc_fl_status, nfc_cd_serie, nfc_cd_numero, nfc_dh_emissao, "
      "nfc_vl_totalnota, nfc_ds_chaveacesso, nfc_tx_xml) VALUES (" + e + ", 1, 'A', 1, 78, '2027-01-10 12:00', 50, '" +
      std::string(44, '7') + "', 'não é XML')");

  auto entrada = [&](const char* data, int finalidade) {
    return Sql("INSERT INTO nota_entrada (nen_cd_empresa, nen_cd_numero, nen_cd_serie, nen_dt_entrada, nen_cd_modelo, "
               "nen_cd_subserie, nen_dt_emissao, nen_fl_alteraestoque, nen_cd_usuario, nen_cd_finalidade) VALUES (" + e +
               ", " + std::to_string(++numero) + ", 1, '" + data + "', 55, 0, '" + data + "', 'N', 1, " +
               std::to_string(finalidade) + ") RETURNING nen_cd_nota_entrada");
  };
  auto linhaEntrada = [&](const std::string& n, const char* base, const char* uf, const char* mun, const char* cbs) {
    Sql("INSERT INTO notaentrada_item (nei_cd_nota_entrada, nei_cd_controleitem, nei_cd_produto, nei_qt_quantidade, "
        "nei_vl_totalliquido, nei_ds_cst_ibscbs, nei_ds_cclasstrib, nei_vl_bcibscbs, nei_vl_ibsuf, nei_vl_ibsmun, "
        "nei_vl_ibs, nei_vl_cbs) VALUES (" + n + ", " + std::to_string(++controle) + ", " + produto + ", 1, " + base +
        ", '000', '000001', " + base + ", " + uf + ", " + mun + ", " + uf + " + " + mun + ", " + cbs + ")");
  };
  const std::string compra = entrada("2027-01-05", 1);
  linhaEntrada(compra, "746.25", "0.37", "0.37", "65.67");
  linhaEntrada(compra, "500.00", "0.10", "0.10", "17.60");
  linhaEntrada(entrada("2027-01-20", 5), "100.00", "0.05", "0.05", "8.80");
  linhaEntrada(entrada("2026-12-31", 1), "900.00", "0.90", "0.00", "8.10");

  // The national NFS-e: written as its window writes it (typed, then authorised) with what the platform
  // returned; the cancelled one and the one of homologation owe nothing here.
  auto servico = [&](int n, int situacao, int ambiente) {
    const std::string k = Sql(
        "INSERT INTO nfs (nfs_cd_empresa, nfs_fl_ambiente, nfs_cd_numero, nfs_cd_serie, nfs_ds_numero_nfs, "
        "nfs_cd_situacao, nfs_dt_emissao, nfs_vl_servico, nfs_cd_local_incidencia_ibscbs, nfs_ds_uf_incidencia_ibscbs, "
        "nfs_vl_base_ibscbs, nfs_vl_ibsuf, nfs_vl_ibsmun, nfs_vl_cbs) VALUES (" + e + ", " + std::to_string(ambiente) +
        ", " + std::to_string(n) + ", '1', '" + std::to_string(n) + "', 0, '2027-01-11', 1000, 3304557, 'RJ', 950.00, "
        "0.48, 0.48, 83.60) RETURNING nfs_cd_nota_fiscal_servico");
    Sql("UPDATE nfs SET nfs_cd_situacao = " + std::to_string(situacao) + " WHERE nfs_cd_nota_fiscal_servico = " + k);
  };
  servico(501, 2, 1);
  servico(502, 3, 1);
  servico(503, 2, 2);

  ASSERT_NE(AbrePelaEntrada("TForm_Rel_ApuracaoIbsCbs"), nullptr);
  dialogo_->findChild<QComboBox*>("cbMesApuracao")->setCurrentIndex(0);
  dialogo_->findChild<QSpinBox*>("edtAnoApuracao")->setValue(2027);
  const std::string t = Confirma();
  ASSERT_FALSE(t.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  for (const std::string& l :
       {std::string("Mês de referência: Janeiro/2027"),
        rj + " | R$ 1,08 | R$ 0,05 | R$ 1,03 | R$ 1,08 | R$ 0,05 | R$ 1,03 | R$ 189,20 | R$ 8,80 | R$ 180,40",
        sp + " | R$ 0,19 | R$ 0,47 | -R$ 0,28 | R$ 0,19 | R$ 0,47 | -R$ 0,28 | R$ 32,82 | R$ 83,27 | -R$ 50,45",
        std::string("R$ 1,27 | R$ 0,52 | R$ 0,75 | R$ 1,27 | R$ 0,52 | R$ 0,75 | R$ 222,02 | R$ 92,07 | R$ 129,95")})
    EXPECT_NE(t.find(l), std::string::npos) << l << "\n" << t;
  const std::string pdf = LePdf("ApuracaoIbsCbs");
  EXPECT_NE(pdf.find("R$ 129,95"), std::string::npos) << pdf;
}
